/*
 * Reads a report template from XML into a tree of nodes, refuses a tree that breaks the rules, and
 * writes it back as XML. fromXml builds the tree and then calls validate(), which walks it twice:
 * first node by node for nesting, attribute values, expressions and names, then over the
 * subreports for missing pages and loops. The first fault found ends the work with a
 * TemplateError. The setters change the tree without checking it, so validate() has to be called
 * again after edits that could break a rule.
 */
#include "platform/reporting/ReportTemplate.h"

#include "platform/reporting/ReportError.h"
#include "platform/reporting/ReportExpression.h"
#include "platform/reporting/RichText.h"
#include "platform/reporting/ValueFormat.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

#include <cmath>
#include <functional>

namespace reporting {

namespace {

// Bounds the recursion of the tree walks below as well as the input: fromXml accepts 64 levels,
// counting the root as the first, and refuses the 65th.
constexpr int kMaxDepth = 64;
// Compared with the absolute value: 100000 and -100000 pass, 100001 and -100001 do not.
constexpr int kMaxRowCount = 100000;

// The attributes that can hold a memo's text, in the order in which memoText tries them.
const QString kText = QStringLiteral("Text");
const QString kUtf8W = QStringLiteral("Memo.UTF8W");
const QString kUtf8 = QStringLiteral("Memo.UTF8");
const QString kPropData = QStringLiteral("PropData");

// Attributes whose value must parse as a number on whatever element they appear. Names missing
// from this set and the two below are not checked by type, so an unknown attribute is kept and
// written back as it came.
const QSet<QString>& numericAttributes()
{
    static const QSet<QString> names = {
        QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"), QStringLiteral("Height"),
        QStringLiteral("PaperWidth"), QStringLiteral("PaperHeight"), QStringLiteral("PaperSize"),
        QStringLiteral("LeftMargin"), QStringLiteral("RightMargin"), QStringLiteral("TopMargin"),
        QStringLiteral("BottomMargin"), QStringLiteral("Columns"), QStringLiteral("ColumnWidth"),
        QStringLiteral("Font.Height"), QStringLiteral("Font.Size"), QStringLiteral("Frame.Width"),
        QStringLiteral("Rotation"), QStringLiteral("RowCount"),
        QStringLiteral("Zoom"), QStringLiteral("GapX"), QStringLiteral("GapY"),
    };
    return names;
}

const QSet<QString>& flagAttributes()
{
    static const QSet<QString> names = {
        QStringLiteral("StartNewPage"), QStringLiteral("Visible"), QStringLiteral("Stretched"),
        QStringLiteral("WordWrap"), QStringLiteral("ShowText"), QStringLiteral("ReprintOnNewPage"),
        QStringLiteral("KeepTogether"), QStringLiteral("PrintOnFirstPage"), QStringLiteral("PrintOnLastPage"),
        QStringLiteral("AllowExpressions"), QStringLiteral("TitleBeforeHeader"), QStringLiteral("Diagonal"),
        QStringLiteral("Stretch"), QStringLiteral("KeepAspectRatio"), QStringLiteral("Center"),
        QStringLiteral("HideZeros"), QStringLiteral("PrintIfDetailEmpty"), QStringLiteral("Checked"),
        QStringLiteral("PrintOnParent"),
    };
    return names;
}

// The values accepted for each attribute, compared with case: "haCenter" passes and "hacenter" is
// refused. The list is also printed in the error message.
const QHash<QString, QStringList>& enumAttributes()
{
    static const QHash<QString, QStringList> values = {
        {QStringLiteral("Orientation"), {QStringLiteral("poPortrait"), QStringLiteral("poLandscape")}},
        {QStringLiteral("HAlign"),
         {QStringLiteral("haLeft"), QStringLiteral("haRight"), QStringLiteral("haCenter"), QStringLiteral("haBlock")}},
        {QStringLiteral("VAlign"), {QStringLiteral("vaTop"), QStringLiteral("vaBottom"), QStringLiteral("vaCenter")}},
        {QStringLiteral("StretchMode"),
         {QStringLiteral("smDontStretch"), QStringLiteral("smActualHeight"), QStringLiteral("smMaxHeight")}},
        {QStringLiteral("Shape"),
         {QStringLiteral("skRectangle"), QStringLiteral("skRoundRectangle"), QStringLiteral("skEllipse"),
          QStringLiteral("skTriangle"), QStringLiteral("skDiamond"), QStringLiteral("skDiagonal1"),
          QStringLiteral("skDiagonal2")}},
        {QStringLiteral("CheckStyle"),
         {QStringLiteral("csCross"), QStringLiteral("csCheck"), QStringLiteral("csLineCross"), QStringLiteral("csPlus")}},
        {QStringLiteral("UncheckStyle"),
         {QStringLiteral("usEmpty"), QStringLiteral("usCross"), QStringLiteral("usLine"), QStringLiteral("usMinus")}},
    };
    return values;
}

// Puts the node's description before the message, so callers pass only what is wrong. It does not
// return, which lets the checks run on without an else.
[[noreturn]] void fail(const TemplateNode& node, const QString& message)
{
    throw TemplateError(node.describe() + QStringLiteral(": ") + message);
}

// Parses the text only to find errors and drops the result. With memo set, only the bracketed
// parts are expressions, as in "Total: [1+2]"; without it the whole text is one. Blank text
// passes. Nothing is evaluated, so a data set or variable that does not exist goes unnoticed here.
void checkExpressionText(const TemplateNode& node, const QString& attribute, const QString& text, bool memo)
{
    if (text.trimmed().isEmpty())
        return;
    try {
        if (memo)
            parseMemoText(text);
        else
            Expression::parse(text);
    } catch (const ExpressionError& e) {
        fail(node, QStringLiteral("%1 \"%2\": %3 at character %4").arg(attribute, text, e.message()).arg(e.position()));
    }
}

// Checks a node before its children, so the outermost fault is reported first. The names map is
// shared by the whole walk and points into the tree, so it must not outlive the nodes.
void checkNode(const TemplateNode& node, QHash<QString, const TemplateNode*>& names, int depth)
{
    if (depth > kMaxDepth)
        fail(node, QStringLiteral("elements nested too deep"));
    const ObjectKind kind = node.kind();
    const TemplateNode* parent = node.parent();
    // A root has no parent and reads as Unknown, so a page, band or view used as the root fails
    // the tests below.
    const ObjectKind parentKind = parent ? parent->kind() : ObjectKind::Unknown;
    if (kind == ObjectKind::Report && parent)
        fail(node, QStringLiteral("a report inside another element"));
    if ((kind == ObjectKind::Page || kind == ObjectKind::DialogPage) && parentKind != ObjectKind::Report)
        fail(node, QStringLiteral("a page outside the report"));
    if (isBand(kind) && parentKind != ObjectKind::Page)
        fail(node, QStringLiteral("a band outside a page"));
    if (isView(kind) && !isBand(parentKind) && parentKind != ObjectKind::Page && parentKind != ObjectKind::DialogPage)
        fail(node, QStringLiteral("an object outside a band"));

    for (const TemplateNode::Attribute& a : node.attributes()) {
        if (numericAttributes().contains(a.name) && !TemplateNode::parseNumber(a.value))
            fail(node, QStringLiteral("%1=\"%2\" is not a number").arg(a.name, a.value));
        if (flagAttributes().contains(a.name) && !TemplateNode::parseFlag(a.value))
            fail(node, QStringLiteral("%1=\"%2\" is not True or False").arg(a.name, a.value));
        auto e = enumAttributes().constFind(a.name);
        if (e != enumAttributes().constEnd() && !e->contains(a.value))
            fail(node, QStringLiteral("%1=\"%2\" is not one of %3").arg(a.name, a.value, e->join(QStringLiteral(", "))));
        if (a.name == QLatin1String("DisplayFormat.Kind") && !DisplayFormat::isKindName(a.value))
            fail(node, QStringLiteral("DisplayFormat.Kind=\"%1\" is not a display format kind").arg(a.value));
    }
    if (kind == ObjectKind::Page) {
        const QStringList lines = node.attribute(QStringLiteral("ColumnPositions.Text")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Line ends may be "\r\n", and splitting at "\n" leaves the "\r"; in "10\r\n\r\n20" the
        // middle line is just "\r", which trimming lets pass as blank.
        for (const QString& line : lines)
            if (!line.trimmed().isEmpty() && !TemplateNode::parseNumber(line))
                fail(node, QStringLiteral("column position \"%1\" is not a number").arg(line.trimmed()));
        if (node.hasAttribute(QStringLiteral("Columns")) && node.integer(QStringLiteral("Columns")) > 32)
            fail(node, QStringLiteral("more than 32 columns"));
    }
    if (node.hasAttribute(QStringLiteral("RowCount")) && std::abs(node.number(QStringLiteral("RowCount"))) > kMaxRowCount)
        fail(node, QStringLiteral("RowCount above %1").arg(kMaxRowCount));
    // When expressions are turned off a "[" is ordinary text, and parsing it could refuse a valid
    // memo.
    if (kind == ObjectKind::Memo && node.flag(QStringLiteral("AllowExpressions"), true))
        checkExpressionText(node, QStringLiteral("Text"), ReportTemplate::memoText(node), true);
    if (kind == ObjectKind::GroupHeader)
        checkExpressionText(node, QStringLiteral("Condition"), node.attribute(QStringLiteral("Condition")), false);
    if (kind == ObjectKind::Barcode || kind == ObjectKind::CheckBox)
        checkExpressionText(node, QStringLiteral("Expression"), node.attribute(QStringLiteral("Expression")), false);
    if (kind == ObjectKind::RichText) {
        // Declared outside the try block so that the expression check can run after it. Inside,
        // the error from fail() would be caught and the node's description added a second time.
        QString text;
        try {
            const QByteArray rtf = ReportTemplate::richText(node);
            // Expressions are looked for in the plain text, so a reported character position
            // counts without the RTF codes.
            if (!rtf.isEmpty())
                text = RichText::plainText(RichText::fromRtf(rtf));
        } catch (const TemplateError& e) {
            fail(node, e.message());
        }
        if (node.flag(QStringLiteral("AllowExpressions"), true))
            checkExpressionText(node, QStringLiteral("Text"), text, true);
    }
    // Each entry directly under Variables holds one whole expression in Value, without brackets.
    if (parent && parent->tag() == QLatin1String("Variables") && node.hasAttribute(QStringLiteral("Value")))
        checkExpressionText(node, QStringLiteral("Value"), node.attribute(QStringLiteral("Value")), false);

    const QString name = node.name();
    if (!name.isEmpty() && (isBand(kind) || isView(kind) || kind == ObjectKind::Page)) {
        // Names are unique without regard to case across the whole report, not just within a page:
        // "Memo1" on one page clashes with "MEMO1" on another. Nodes without a name are left out.
        const QString key = name.toUpper();
        if (const TemplateNode* other = names.value(key))
            fail(node, QStringLiteral("the name is also that of %1").arg(other->describe()));
        names.insert(key, &node);
    }
    for (const auto& child : node.children())
        checkNode(*child, names, depth + 1);
}

void collectSubreports(const TemplateNode& node, QList<const TemplateNode*>& out)
{
    if (node.kind() == ObjectKind::Subreport)
        out.append(&node);
    for (const auto& child : node.children())
        collectSubreports(*child, out);
}

// The search starts at the parent and gives null when no report page lies above the node, as on a
// dialog page.
const TemplateNode* pageOf(const TemplateNode& node)
{
    const TemplateNode* n = node.parent();
    while (n && n->kind() != ObjectKind::Page)
        n = n->parent();
    return n;
}

// Each subreport names a report page other than its own; no page prints itself through a chain
// of subreports.
void checkSubreports(const TemplateNode& root)
{
    QList<const TemplateNode*> subreports;
    collectSubreports(root, subreports);
    if (subreports.isEmpty())
        return;
    // checkNode has already refused duplicate names, so each key stands for one page. A page
    // without a name cannot be the target of a subreport and so cannot be part of a loop; leaving
    // it out hides none.
    QHash<QString, const TemplateNode*> pages;
    for (const auto& child : root.children())
        if (child->kind() == ObjectKind::Page && !child->name().isEmpty())
            pages.insert(child->name().toUpper(), child.get());
    // The subreport is kept beside its target so that a loop can be reported at the element that
    // closes it.
    QHash<const TemplateNode*, QList<std::pair<const TemplateNode*, const TemplateNode*>>> printed; // page: subreport, page
    for (const TemplateNode* subreport : std::as_const(subreports)) {
        const QString name = subreport->attribute(QStringLiteral("Page")).trimmed();
        if (name.isEmpty())
            fail(*subreport, QStringLiteral("the subreport names no page"));
        const TemplateNode* target = pages.value(name.toUpper());
        if (!target)
            fail(*subreport, QStringLiteral("there is no report page %1").arg(name));
        printed[pageOf(*subreport)].append(std::pair{subreport, target});
    }
    // Open marks a page on the chain being followed, Done one whose subreports have all been
    // followed without a loop. With A printing B, B printing C and C printing A, the step from C
    // finds A Open and fails. If A prints B and C, and B also prints C, then C is Done when A
    // reaches it, which is allowed.
    enum class Mark { Open, Done };
    QHash<const TemplateNode*, Mark> marks;
    const std::function<void(const TemplateNode*)> visit = [&](const TemplateNode* page) {
        // Marked before its subreports are followed, so that a page naming itself is caught too.
        marks.insert(page, Mark::Open);
        for (const auto& [subreport, target] : printed.value(page)) {
            auto mark = marks.constFind(target);
            if (mark != marks.constEnd() && *mark == Mark::Open)
                fail(*subreport, QStringLiteral("the subreports make a loop through page %1").arg(target->name()));
            // The recursive call inserts into marks and can invalidate the iterator, so it is not
            // used after this point and is looked up afresh for the next target.
            if (mark == marks.constEnd())
                visit(target);
        }
        marks.insert(page, Mark::Done);
    };
    // Pages need not be linked to one another, so each one not yet reached starts a walk of its
    // own.
    for (const TemplateNode* page : pages)
        if (!marks.contains(page))
            visit(page);
}

// Attributes must be written before any content of the element. Text goes before the children, so
// text that stood between child elements comes out joined ahead of them.
void writeNode(QXmlStreamWriter& w, const TemplateNode& node)
{
    w.writeStartElement(node.tag());
    for (const TemplateNode::Attribute& a : node.attributes())
        w.writeAttribute(a.name, a.value);
    if (!node.text().isEmpty())
        w.writeCharacters(node.text());
    for (const auto& child : node.children())
        writeNode(w, *child);
    w.writeEndElement();
}

// Sizes are for upright paper, with width below height in each row; setPaperSize swaps them for
// landscape.
struct Paper {
    int code;
    double width;
    double height;
};

const Paper kPapers[] = {{9, 210, 297}, {8, 297, 420}, {11, 148, 210}, {1, 215.9, 279.4}, {5, 215.9, 355.6}};

} // namespace

// A new template has an empty report root, so the other methods can use m_root without testing it.
ReportTemplate::ReportTemplate() : m_root(std::make_unique<TemplateNode>(QStringLiteral("TfrxReport"))) {}
// Moving takes the root away: the source may afterwards only be assigned to or destroyed.
ReportTemplate::ReportTemplate(ReportTemplate&&) noexcept = default;
ReportTemplate& ReportTemplate::operator=(ReportTemplate&&) noexcept = default;
ReportTemplate::~ReportTemplate() = default;

ReportTemplate ReportTemplate::fromXml(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // Prefixes and xmlns attributes stay as written, so that they are written back.
    reader.setNamespaceProcessing(false);
    // root owns the tree, while current points to the element still open in it and is null before
    // the root opens and after it closes.
    std::unique_ptr<TemplateNode> root;
    TemplateNode* current = nullptr;
    int depth = 0;
    // Called when an error is raised, so it reads the position and open element of that moment.
    auto where = [&]() {
        QString text = QStringLiteral("line %1, column %2").arg(reader.lineNumber()).arg(reader.columnNumber());
        if (current)
            text += QStringLiteral(" in ") + current->describe();
        return text;
    };
    // A syntax error also ends this loop, which is why hasError() is tested after it; the partly
    // built tree is then released with root.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > kMaxDepth)
                throw TemplateError(where() + QStringLiteral(": elements nested too deep"));
            const QString tag = reader.qualifiedName().toString();
            TemplateNode* node = nullptr;
            if (!current) {
                if (root)
                    throw TemplateError(where() + QStringLiteral(": a second root element <%1>").arg(tag));
                root = std::make_unique<TemplateNode>(tag);
                node = root.get();
            } else {
                node = current->addChild(tag);
            }
            node->setLine(int(reader.lineNumber()));
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->setAttribute(a.qualifiedName().toString(), a.value().toString());
            current = node;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            // Whitespace between elements is dropped, so the indentation written by toXml does not
            // turn into text when read again. Other text may arrive in several pieces and is
            // appended.
            current = current ? current->parent() : nullptr;
        } else if (token == QXmlStreamReader::Characters && current && !reader.isWhitespace()) {
            current->setText(current->text() + reader.text().toString());
        }
    }
    if (reader.hasError())
        throw TemplateError(QStringLiteral("The report template cannot be read: %1: %2").arg(where(), reader.errorString()));
    if (!root)
        throw TemplateError(QStringLiteral("The report template is empty"));
    if (root->kind() != ObjectKind::Report)
        throw TemplateError(QStringLiteral("The report template's root element is <%1>, not <TfrxReport>").arg(root->tag()));
    ReportTemplate result;
    // Replaces the root made by the constructor. Validation comes before the return, so a caller
    // never receives a template that failed it.
    result.m_root = std::move(root);
    result.validate();
    return result;
}

