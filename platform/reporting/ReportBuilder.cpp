/*
 * Lays out a report template over its data sets as pages of draw items. The constructor compiles
 * the template: it links bands into masters, details and groups, parses texts and expressions and
 * registers aggregates. A build then runs the page definitions: walk moves a table's cursor,
 * printRecord and printBand place items at the running height m_y, and a band that does not fit
 * goes to the next column or page. Expressions call back for fields, variables and aggregates, so
 * a value depends on the cursor, counters and totals at that moment. Totals grow after a record
 * prints and are reset after their footer.
 */
#include "platform/reporting/ReportBuilder.h"

#include "platform/core/Cp1252.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Barcode.h"
#include "platform/reporting/ReportError.h"
#include "platform/reporting/ReportTemplate.h"
#include "platform/reporting/RichText.h"
#include "platform/reporting/ValueFormat.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace reporting {

namespace {

using core::Variant;
using dataset::MemTable;

// About 3.78 template units to a millimetre. Paper sizes and margins come in millimetres, bounds
// of bands and objects in units: a margin of 10 mm becomes 37.8 units.
constexpr double kUnitsPerMm = 96.0 / 25.4;
// Slack in template units for height comparisons, so that a band which exactly fills the page is
// not pushed on by a rounding error.
constexpr double kEpsilon = 0.01;
constexpr int kMaxPages = 100000;
constexpr int kMaxNestedSubreports = 8;

const QString kName = QStringLiteral("Name");

// Tries a colour name, then a number, decimal or hexadecimal after a dollar sign; empty or
// unreadable text gives the fallback. Names are matched with their letter case. An invalid QColor
// stands for no colour, which differs from the fallback.
QColor colorOf(const QString& text, const QColor& fallback)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return fallback;
    static const QHash<QString, QColor> names = {
        {QStringLiteral("clBlack"), Qt::black},      {QStringLiteral("clWhite"), Qt::white},
        {QStringLiteral("clRed"), Qt::red},          {QStringLiteral("clGreen"), QColor(0, 128, 0)},
        {QStringLiteral("clBlue"), Qt::blue},        {QStringLiteral("clGray"), QColor(128, 128, 128)},
        {QStringLiteral("clSilver"), QColor(192, 192, 192)}, {QStringLiteral("clYellow"), Qt::yellow},
        {QStringLiteral("clNavy"), QColor(0, 0, 128)}, {QStringLiteral("clMaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clWindow"), Qt::white},     {QStringLiteral("clWindowText"), Qt::black},
        {QStringLiteral("clBtnFace"), QColor(240, 240, 240)}, {QStringLiteral("clNone"), QColor()},
    };
    auto it = names.constFind(t);
    if (it != names.constEnd())
        return *it;
    bool ok = false;
    qlonglong v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (!ok)
        return fallback;
    if (v == 0x1FFFFFFF)
        return QColor(); // clNone
    if (v < 0)
        return fallback; // system colours
    // Red is in the lowest byte and blue in the third: $FF8000 gives red 0, green 128 and blue
    // 255, the reverse of the usual web order.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// A set written as a number of bits or as names ("ftLeft, ftTop"), the names in bit order.
int flagSet(const QString& text, const QStringList& names)
{
    if (auto v = TemplateNode::parseNumber(text))
        return int(*v);
    // The position in names is the bit number. With left, right, top and bottom as names, "ftLeft,
    // ftTop" gives 1 | 4 = 5. Unknown names are skipped.
    int bits = 0;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype index = names.indexOf(part.trimmed());
        if (index >= 0)
            bits |= 1 << index;
    }
    return bits;
}

QFont fontOf(const TemplateNode& node)
{
    QFont font(node.attribute(QStringLiteral("Font.Name"), QStringLiteral("Arial")));
    double points = 10;
    // Font.Height is in pixels of 96 per inch and wins over Font.Size. Its sign is ignored: -13
    // becomes 13 * 72 / 96 = 9.75 points.
    if (node.hasAttribute(QStringLiteral("Font.Height")))
        points = std::abs(node.number(QStringLiteral("Font.Height"), -13)) * 72.0 / 96.0;
    else if (node.hasAttribute(QStringLiteral("Font.Size")))
        points = node.number(QStringLiteral("Font.Size"), 10);
    // Qt takes only point sizes above zero, so a size of 0 in the template becomes 1.
    font.setPointSizeF(std::clamp(points, 1.0, 500.0));
    const int style = flagSet(node.attribute(QStringLiteral("Font.Style")),
                              {QStringLiteral("fsBold"), QStringLiteral("fsItalic"), QStringLiteral("fsUnderline"),
                               QStringLiteral("fsStrikeOut")});
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    return font;
}

int alignmentOf(const TemplateNode& node)
{
    // A missing or unknown value falls back to left and top, so the result has one horizontal and
    // one vertical flag.
    int flags = 0;
    const QString h = node.attribute(QStringLiteral("HAlign"));
    if (h == QLatin1String("haRight"))
        flags |= Qt::AlignRight;
    else if (h == QLatin1String("haCenter"))
        flags |= Qt::AlignHCenter;
    else if (h == QLatin1String("haBlock"))
        flags |= Qt::AlignJustify;
    else
        flags |= Qt::AlignLeft;
    const QString v = node.attribute(QStringLiteral("VAlign"));
    if (v == QLatin1String("vaBottom"))
        flags |= Qt::AlignBottom;
    else if (v == QLatin1String("vaCenter"))
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;
    return flags;
}

QRectF boundsOf(const TemplateNode& node)
{
    // Negative sizes become 0. Line objects do not come through here, because the sign of their
    // width and height gives their direction.
    return QRectF(node.number(QStringLiteral("Left")), node.number(QStringLiteral("Top")),
                  std::max(0.0, node.number(QStringLiteral("Width"))), std::max(0.0, node.number(QStringLiteral("Height"))));
}

bool visible(const TemplateNode& node)
{
    return node.flag(QStringLiteral("Visible"), true);
}

// The bytes of a picture stored in the template: hex text, possibly after the class name of
// the picture (a length byte and the name).
QImage imageFromPropData(const QString& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QImage image = QImage::fromData(bytes);
    if (!image.isNull() || bytes.isEmpty())
        return image;
    // When the bytes do not load as they stand, the first one is taken as the length of a name to
    // skip. With a first byte of 10 the image is tried from byte 11, and if that fails from byte
    // 15, four bytes further on. An image that still does not load is returned null.
    const int nameLength = quint8(bytes[0]);
    if (nameLength + 1 < bytes.size()) {
        image = QImage::fromData(bytes.mid(nameLength + 1));
        if (image.isNull() && nameLength + 5 < bytes.size())
            image = QImage::fromData(bytes.mid(nameLength + 5));
    }
    return image;
}

// A paint device of the template's resolution, to measure texts.
const QImage& measureDevice()
{
    // Built once and shared. 96 dots per inch is 3780 dots per metre after rounding, so that text
    // measured on it comes out in template units.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(96 / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(96 / 0.0254 + 0.5));
        return image;
    }();
    return device;
}

// One group level of a data band. Header and footer point into the template; the footer stays null
// when the page has none for this level.
struct GroupDef {
    TemplateNode* header = nullptr;
    TemplateNode* footer = nullptr;
    std::shared_ptr<const Expression> condition;
};

// A data band with the bands that belong to it. An empty dataSet means that the band prints
// rowCount times without a table. A detail has its master set and is listed in the master's
// details; a band with a null master is walked from its page.
struct DataDef {
    TemplateNode* band = nullptr;
    QString dataSet;
    int rowCount = 0;
    TemplateNode* header = nullptr;
    TemplateNode* footer = nullptr;
    std::vector<GroupDef> groups; // outer to inner
    std::vector<DataDef*> details;
    DataDef* master = nullptr;
};

// A page of the template ready to run: margins and column positions already in template units,
// single bands by their role, and the master bands in printing order. The pointers are null for
// bands the page does not have.
struct PageDef {
    TemplateNode* node = nullptr;
    QSizeF paperMm;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double left = 0, top = 0, right = 0, bottom = 0; // template units
    int columns = 1;
    double columnWidth = 0;
    QList<double> columnPositions; // template units
    bool titleBeforeHeader = true;
    TemplateNode* title = nullptr;
    TemplateNode* summary = nullptr;
    TemplateNode* pageHeader = nullptr;
    TemplateNode* pageFooter = nullptr;
    TemplateNode* columnHeader = nullptr;
    std::vector<DataDef*> masters;
};

