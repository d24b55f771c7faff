// The memory-table catalogue of the data modules held to its known totals.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <map>

namespace {

using namespace Qt::Literals::StringLiterals;

// Reads a catalogue as lists of tab-separated cells, leaving out empty lines and those that start
// with '#'. The open is checked with EXPECT because an ASSERT can't be used in a function that
// returns a value; a file that can't be opened gives no rows, and the totals then fail as well.
QList<QStringList> rows(const QString& file)
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/data/catalogues/") + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QList<QStringList> out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            out.append(QString::fromUtf8(line).split(u'\t'));
    return out;
}

// The module a part of the column catalogue belongs to.
QString moduleOfPart(const QString& part)
{
    // Parts M and L belong to module M, part S is a module of its own, and the others, Q and R
    // among them, belong to Q.
    if (part == u"M" || part == u"L")
        return u"M"_s;
    return part == u"S" ? part : u"Q"_s;
}

} // namespace

TEST(DataModuleCatalogue, ColumnEntriesAndMarksByPart)
{
    // An entry is a column name, a type and optional marks, separated by single blanks. In
    // "V_COD_REC t10 KR default ..." the type is t10 and the marks are KR. A name within
    // backquotes may contain blanks. The lookaheads require each part to end at a blank or the end
    // of the entry, so b0 isn't read as b, and the lower-case word default isn't taken for marks.
    static const QRegularExpression column(u"^(`[^`]+`|\\S+) (t\\d+|i|li|r|dt|b|b0|b1|m|bl|g|ai|u)(?= |$)( [KRCLN]+)?(?= |$)"_s);
    std::map<QString, QSet<QString>> tables;
    std::map<QString, std::map<QString, int>> count;
    for (const QStringList& r : rows(u"datamodule_columns.tsv"_s)) {
        ASSERT_EQ(r.size(), 3) << r.join(u'|').toStdString();
        // A set, because a table has one row per column and must count once. It is filled before
        // the test for "-", so a table without columns counts too.
        tables[r[0]].insert(r[1]);
        auto& c = count[r[0]];
        if (r[2] == u"-") {
            ++c[u"none"_s];
            continue;
        }
        const QRegularExpressionMatch m = column.match(r[2]);
        ASSERT_TRUE(m.hasMatch()) << r[2].toStdString();
        ++c[u"columns"_s];
        const QString type = m.captured(2);
        // Text types count together whatever their length, and b, b0 and b1 count as one; bl also
        // starts with b but keeps its own count. Types share the map with marks, and case tells
        // them apart: r is a type and R a mark.
        ++c[type.startsWith(u't') ? u"t"_s : type.startsWith(u'b') && type != u"bl" ? u"b"_s : type];
        // One count per letter, so KR adds one to K and one to R.
        for (QChar mark : m.captured(3).trimmed())
            ++c[QString(mark)];
        c[u"default"_s] += r[2].contains(u" default \""_s);
        c[u"label"_s] += r[2].contains(u" label \""_s);
    }
    EXPECT_EQ(tables[u"M"_s].size(), 167);
    EXPECT_EQ(tables[u"Q"_s].size(), 219);
    EXPECT_EQ(tables[u"R"_s].size(), 125);
    EXPECT_EQ(tables[u"M"_s].size() + tables[u"Q"_s].size() + tables[u"R"_s].size(), 511);
    EXPECT_EQ(tables[u"L"_s].size(), 5 + 3);
    EXPECT_EQ(tables[u"S"_s].size(), 37);

    struct Expected {
        const char* part;
        std::map<QString, int> counts;
    };
    // Just the kinds listed for a part are compared. The type counts of a part add up to its
    // columns: in S, 420 + 46 + 1 + 114 + 43 + 102 + 2 + 3 = 731. Changing a column's type
    // therefore moves two numbers, and adding a column moves its type and the total.
    const Expected expected[] = {
        {"M", {{u"columns"_s, 3691}, {u"K"_s, 372}, {u"R"_s, 1395}, {u"C"_s, 100}, {u"L"_s, 52}, {u"default"_s, 452}, {u"label"_s, 539 + 103 + 102 + 36},
               {u"t"_s, 1955}, {u"i"_s, 230}, {u"li"_s, 25}, {u"r"_s, 284}, {u"dt"_s, 285}, {u"b"_s, 834}, {u"m"_s, 14},
               {u"bl"_s, 6}, {u"g"_s, 36}, {u"ai"_s, 21}, {u"u"_s, 1}}},
        {"Q", {{u"columns"_s, 3352}, {u"none"_s, 4}, {u"K"_s, 407}, {u"R"_s, 952}, {u"C"_s, 37}, {u"L"_s, 17}, {u"default"_s, 129}, {u"label"_s, 69 + 21 + 16},
               {u"t"_s, 2167}, {u"i"_s, 144}, {u"li"_s, 36}, {u"r"_s, 400}, {u"dt"_s, 202}, {u"b"_s, 348}, {u"m"_s, 5},
               {u"bl"_s, 3}, {u"g"_s, 28}, {u"ai"_s, 16}, {u"u"_s, 3}}},
        {"R", {{u"columns"_s, 2573}, {u"none"_s, 1}, {u"K"_s, 191}, {u"R"_s, 425}, {u"C"_s, 11}, {u"L"_s, 7},
               // The collections', the communications' and the customer-service requests' marks are
               // written by the window: stored, not logged.
               {u"N"_s, 8}, {u"default"_s, 89},
               {u"t"_s, 1726}, {u"i"_s, 162}, {u"r"_s, 207}, {u"dt"_s, 287}, {u"b"_s, 173}, {u"m"_s, 14}, {u"bl"_s, 1},
               {u"ai"_s, 3}}},
        {"S", {{u"columns"_s, 731}, {u"K"_s, 98}, {u"R"_s, 165}, {u"C"_s, 7}, {u"L"_s, 3}, {u"N"_s, 110}, {u"default"_s, 45},
               {u"label"_s, 190}, {u"t"_s, 420}, {u"i"_s, 46}, {u"li"_s, 1}, {u"r"_s, 114}, {u"dt"_s, 43}, {u"b"_s, 102},
               {u"bl"_s, 2}, {u"g"_s, 3}}},
    };
    for (const Expected& e : expected) {
        for (const auto& [kind, n] : e.counts) {
            SCOPED_TRACE(std::string(e.part) + " " + kind.toStdString());
            EXPECT_EQ(count[QString::fromLatin1(e.part)][kind], n);
        }
    }
}

