/*
 * Keeps a table of roads and answers whether the calling thread may write by those it has open.
 * parse fills the hash, merge lays another over it, and checkNames holds its names against the
 * known methods and procedures. A Scope puts a road found by road or method on a per-thread stack,
 * which refusedNow judges through allows and the state held by Access. Scopes hold pointers into
 * m_roads, so the object must outlive them and not be merged into while one is open.
 */
#include "server/WindowRights.h"

#include "server/Access.h"
#include "server/DataLines.h"
#include "server/TableCatalog.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <vector>

namespace server {

namespace {

thread_local std::vector<const WindowRights::Road*> t_roads;

} // namespace

WindowRights WindowRights::parse(const QString& text, const QString& sourceName)
{
    static const QRegularExpression roadName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?(:[A-Za-z0-9_]+)?$"));
    // The position here is the bit in Road::kinds, and allows tests bit type - 1: customer, at
    // index 3, sets 8 and answers to user type 4. Reordering the list would give roads to other
    // kinds.
    static const QStringList kinds = {QStringLiteral("branch"), QStringLiteral("region"), QStringLiteral("admin"),
                                      QStringLiteral("customer"), QStringLiteral("department")};
    WindowRights out;
    for (const DataLine& line : dataLines(text, sourceName)) {
        const QStringList cells = line.text.split(u'\t');
        if (cells.size() < 2 || cells.size() > 3 || !roadName.match(cells[0]).hasMatch())
            throw line.bad(QStringLiteral("expected: ROAD WINDOWS [WHO]"));
        Road road{cells[0], {}, 0, sourceName, line.number};
        if (cells[1] != u"-")
            for (const QString& window : cells[1].split(u',')) {
                if (!TableCatalog::isIdentifier(window))
                    throw line.bad(QStringLiteral("bad menu name \"%1\"").arg(window));
                road.windows.append(window);
            }
        if (cells.size() == 3)
            for (const QString& who : cells[2].split(u',')) {
                const qsizetype kind = kinds.indexOf(who);
                if (kind < 0)
                    throw line.bad(QStringLiteral("unknown kind of session \"%1\"").arg(who));
                road.kinds |= 1 << kind;
            }
        // Reached by "-" without WHO: with both empty, allows would let every session through.
        if (road.windows.isEmpty() && road.kinds == 0)
            throw line.bad(QStringLiteral("a road names windows or kinds"));
        if (out.m_roads.contains(road.name.toUpper()))
            throw line.bad(QStringLiteral("the road %1 has a line already").arg(road.name));
        out.m_roads.insert(road.name.toUpper(), road);
    }
    return out;
}

WindowRights WindowRights::standard()
{
    QFile file(QStringLiteral(":/server/windows.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw core::FormatError(QStringLiteral("The server's windows file is missing"));
    return parse(QString::fromUtf8(file.readAll()), QStringLiteral("windows.tsv"));
}

QSet<QString> WindowRights::contractMethods()
{
    QFile file(QStringLiteral(":/server/services.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw core::FormatError(QStringLiteral("The server's services file is missing"));
    // method  SERVICE  INDEX  NAME  RESULT
    QSet<QString> out;
    // A line with the cells method, ABC, 3, Save gives "ABC.SAVE"; other lines are skipped without
    // an error.
    for (const DataLine& line : dataLines(QString::fromUtf8(file.readAll()), QStringLiteral("services.tsv"))) {
        const QStringList cells = line.text.split(u'\t');
        if (cells.size() >= 4 && cells[0] == u"method")
            out.insert(QString(cells[1] + u'.' + cells[3]).toUpper());
    }
    return out;
}

void WindowRights::merge(const WindowRights& more)
{
    // The whole Road is replaced, windows and kinds not joined; its source and line come along, so
    // checkNames names the right file.
    for (auto it = more.m_roads.cbegin(); it != more.m_roads.cend(); ++it)
        m_roads.insert(it.key(), it.value());
}

void WindowRights::checkNames(const QSet<QString>& methods, const std::function<bool(const QString&)>& declared) const
{
    QList<const Road*> roads;
    for (const Road& road : m_roads)
        roads.append(&road);
    // A QHash has no fixed order; sorting makes the same line the first reported on every start.
    std::sort(roads.begin(), roads.end(),
              [](const Road* a, const Road* b) { return std::pair(a->source, a->line) < std::pair(b->source, b->line); });
    for (const Road* road : std::as_const(roads)) {
        // A.Save:Check is looked up as A.Save.
        const QString name = road->name.section(u':', 0, 0);
        const DataLine line{road->name, road->source, road->line};
        if (name.contains(u'.')) {
            if (!methods.contains(name.toUpper()))
                throw line.bad(QStringLiteral("no service has the method %1").arg(name));
        } else if (!declared(name)) {
            throw line.bad(QStringLiteral("no procedure %1 is declared").arg(name));
        }
    }
}

const WindowRights::Road* WindowRights::road(const QString& name) const
{
    const auto it = m_roads.constFind(name.toUpper());
    return it == m_roads.cend() ? nullptr : &*it;
}

const WindowRights::Road* WindowRights::method(const QString& service, const QString& method) const
{
    return road(service + u'.' + method);
}

bool WindowRights::allows(const Road& road)
{
    if (Access::who() != Access::Who::Session)
        return Access::who() == Access::Who::Server;
    // Text that is no number gives 0, which fails the range test before it could shift by -1.
    // Kinds 9 (branch, customer) pass type 4 (bit 8) and refuse type 2 (bit 2).
    const int type = Access::value(u"who").toInt();
    if (road.kinds != 0 && !(type >= 1 && type <= 5 && (road.kinds & (1 << (type - 1)))))
        return false;
    if (road.windows.isEmpty())
        return true;
    for (const QString& window : road.windows)
        if (Access::value(QString(u"menu:" + window)) == u"LE")
            return true;
    return false;
}

WindowRights::Scope::Scope(const Road* road) : m_road(road)
{
    if (m_road)
        t_roads.push_back(m_road);
}

WindowRights::Scope::~Scope()
{
    // Pops the last road, whichever it is, so scopes must end in reverse order on the thread that
    // opened them. A null road was never pushed.
    if (m_road)
        t_roads.pop_back();
}

const WindowRights::Road* WindowRights::refusedNow()
{
    // Nested scopes add up: each open road must allow the write, the outermost tested first.
    for (const Road* road : t_roads)
        if (!allows(*road))
            return road;
    return nullptr;
}

} // namespace server