// A memo's text cut into literals and parsed expressions, so that parsing is not repeated for each
// record. With expressions off the whole text is one literal.
struct CompiledMemo {
    QList<TextSegment> segments;
    DisplayFormat format;
    bool expressions = true;
};

// A rich view's runs and, over their plain text, its literal runs and bracketed expressions.
struct CompiledRich {
    QList<RichRun> runs;
    QString plain;
    QList<TextSegment> segments;
    bool expressions = true;
};

bool sameFormat(const RichRun& a, const RichRun& b)
{
    return a.font == b.font && a.color == b.color && a.alignment == b.alignment;
}

void appendRun(QList<RichRun>& runs, const QString& text, const RichRun& format)
{
    if (text.isEmpty())
        return;
    // Neighbours of equal format are joined, so renderRich can add text one character at a time
    // and still end with few runs.
    if (!runs.isEmpty() && sameFormat(runs.last(), format))
        runs.last().text += text;
    else
        runs.append({text, format.font, format.color, format.alignment});
}

void collectSubreportPages(const TemplateNode& node, QSet<QString>& pages)
{
    // Names are gathered from the whole tree, so subreports within subreport pages count, and
    // hidden subreports too.
    if (node.kind() == ObjectKind::Subreport)
        pages.insert(node.attribute(QStringLiteral("Page")).trimmed().toUpper());
    for (const auto& child : node.children())
        collectSubreportPages(*child, pages);
}

// The running state of one aggregate call. For calls with a value, count holds the non-empty
// values seen, which is also the divisor of AVG; for COUNT it holds records. The flag integral
// stays true while the values added are integers, and lets a sum be returned as one.
struct AggregateDef {
    const ExprNode* call = nullptr;
    QString function;     // upper case
    const ExprNode* value = nullptr; // none for COUNT
    TemplateNode* owner = nullptr;   // the band that shows it
    // A running aggregate keeps its total after its footer prints; only a page footer or a new
    // build resets it.
    bool running = false;
    double sum = 0;
    int count = 0;
    Variant min;
    Variant max;
    bool integral = true;

    void reset()
    {
        sum = 0;
        count = 0;
        min = Variant();
        max = Variant();
        integral = true;
    }
};

bool isFooterKind(ObjectKind kind)
{
    // Aggregates are accepted in these bands alone, as registerAggregate enforces with this test.
    return kind == ObjectKind::GroupFooter || kind == ObjectKind::Footer || kind == ObjectKind::ReportSummary
           || kind == ObjectKind::PageFooter || kind == ObjectKind::ColumnFooter;
}

} // namespace

// Does the compiling and the building behind ReportBuilder, and is itself the context its
// expressions are evaluated in. Functions, variables and blank positions are held by reference and
// the tables by plain pointer, so they must outlive this object; Report meets this by keeping the
// builder local to one call.
class ReportBuilder::Impl final : private ExpressionContext {
public:
    Impl(ReportTemplate& report, const QList<Report::DataSet>& dataSets, const QHash<QString, ReportFunction>& functions,
         const QHash<QString, Variant>& variables, const QHash<QString, int>& blankPositions)
        : m_report(report), m_functions(functions), m_variables(variables), m_blankPositions(blankPositions)
    {
        for (const Report::DataSet& d : dataSets)
            m_dataSets.insert(d.name.toUpper(), d.table.data());
        compile();
    }

    bool usesTotalPages() const { return m_usesTotalPages; }

    // Can be called again on the same compiled template: output, page number and totals start
    // afresh, and walk rewinds the tables itself. The total given is what expressions see as the
    // page total, so 0 serves for a first pass that finds it out.
    PreparedReport build(int totalPages)
    {
        m_out = PreparedReport();
        m_totalPages = totalPages;
        m_pageNo = 0;
        // A build that ended in an error may have left the depth raised and headers open, so both
        // are cleared here.
        m_childDepth = 0;
        m_openHeaders.clear();
        for (AggregateDef& a : m_aggregates)
            a.reset();
        for (PageDef& page : m_pages)
            runPage(page);
        return std::move(m_out);
    }

private:
    // ---- compile ----

    void compile()
    {
        const TemplateNode& root = m_report.root();
        // The pages that subreports print are laid out inside them, not on pages of their own.
        QSet<QString> subreportPages;
        // Collected before the loop, since a page may stand ahead of the subreport that names it.
        collectSubreportPages(root, subreportPages);
        for (const auto& child : root.children()) {
            if (child->tag() == QLatin1String("Variables"))
                for (const auto& item : child->children())
                    if (!item->attribute(kName).isEmpty())
                        m_templateVariables.insert(item->attribute(kName).trimmed().toUpper(), item.get());
            if (child->kind() != ObjectKind::Page)
                continue;
            const QString name = child->name().toUpper();
            if (!name.isEmpty() && subreportPages.contains(name)) {
                m_subreportPages.push_back(compilePage(*child));
                // The map keeps the address of the new element. That holds because
                // m_subreportPages is a deque, whose elements stay in place when more are added at
                // the end; a vector would move them.
                m_subreportPageByName.insert(name, &m_subreportPages.back());
            } else if (visible(*child)) {
                m_pages.push_back(compilePage(*child));
            }
        }
    }

    PageDef compilePage(TemplateNode& node)
    {
        PageDef page;
        page.node = &node;
        double width = node.number(QStringLiteral("PaperWidth"), 210);
        double height = node.number(QStringLiteral("PaperHeight"), 297);
        if (width <= 0 || height <= 0)
            throw ReportError(node.describe() + QStringLiteral(": the paper has no size"));
        page.paperMm = QSizeF(width, height);
        page.orientation = node.attribute(QStringLiteral("Orientation")) == QLatin1String("poLandscape")
                               ? QPageLayout::Landscape
                               : QPageLayout::Portrait;
        page.left = node.number(QStringLiteral("LeftMargin")) * kUnitsPerMm;
        page.right = node.number(QStringLiteral("RightMargin")) * kUnitsPerMm;
        page.top = node.number(QStringLiteral("TopMargin")) * kUnitsPerMm;
        page.bottom = node.number(QStringLiteral("BottomMargin")) * kUnitsPerMm;
        page.columns = std::clamp(node.integer(QStringLiteral("Columns"), 1), 1, 32);
        page.columnWidth = node.number(QStringLiteral("ColumnWidth")) * kUnitsPerMm;
        for (double p : ReportTemplate::columnPositions(node))
            page.columnPositions.append(p * kUnitsPerMm);
        // Columns without a position are spaced by the column width. With three columns of 200
        // units and only position 0 given, 200 and 400 are added, so the list has an entry for
        // each column that m_column can reach.
        while (page.columnPositions.size() < page.columns)
            page.columnPositions.append(page.columnPositions.size() * page.columnWidth);
        page.titleBeforeHeader = node.flag(QStringLiteral("TitleBeforeHeader"), true);

        std::vector<TemplateNode*> bands;
        for (const auto& child : node.children())
            if (isBand(child->kind()))
                bands.push_back(child.get());
        // The linking below goes by the order of bands down the page, which the template's own
        // order need not match. The sort is stable so that bands with the same top keep the order
        // they were stored in.
        std::stable_sort(bands.begin(), bands.end(), [](const TemplateNode* a, const TemplateNode* b) {
            return a->number(QStringLiteral("Top")) < b->number(QStringLiteral("Top"));
        });

        // Headers stand above the data band they belong to, so they wait here until one turns up.
        // Footers stand below, so they are matched back from the last data band.
        std::vector<TemplateNode*> pendingGroups;
        TemplateNode* pendingHeader = nullptr;
        DataDef* lastData = nullptr;
        DataDef* lastMaster = nullptr;
        for (TemplateNode* band : bands) {
            compileBandObjects(*band);
            switch (band->kind()) {
            case ObjectKind::ReportTitle:
                page.title = band;
                break;
            case ObjectKind::ReportSummary:
                page.summary = band;
                break;
            case ObjectKind::PageHeader:
                page.pageHeader = band;
                break;
            case ObjectKind::PageFooter:
                page.pageFooter = band;
                break;
            case ObjectKind::ColumnHeader:
                page.columnHeader = band;
                break;
            case ObjectKind::GroupHeader:
                pendingGroups.push_back(band);
                break;
            case ObjectKind::Header:
                pendingHeader = band;
                break;
            case ObjectKind::MasterData:
            case ObjectKind::DetailData: {
                // Each definition has its own allocation, so the pointers kept in masters, details
                // and lastData stay good while the vector grows.
                m_dataDefs.push_back(std::make_unique<DataDef>());
                DataDef* d = m_dataDefs.back().get();
                d->band = band;
                d->dataSet = band->attribute(QStringLiteral("DataSetName"), band->attribute(QStringLiteral("DataSet")));
                d->rowCount = band->integer(QStringLiteral("RowCount"));
                d->header = pendingHeader;
                pendingHeader = nullptr;
                // The groups arrive from top to bottom, which makes the first one the outermost.
                // openGroups and closeGroups rely on that order.
                for (TemplateNode* g : pendingGroups) {
                    GroupDef group;
                    group.header = g;
                    const QString condition = g->attribute(QStringLiteral("Condition"));
                    if (condition.trimmed().isEmpty())
                        throw ReportError(g->describe() + QStringLiteral(": the group has no condition"));
                    group.condition = parseExpression(*g, condition);
                    d->groups.push_back(group);
                }
                pendingGroups.clear();
                // A detail band with no master above it is treated as a master itself.
                if (band->kind() == ObjectKind::DetailData && lastMaster) {
                    d->master = lastMaster;
                    lastMaster->details.push_back(d);
                } else {
                    page.masters.push_back(d);
                    lastMaster = d;
                }
                lastData = d;
                break;
            }
            case ObjectKind::GroupFooter:
                // A footer closes the innermost group that has none yet, looking first in the last
                // data band and then in its masters. With outer group A and inner group B, the
                // first footer goes to B, the second to A, and a third to a group of the master. A
                // footer with no group left is ignored.
                for (DataDef* d = lastData; d; d = d->master) {
                    auto open = std::find_if(d->groups.rbegin(), d->groups.rend(),
                                             [](const GroupDef& g) { return g.footer == nullptr; });
                    if (open != d->groups.rend()) {
                        open->footer = band;
                        break;
                    }
                }
                break;
            case ObjectKind::Footer:
                // Works as for group footers: the last data band takes the first footer, its
                // master the next.
                for (DataDef* d = lastData; d; d = d->master)
                    if (!d->footer) {
                        d->footer = band;
                        break;
                    }
                break;
            default:
                break;
            }
        }
        return page;
    }

