/*
 * Holds one XML element of a template: its tag, attributes, text and children. The tag is mapped
 * to an ObjectKind once, at construction, and searches by kind rely on that. Attributes stay as
 * the text they were given; number(), integer() and flag() interpret it at each call through
 * parseNumber() and parseFlag(), and the setters write text those can read. A node owns its
 * children, while a child points back to its parent without owning it.
 */
#include "platform/reporting/TemplateNode.h"

#include <QtCore/QHash>

#include <cmath>

namespace reporting {

// Tags are matched exactly, with letter case. Several may share a kind: a subdetail band counts as
// DetailData and a system memo as Memo. Tags not in the table become Barcode or Unknown, so an
// unfamiliar element does not fail here.
ObjectKind objectKindOfTag(const QString& tag)
{
    static const QHash<QString, ObjectKind> kinds = {
        {QStringLiteral("TfrxReport"), ObjectKind::Report},
        {QStringLiteral("TfrxReportPage"), ObjectKind::Page},
        {QStringLiteral("TfrxDialogPage"), ObjectKind::DialogPage},
        {QStringLiteral("TfrxReportTitle"), ObjectKind::ReportTitle},
        {QStringLiteral("TfrxReportSummary"), ObjectKind::ReportSummary},
        {QStringLiteral("TfrxPageHeader"), ObjectKind::PageHeader},
        {QStringLiteral("TfrxPageFooter"), ObjectKind::PageFooter},
        {QStringLiteral("TfrxColumnHeader"), ObjectKind::ColumnHeader},
        {QStringLiteral("TfrxColumnFooter"), ObjectKind::ColumnFooter},
        {QStringLiteral("TfrxHeader"), ObjectKind::Header},
        {QStringLiteral("TfrxFooter"), ObjectKind::Footer},
        {QStringLiteral("TfrxMasterData"), ObjectKind::MasterData},
        {QStringLiteral("TfrxDetailData"), ObjectKind::DetailData},
        {QStringLiteral("TfrxSubdetailData"), ObjectKind::DetailData},
        {QStringLiteral("TfrxGroupHeader"), ObjectKind::GroupHeader},
        {QStringLiteral("TfrxGroupFooter"), ObjectKind::GroupFooter},
        {QStringLiteral("TfrxChild"), ObjectKind::Child},
        {QStringLiteral("TfrxMemoView"), ObjectKind::Memo},
        {QStringLiteral("TfrxSysMemoView"), ObjectKind::Memo},
        {QStringLiteral("TfrxPictureView"), ObjectKind::Picture},
        {QStringLiteral("TfrxLineView"), ObjectKind::Line},
        {QStringLiteral("TfrxShapeView"), ObjectKind::Shape},
        {QStringLiteral("TfrxSubreport"), ObjectKind::Subreport},
        {QStringLiteral("TfrxCheckBoxView"), ObjectKind::CheckBox},
        {QStringLiteral("TfrxRichView"), ObjectKind::RichText},
    };
    auto it = kinds.constFind(tag);
    if (it != kinds.constEnd())
        return *it;
    // The barcode add-ons name their class each in their own way.
    if (tag.contains(QLatin1String("barcode"), Qt::CaseInsensitive))
        return ObjectKind::Barcode;
    return ObjectKind::Unknown;
}

// Lists the kinds one by one, so a new band kind has to be added here as well as to the tag table.
bool isBand(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::ReportTitle:
    case ObjectKind::ReportSummary:
    case ObjectKind::PageHeader:
    case ObjectKind::PageFooter:
    case ObjectKind::ColumnHeader:
    case ObjectKind::ColumnFooter:
    case ObjectKind::Header:
    case ObjectKind::Footer:
    case ObjectKind::MasterData:
    case ObjectKind::DetailData:
    case ObjectKind::GroupHeader:
    case ObjectKind::GroupFooter:
    case ObjectKind::Child:
        return true;
    default:
        return false;
    }
}

// Pages, the report itself and Unknown are neither views nor bands.
bool isView(ObjectKind kind)
{
    return kind == ObjectKind::Memo || kind == ObjectKind::Picture || kind == ObjectKind::Line
           || kind == ObjectKind::Shape || kind == ObjectKind::Barcode || kind == ObjectKind::Subreport
           || kind == ObjectKind::CheckBox || kind == ObjectKind::RichText;
}

// The kind is derived from m_tag because the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so m_tag has to be declared before m_kind.
TemplateNode::TemplateNode(QString tag, TemplateNode* parent)
    : m_tag(std::move(tag)), m_kind(objectKindOfTag(m_tag)), m_parent(parent)
{
}

