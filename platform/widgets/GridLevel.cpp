/*
 * Stores a level's caption and visibility and has the owning grid, also its QObject parent, update
 * its captions after a change.
 */
#include "platform/widgets/GridLevel.h"

#include "platform/widgets/Grid.h"

namespace widgets {

GridLevel::GridLevel(Grid* grid, GridLevel* parentLevel, QWidget* view, const QString& name, const QString& caption)
    : QObject(grid), m_grid(grid), m_parentLevel(parentLevel), m_view(view), m_caption(caption)
{
    setObjectName(name);
}

void GridLevel::setCaption(const QString& caption)
{
    m_caption = caption;
    m_grid->updateCaptions();
}

void GridLevel::setVisible(bool visible)
{
    // Repeating the current state costs no caption update.
    if (m_visible == visible)
        return;
    m_visible = visible;
    m_grid->updateCaptions();
}

} // namespace widgets