    std::shared_ptr<const Expression> parseExpression(const TemplateNode& node, const QString& text)
    {
        try {
            auto e = Expression::parse(text);
            // Expressions parsed here must be noted as well, or their aggregates would be unknown
            // when evaluated. This also refuses an aggregate in a group condition, because the
            // header's parent is the page and not a footer band.
            noteExpression(*e, node);
            return e;
        } catch (const ExpressionError& e) {
            throw ReportError(node.describe() + QStringLiteral(": \"%1\": %2").arg(text, e.message()));
        }
    }

    void noteExpression(const Expression& e, const TemplateNode& owner)
    {
        // Walks the whole expression tree, so a call or variable nested in other calls is found
        // too. One mention of TotalPages# is enough to make the caller build twice.
        e.visit([&](const ExprNode& n) {
            if (n.kind == ExprNode::Kind::Variable && n.name.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0)
                m_usesTotalPages = true;
            if (n.kind == ExprNode::Kind::Call && isAggregateFunction(n.name))
                registerAggregate(n, owner);
        });
    }

    void registerAggregate(const ExprNode& call, const TemplateNode& owner)
    {
        TemplateNode* band = owner.parent();
        if (!band || !isFooterKind(band->kind()))
            throw ReportError(owner.describe() + QStringLiteral(": %1 is only shown in footers and summaries").arg(call.name));
        AggregateDef a;
        a.call = &call;
        a.function = call.name.toUpper();
        a.owner = band;
        const bool count = a.function == QLatin1String("COUNT");
        // COUNT has no value argument, so its band comes first, where the other functions have it
        // second. In SUM(x, Band1, 2) the value is x, the band Band1 and the options 2;
        // COUNT(Band1, 2) has the same band and options.
        const size_t bandArg = count ? 0 : 1;
        if (!count) {
            if (call.args.empty())
                throw ReportError(owner.describe() + QStringLiteral(": %1 needs a value").arg(call.name));
            a.value = call.args[0].get();
        }
        QString dataBand;
        if (call.args.size() > bandArg) {
            const ExprNode& b = *call.args[bandArg];
            // The parser reads a bare band name as a variable; it is used as a name here and not
            // evaluated.
            if (b.kind != ExprNode::Kind::Variable)
                throw ReportError(owner.describe() + QStringLiteral(": %1 needs the name of a data band").arg(call.name));
            dataBand = b.name.toUpper();
        }
        if (call.args.size() > bandArg + 1) {
            const ExprNode& f = *call.args[bandArg + 1];
            // Bit 2 of the options makes the total running, so 2 and 3 do and 1 does not. Options
            // that are not a literal leave it off.
            a.running = f.kind == ExprNode::Kind::Literal && (f.value.toInt() & 2);
        }
        // The call's address in the expression tree is the key by which aggregate() finds its
        // state again, so the parsed expression has to be kept alive, as the compiled maps do. The
        // value is an index because the vector may move its elements as it grows.
        m_aggregateIndex[&call] = m_aggregates.size();
        m_aggregates.push_back(a);
        m_aggregatesByBand[dataBand].push_back(m_aggregates.size() - 1);
    }

    void compileBandObjects(const TemplateNode& band)
    {
        for (const auto& child : band.children()) {
            const TemplateNode& node = *child;
            if (node.kind() == ObjectKind::Memo) {
                CompiledMemo memo;
                memo.format = DisplayFormat::fromNode(node);
                memo.expressions = node.flag(QStringLiteral("AllowExpressions"), true);
                const QString text = ReportTemplate::memoText(node);
                if (memo.expressions) {
                    try {
                        memo.segments = parseMemoText(text);
                    } catch (const ExpressionError& e) {
                        throw ReportError(node.describe() + QStringLiteral(": \"%1\": %2").arg(text, e.message()));
                    }
                    // Noting comes after the whole text has parsed, with the memo as owner, so
                    // that its band becomes the one that shows and resets the aggregate.
                    for (const TextSegment& s : memo.segments)
                        if (s.expression)
                            noteExpression(*s.expression, node);
                } else {
                    memo.segments.append({text, nullptr});
                }
                // Keyed by the node's address; a node compiled before keeps its first entry, since
                // emplace does not replace it.
                m_memos.emplace(&node, std::move(memo));
            } else if (node.kind() == ObjectKind::Barcode || node.kind() == ObjectKind::CheckBox) {
                const QString expression = node.attribute(QStringLiteral("Expression"));
                if (!expression.trimmed().isEmpty())
                    m_objectExpressions.emplace(&node, parseExpression(node, expression));
            } else if (node.kind() == ObjectKind::RichText) {
                m_riches.emplace(&node, compileRich(node));
            }
        }
    }

    CompiledRich compileRich(const TemplateNode& node)
    {
        CompiledRich rich;
        rich.expressions = node.flag(QStringLiteral("AllowExpressions"), true);
        try {
            const QByteArray rtf = ReportTemplate::richText(node);
            if (!rtf.isEmpty())
                rich.runs = RichText::fromRtf(rtf, fontOf(node));
        } catch (const TemplateError& e) {
            throw ReportError(node.describe() + QStringLiteral(": ") + e.message());
        }
        // Expressions are read from the text of all runs joined, so one still parses when the
        // formatting changes between its brackets. renderRich finds the formats again by position
        // in this text.
        rich.plain = RichText::plainText(rich.runs);
        if (rich.expressions) {
            try {
                rich.segments = parseMemoText(rich.plain);
            } catch (const ExpressionError& e) {
                throw ReportError(node.describe() + QStringLiteral(": \"%1\": %2").arg(rich.plain, e.message()));
            }
            for (const TextSegment& segment : rich.segments)
                if (segment.expression)
                    noteExpression(*segment.expression, node);
        }
        return rich;
    }

    // ---- pages ----

    double contentBottom() const
    {
        // The lowest point data may reach. On paper 297 mm high with a bottom margin of 10 mm and
        // a footer of 40 units this is 1122.5 - 37.8 - 40 = 1044.7. A hidden footer takes no room.
        double bottom = m_page->paperMm.height() * kUnitsPerMm - m_page->bottom;
        if (m_page->pageFooter && visible(*m_page->pageFooter))
            bottom -= m_page->pageFooter->number(QStringLiteral("Height"));
        return bottom;
    }

