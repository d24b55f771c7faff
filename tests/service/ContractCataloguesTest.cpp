/*
 * Loads the tab-separated catalogues kept beside the service sources and checks them against the
 * contract tables compiled into the program. One helper turns a catalogue into rows of cells,
 * another counts rows by the value of a column, and two more look up services and methods by name.
 * The tests pin row totals and the permitted words, then follow the names in the rows to the
 * contract, so a renamed method or a changed output shows up here. Row order matters in the checks
 * on keys, on the last version row and on the alert counters.
 */
#include "service/ContractTables.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The rows of a catalogue of service/catalogues, each split at its tabs; every row has `columns`.
QList<QStringList> catalogue(const char* name, int columns)
{
    // VELDA_SOURCE_DIR is fixed when the test is built, so the catalogues are read from the source
    // tree whatever the working directory is.
    QFile file(QStringLiteral(VELDA_SOURCE_DIR "/service/catalogues/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QList<QStringList> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Splitting at line ends leaves an empty piece after the final one; it is dropped here
        // with the comment lines.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList cells = QString::fromUtf8(line).split(u'\t');
        // A row of the wrong width is reported but still returned, so a test that indexes its
        // cells can go past the end after this failure.
        EXPECT_EQ(cells.size(), columns) << name << ": " << line.constData();
        // Qt compares a null string and an empty one as equal, so this finds every cell with
        // nothing between its tabs.
        EXPECT_FALSE(cells.contains(QString())) << name << ": an empty cell is written \"-\"";
        rows.append(cells);
    }
    return rows;
}

// Counts rows per distinct value; the size of the result is therefore the number of distinct
// values, which the tests use to count tables and methods.
QMap<QString, int> countBy(const QList<QStringList>& rows, int column)
{
    QMap<QString, int> out;
    for (const QStringList& r : rows)
        ++out[r.at(column)];
    return out;
}

// The pointer leads into the contract's own table, so callers do not own it; an unknown name gives
// null.
const contract::Service* service(const QString& name)
{
    for (const contract::Service& s : contract::services()) {
        if (QLatin1StringView(s.name) == name)
            return &s;
    }
    return nullptr;
}

// Null stands for an unknown service as well as for an unknown method, so one check by the caller
// covers both.
const contract::Method* method(const char* serviceName, const QString& name)
{
    const contract::Service* s = service(QLatin1StringView(serviceName));
    if (!s)
        return nullptr;
    const auto it = std::find_if(s->methods.begin(), s->methods.end(), [&](const contract::Method& m) { return QLatin1StringView(m.name) == name; });
    return it == s->methods.end() ? nullptr : &*it;
}

} // namespace

TEST(ContractCataloguesTest, TheTablesOfTheTableOnlyServices)
{
    const auto comunicaciones = catalogue("comunicaciones_tables.tsv", 7);
    EXPECT_EQ(countBy(comunicaciones, 0), (QMap<QString, int>{{u"VARIABLES"_s, 4}, {u"SERVERLOCATORS"_s, 5}}));
    QStringList keys;
    for (const QStringList& r : comunicaciones) {
        if (r.at(6) == u"yes")
            keys.append(r.at(0) + u'.' + r.at(2));
    }
    // The comparison is by order too: keys must stand in the file as listed. SERVERLOCATORS has a
    // key of three columns among its five rows.
    EXPECT_EQ(keys, (QStringList{u"VARIABLES.V_NOM_VAR"_s, u"SERVERLOCATORS.V_CANAL"_s, u"SERVERLOCATORS.V_HOST"_s, u"SERVERLOCATORS.I_PUERTO"_s}));

    const auto impExp = catalogue("impexp_tables.tsv", 8);
    EXPECT_EQ(impExp.size(), 38);
    EXPECT_EQ(countBy(impExp, 0).size(), 7);
    // 28 and 10 make up the 38 rows, so no row carries a third word.
    EXPECT_EQ(countBy(impExp, 1), (QMap<QString, int>{{u"param"_s, 28}, {u"key"_s, 10}}));

    const auto reports = catalogue("reports_tables.tsv", 9);
    EXPECT_EQ(reports.size(), 41);
    const QMap<QString, int> tables = countBy(reports, 0);
    EXPECT_EQ(tables.size(), 10);
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        // For a table X without the suffix, X_LOC must also be in the catalogue.
        if (!it.key().endsWith(u"_LOC")) {
            EXPECT_TRUE(tables.contains(it.key() + u"_LOC"_s)) << "every report table has its read-only copy: " << it.key().toStdString();
        }
    }
    for (const QStringList& r : reports)
        EXPECT_EQ(r.at(1), r.at(0).endsWith(u"_LOC") ? u"cached"_s : u"saved"_s);

    const auto adapters = catalogue("remote_adapters.tsv", 7);
    EXPECT_EQ(adapters.size(), 3);
    for (const QStringList& r : adapters) {
        const contract::Service* s = service(r.at(0));
        ASSERT_NE(s, nullptr) << r.at(0).toStdString();
        EXPECT_TRUE(s->dataAbstract);
    }
}

