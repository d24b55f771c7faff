// The demo's rows are what a user meets: every text fits the column the client and the server give
// it (a longer one would be cut where the user reads it), and a general variable's type is one of
// the one-letter types its window knows.

#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace {

// A file that can't be opened records a failure but doesn't stop the test: the caller then gets a
// single empty line, which its cell checks pass over. A file ending in a line break yields the
// same empty last line.
QStringList linesOf(const char* path)
{
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// Logical table → column → the least size any memory table or the server's catalogue gives it.
QHash<QString, QHash<QString, int>> columnSizes()
{
    QHash<QString, QHash<QString, int>> sizes;
    // Sizes from both catalogues meet here and the smallest wins: 60, then 40, then 50 leaves 40.
    // The order in which the files are read therefore doesn't matter.
    const auto keep = [&sizes](const QString& table, const QString& column, int size) {
        QHash<QString, int>& columns = sizes[table];
        if (!columns.contains(column) || size < columns.value(column))
            columns.insert(column, size);
    };
    QHash<QString, QString> logical;
    for (const QString& line : linesOf(VELDA_SOURCE_DIR "/data/catalogues/datamodule_tables.tsv")) {
        const QStringList cells = line.split(u'\t');
        if (cells.size() > 2 && !line.startsWith(u'#'))
            logical.insert(cells[1], cells[2]);
    }
    // A cell starting "V_NOM t60" gives the column V_NOM and the size 60. The match is anchored at
    // the start alone, so whatever follows the digits is ignored.
    static const QRegularExpression text(QStringLiteral("^(\\S+) [tm](\\d+)"));
    for (const QString& line : linesOf(VELDA_SOURCE_DIR "/data/catalogues/datamodule_columns.tsv")) {
        const QStringList cells = line.split(u'\t');
        if (cells.size() < 3 || !logical.contains(cells[1]))
            continue;
        // A size of 0 is not kept, because the test reads 0 as "no limit known".
        if (const QRegularExpressionMatch m = text.match(cells[2]); m.hasMatch() && m.captured(2).toInt() > 0)
            keep(logical.value(cells[1]), m.captured(1), m.captured(2).toInt());
    }
    // A column line doesn't name its table: it belongs to the last table line above it, so this
    // value must outlive the loop step.
    QString table;
    for (const QString& line : linesOf(VELDA_SOURCE_DIR "/server/tables.tsv")) {
        const QStringList cells = line.split(u'\t');
        if (cells.value(0) == u"table")
            table = cells.value(1);
        else if (cells.value(0) == u"column" && (cells.value(2) == u"string" || cells.value(2) == u"memo") && cells.value(3).toInt() > 0)
            keep(table, cells[1], cells[3].toInt());
    }
    return sizes;
}

} // namespace

TEST(DemoSeed, EveryTextFitsItsColumnAndEveryVariableHasAKnownType)
{
    const QHash<QString, QHash<QString, int>> sizes = columnSizes();
    const QString types = QStringLiteral("SBIDFHPCAE");
    for (const char* seed : {VELDA_SOURCE_DIR "/server/demo.seed", VELDA_SOURCE_DIR "/server/demo-lookups.seed"}) {
        int number = 0;
        for (const QString& line : linesOf(seed)) {
            // Counted before rows are filtered, so a failure names the real line of the seed file,
            // starting at 1.
            ++number;
            const QStringList cells = line.split(u'\t');
            if (cells.value(0) != u"row")
                continue;
            for (qsizetype k = 2; k < cells.size(); ++k) {
                // Splits at the first equals sign, so a value may hold more of them: "V_NOM=a=b"
                // gives V_NOM and "a=b".
                const qsizetype eq = cells[k].indexOf(u'=');
                const QString column = cells[k].left(eq), value = cells[k].mid(eq + 1);
                if (value.startsWith(u'@') || value.startsWith(u"today"))
                    continue;
                // An unknown table or column falls back to 0, and the check below then lets any
                // length through.
                const int size = sizes.value(cells[1]).value(column);
                // The length counts UTF-16 units, not bytes, so "ó" counts as one.
                EXPECT_TRUE(size == 0 || value.size() <= size)
                    << seed << ":" << number << " " << cells[1].toStdString() << "." << column.toStdString() << " \""
                    << value.toStdString() << "\" is longer than " << size;
                if (cells[1].contains(u"VAR_GEN") && column == u"V_TIPO") {
                    // The length has to be checked too, since contains() alone would accept an
                    // empty value or a run such as "SB".
                    EXPECT_TRUE(value.size() == 1 && types.contains(value)) << seed << ":" << number << " type \"" << value.toStdString() << "\"";
                }
            }
        }
    }
}

// The pickups' counter stands past every pickup code the demo seeds, so that a code a session
// draws for a new pickup is free.
TEST(DemoSeed, ThePickupsCounterStandsPastEverySeededPickupCode)
{
    // Starting at -1 makes the last check fail when no counter row is found, as the highest code
    // starts at 0.
    qint64 contador = -1;
    qint64 mayor = 0;
    for (const char* path : {VELDA_SOURCE_DIR "/server/demo.seed", VELDA_SOURCE_DIR "/server/demo-lookups.seed"})
        for (const QString& line : linesOf(path)) {
            const QStringList cells = line.split(u'\t');
            if (cells.value(0) != u"row")
                continue;
            for (const QString& cell : cells.mid(2)) {
                // The whole row is searched for the counter's name, so the order of its cells is
                // free. The 8 skipped characters are "I_VALOR=".
                if (cells[1] == u"CONTADORES" && cells.contains(QStringLiteral("V_NOM=RECOGIDAS")) && cell.startsWith(u"I_VALOR="))
                    contador = cell.mid(8).toLongLong();
                // Stays false unless the cell is a V_COD holding a whole number, which keeps other
                // cells and lettered codes out of the maximum. Leading zeros are fine:
                // "0000000012" counts as 12.
                bool numero = false;
                const qint64 codigo = cell.startsWith(u"V_COD=") ? cell.mid(6).toLongLong(&numero) : 0;
                if ((cells[1] == u"RECOGIDAS" || cells[1] == u"REC_TRALVO") && numero)
                    mayor = std::max(mayor, codigo);
            }
        }
    // Proves that some pickup code was read; otherwise the comparison below could pass with
    // nothing to compare.
    EXPECT_GT(mayor, 0);
    EXPECT_GT(contador, mayor);
}