    void runPage(PageDef& page)
    {
        m_page = &page;
        m_firstPageOfRun = true;
        startPage();
        for (DataDef* d : page.masters)
            walk(*d);
        // The summary follows the data in the normal flow, so it may open a page of its own before
        // the last footer is printed.
        if (page.summary)
            printBand(*page.summary, false);
        endPage(true);
        m_page = nullptr;
    }

    void startPage()
    {
        if (m_out.pageCount() >= kMaxPages)
            throw ReportError(m_page->node->describe() + QStringLiteral(": the report passes %1 pages").arg(kMaxPages));
        // Points into the vector of pages, which may move when a page is added, so it is taken
        // anew for each page and no older pointer is kept.
        m_current = &m_out.addPage(m_page->paperMm, m_page->orientation);
        ++m_pageNo;
        m_y = m_page->top;
        m_column = 0;
        m_dataOnPage = false;
        // The first page of this page definition, not of the whole report: the title and
        // PrintOnFirstPage of the header go by it.
        const bool first = m_firstPageOfRun;
        m_firstPageOfRun = false;
        // While this is set, printBand does not test for a page break. A header taller than the
        // page would otherwise start a new page from within the start of a page.
        m_inPageFrame = true;
        if (first && m_page->title && m_page->titleBeforeHeader)
            printBand(*m_page->title, false);
        if (m_page->pageHeader && (!first || m_page->pageHeader->flag(QStringLiteral("PrintOnFirstPage"), true)))
            printBand(*m_page->pageHeader, false);
        if (first && m_page->title && !m_page->titleBeforeHeader)
            printBand(*m_page->title, false);
        if (m_page->columnHeader)
            printBand(*m_page->columnHeader, false);
        // Where data begins below the headers. The next column starts at this height, and
        // printBand uses it to tell whether a column is still empty.
        m_columnTop = m_y;
        m_inPageFrame = false;
    }

    void endPage(bool last)
    {
        TemplateNode* footer = m_page->pageFooter;
        if (footer && visible(*footer)) {
            // Goes by the page number over the whole build, so only the report's very first page
            // counts here.
            const bool firstPage = m_pageNo == 1;
            const bool show = (!last || footer->flag(QStringLiteral("PrintOnLastPage"), true))
                              && (!firstPage || footer->flag(QStringLiteral("PrintOnFirstPage"), true));
            if (show) {
                // The footer has a fixed place above the bottom margin, wherever the data ended.
                m_y = m_page->paperMm.height() * kUnitsPerMm - m_page->bottom - footer->number(QStringLiteral("Height"));
                m_inPageFrame = true;
                printBand(*footer, false);
                m_inPageFrame = false;
            }
            // The totals are cleared even on pages that do not show the footer, so that they do
            // not run into the next page; running totals are cleared as well.
            resetAggregatesOf(footer, true);
        }
    }

    void newPage()
    {
        endPage(false);
        startPage();
    }

    // A band that does not fit: the next column, else the next page with the open groups'
    // headers that reprint.
    void breakFor(bool columnar)
    {
        // A subreport grows its band instead.
        if (m_nested > 0)
            return;
        // With three columns, a columnar band that overflows column 0 goes to column 1 at
        // m_columnTop, and the open headers are not printed again there. From column 2 it goes to
        // a new page. Bands that are not columnar, such as the summary, go to a new page at once.
        if (columnar && m_column + 1 < m_page->columns) {
            ++m_column;
            m_y = m_columnTop;
            return;
        }
        newPage();
        reprintHeaders();
    }

    // The data and group headers open at a page break, outer first, that reprint on a new page.
    void reprintHeaders()
    {
        // A copy, because a header may hold a subreport whose walk adds to and removes from
        // m_openHeaders while this loop runs.
        const std::vector<TemplateNode*> open = m_openHeaders;
        for (TemplateNode* header : open)
            if (header->flag(QStringLiteral("ReprintOnNewPage")))
                printBand(*header, true);
    }

    // ---- data ----

    MemTable* tableOf(const DataDef& d)
    {
        // The stored pointer is null when a name was bound without a table or its table has been
        // destroyed; both are reported like a missing name.
        auto it = m_dataSets.constFind(d.dataSet.toUpper());
        if (it == m_dataSets.constEnd() || !*it)
            throw ReportError(d.band->describe() + QStringLiteral(": the data set \"%1\" is not bound").arg(d.dataSet));
        return *it;
    }

    QList<Variant> groupValues(const DataDef& d)
    {
        // Read at the table's current row, one value for each group, outer to inner, so that walk
        // can compare two rows by position.
        QList<Variant> values;
        for (const GroupDef& g : d.groups)
            values.append(evaluateFor(*g.header, *g.condition));
        return values;
    }

    void openGroups(DataDef& d, size_t from, bool firstOpening)
    {
        // Opens the group at from and those inside it. The new page is skipped while the current
        // one has no record yet, since only headers would be left behind on it.
        for (size_t i = from; i < d.groups.size(); ++i) {
            TemplateNode* header = d.groups[i].header;
            if (!firstOpening && m_nested == 0 && header->flag(QStringLiteral("StartNewPage")) && m_dataOnPage) {
                newPage();
                reprintHeaders();
            }
            printBand(*header, true);
            // Listed as open only after printing: if the header itself causes a page break,
            // reprintHeaders does not print it a second time.
            m_openHeaders.push_back(header);
            firstOpening = false;
        }
    }

    void closeGroups(DataDef& d, size_t downTo)
    {
        // Runs from the innermost group out to downTo. With three groups and downTo 1, group 2
        // closes first and then group 1, while group 0 stays open.
        for (size_t i = d.groups.size(); i-- > downTo;) {
            // Taken off before the footer prints, so a page break in the footer does not bring
            // back the header of a group that is ending.
            m_openHeaders.pop_back();
            if (TemplateNode* footer = d.groups[i].footer) {
                printBand(*footer, true);
                // After printing, since the footer shows the totals; the next group then starts
                // from zero.
                resetAggregatesOf(footer, false);
            }
        }
    }

    // Prints a data band for the rows of its table, with headers, groups, details and footers, and
    // leaves the table's cursor moved. For a detail it runs once per master record and starts from
    // the first row each time.
    void walk(DataDef& d)
    {
        if (!visible(*d.band))
            return;
        if (d.dataSet.isEmpty()) {
            for (int i = 1; i <= d.rowCount; ++i) {
                m_line = i;
                printRecord(d, i == 1);
            }
            return;
        }
        MemTable* table = tableOf(d);
        if (!table->isActive())
            return;
        table->first();
        // An empty table prints neither header nor footer.
        if (table->eof() && table->isEmpty())
            return;
        if (d.header) {
            printBand(*d.header, true);
            m_openHeaders.push_back(d.header);
        }
        const int blanks = m_blankPositions.value(d.band->name().toUpper());
        const double bandHeight = d.band->number(QStringLiteral("Height"));
        // Blank positions only move the running height and break like real bands. If a column
        // takes 8 bands and there are more columns, 10 blanks fill the first and put the first
        // record in the third place of the second.
        for (int i = 0; i < blanks; ++i) {
            if (m_y + bandHeight > contentBottom() + kEpsilon)
                breakFor(true);
            m_y += bandHeight;
        }
        QList<Variant> values = groupValues(d);
        openGroups(d, 0, true);
        int line = 0;
        for (;;) {
            m_line = line + 1;
            // A record that was left out does not use up a line number, and the next one still
            // counts as the first.
            if (printRecord(d, line == 0))
                ++line;
            table->next();
            if (table->eof())
                break;
            const QList<Variant> next = groupValues(d);
            size_t changed = d.groups.size();
            // The outermost changed level decides. With groups by country and city, a new country
            // gives 0, so both levels close and open again even if the city has the same name.
            for (size_t i = 0; i < d.groups.size(); ++i)
                if (!valuesEqual(values[qsizetype(i)], next[qsizetype(i)])) {
                    changed = i;
                    break;
                }
            if (changed < d.groups.size()) {
                // Footers show the last row of their group.
                table->prior();
                closeGroups(d, changed);
                // Back on the first row of the new group before its headers are evaluated.
                table->next();
                values = next;
                openGroups(d, changed, false);
            }
        }
        // At the end of the data no following row signals a change, so the groups still open are
        // closed here.
        closeGroups(d, 0);
        if (d.header)
            m_openHeaders.pop_back();
        if (d.footer) {
            printBand(*d.footer, true);
            resetAggregatesOf(d.footer, false);
        }
    }

