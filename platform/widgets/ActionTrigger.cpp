/*
 * Toggles an enabled action if checkable, then emits triggered with the state read back from it.
 */
#include "platform/widgets/ActionTrigger.h"

#include <QtGui/QAction>

namespace widgets {

void triggerAction(QAction& action)
{
    if (!action.isEnabled())
        return;
    if (action.isCheckable())
        action.setChecked(!action.isChecked());
    Q_EMIT action.triggered(action.isChecked());
}

} // namespace widgets
