// The ramp export file: its name by operation and minute, its Windows-1252 lines ended by CR LF,
// written under a temporary name and renamed over an earlier file of the same minute.
#include "distribution/routes/ExportacionRampas.h"

#include "platform/core/Cp1252.h"
#include "service/ExpRampasStructArray.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each inner list needs at least three entries: range start, range end and ramp, in that order.
// Rows keep the order of the list.
ExpRampasStructArray filasExportacion(const QList<QStringList>& lista)
{
    ExpRampasStructArray a;
    for (const QStringList& f : lista) {
        // AddNew hands back the new row by reference, so the assignments below fill the row inside
        // the array.
        ExpRampasStruct& r = a.AddNew();
        r.strRangoIni = f.at(0);
        r.strRangoFin = f.at(1);
        r.strRampa = f.at(2);
    }
    return a;
}

// A file that cannot be opened reads as empty, so a missing export fails the comparison with the
// expected bytes.
QByteArray leeExportacion(const QString& fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ExportacionRampasTest, TheFileIsNamedByTheOperationsPrefixAndTheMinute)
{
    // The 59 seconds are dropped, not rounded: 19:30:59 gives 1930.
    const QDateTime momento(QDate(2026, 12, 14), QTime(19, 30, 59));
    const struct {
        const char16_t* operativa;
        const char16_t* nombre;
    } casos[] = {{u"SAL", u"03_14122026_1930.TAB"}, {u"CRU", u"04_14122026_1930.TAB"}, {u"LL1", u"05_14122026_1930.TAB"},
                 {u"LL2", u"06_14122026_1930.TAB"}};
    for (const auto& c : casos)
        EXPECT_EQ(ExportacionRampas::NombreFichero(u"/tmp/Rampas"_s, QString::fromUtf16(c.operativa), momento),
                  u"/tmp/Rampas/"_s + QString::fromUtf16(c.nombre));
    // The folder already ends in a slash here, and the name must not gain a second one.
    EXPECT_EQ(ExportacionRampas::NombreFichero(u"/tmp/Rampas/"_s, u"SAL"_s, QDateTime(QDate(2026, 1, 2), QTime(7, 5))),
              u"/tmp/Rampas/03_02012026_0705.TAB"_s)
        << "one separator, hours and minutes of two digits";
}

TEST(ExportacionRampasTest, EachRowIsALineInTheSingleByteCodePageEndedByCarriageReturnAndLineFeed)
{
    // A line is the range start, an underscore, the range end, four spaces and the ramp.
    EXPECT_EQ(ExportacionRampas::Contenido(filasExportacion({{u"000001"_s, u"000099"_s, u"R01"_s}})), QByteArray("000001_000099    R01\r\n"));
    const QByteArray dos = ExportacionRampas::Contenido(filasExportacion({{u"000200"_s, u"000299"_s, u"Ñ2"_s}, {u"000100"_s, u"000199"_s, u"R1"_s}}));
    // The literal is split after \xD1 because a hex escape takes every hex digit that follows;
    // joined, \xD12 would be read as one escape.
    EXPECT_EQ(dos, QByteArray("000200_000299    \xD1"
                              "2\r\n000100_000199    R1\r\n"))
        << "in the order received, Ñ as its one byte";
    EXPECT_EQ(core::Cp1252::decode(dos), u"000200_000299    Ñ2\r\n000100_000199    R1\r\n"_s);
}

TEST(ExportacionRampasTest, ASecondExportInTheMinuteReplacesTheFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir carpeta;
    const QString fichero = ExportacionRampas::NombreFichero(carpeta.path(), u"SAL"_s, QDateTime(QDate(2026, 12, 14), QTime(19, 30)));
    // The first export has two lines and the second only one, so appending, or writing over the
    // old bytes without shortening the file, would leave the R02 line behind.
    ExportacionRampas::Escribe(fichero, filasExportacion({{u"000001"_s, u"000099"_s, u"R01"_s}, {u"000100"_s, u"000199"_s, u"R02"_s}}));
    ExportacionRampas::Escribe(fichero, filasExportacion({{u"000001"_s, u"000099"_s, u"R01"_s}}));
    EXPECT_EQ(leeExportacion(fichero), QByteArray("000001_000099    R01\r\n"));
    // Hidden and system files are listed too, so a leftover temporary file with a leading dot
    // would also show up.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{u"03_14122026_1930.TAB"_s});
}