// A message about a pickup's field names it as the pickup form does: every column of the pickup
// row (plain and Tralvo) has its label.
TEST(DataModuleCatalogue, ThePickupRowsColumnsHaveTheirLabels)
{
    QMap<QString, QString> etiquetas;
    int columnas = 0;
    for (const QStringList& r : rows(u"datamodule_columns.tsv"_s)) {
        if (r.size() != 3 || (r[1] != u"tbRecogidas" && r[1] != u"tbRecTralvo"))
            continue;
        ++columnas;
        // The marker is eight characters long, from its leading blank to the opening quote, so the
        // label starts at i + 8, and chopping one character drops the closing quote. This relies
        // on the label being the last part of the entry.
        const qsizetype i = r[2].indexOf(u" label \""_s);
        EXPECT_GE(i, 0) << r[1].toStdString() << " " << r[2].toStdString();
        if (r[1] == u"tbRecogidas" && i >= 0)
            etiquetas.insert(r[2].section(u' ', 0, 0), r[2].mid(i + 8).chopped(1));
    }
    // Guards the loop above: without this count, a renamed table would leave nothing to check and
    // the test would pass.
    EXPECT_EQ(columnas, 103 + 102);
    const std::pair<const char*, const char*> esperadas[] = {{"B_SABADO", "Sábado"}, {"I_BUL", "Bultos"},
                                                              {"V_COD_TIPO_SERV", "Tipo de servicio"}, {"V_CP_ORI", "C.P. Remitente"},
                                                              {"B_AUT_KM", "Autorizar kilómetros"}, {"V_NOM_DES", "Destinatario"}};
    for (const auto& [campo, etiqueta] : esperadas)
        EXPECT_EQ(etiquetas.value(QString::fromLatin1(campo)), QString::fromUtf8(etiqueta)) << campo;
}

TEST(DataModuleCatalogue, DefaultsWrittenAsALineBreakAndTabsAreOneBlank)
{
    QStringList seen;
    for (const QStringList& r : rows(u"datamodule_columns.tsv"_s)) {
        // Looks for a real line break and for the two-character forms, a backslash followed by t
        // or n, as either would mean that a default was copied without being turned into a blank.
        EXPECT_FALSE(r[2].contains(u'\n') || r[2].contains(u"\\t"_s) || r[2].contains(u"\\n"_s)) << r[2].toStdString();
        // The blank after V_COD_REC keeps longer column names out.
        if ((r[1] == u"tbRecDestinos" && r[2].startsWith(u"V_COD_REC ")) || r[2].startsWith(u"V_FRANJA_HORARIA t1 default"))
            seen.append(r[1] + u": "_s + r[2]);
    }
    EXPECT_TRUE(seen.contains(u"tbRecDestinos: V_COD_REC t10 KR default \" \" label \"Código recogida\""_s)) << seen.join(u'\n').toStdString();
    for (const char* t : {"tbConsEnvEtiquetasMasiva", "tbConsEnvEtiquetasRef", "tbConsImprEtiquetasAsociadas"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(t) + u": V_FRANJA_HORARIA t1 default \" \""_s)) << t;
}