void ReportTemplate::validate() const
{
    QHash<QString, const TemplateNode*> names;
    // Must run before checkSubreports, which relies on page names being unique.
    checkNode(*m_root, names, 0);
    checkSubreports(*m_root);
}

QByteArray ReportTemplate::toXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    writeNode(w, *m_root);
    w.writeEndDocument();
    return out;
}

// The pointers belong to the template's tree and hold only as long as their nodes do.
QList<TemplateNode*> ReportTemplate::objects(ObjectKind kind)
{
    QList<TemplateNode*> out;
    m_root->collect(kind, out);
    return out;
}

// The first attribute present wins even when it is empty, and the element's own text is used only
// when there is none.
QString ReportTemplate::memoText(const TemplateNode& memo)
{
    if (memo.hasAttribute(kText))
        return memo.attribute(kText);
    if (memo.hasAttribute(kUtf8W))
        return memo.attribute(kUtf8W);
    // Each character of this attribute stands for one byte of UTF-8: "é" is stored as the two
    // characters U+00C3 and U+00A9, which become the bytes C3 A9 and are then decoded.
    if (memo.hasAttribute(kUtf8))
        return QString::fromUtf8(memo.attribute(kUtf8).toLatin1());
    return memo.text();
}

// Writes to the attribute that memoText would read, in the same order of preference; a change to
// one needs the same change in the other. A memo with none of them gets Text, which from then on
// hides the element's own text.
void ReportTemplate::setMemoText(TemplateNode& memo, const QString& text)
{
    if (memo.hasAttribute(kText) || (!memo.hasAttribute(kUtf8W) && !memo.hasAttribute(kUtf8)))
        memo.setAttribute(kText, text);
    else if (memo.hasAttribute(kUtf8W))
        memo.setAttribute(kUtf8W, text);
    else
        memo.setAttribute(kUtf8, QString::fromLatin1(text.toUtf8()));
}

