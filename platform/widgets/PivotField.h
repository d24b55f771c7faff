#pragma once

#include "platform/core/Variant.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/PivotCube.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace widgets {

class PivotGrid;

// One field of a pivot grid: the table field it reads, its area and place there, and for data
// fields the summary and its variation. The objectName is the component name.
class PivotField : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    enum class Area { Row, Column, Data, Filter };

    PivotField(PivotGrid* grid, const QString& name, const QString& fieldName, const QString& caption, Area area, int areaIndex);

    PivotGrid* grid() const { return m_grid; }
    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName);
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    Area area() const { return m_area; }
    int areaIndex() const { return m_areaIndex; }
    // Moves the field; the grid's fieldPosChanged follows.
    void setArea(Area area, int areaIndex = -1);
    SummaryKind summaryKind() const { return m_summary; }
    void setSummaryKind(SummaryKind kind);
    PivotCube::Variation variation() const { return m_variation; }
    void setVariation(PivotCube::Variation variation);
    // Float notation for data cells; empty: the Tag's, else plain (percent of row: ",0.00 %").
    const QString& displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format);
    int tag() const { return m_tag; }
    void setTag(int tag);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    int width() const { return m_width; }
    void setWidth(int width);
    // Values whose rows the pivot leaves out.
    const QList<core::Variant>& excludedValues() const { return m_excluded; }
    void setExcludedValues(const QList<core::Variant>& values);

    // The text a value of this field shows (as a row or column value, or as a data cell).
    QString textOf(const core::Variant& value, bool dataCell) const;

private:
    friend class PivotGrid;

    PivotGrid* m_grid;
    QString m_fieldName;
    QString m_caption;
    Area m_area;
    int m_areaIndex;
    SummaryKind m_summary = SummaryKind::Sum;
    PivotCube::Variation m_variation = PivotCube::Variation::None;
    QString m_format;
    int m_tag = 0;
    bool m_visible = true;
    int m_width = 100;
    QList<core::Variant> m_excluded;
};

} // namespace widgets