TEST(DataModuleCatalogue, WiringKeysAreTheKeyMarkedColumns)
{
    QHash<QString, QSet<QString>> marked;
    // Finds K anywhere in the marks, whether first, as in KR, or after other letters. Backquotes
    // around a name are removed before it is stored, so that it compares equal to the plain names
    // in the tables catalogue.
    static const QRegularExpression key(u"^(`[^`]+`|\\S+) \\S+ [RCLN]*K"_s);
    for (const QStringList& r : rows(u"datamodule_columns.tsv"_s)) {
        const QString module = moduleOfPart(r[0]);
        const QRegularExpressionMatch m = key.match(r[2]);
        marked[module + r[1]];
        if (m.hasMatch())
            marked[module + r[1]].insert(m.captured(1).remove(u'`'));
    }
    int lines = 0;
    for (const QStringList& r : rows(u"datamodule_tables.tsv"_s)) {
        if (r[0] == u"unbound")
            continue;
        ++lines;
        ASSERT_EQ(r.size(), 15) << r.join(u'|').toStdString();
        // A dash stands for no keys and has to become an empty list; split as it is, it would give
        // a key named "-".
        const QStringList keys = r[6] == u"-" ? QStringList() : r[6].split(u',');
        // Compared as sets, so the order of the keys is not checked. A table without rows in the
        // column catalogue yields an empty set and must then list no keys.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), marked.value(r[0] + r[1])) << r[1].toStdString();
    }
    EXPECT_EQ(lines, 177 + 344 + 37);
}

TEST(DataModuleCatalogue, LookupFieldsBySourceCoverTheLookupColumns)
{
    std::map<QString, int> bySource, byModule;
    QSet<QString> tables, wired;
    for (const QStringList& r : rows(u"lookup_fields.tsv"_s)) {
        ASSERT_EQ(r.size(), 8) << r.join(u'|').toStdString();
        // The source is counted with its module in front, as in "Q dsConsAgencias".
        ++bySource[r[4] + u' ' + r[5]];
        ++byModule[r[0]];
        tables.insert(r[0] + r[1]);
        // A field may be wired once: a second line for the same module, table and field fails
        // here.
        EXPECT_FALSE(wired.contains(r[0] + r[1] + u'.' + r[2])) << r[2].toStdString();
        wired.insert(r[0] + r[1] + u'.' + r[2]);
        // A lookup pairs its key fields with those of the source one to one, so both lists need
        // the same length.
        EXPECT_EQ(r[3].split(u',').size(), r[6].split(u',').size()) << r.join(u'|').toStdString();
    }
    const std::map<QString, int> expected{
        {u"Q dsConsTipoInc"_s, 9},   {u"Q dsConsUsuarios"_s, 11}, {u"Q dsConsAgencias"_s, 25 + 2}, {u"Q dsConsTipoEstados"_s, 7},
        {u"Q dsConsTipoCar"_s, 4},   {u"Q dsConsPuntoLect"_s, 2}, {u"Q dsConsTipoServ"_s, 8},      {u"Q dsConsArticulos"_s, 1},
        {u"Q dsConsBancosAge"_s, 2}, {u"M dsRepartidores"_s, 6},  {u"Q dsConsProvincias"_s, 1},
    };
    EXPECT_EQ(bySource, expected);
    // Both breakdowns cover the same lines and add up to 78: 52 + 23 + 3 by module, and the same
    // total by source. A new lookup field has to be added to both.
    EXPECT_EQ(byModule, (std::map<QString, int>{{u"M"_s, 52}, {u"Q"_s, 23}, {u"S"_s, 3}}));
    EXPECT_EQ(tables.size(), 45 + 2);

    // Every lookup column of the table catalogue but one, which its report window points itself.
    static const QRegularExpression lookup(u"^(\\S+) \\S+ [KRCN]*L"_s);
    QSet<QString> declared;
    for (const QStringList& r : rows(u"datamodule_columns.tsv"_s)) {
        const QRegularExpressionMatch m = lookup.match(r[2]);
        if (m.hasMatch())
            declared.insert(moduleOfPart(r[0]) + r[1] + u'.' + m.captured(1));
    }
    // One more than the 78 wired fields, the extra one being the field expected in the difference
    // below. Without the three of module S this is the 76 that the wiring test finds in the two
    // data modules.
    EXPECT_EQ(declared.size(), 76 + 3);
    EXPECT_EQ(declared - wired, QSet<QString>{u"QtbConsPermisosOpc.LV_DES_PERF"_s});
    // The opposite direction: a wired field that the column catalogue doesn't mark with L, such as
    // a misspelt name, would show up here.
    EXPECT_TRUE((wired - declared).isEmpty());
}
