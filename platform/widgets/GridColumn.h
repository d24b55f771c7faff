#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/GridView.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QIcon>

#include <functional>
#include <optional>

class QLineEdit;
class QPainter;
class QStyleOptionViewItem;
class QValidator;

namespace widgets {

class GridTableView;

// One column of a grid table view: the field it shows, its caption and Tag (the display
// convention), how its cells are shown and edited. The objectName is the component name. A column
// belongs to its view; sorting and grouping are changed through the view.
class GridColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    enum class Kind {
        Text,       // text, numbers and dates by Tag
        CheckBox,   // valueChecked / valueUnchecked
        Combo,      // a text chosen from comboItems (typing allowed)
        ImageCombo, // one of imageItems: the value shows as its image and description
        Image,      // a picture held as bytes (JPEG, PNG)
        Memo,
    };
    struct ImageItem {
        core::Variant value;
        QString description;
        int imageIndex = -1;
    };
    // What a custom-draw handler gets for a cell about to be drawn.
    struct CellPaint {
        QPainter* painter = nullptr;
        const QStyleOptionViewItem* option = nullptr;
        QRect rect;
        QString text;
        core::Variant value;
        int recordIndex = 0; // the data row in the view's order
        bool selected = false;
        const GridColumn* column = nullptr;
    };
    // Returns true when it drew the cell; false lets the grid draw it.
    using CustomDraw = std::function<bool(const CellPaint&)>;
    // The text to show for a value and the text the column would show.
    using DisplayTextHandler = std::function<QString(const core::Variant& value, const QString& text)>;

    // How the cell of one row is edited where it differs from the column (DevExpress's
    // GetPropertiesForEdit): its kind and choices, and for text a length, mask, echo, validator,
    // a button beside it and whether it may be typed into.
    struct EditProperties {
        Kind kind = Kind::Text;
        QList<ImageItem> imageItems; // ImageCombo
        int maxLength = 0;           // 0: no limit
        QString inputMask;
        bool password = false;
        bool readOnly = false; // text that only the button changes
        std::function<QValidator*(QObject* parent)> validator;
        QString buttonText;
        std::function<void()> buttonClick;
        // Further buttons after that one, each acting on the editor's text.
        struct LineButton {
            QString text;
            std::function<void(QLineEdit&)> click;
        };
        QList<LineButton> lineButtons;
        // Run when a key typed into the editor changes its text.
        std::function<void()> textEdited;
    };
    // The properties for the record (index in the view's order); none: the column's own.
    using EditPropertiesHandler = std::function<std::optional<EditProperties>(int recordIndex)>;

    GridColumn(GridTableView* view, const QString& name, const QString& fieldName, const QString& caption, int tag);

    GridTableView* view() const { return m_view; }
    // Position in the view's column list (the model column).
    int index() const;

    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName);
    // The caption, or the field's label when none was given.
    QString caption() const;
    void setCaption(const QString& caption);
    int tag() const { return m_tag; }
    void setTag(int tag);
    // The kind set; until one is, a check box for a Boolean field, else text.
    Kind kind() const;
    void setKind(Kind kind);

    bool isVisible() const;
    void setVisible(bool visible);
    int width() const;
    void setWidth(int width);
    // Position among the view's columns on screen.
    int visualIndex() const;
    void setVisualIndex(int index);

    // Own number format (float notation) used when the Tag gives none.
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);
    // Numbers shown and exported without any format (the spreadsheet export of tags 2, 3, 4).
    bool plainNumbers() const { return m_plainNumbers; }
    void setPlainNumbers(bool on);
    // Alignment of the cells; numbers are right-aligned unless told otherwise.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);

    const QStringList& comboItems() const { return m_comboItems; }
    void setComboItems(const QStringList& items);
    const QList<ImageItem>& imageItems() const { return m_imageItems; }
    void setImageItems(const QList<ImageItem>& items);
    const QList<QIcon>& images() const { return m_images; }
    void setImages(const QList<QIcon>& images);
    const core::Variant& valueChecked() const { return m_valueChecked; }
    const core::Variant& valueUnchecked() const { return m_valueUnchecked; }
    void setCheckValues(const core::Variant& checked, const core::Variant& unchecked);

    bool isEditable() const { return m_editable; }
    void setEditable(bool on) { m_editable = on; }
    // Off: the keys that move from cell to cell (Left, Right, Tab in a cell's editor) pass over it.
    bool isFocusable() const { return m_focusable; }
    void setFocusable(bool on) { m_focusable = on; }
    bool isFilterable() const { return m_filterable; }
    void setFilterable(bool on);
    bool isSortable() const { return m_sortable; }
    void setSortable(bool on) { m_sortable = on; }
    bool isGroupable() const { return m_groupable; }
    void setGroupable(bool on) { m_groupable = on; }

    const CustomDraw& customDraw() const { return m_customDraw; }
    void setCustomDraw(CustomDraw handler);
    const DisplayTextHandler& displayTextHandler() const { return m_displayText; }
    const EditPropertiesHandler& editPropertiesHandler() const { return m_editProperties; }
    void setEditPropertiesHandler(EditPropertiesHandler handler) { m_editProperties = std::move(handler); }
    void setDisplayTextHandler(DisplayTextHandler handler);

    dataset::GridView::SortOrder sortOrder() const;
    // Place among the sort keys, -1 when not sorted.
    int sortIndex() const;
    // Place among the grouped columns, -1 when not grouped.
    int groupIndex() const;

    // The text a cell of this column shows for a value.
    QString textOf(const core::Variant& value) const;
    // Whether the column shows a date-time field of its view's table.
    bool showsDateTimes() const { return fieldType() == dataset::FieldType::DateTime; }
    // The number format the Tag gives, or the column's own one; empty for plain numbers.
    QString numberFormat() const;
    const ImageItem* imageItemOf(const core::Variant& value) const;

private:
    friend class GridModel;

    void changed(bool structural);
    // The type of the field the column shows in its view's table; none when there is no such field.
    std::optional<dataset::FieldType> fieldType() const;
    // kind() and alignment() for a field of that type, for callers that know the field.
    Kind kindFor(std::optional<dataset::FieldType> type) const;
    Qt::Alignment alignmentFor(std::optional<dataset::FieldType> type) const;
    QString textFor(const core::Variant& value, Kind kind) const;

    GridTableView* m_view;
    QString m_fieldName;
    QString m_caption;
    int m_tag = 0;
    Kind m_kind = Kind::Text;
    bool m_kindSet = false;
    QString m_displayFormat;
    bool m_plainNumbers = false;
    Qt::Alignment m_alignment;
    bool m_alignmentSet = false;
    QStringList m_comboItems;
    QList<ImageItem> m_imageItems;
    QList<QIcon> m_images;
    core::Variant m_valueChecked = true;
    core::Variant m_valueUnchecked = false;
    bool m_editable = true;
    bool m_focusable = true;
    bool m_filterable = true;
    bool m_sortable = true;
    bool m_groupable = true;
    CustomDraw m_customDraw;
    DisplayTextHandler m_displayText;
    EditPropertiesHandler m_editProperties;
};

} // namespace widgets