    // Whether no detail band of the record has a row to print.
    bool detailsEmpty(const DataDef& d)
    {
        for (const DataDef* detail : d.details) {
            if (!visible(*detail->band))
                continue;
            // A band without a data set counts as having rows when its row count is above zero.
            // Hidden details are passed over, so they do not keep a master in the report.
            if (detail->dataSet.isEmpty() ? detail->rowCount > 0 : !tableOf(*detail)->isEmpty())
                return false;
        }
        return true;
    }

    // false when the record is left out.
    bool printRecord(DataDef& d, bool first)
    {
        // A master whose details are all empty is left out unless the band says otherwise.
        if (!d.details.empty() && !d.band->flag(QStringLiteral("PrintIfDetailEmpty")) && detailsEmpty(d))
            return false;
        if (!first && m_nested == 0 && d.band->flag(QStringLiteral("StartNewPage")) && m_dataOnPage) {
            newPage();
            reprintHeaders();
        }
        // The details set m_line for their own rows; it is put back afterwards so that what prints
        // next sees the master's line.
        const int line = m_line;
        printBand(*d.band, true);
        m_dataOnPage = true;
        // Added only after the band has printed. If printing it caused a page break, the footer of
        // the page before was shown without this record, which belongs to the new page's totals.
        // The details come later still, so their values are added after their master's.
        accumulate(*d.band);
        for (DataDef* detail : d.details)
            walk(*detail);
        m_line = line;
        return true;
    }

    void accumulate(const TemplateNode& band)
    {
        auto it = m_aggregatesByBand.find(band.name().toUpper());
        if (it == m_aggregatesByBand.end())
            return;
        for (size_t index : it->second) {
            AggregateDef& a = m_aggregates[index];
            // COUNT without a value counts records, whatever their fields hold.
            if (!a.value) {
                ++a.count;
                continue;
            }
            Variant v;
            try {
                v = evaluateNode(*a.value, *this);
            } catch (const core::Exception& e) {
                throw ReportError(a.owner->describe() + QStringLiteral(": %1: %2").arg(a.function, e.message()));
            }
            // Empty values are left out of the count as well, so AVG divides by the values
            // present: 10, empty and 20 average 15.
            if (v.isEmpty())
                continue;
            ++a.count;
            if (a.function == QLatin1String("MIN") || a.function == QLatin1String("MAX")) {
                const bool isMin = a.function == QLatin1String("MIN");
                Variant& slot = isMin ? a.min : a.max;
                if (slot.isEmpty() || (isMin ? !valuesEqual(v, slot) && lessThan(v, slot) : !valuesEqual(v, slot) && lessThan(slot, v)))
                    slot = v;
                continue;
            }
            // One value that is not an integer is enough to have the sum returned as a
            // floating-point number.
            if (v.kind() != core::VariantKind::Integer && v.kind() != core::VariantKind::Int64)
                a.integral = false;
            a.sum += v.kind() == core::VariantKind::String ? v.toString().toDouble() : v.toDouble();
        }
    }

    static bool lessThan(const Variant& a, const Variant& b)
    {
        // If either side is a string both are compared as text, where "10" comes before "9";
        // otherwise both are compared as numbers.
        if (a.kind() == core::VariantKind::String || b.kind() == core::VariantKind::String)
            return QString::compare(a.toString(), b.toString()) < 0;
        return a.toDouble() < b.toDouble();
    }

    void resetAggregatesOf(const TemplateNode* band, bool pageFooter)
    {
        for (AggregateDef& a : m_aggregates)
            if (a.owner == band && (pageFooter || !a.running))
                a.reset();
    }

    // ---- bands and objects ----

    void printBand(TemplateNode& band, bool columnar)
    {
        if (!visible(band))
            return;
        // Items are built first, in the band's own coordinates, because stretched texts and
        // subreports settle the height that the break test below needs.
        std::vector<DrawItem> items;
        double height = std::max(0.0, band.number(QStringLiteral("Height")));
        const bool stretched = band.flag(QStringLiteral("Stretched"));
        std::vector<std::pair<size_t, QString>> maxHeightItems;
        for (const auto& child : band.children()) {
            TemplateNode& node = *child;
            if (!isView(node.kind()) || !visible(node))
                continue;
            try {
                if (node.kind() == ObjectKind::Subreport) {
                    // A subreport makes the band grow even when the band is not marked as
                    // stretched.
                    height = std::max(height, renderSubreport(node, items));
                    continue;
                }
                const size_t before = items.size();
                renderObject(node, items);
                const bool text = node.kind() == ObjectKind::Memo || node.kind() == ObjectKind::RichText;
                if (stretched && text && items.size() > before) {
                    const QString mode = node.attribute(QStringLiteral("StretchMode"));
                    if (mode == QLatin1String("smActualHeight") || mode == QLatin1String("smMaxHeight")) {
                        DrawItem& item = items[before];
                        const double needed = item.kind == DrawItem::Kind::RichText ? richTextHeight(item) : textHeight(item);
                        // Text can only grow: one needing less than its template height keeps it.
                        if (needed > item.rect.height())
                            item.rect.setHeight(needed);
                        // The item's bottom includes its offset in the band: a text at 5 that
                        // needs 40 units makes the band at least 45 high.
                        height = std::max(height, item.rect.bottom());
                        if (mode == QLatin1String("smMaxHeight"))
                            maxHeightItems.emplace_back(before, mode);
                    }
                }
            } catch (const core::Exception& e) {
                throw ReportError(node.describe() + QStringLiteral(": ") + e.message());
            }
        }
        // Done once all objects are rendered, since only then is the band's final height known.
        for (const auto& [index, mode] : maxHeightItems)
            items[index].rect.setBottom(height);
        // The last condition keeps a band taller than the page in an empty column instead of
        // moving on: it would not fit in the next one either, and a blank column or page would be
        // left behind.
        if (!m_inPageFrame && m_y + height > contentBottom() + kEpsilon && m_y > m_columnTop + kEpsilon)
            breakFor(columnar);
        // A subreport's bands are placed from its own corner.
        const double x = m_nested > 0 ? 0 : m_page->left + (columnar && m_page->columns > 1 ? m_page->columnPositions[m_column] : 0);
        for (DrawItem& item : items) {
            item.rect.translate(x, m_y);
            m_current->items.push_back(std::move(item));
        }
        m_y += height;
        // The child is tested for a break by itself, after m_y has moved, so it may land on the
        // page after its parent.
        printChild(band, columnar);
    }

    // The child band named by a band prints right after it.
    void printChild(const TemplateNode& band, bool columnar)
    {
        const QString name = band.attribute(QStringLiteral("Child"));
        if (name.isEmpty())
            return;
        TemplateNode* child = m_report.findObject(name);
        if (!child || child->kind() != ObjectKind::Child)
            throw ReportError(band.describe() + QStringLiteral(": there is no child band %1").arg(name));
        // Counts the chain of child bands now being printed: 16 in a row are accepted and a
        // seventeenth is an error, which stops bands that name each other from recursing without
        // end.
        if (++m_childDepth > 16)
            throw ReportError(band.describe() + QStringLiteral(": the child bands make a loop"));
        printBand(*child, columnar);
        --m_childDepth;
    }

    static double textHeight(const DrawItem& item)
    {
        QFontMetricsF metrics(item.font, const_cast<QImage*>(&measureDevice()));
        // Wraps at the item's width less 4 units, in a box tall enough not to limit the result.
        // The width is kept at 1 or more so that narrow memos can still be measured.
        const QRectF r = metrics.boundingRect(QRectF(0, 0, std::max(1.0, item.rect.width() - 4), 1e6),
                                              item.alignment | (item.wordWrap ? Qt::TextWordWrap : 0), item.text);
        return r.height() + 2;
    }