QByteArray ReportTemplate::richText(const TemplateNode& rich)
{
    return RichText::rtfOfPropData(rich.attribute(kPropData));
}

void ReportTemplate::setRichText(TemplateNode& rich, const QByteArray& rtf)
{
    rich.setAttribute(kPropData, RichText::propDataOf(rtf));
}

// The code is stored even if it is not in the table, but then the width and height stay as they
// were. Set Orientation first, because it is read here: code 9 gives 210 by 297 in portrait and
// 297 by 210 in landscape.
void ReportTemplate::setPaperSize(TemplateNode& page, int code)
{
    page.setNumber(QStringLiteral("PaperSize"), code);
    for (const Paper& p : kPapers) {
        if (p.code != code)
            continue;
        const bool landscape = page.attribute(QStringLiteral("Orientation")) == QLatin1String("poLandscape");
        page.setNumber(QStringLiteral("PaperWidth"), landscape ? p.height : p.width);
        page.setNumber(QStringLiteral("PaperHeight"), landscape ? p.width : p.height);
    }
}

// Keeps the order of the lines and skips those that do not parse instead of failing, so the result
// can be shorter than the text.
QList<double> ReportTemplate::columnPositions(const TemplateNode& page)
{
    QList<double> out;
    const QStringList lines = page.attribute(QStringLiteral("ColumnPositions.Text")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        if (auto v = TemplateNode::parseNumber(line))
            out.append(*v);
    return out;
}

// Writes one position a line. An empty list stores an empty attribute, which columnPositions reads
// back as an empty list.
void ReportTemplate::setColumnPositions(TemplateNode& page, const QList<double>& positions)
{
    QStringList lines;
    for (double p : positions)
        lines.append(TemplateNode::formatNumber(p));
    page.setAttribute(QStringLiteral("ColumnPositions.Text"), lines.join(QStringLiteral("\r\n")));
}

} // namespace reporting
