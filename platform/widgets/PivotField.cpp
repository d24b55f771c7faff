#include "platform/widgets/PivotField.h"

#include "platform/widgets/FloatFormat.h"
#include "platform/widgets/PivotGrid.h"

namespace widgets {

PivotField::PivotField(PivotGrid* grid, const QString& name, const QString& fieldName, const QString& caption, Area area, int areaIndex)
    : QObject(grid), m_grid(grid), m_fieldName(fieldName), m_caption(caption.isEmpty() ? fieldName : caption), m_area(area),
      m_areaIndex(areaIndex)
{
    setObjectName(name);
}

void PivotField::setFieldName(const QString& fieldName)
{
    m_fieldName = fieldName;
    m_grid->fieldChanged(this, true);
}

void PivotField::setCaption(const QString& caption)
{
    m_caption = caption;
    m_grid->fieldChanged(this, false);
}

void PivotField::setArea(Area area, int areaIndex)
{
    m_area = area;
    m_areaIndex = areaIndex;
    m_grid->fieldMoved(this);
}

void PivotField::setSummaryKind(SummaryKind kind)
{
    m_summary = kind;
    m_grid->fieldChanged(this, true);
}

void PivotField::setVariation(PivotCube::Variation variation)
{
    m_variation = variation;
    m_grid->fieldChanged(this, true);
}

void PivotField::setDisplayFormat(const QString& format)
{
    m_format = format;
    m_grid->fieldChanged(this, false);
}

void PivotField::setTag(int tag)
{
    m_tag = tag;
    m_grid->fieldChanged(this, false);
}

void PivotField::setVisible(bool visible)
{
    m_visible = visible;
    m_grid->fieldChanged(this, true);
}

void PivotField::setWidth(int width)
{
    m_width = width;
    m_grid->fieldResized(this);
}

void PivotField::setExcludedValues(const QList<core::Variant>& values)
{
    m_excluded = values;
    m_grid->filterChangedInternally();
}

QString PivotField::textOf(const core::Variant& value, bool dataCell) const
{
    if (value.isEmpty())
        return QString();
    if (dataCell && value.kind() != core::VariantKind::String && value.kind() != core::VariantKind::DateTime) {
        QString format = m_format;
        if (format.isEmpty())
            format = m_variation == PivotCube::Variation::PercentOfRow ? QStringLiteral(",0.00 %") : tagNumberFormat(m_tag);
        if (m_summary == SummaryKind::Count && m_format.isEmpty() && m_variation == PivotCube::Variation::None)
            format = QStringLiteral(",0");
        if (!format.isEmpty())
            return FloatFormat::format(format, value.toDouble());
    }
    return displayText(value, dataCell ? m_tag : (m_tag == ColumnTag::Fecha || m_tag == ColumnTag::Hora || m_tag == ColumnTag::FechaHora ? m_tag : 0));
}

} // namespace widgets