TEST(ContractCataloguesTest, VersionColumnsDocumentFamiliesAndImageTables)
{
    const auto versions = catalogue("version_columns.tsv", 2);
    EXPECT_EQ(versions.size(), 19);
    // The row for "*" must close the catalogue, after the 18 others.
    EXPECT_EQ(versions.last(), (QStringList{u"*"_s, u"RV_VERSION"_s}));
    for (const QStringList& r : versions)
        EXPECT_TRUE(r.at(1).startsWith(u"RV_VERSION"));

    const auto families = catalogue("doc_families.tsv", 6);
    EXPECT_EQ(families.size(), 3);
    for (const QStringList& r : families) {
        EXPECT_TRUE(r.at(2).startsWith(u"data/") && r.at(2).endsWith(u'/')) << r.at(2).toStdString();
        // These three columns each name a method, which must exist in MantenimientosService.
        for (int column : {3, 4, 5})
            EXPECT_NE(method("MantenimientosService", r.at(column)), nullptr) << r.at(column).toStdString();
    }

    const auto images = catalogue("image_tables.tsv", 4);
    EXPECT_EQ(images.size(), 4);
    EXPECT_EQ(countBy(images, 2), (QMap<QString, int>{{u"eq"_s, 2}, {u"in"_s, 2}}));
    EXPECT_NE(method("MantenimientosService", u"TablaImagenes"_s), nullptr);
}

TEST(ContractCataloguesTest, ReportStreamsAreTheBinaryOutputsOfTheirMethods)
{
    const auto streams = catalogue("report_streams.tsv", 5);
    EXPECT_EQ(streams.size(), 13);
    // A method has one row for each binary stream it answers: 13 rows over 11 methods means some
    // have more than one. The count is compared below with the binary outputs in its signature.
    const QMap<QString, int> perMethod = countBy(streams, 0);
    EXPECT_EQ(perMethod.size(), 11);
    for (const QStringList& r : streams) {
        SCOPED_TRACE(r.join(u' ').toStdString());
        const contract::Method* m = method("ConsultasService", r.at(0));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(QString::number(m->index), r.at(1));
        const int binaryOuts = int(std::count_if(m->params.begin(), m->params.end(), [](const contract::Param& p) {
            return std::string(p.direction) == "out" && std::string(p.type) == "binary";
        }));
        EXPECT_EQ(binaryOuts, perMethod.value(r.at(0)));
        EXPECT_LE(r.at(2).toInt(), binaryOuts);
        EXPECT_TRUE((QSet<QString>{u"direct"_s, u"close-load"_s, u"by-name"_s, u"close-by-name"_s}).contains(r.at(4)));
    }
}

TEST(ContractCataloguesTest, TheAlertCountersAreTheOutputsOfCompruebaAlertasInOrder)
{
    const auto counters = catalogue("alert_counters.tsv", 4);
    ASSERT_EQ(counters.size(), 17);
    const contract::Method* m = method("MantenimientosService", u"CompruebaAlertas"_s);
    ASSERT_NE(m, nullptr);
    QStringList outs, ins;
    // Whatever is not "out" is taken as an input, "inout" included.
    for (const contract::Param& p : m->params)
        (std::string(p.direction) == "out" ? outs : ins).append(QString::fromLatin1(p.name));
    for (int i = 0; i < counters.size(); ++i) {
        EXPECT_EQ(counters[i].at(0), QString::number(i + 1));
        // Row 0 must carry the number 1 and the name of the first output. Past the end of the
        // outputs value() gives an empty string, so a shorter list fails the comparison and does
        // not crash.
        EXPECT_EQ(counters[i].at(1), outs.value(i));
        EXPECT_TRUE(counters[i].at(2) == u"-" || ins.contains(counters[i].at(2))) << counters[i].at(2).toStdString();
    }
    EXPECT_EQ(outs.size(), 17);
}