    void renderObject(TemplateNode& node, std::vector<DrawItem>& items)
    {
        switch (node.kind()) {
        case ObjectKind::Memo:
            items.push_back(renderMemo(node));
            break;
        case ObjectKind::Picture:
            items.push_back(renderPicture(node));
            break;
        case ObjectKind::Line: {
            DrawItem item;
            item.kind = DrawItem::Kind::Line;
            // Width and height keep their sign, so a line may run upwards or to the left; boundsOf
            // would flatten it.
            item.rect = QRectF(node.number(QStringLiteral("Left")), node.number(QStringLiteral("Top")),
                               node.number(QStringLiteral("Width")), node.number(QStringLiteral("Height")));
            item.frameWidth = node.number(QStringLiteral("Frame.Width"), 1);
            item.frameColor = colorOf(node.attribute(QStringLiteral("Frame.Color")), Qt::black);
            items.push_back(item);
            break;
        }
        case ObjectKind::Shape: {
            DrawItem item;
            item.kind = node.attribute(QStringLiteral("Shape")) == QLatin1String("skEllipse") ? DrawItem::Kind::Ellipse
                                                                                            : DrawItem::Kind::Rect;
            item.rect = boundsOf(node);
            item.fill = colorOf(node.attribute(QStringLiteral("Color")), QColor());
            item.frameWidth = node.number(QStringLiteral("Frame.Width"), 1);
            item.frameColor = colorOf(node.attribute(QStringLiteral("Frame.Color")), Qt::black);
            items.push_back(item);
            break;
        }
        case ObjectKind::Barcode:
            renderBarcode(node, items);
            break;
        case ObjectKind::CheckBox:
            renderCheckBox(node, items);
            break;
        case ObjectKind::RichText:
            items.push_back(renderRich(node));
            break;
        default:
            break;
        }
    }

    // The bands of the subreport's page laid out from the subreport's corner, one after the
    // other without page breaks; the bottom of what they take, in the band's coordinates.
    double renderSubreport(TemplateNode& node, std::vector<DrawItem>& items)
    {
        const QString pageName = node.attribute(QStringLiteral("Page")).trimmed();
        const PageDef* page = m_subreportPageByName.value(pageName.toUpper());
        if (!page)
            throw ReportError(node.describe() + QStringLiteral(": there is no report page %1").arg(pageName));
        if (m_nested >= kMaxNestedSubreports)
            throw ReportError(node.describe() + QStringLiteral(": the subreports nest more than %1 deep").arg(kMaxNestedSubreports));
        // The subreport's items are gathered on a page of their own and moved into the band at the
        // end. The layout state is that of the outer band, so it is saved, set for the subreport
        // and put back by the guard, also when an error passes through.
        PreparedPage content;
        PreparedPage* const current = m_current;
        const PageDef* const outerPage = m_page;
        const double y = m_y;
        const double columnTop = m_columnTop;
        const int column = m_column;
        const int line = m_line;
        const bool dataOnPage = m_dataOnPage;
        const bool inPageFrame = m_inPageFrame;
        const auto restore = qScopeGuard([&] {
            m_current = current;
            m_page = outerPage;
            m_y = y;
            m_columnTop = columnTop;
            m_column = column;
            m_line = line;
            m_dataOnPage = dataOnPage;
            m_inPageFrame = inPageFrame;
            --m_nested;
        });
        // Raised right after the guard that lowers it exists, so the two stay paired. While it is
        // above zero, breakFor does nothing and bands are placed from x 0.
        ++m_nested;
        m_current = &content;
        m_page = page;
        m_y = 0;
        m_columnTop = 0;
        m_column = 0;
        m_dataOnPage = false;
        m_inPageFrame = false;
        // Of the page's single bands only title and summary are printed; there are no sheets here
        // to carry page headers and footers.
        if (page->title)
            printBand(*page->title, false);
        for (DataDef* d : page->masters)
            walk(*d);
        if (page->summary)
            printBand(*page->summary, false);
        const QRectF bounds = boundsOf(node);
        for (DrawItem& item : content.items) {
            item.rect.translate(bounds.topLeft());
            items.push_back(std::move(item));
        }
        // m_y is still the height the subreport used, because the guard restores it after this
        // result is computed. A subreport at 10 with height 20 and content 75 high returns 85.
        return bounds.top() + std::max(bounds.height(), m_y);
    }

    // The box and, by the state, its check or uncheck mark drawn in lines.
    void renderCheckBox(TemplateNode& node, std::vector<DrawItem>& items)
    {
        Variant value;
        // An expression goes before a bound field, and a field before the fixed Checked flag.
        auto expression = m_objectExpressions.find(&node);
        if (expression != m_objectExpressions.end())
            value = expression->second->evaluate(*this);
        else if (!node.attribute(QStringLiteral("DataField")).isEmpty())
            value = boundField(node);
        else
            value = node.flag(QStringLiteral("Checked"), true);
        const bool checked = isTrue(value);
        DrawItem box;
        box.kind = DrawItem::Kind::Text;
        box.rect = boundsOf(node);
        applyFrame(node, box);
        const QRectF rect = box.rect;
        // Added before the strokes, so that the box's fill lies beneath the mark.
        items.push_back(box);
        const QString style = checked ? node.attribute(QStringLiteral("CheckStyle"), QStringLiteral("csCheck"))
                                      : node.attribute(QStringLiteral("UncheckStyle"), QStringLiteral("usEmpty"));
        const double side = std::min(rect.width(), rect.height());
        if (side <= 0)
            return;
        // The mark is drawn in the largest centred square: in a box 40 by 20 the side is 20 and
        // the square starts 10 from the left. The strokes below are given as fractions of that
        // side.
        const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
        const QColor color = colorOf(node.attribute(QStringLiteral("CheckColor")), Qt::black);
        const auto at = [&](double fx, double fy) { return QPointF(square.left() + fx * side, square.top() + fy * side); };
        const auto line = [&](QPointF from, QPointF to) {
            DrawItem stroke;
            stroke.kind = DrawItem::Kind::Line;
            // The size may be negative for a stroke that goes up, which the line kind allows since
            // it runs from the rect's top left to its bottom right.
            stroke.rect = QRectF(from.x(), from.y(), to.x() - from.x(), to.y() - from.y());
            stroke.frameWidth = std::max(1.0, side / 8);
            stroke.frameColor = color;
            items.push_back(stroke);
        };
        if (style == QLatin1String("csCheck")) {
            line(at(0.2, 0.55), at(0.42, 0.78));
            line(at(0.42, 0.78), at(0.82, 0.22));
        } else if (style == QLatin1String("csCross") || style == QLatin1String("usCross")) {
            line(at(0.2, 0.2), at(0.8, 0.8));
            line(at(0.2, 0.8), at(0.8, 0.2));
        } else if (style == QLatin1String("csLineCross")) {
            line(at(0, 0), at(1, 1));
            line(at(0, 1), at(1, 0));
        } else if (style == QLatin1String("csPlus")) {
            line(at(0.5, 0.2), at(0.5, 0.8));
            line(at(0.2, 0.5), at(0.8, 0.5));
        } else if (style == QLatin1String("usLine")) {
            line(at(0.2, 0.8), at(0.8, 0.2));
        } else if (style == QLatin1String("usMinus")) {
            line(at(0.2, 0.5), at(0.8, 0.5));
        }
    }

