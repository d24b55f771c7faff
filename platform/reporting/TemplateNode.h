#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace reporting {

// What an element of a template is, by its tag. Unknown elements are kept and written back.
enum class ObjectKind {
    Unknown,
    Report,
    Page,
    DialogPage,
    ReportTitle,
    ReportSummary,
    PageHeader,
    PageFooter,
    ColumnHeader,
    ColumnFooter,
    Header,
    Footer,
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    Child,
    Memo,
    Picture,
    Line,
    Shape,
    Barcode,
    Subreport,
    CheckBox,
    RichText,
};

ObjectKind objectKindOfTag(const QString& tag);
bool isBand(ObjectKind kind);
bool isView(ObjectKind kind);

// One element of a template: tag, attributes in their order, child elements and text. Numbers
// are written with "." as decimal separator, flags as "True"/"False".
class TemplateNode {
public:
    struct Attribute {
        QString name;
        QString value;
        bool operator==(const Attribute& other) const = default;
    };

    explicit TemplateNode(QString tag, TemplateNode* parent = nullptr);
    TemplateNode(const TemplateNode&) = delete;
    TemplateNode& operator=(const TemplateNode&) = delete;

    const QString& tag() const { return m_tag; }
    ObjectKind kind() const { return m_kind; }
    TemplateNode* parent() const { return m_parent; }
    // The Name attribute; empty when none.
    QString name() const { return attribute(QStringLiteral("Name")); }
    // The source line it was read from (0 for nodes made in code).
    int line() const { return m_line; }
    void setLine(int line) { m_line = line; }
    // "TfrxMemoView 'Memo1' (line 12)", for messages.
    QString describe() const;

    const QList<Attribute>& attributes() const { return m_attributes; }
    bool hasAttribute(const QString& name) const;
    QString attribute(const QString& name, const QString& fallback = {}) const;
    // A new attribute goes to the end.
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);

    // Typed readers; a value that does not read gives the fallback (load() has checked them).
    double number(const QString& name, double fallback = 0) const;
    int integer(const QString& name, int fallback = 0) const;
    bool flag(const QString& name, bool fallback = false) const;
    void setNumber(const QString& name, double value);
    void setFlag(const QString& name, bool value);

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    const std::vector<std::unique_ptr<TemplateNode>>& children() const { return m_children; }
    TemplateNode* addChild(const QString& tag);
    // Depth first, this node first; list items (tag "item") are passed over.
    TemplateNode* findByName(const QString& name);
    const TemplateNode* findByName(const QString& name) const;
    void collect(ObjectKind kind, QList<TemplateNode*>& out);

    bool equals(const TemplateNode& other) const;

    static std::optional<double> parseNumber(const QString& text);
    static std::optional<bool> parseFlag(const QString& text);
    static QString formatNumber(double value);

private:
    QString m_tag;
    ObjectKind m_kind;
    TemplateNode* m_parent;
    int m_line = 0;
    QList<Attribute> m_attributes;
    QString m_text;
    std::vector<std::unique_ptr<TemplateNode>> m_children;
};

} // namespace reporting