QString TemplateNode::describe() const
{
    QString text = m_tag;
    const QString n = name();
    if (!n.isEmpty())
        text += QStringLiteral(" '") + n + QLatin1Char('\'');
    if (m_line > 0)
        text += QStringLiteral(" (line ") + QString::number(m_line) + QLatin1Char(')');
    return text;
}

bool TemplateNode::hasAttribute(const QString& name) const
{
    for (const Attribute& a : m_attributes)
        if (a.name == name)
            return true;
    return false;
}

// Names are compared with letter case. An attribute that is present but empty gives its empty
// value, not the fallback.
QString TemplateNode::attribute(const QString& name, const QString& fallback) const
{
    for (const Attribute& a : m_attributes)
        if (a.name == name)
            return a.value;
    return fallback;
}

// An existing attribute is changed in place and a new one goes to the end, so the order stays,
// which equals() depends on.
void TemplateNode::setAttribute(const QString& name, const QString& value)
{
    for (Attribute& a : m_attributes)
        if (a.name == name) {
            a.value = value;
            return;
        }
    m_attributes.append({name, value});
}

void TemplateNode::removeAttribute(const QString& name)
{
    m_attributes.removeIf([&](const Attribute& a) { return a.name == name; });
}

// Text that is blank or does not read as a number gives the fallback instead of an error.
double TemplateNode::number(const QString& name, double fallback) const
{
    return parseNumber(attribute(name)).value_or(fallback);
}

// Cuts the fraction off towards zero: "12.9" gives 12 and "-2.7" gives -2.
int TemplateNode::integer(const QString& name, int fallback) const
{
    auto v = parseNumber(attribute(name));
    return v ? int(*v) : fallback;
}

bool TemplateNode::flag(const QString& name, bool fallback) const
{
    return parseFlag(attribute(name)).value_or(fallback);
}

void TemplateNode::setNumber(const QString& name, double value)
{
    setAttribute(name, formatNumber(value));
}

void TemplateNode::setFlag(const QString& name, bool value)
{
    setAttribute(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// The child keeps a pointer to this node, so this node must stay at its address while it has
// children. The returned pointer is owned by this node and stays valid when more children are
// added.
TemplateNode* TemplateNode::addChild(const QString& tag)
{
    m_children.push_back(std::make_unique<TemplateNode>(tag, this));
    return m_children.back().get();
}

TemplateNode* TemplateNode::findByName(const QString& name)
{
    // Without std::as_const this would call itself without end. The cast is allowed because this
    // node is not const here.
    return const_cast<TemplateNode*>(std::as_const(*this).findByName(name));
}

// Searches depth first, the node before its children, and returns the first match in document
// order. An empty name finds nothing.
const TemplateNode* TemplateNode::findByName(const QString& name) const
{
    // The items of a list (variables, data sets, styles) are not objects of the report.
    if (m_tag == QLatin1String("item"))
        return nullptr;
    if (!name.isEmpty() && this->name().compare(name, Qt::CaseInsensitive) == 0)
        return this;
    for (const auto& child : m_children)
        if (const TemplateNode* found = child->findByName(name))
            return found;
    return nullptr;
}

// Appends in document order, parents before children, and does not clear the list first. Unlike
// findByName(), it also descends into item elements.
void TemplateNode::collect(ObjectKind kind, QList<TemplateNode*>& out)
{
    if (m_kind == kind)
        out.append(this);
    for (const auto& child : m_children)
        child->collect(kind, out);
}

// Compares text, not meaning: "10" and "10.0" differ, and so does another order of attributes or
// children. Line numbers are not compared.
bool TemplateNode::equals(const TemplateNode& other) const
{
    if (m_tag != other.m_tag || m_attributes != other.m_attributes || m_text != other.m_text
        || m_children.size() != other.m_children.size())
        return false;
    for (size_t i = 0; i < m_children.size(); ++i)
        if (!m_children[i]->equals(*other.m_children[i]))
            return false;
    return true;
}

std::optional<double> TemplateNode::parseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok) {
        // Templates saved under a locale with a decimal comma.
        QString c = t;
        // "12,5" becomes 12.5, while "1.234,5" turns into "1.234.5" and gives no value.
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        v = c.toDouble(&ok);
    }
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Any text other than True, False, 1 or 0 gives no value, which leaves the choice to the caller's
// fallback.
std::optional<bool> TemplateNode::parseFlag(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString TemplateNode::formatNumber(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3. The decimal
    // sign is a point in every locale, so parseNumber() reads it at the first try.
    return QString::number(value, 'g', 15);
}

} // namespace reporting