    // The runs with their expressions evaluated, each value in the format of its opening bracket;
    // a field holding RTF or plain text when the view is bound to one.
    DrawItem renderRich(TemplateNode& node)
    {
        auto found = m_riches.find(&node);
        if (found == m_riches.end())
            found = m_riches.emplace(&node, compileRich(node)).first;
        const CompiledRich& rich = found->second;
        DrawItem item;
        item.kind = DrawItem::Kind::RichText;
        item.rect = boundsOf(node);
        item.gapX = node.number(QStringLiteral("GapX"), 2);
        item.gapY = node.number(QStringLiteral("GapY"), 1);
        applyFrame(node, item);
        if (!node.attribute(QStringLiteral("DataField")).isEmpty()) {
            const QString value = plainText(boundField(node));
            // A field's content decides how it is read: RTF keeps its own formats, while other
            // text becomes one run in the view's font, colour and alignment.
            if (RichText::isRtf(value.toLatin1())) {
                try {
                    // The RTF reader takes bytes, so the field's text is turned into code page
                    // 1252 first.
                    item.runs = RichText::fromRtf(core::Cp1252::encode(value), fontOf(node));
                } catch (const TemplateError& e) {
                    throw ReportError(e.message());
                }
            } else if (!value.isEmpty()) {
                item.runs.append({value, fontOf(node), colorOf(node.attribute(QStringLiteral("Font.Color")), Qt::black), alignmentOf(node) & Qt::AlignHorizontal_Mask});
            }
        } else if (!rich.expressions) {
            item.runs = rich.runs;
        } else {
            // Where each character of the plain text comes from.
            std::vector<int> owner;
            // One run number per character: runs "ab" and "cde" give 0, 0, 1, 1, 1.
            owner.reserve(size_t(rich.plain.size()));
            for (qsizetype r = 0; r < rich.runs.size(); ++r)
                owner.insert(owner.end(), size_t(rich.runs[r].text.size()), int(r));
            const auto formatAt = [&](qsizetype pos) -> const RichRun& {
                return rich.runs[owner[std::min(size_t(pos), owner.size() - 1)]];
            };
            // Position in the template's plain text, not in the result. In "Total [x+1] eur" the
            // first literal moves it to 6, and the expression by 3 + 2 to 11, where " eur" begins.
            // If it slipped, the later text would take the wrong formats.
            qsizetype pos = 0;
            for (const TextSegment& segment : rich.segments) {
                if (!segment.expression) {
                    for (qsizetype i = 0; i < segment.literal.size(); ++i)
                        appendRun(item.runs, segment.literal.mid(i, 1), formatAt(pos + i));
                    pos += segment.literal.size();
                    continue;
                }
                appendRun(item.runs, plainText(evaluateFor(node, *segment.expression)), formatAt(pos));
                // The expression's text is what stood between its brackets.
                pos += segment.expression->text().size() + 2;
            }
        }
        // The paragraph mark that ends the text opens no line of its own.
        if (!item.runs.isEmpty() && item.runs.last().text.endsWith(QLatin1Char('\n'))) {
            item.runs.last().text.chop(1);
            if (item.runs.last().text.isEmpty())
                item.runs.removeLast();
        }
        item.text = RichText::plainText(item.runs);
        return item;
    }

    void applyFrame(const TemplateNode& node, DrawItem& item)
    {
        item.fill = colorOf(node.attribute(QStringLiteral("Color")), QColor());
        // The mask keeps the four side bits, as the set may also be written as a plain number.
        item.frameSides = flagSet(node.attribute(QStringLiteral("Frame.Typ")),
                                  {QStringLiteral("ftLeft"), QStringLiteral("ftRight"), QStringLiteral("ftTop"),
                                   QStringLiteral("ftBottom")})
                          & 15;
        item.frameWidth = node.number(QStringLiteral("Frame.Width"), 1);
        item.frameColor = colorOf(node.attribute(QStringLiteral("Frame.Color")), Qt::black);
    }

    Variant boundField(const TemplateNode& node)
    {
        const QString dataSet = node.attribute(QStringLiteral("DataSetName"), node.attribute(QStringLiteral("DataSet")));
        return field(dataSet, node.attribute(QStringLiteral("DataField")));
    }

    DrawItem renderMemo(TemplateNode& node)
    {
        auto found = m_memos.find(&node);
        if (found == m_memos.end()) {
            compileBandObjects(*node.parent());
            found = m_memos.find(&node);
        }
        const CompiledMemo& memo = found->second;
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.rect = boundsOf(node);
        item.font = fontOf(node);
        item.color = colorOf(node.attribute(QStringLiteral("Font.Color")), Qt::black);
        item.alignment = alignmentOf(node);
        item.wordWrap = node.flag(QStringLiteral("WordWrap"), true);
        item.rotation = node.integer(QStringLiteral("Rotation"));
        applyFrame(node, item);
        const bool hideZeros = node.flag(QStringLiteral("HideZeros"));
        const auto show = [&](const Variant& v) {
            // Only numeric values count as zero; a string "0" is still shown with HideZeros.
            const bool zero = (v.kind() == core::VariantKind::Integer || v.kind() == core::VariantKind::Int64
                               || v.kind() == core::VariantKind::Double)
                              && v.toDouble() == 0;
            return hideZeros && zero ? QString() : formatValue(v, memo.format);
        };
        // A bound field replaces the memo's own text entirely.
        if (!node.attribute(QStringLiteral("DataField")).isEmpty()) {
            item.text = show(boundField(node));
            return item;
        }
        QString text;
        for (const TextSegment& s : memo.segments)
            text += s.expression ? show(s.expression->evaluate(*this)) : s.literal;
        // Drops one line end at the close of the text, which would otherwise show as an empty last
        // line and make a stretched memo higher. Further ones are kept as blank lines.
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        item.text = text;
        return item;
    }

    DrawItem renderPicture(TemplateNode& node)
    {
        DrawItem item;
        item.kind = DrawItem::Kind::Image;
        item.rect = boundsOf(node);
        item.keepAspect = node.flag(QStringLiteral("KeepAspectRatio"), true);
        applyFrame(node, item);
        if (!node.attribute(QStringLiteral("DataField")).isEmpty()) {
            const Variant v = boundField(node);
            // A field that does not hold bytes leaves the image null; the item is still returned
            // with its fill and frame.
            if (v.kind() == core::VariantKind::Bytes)
                item.image = QImage::fromData(v.toBytes());
        } else if (node.hasAttribute(QStringLiteral("Picture.PropData"))) {
            // The picture in the template is the same for each record, so it is decoded once and
            // kept for later records and for a second build.
            auto it = m_pictures.find(&node);
            if (it == m_pictures.end())
                it = m_pictures.emplace(&node, imageFromPropData(node.attribute(QStringLiteral("Picture.PropData")))).first;
            item.image = it->second;
        }
        return item;
    }

    void renderBarcode(TemplateNode& node, std::vector<DrawItem>& items)
    {
        QString data;
        auto expression = m_objectExpressions.find(&node);
        if (expression != m_objectExpressions.end())
            data = plainText(expression->second->evaluate(*this));
        else if (!node.attribute(QStringLiteral("DataField")).isEmpty())
            data = plainText(boundField(node));
        else
            data = node.attribute(QStringLiteral("Text"));
        // Without data nothing is drawn, not even the white background.
        if (data.isEmpty())
            return;
        const QString type = node.attribute(QStringLiteral("BarType"),
                                            node.attribute(QStringLiteral("BarcodeType"), node.attribute(QStringLiteral("Type"))));
        const bool showText = node.flag(QStringLiteral("ShowText"), true);
        const BarcodeSymbol symbol = Barcode::encode(Barcode::symbologyOf(type), data, showText);
        if (symbol.size.width() <= 0 || symbol.size.height() <= 0)
            return;
        // Brings negative and large angles into 0 to 359: -90 becomes 270 and 450 becomes 90.
        const int rotation = ((node.integer(QStringLiteral("Rotation")) % 360) + 360) % 360;
        const bool quarter = rotation == 90 || rotation == 270;
        QRectF rect = boundsOf(node);
        // The symbol is laid out upright in a box of the rotated size, then turned into rect.
        QSizeF box = quarter ? rect.size().transposed() : rect.size();
        // A missing size is taken from the symbol at 1.5 template units for each of its own,
        // before the scales are computed, so neither of them is zero.
        if (box.width() <= 0)
            box.setWidth(symbol.size.width() * 1.5);
        if (box.height() <= 0)
            box.setHeight(symbol.size.height() * 1.5);
        rect.setSize(quarter ? box.transposed() : box);
        const double sx = box.width() / symbol.size.width();
        const double sy = box.height() / symbol.size.height();
        // Maps a rectangle of the upright box to its place after turning. At 90 degrees in a box
        // 200 wide, a bar at x 10, 4 wide and 50 high, lands at y 200 - 10 - 4 = 186, 50 wide and
        // 4 high.
        const auto turn = [&](const QRectF& r) {
            switch (rotation) {
            case 90: // counter-clockwise
                return QRectF(r.y(), box.width() - r.x() - r.width(), r.height(), r.width());
            case 180:
                return QRectF(box.width() - r.x() - r.width(), box.height() - r.y() - r.height(), r.width(), r.height());
            case 270:
                return QRectF(box.height() - r.y() - r.height(), r.x(), r.height(), r.width());
            default:
                return r;
            }
        };
        DrawItem bars;
        bars.kind = DrawItem::Kind::Bars;
        bars.rect = rect;
        bars.fill = Qt::white;
        for (const QRectF& b : symbol.bars)
            bars.bars.push_back(turn(QRectF(b.x() * sx, b.y() * sy, b.width() * sx, b.height() * sy)));
        items.push_back(std::move(bars));
        for (const BarcodeSymbol::Text& t : symbol.texts) {
            DrawItem text;
            text.kind = DrawItem::Kind::Text;
            const double size = t.size * sy;
            text.font = QFont(QStringLiteral("Arial"));
            // From template units to points, then a tenth smaller: a size of 16 gives 12 and then
            // 10.8 points.
            text.font.setPointSizeF(std::max(1.0, size * 72.0 / 96.0 * 0.9));
            text.wordWrap = false;
            text.alignment = Qt::AlignHCenter | Qt::AlignBottom;
            text.rotation = rotation;
            // The text line spans from 1.1 sizes above its position to 0.2 below: at 60 with size
            // 10 it goes from 49 to 62. Unlike the bars, which stay relative to their item, the
            // text is an item of its own and is moved by the rect's corner.
            text.rect = turn(QRectF(0, t.position.y() * sy - size * 1.1, box.width(), size * 1.3)).translated(rect.topLeft());
            text.text = t.text;
            items.push_back(std::move(text));
        }
    }

