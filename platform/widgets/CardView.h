#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QListView>

#include <functional>
#include <optional>

namespace dataset {
class MemTable;
class MemTableModel;
}

namespace widgets {

// One row of every card: a field with its caption, or a category row (a caption alone, or the
// field's text in bold without caption).
struct CardRow {
    enum class Kind { Field, Category };
    QString name; // the component name
    QString fieldName;
    QString caption;
    Kind kind = Kind::Field;
    bool visible = true;
    bool showCaption = true;
    bool image = false; // the field holds a picture (JPEG, PNG)
    int tag = 0;        // the display convention, as on grid columns
    // A category row's picture for the card at that position, drawn before its text (none: null).
    std::function<QPixmap(int position)> picture = {};
};

// The records of a table as cards, one under the other, read-only. Each card grows with its
// texts; the current card is the table's current row. The objectName is the component name and
// Tag the window profile's mark, as on the grids.
class CardView : public QListView {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit CardView(QWidget* parent = nullptr);
    ~CardView() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setTable(dataset::MemTable* table);
    dataset::MemTable* table() const;

    void setRows(const QList<CardRow>& rows);
    const QList<CardRow>& rows() const { return m_rows; }
    CardRow* row(const QString& name);

    int cardWidth() const { return m_cardWidth; }
    void setCardWidth(int width);
    // Every second card's background; none: the base colour for all.
    std::optional<QColor> oddCardColor() const { return m_oddColor; }
    void setOddCardColor(std::optional<QColor> color);

    // The text a row shows on the card of a 0-based record position.
    QString rowText(int position, const CardRow& row) const;
    // The card's rectangle of a record position in viewport coordinates.
    QRect cardRect(int position) const;

Q_SIGNALS:
    // A card was double-clicked (its record is current).
    void cardDoubleClicked(int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Delegate;
    friend class Delegate;

    void followTable(int position);
    void relayout();

    int m_tag = 0;
    QPointer<dataset::MemTable> m_table;
    dataset::MemTableModel* m_model = nullptr;
    Delegate* m_delegate = nullptr;
    QList<CardRow> m_rows;
    int m_cardWidth = 320;
    std::optional<QColor> m_oddColor;
    bool m_following = false;
};

} // namespace widgets