    Variant evaluateFor(const TemplateNode& node, const Expression& expression)
    {
        // Rethrown with the object's description in front, so the message tells which part of the
        // template failed.
        try {
            return expression.evaluate(*this);
        } catch (const ReportError& e) {
            throw ReportError(node.describe() + QStringLiteral(": ") + e.message());
        } catch (const core::Exception& e) {
            throw ReportError(node.describe() + QStringLiteral(": ") + e.message());
        }
    }

    // ---- ExpressionContext ----

    Variant field(const QString& dataSet, const QString& fieldName) override
    {
        auto it = m_dataSets.constFind(dataSet.toUpper());
        if (it == m_dataSets.constEnd() || !*it)
            throw ReportError(QStringLiteral("the data set \"%1\" is not bound").arg(dataSet));
        MemTable* table = *it;
        // A closed table reads as null, while an unbound data set or an unknown field is an error,
        // since those are mistakes in the template.
        if (!table->isActive())
            return Variant::null();
        const int index = table->fieldIndex(fieldName);
        if (index < 0)
            throw ReportError(QStringLiteral("the data set \"%1\" has no field \"%2\"").arg(dataSet, fieldName));
        Variant v = table->value(index);
        return v.isUnassigned() ? Variant::null() : v;
    }

    Variant variable(const QString& name) override
    {
        const QString upper = name.toUpper();
        // The counters are looked up first, so neither setVariable nor a template variable can
        // replace them. After them come the values set at run time and then the template's own
        // variables.
        if (upper == QLatin1String("PAGE#") || upper == QLatin1String("PAGE"))
            return m_pageNo;
        if (upper == QLatin1String("TOTALPAGES#") || upper == QLatin1String("TOTALPAGES"))
            return m_totalPages;
        if (upper == QLatin1String("LINE#") || upper == QLatin1String("LINE"))
            return m_line;
        auto runtime = m_variables.constFind(upper);
        if (runtime != m_variables.constEnd())
            return *runtime;
        auto declared = m_templateVariables.constFind(upper);
        if (declared != m_templateVariables.constEnd()) {
            const QString value = (*declared)->attribute(QStringLiteral("Value"));
            if (value.trimmed().isEmpty())
                return Variant::null();
            // A template variable is itself an expression and may use others. If A uses B and B
            // uses A, the second request for A finds its name in the set and stops here instead of
            // recursing.
            if (m_evaluatingVariables.contains(upper))
                throw ReportError(QStringLiteral("the variable %1 refers to itself").arg(name));
            m_evaluatingVariables.insert(upper);
            auto cached = m_variableExpressions.find(upper);
            // Parsed on first use and kept, because it may be asked for with each record.
            if (cached == m_variableExpressions.end())
                cached = m_variableExpressions.emplace(upper, parseExpression(**declared, value)).first;
            const auto evaluated = qScopeGuard([&] { m_evaluatingVariables.remove(upper); });
            return cached->second->evaluate(*this);
        }
        // An unknown name gives an unassigned value and no error.
        return {};
    }

    Variant aggregate(const ExprNode& call) override
    {
        auto it = m_aggregateIndex.find(&call);
        if (it == m_aggregateIndex.end())
            throw ReportError(QStringLiteral("%1 is only shown in footers and summaries").arg(call.name));
        const AggregateDef& a = m_aggregates[it->second];
        if (a.function == QLatin1String("COUNT"))
            return a.count;
        if (a.function == QLatin1String("MIN"))
            return a.min.isEmpty() ? Variant::null() : a.min;
        if (a.function == QLatin1String("MAX"))
            return a.max.isEmpty() ? Variant::null() : a.max;
        // With no values seen the average is 0, which avoids a division by zero.
        if (a.function == QLatin1String("AVG"))
            return a.count == 0 ? 0.0 : a.sum / a.count;
        // Sums are kept as doubles, which hold whole numbers exactly up to about 9.007e15, so
        // below this limit the conversion to an integer loses nothing.
        if (a.integral && std::abs(a.sum) < 9e15)
            return qint64(std::llround(a.sum));
        return a.sum;
    }

    const ReportFunction* function(const QString& name) override
    {
        auto it = m_functions.constFind(name.toUpper());
        // The pointer refers to the entry in the caller's table, which this class does not change.
        return it == m_functions.constEnd() ? nullptr : &*it;
    }

    ReportTemplate& m_report;
    QHash<QString, MemTable*> m_dataSets; // upper-case name
    const QHash<QString, ReportFunction>& m_functions;
    const QHash<QString, Variant>& m_variables;
    const QHash<QString, int>& m_blankPositions;
    QHash<QString, TemplateNode*> m_templateVariables;
    std::unordered_map<QString, std::shared_ptr<const Expression>> m_variableExpressions;
    QSet<QString> m_evaluatingVariables;

    std::deque<PageDef> m_pages;
    // Owns the data bands of normal and subreport pages alike; the page definitions only point to
    // them.
    std::vector<std::unique_ptr<DataDef>> m_dataDefs;
    std::unordered_map<const TemplateNode*, CompiledMemo> m_memos;
    std::unordered_map<const TemplateNode*, std::shared_ptr<const Expression>> m_objectExpressions;
    std::unordered_map<const TemplateNode*, CompiledRich> m_riches;
    std::deque<PageDef> m_subreportPages;
    QHash<QString, const PageDef*> m_subreportPageByName; // upper-case page name
    int m_nested = 0; // subreports being laid out
    std::unordered_map<const TemplateNode*, QImage> m_pictures;
    std::vector<AggregateDef> m_aggregates;
    std::unordered_map<const ExprNode*, size_t> m_aggregateIndex;
    // From the upper-case name of a data band to the aggregates it feeds, as indexes into
    // m_aggregates.
    std::unordered_map<QString, std::vector<size_t>> m_aggregatesByBand;
    bool m_usesTotalPages = false;

    PreparedReport m_out;
    PreparedPage* m_current = nullptr;
    const PageDef* m_page = nullptr;
    int m_pageNo = 0;
    int m_totalPages = 0;
    int m_line = 0;
    double m_y = 0;
    double m_columnTop = 0;
    int m_column = 0;
    // Whether a record has printed since the page began; StartNewPage takes effect only then.
    bool m_dataOnPage = false;
    bool m_firstPageOfRun = true;
    bool m_inPageFrame = false;
    int m_childDepth = 0;
    // Headers of the bands and groups now being walked, outer first. Each push in walk and
    // openGroups has its pop at the end of that band or group.
    std::vector<TemplateNode*> m_openHeaders;
};

ReportBuilder::ReportBuilder(ReportTemplate& report, const QList<Report::DataSet>& dataSets,
                             const QHash<QString, ReportFunction>& functions, const QHash<QString, core::Variant>& variables,
                             const QHash<QString, int>& blankPositions)
    : m_impl(std::make_unique<Impl>(report, dataSets, functions, variables, blankPositions))
{
}

// Defined where Impl is complete, which unique_ptr needs in order to delete it.
ReportBuilder::~ReportBuilder() = default;

PreparedReport ReportBuilder::build(int totalPages)
{
    return m_impl->build(totalPages);
}

bool ReportBuilder::usesTotalPages() const
{
    // To be asked after the first build: template variables are parsed on first use, and one of
    // them may be what brings in the page total.
    return m_impl->usesTotalPages();
}

} // namespace reporting
