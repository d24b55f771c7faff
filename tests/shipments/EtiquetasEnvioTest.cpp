/*
 * Checks how shipments turn into label rows and how those rows print. CopiaDatosEnvio reads a
 * shipment table and its side tables and fills tbConsImprEtiq, one row for each parcel, while
 * CompletaEtiqueta is tried alone for the name and value pairs it appends. The Etiquetas fixture
 * works on the tables of the global data modules, so its static helpers need a living fixture, and
 * its rows are inserted locally with just the code lookups left to the server. The last test loads
 * a demo shipment instead and follows its labels through PreparaTablaEtiquetas to a CUPS PDF
 * printer.
 */
#include "framework/forms/EtiquetasEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/gorbFormatos.h"
#include "framework/forms/appEtiquetas.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "shipments/routines/CargasEnvio.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"

#include "tests/support/TempDir.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;
using shipmentstest::OnShipmentServer;
using testsupport::CupsPdfPrinter;

namespace {

// The lookups behind the codes of the labels: branches, a service type, a route exit, the
// customer CLI1 with labels of its own (5), its department and a courier of the destination branch.
const QString etiquetasEnvioSeed =
    u"row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Agencia Uno\tV_RUTA_ENC=R01\tB_ACTIVA=1\n"
    "row\tCONS_AGENCIAS\tV_COD=000002\tV_NOM=Agencia Dos\tV_RUTA_ENC=R02\tB_ACTIVA=1\n"
    "row\tCONS_TIPO_SERV\tV_COD=24\tV_DES=Entrega en 24 horas\tB_ACTIVO=1\n"
    "row\tCONS_SAL_RUTA\tV_COD=M\tV_DES=Salida de mañana\n"
    "row\tCONS_CLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tV_NOM=Cliente Uno\tI_ID_ETIQUETA=5\tI_ID_ETIQUETA_REC=5\tI_ID_ETIQUETA_INT=0\n"
    "row\tCONS_CLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP1\tV_NOM=Compras\n"
    "row\tCONS_REPARTIDORES\tV_COD_AGE=000002\tV_COD=REP02\tV_NOM=Repartidora Dos\tB_ACTIVO=1\n"
    "row\tCONS_REPARTIDORES\tV_COD_AGE=000001\tV_COD=REP02\tV_NOM=De otra agencia\tB_ACTIVO=1\n"_s;

// Charging branch 000001, origin branch 000001 and shipment ALB0000001 run together; a parcel's
// barcode adds its three digits, so parcel 7 ends in 007.
const QString clave = u"000001000001ALB0000001"_s;

// A shipment server logged in as staff, the shipment tables open without the server.
struct Etiquetas : OnShipmentServer {
    explicit Etiquetas(Login login = Login::Staff) : OnShipmentServer(login, etiquetasEnvioSeed)
    {
        // These tables are written by the tests themselves, so they are made writable and opened
        // empty of any server data. The base class has been built by then, which the loop needs as
        // it goes through fcdmMantenimientos.
        for (MemTable* t : {&envios(), &m().tbConsSegDirEnv, &m().tbEnvBultos, &m().tbEnvRef, &m().tbPrefEnvios}) {
            t->setReadOnly(false);
            DataModules::openLocal(*t);
        }
    }

    static TfcdmMantenimientos& m() { return *fcdmMantenimientos; }
    static MemTable& envios() { return fcdmMantenimientos->tbEnvios; }
    static MemTable& etiquetas() { return fcdmConsultas->tbConsImprEtiq; }

    // Shipment 000001-000001-<albaran> to 000002, service 24, customer CLI1, department DEP1 and
    // courier REP02, with its parcels and the values given.
    static void envio(const QString& albaran, int bultos, const dataset::FieldValues& mas = {})
    {
        // The fixed values pair with the seed's codes, so each lookup has a row to find. The
        // creation time carries seconds on purpose: a test expects them back in D_FECHA_DOC.
        dataset::FieldValues valores{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s},
                                     {u"V_ALBARAN"_s, albaran},            {u"V_COD_AGE_DES"_s, u"000002"_s},
                                     {u"V_COD_TIPO_SERV"_s, u"24"_s},      {u"V_COD_SAL_RUTA"_s, u"M"_s},
                                     {u"V_COD_CLI"_s, u"CLI1"_s},          {u"V_COD_CLI_DEP"_s, u"DEP1"_s},
                                     {u"V_COD_REP"_s, u"REP02"_s},         {u"I_BUL"_s, bultos},
                                     {u"V_NOM_DES"_s, u"Ana Ruiz"_s},      {u"V_DIR_DES"_s, u"Calle Mayor"_s},
                                     {u"V_CP_DES"_s, u"28001"_s},          {u"F_VALOR"_s, 5.0},
                                     {u"F_REEMBOLSO"_s, 1.5},              {u"V_COD_PAIS"_s, u"ES"_s},
                                     {u"V_CP_ORI"_s, u"28010"_s},
                                     {u"D_FEC_HORA_ALTA"_s, *core::DateTime::fromParts(2024, 3, 5, 9, 12, 30)}};
        // Extra values go after the defaults, and for a repeated column the later one counts:
        // V_CP_DES given as 8001 replaces 28001.
        valores += mas;
        // Adds to the shipments already in the table, so two calls leave two shipments to copy.
        envios().insertRows({valores}, false);
    }

    // The label rows: each one's values of the columns, as texts.
    static QList<QStringList> filas(const QStringList& columnas)
    {
        // Moves the label table's own cursor and leaves it at the end. Values are compared as
        // texts, so a boolean reads as "True" or "False" and an empty column as an empty string.
        QList<QStringList> out;
        MemTable& t = etiquetas();
        for (t.first(); !t.eof(); t.next()) {
            QStringList fila;
            for (const QString& c : columnas)
                fila.append(t.value(c).toString());
            out.append(fila);
        }
        return out;
    }

    // Copies with the side tables the fixture opened. A range of 0 to 0 means all parcels; the
    // destination has an effect only when usaDestino is set.
    static void copia(int primero, int ultimo, const TDatosDestinoEtiqueta& destino = {}, bool usaDestino = false)
    {
        CopiaDatosEnvio(envios(), &m().tbConsSegDirEnv, &m().tbEnvBultos, nullptr, &m().tbEnvRef, primero, ultimo, destino, usaDestino);
    }

    // The values the row gave a column, in order.
    static QStringList valores(const TParesEtiqueta& pares, const QString& nombre)
    {
        // A list and not one value, because a name may be given more than once: V_NOM_CLI comes
        // three times for a staff login.
        QStringList out;
        for (const auto& [n, v] : pares)
            if (n == nombre)
                out.append(v);
        return out;
    }
};

} // namespace

// Covers the parcel range, the clearing of earlier label rows and the order over several
// shipments.
TEST(EtiquetasEnvioTest, OneRowForEachParcelOfTheRangeOrOfEveryShipment)
{
    Etiquetas o;
    ASSERT_TRUE(o.loggedIn);
    Etiquetas::envio(u"ALB0000001"_s, 3);
    const struct {
        int primero, ultimo;
        // For a shipment of three parcels, 0..0 gives 001 to 003 and 2..3 gives 002 and 003. The
        // inverted range 4..3 gives no rows and is not an error.
        QStringList bultos;
    } cases[] = {{0, 0, {u"001"_s, u"002"_s, u"003"_s}}, {2, 3, {u"002"_s, u"003"_s}}, {4, 3, {}}};
    // The copies follow one another on the same label table, so the second case also shows that
    // the three rows of the first are gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.primero) + ".." + std::to_string(c.ultimo));
        Etiquetas::copia(c.primero, c.ultimo);
        QStringList bultos;
        for (const QStringList& f : Etiquetas::filas({u"V_COD_BUL"_s}))
            bultos.append(f.first());
        EXPECT_EQ(bultos, c.bultos);
    }

    // Two shipments in all-parcels mode, in the source's order; a filter of the label table is
    // switched off and its earlier rows go.
    Etiquetas::envio(u"ALB0000002"_s, 1);
    // Left on, this filter would show two of the four rows expected below, the 001 of each
    // shipment.
    Etiquetas::etiquetas().setFilter(u"V_COD_BUL = '001'"_s);
    Etiquetas::etiquetas().setFiltered(true);
    // Puts ALB0000002 ahead of ALB0000001 although it was inserted later, so insertion order can't
    // pass for the source's order.
    Etiquetas::envios().setIndexFieldNames(u"V_ALBARAN DESC"_s);
    Etiquetas::copia(0, 0);
    EXPECT_FALSE(Etiquetas::etiquetas().isFiltered());
    // One parcel plus three gives four rows, and I_BUL repeats the total of the row's own
    // shipment, not the sum.
    EXPECT_EQ(Etiquetas::filas({u"V_ALBARAN"_s, u"V_COD_BUL"_s, u"I_BUL"_s}),
              (QList<QStringList>{{u"ALB0000002"_s, u"001"_s, u"1"_s}, {u"ALB0000001"_s, u"001"_s, u"3"_s}, {u"ALB0000001"_s, u"002"_s, u"3"_s},
                                  {u"ALB0000001"_s, u"003"_s, u"3"_s}}));
    // The copy walks the source with its own cursor and leaves it at the end; a caller that needs
    // a current shipment afterwards has to position it again.
    EXPECT_TRUE(Etiquetas::envios().eof());
}

// Follows one parcel of a shipment through the columns that are looked up, formatted or calculated
// rather than copied.
TEST(EtiquetasEnvioTest, TheComputedColumnsOfAParcelsRow)
{
    Etiquetas o;
    ASSERT_TRUE(o.loggedIn);
    // The values are picked for their formatting: a line break in the name, a postcode of four
    // digits, measures in centimetres, and a start time on a dummy date with no end time.
    Etiquetas::envio(u"ALB0000001"_s, 9,
                     {{u"V_NOM_DES"_s, u"Ana\nRuiz"_s},
                      {u"V_CP_DES"_s, u"8001"_s},
                      {u"F_ALTO_ORI"_s, 40.0},
                      {u"F_ANCHO_ORI"_s, 30.0},
                      {u"F_LARGO_ORI"_s, 50.0},
                      {u"F_ALTO_VOLPES"_s, 12.5},
                      {u"F_ANCHO_VOLPES"_s, 10.0},
                      {u"F_LARGO_VOLPES"_s, 10.0},
                      {u"SD_HORA_ENV_INI"_s, *core::DateTime::fromParts(1900, 1, 1, 9, 30)},
                      {u"D_FECHA"_s, *core::DateTime::fromParts(2024, 3, 5)}});
    // Parcel 006 is there to be passed over: taking the first row instead of the one for parcel 7
    // would give "Otra" as the reference.
    Etiquetas::m().tbEnvBultos.insertRows({{{u"V_BUL"_s, u"006"_s}, {u"V_REF"_s, u"Otra"_s}},
                                           {{u"V_BUL"_s, u"007"_s}, {u"V_REF"_s, u"Tornillos"_s}, {u"V_OBS"_s, u"Frágil"_s}}},
                                          false);
    Etiquetas::m().tbEnvRef.insertRows({{{u"V_REF_2"_s, u"R2"_s}, {u"V_REF_3"_s, u"R3"_s}}}, false);
    // The first caption is set, the second is blank and the rest are missing. A blank one falls
    // back to its default, "Campo pers. 2", and so does a missing one, as V_DES_REF shows with
    // "Referencia".
    Etiquetas::m().tbPrefEnvios.insertRows({{{u"V_DES_CAMPO_1"_s, u"Pedido"_s}, {u"V_DES_CAMPO_2"_s, QString()}}}, false);
    // The row holds the time to the second.
    const core::DateTime antes = core::DateTime::fromQDateTime(QDateTime::currentDateTime().addSecs(-1));
    // The range 7..7 of nine parcels gives a single row, while I_BUL still says 9.
    Etiquetas::copia(7, 7);
    // Taken right after the copy, to close the interval in which the print time must fall.
    const core::DateTime despues = core::DateTime::now();
    MemTable& t = Etiquetas::etiquetas();
    ASSERT_EQ(t.recordCount(), 1);
    // V_BARCODE_ENC joins the postcode padded to five digits, the destination branch and the
    // service padded to three: 08001, 000002 and 024. V_ULT_CP keeps the postcode unpadded. REP02
    // exists in both branches, and the name expected is the one of the destination branch. For a
    // staff login the printing customer and department hold one space, not an empty text.
    const struct {
        const char* columna;
        QString valor;
    } esperados[] = {
        {"V_COD_BUL", u"007"_s},
        {"V_BARCODE_ENV_BUL", clave + u"007"_s},
        {"V_BARCODE_ENC", u"08001000002024"_s},
        {"V_NOM_DES", u"Ana Ruiz"_s},
        {"V_REF_BUL", u"Tornillos"_s},
        {"V_OBS_BUL", u"Frágil"_s},
        {"V_ULT_DIR", u"Calle Mayor"_s},
        {"V_ULT_CP", u"8001"_s},
        {"V_NOM_AGE_DES", u"Agencia Dos"_s},
        {"V_RUTA_ENC", u"R02"_s},
        {"V_DES_SERV", u"Entrega en 24 horas"_s},
        {"V_DES_SAL_RUTA", u"Salida de mañana"_s},
        {"V_NOM_CLI", u"Cliente Uno"_s},
        {"V_NOM_CLI_DEP", u"Compras"_s},
        {"V_NOM_REP", u"Repartidora Dos"_s},
        {"I_ID_ETIQUETA", u"5"_s},
        {"V_DES_CAMPO_1", u"Pedido"_s},
        {"V_DES_CAMPO_2", u"Campo pers. 2"_s},
        {"V_DES_REF", u"Referencia"_s},
        {"V_HORA_ENV_INI", u"09:30"_s},
        {"V_HORA_ENV_FIN", QString()},
        {"V_TIPO_CONTENEDOR", u"Jaula"_s},
        {"V_TIPO_RUTA", u"Troncal"_s},
        {"V_COD_AGE_IMPR", u"000001"_s},
        {"V_COD_USU_IMPR", u"USU1"_s},
        {"V_COD_CLI_IMPR", u" "_s},
        {"V_COD_CLI_DEP_IMPR", u" "_s},
        {"V_REF_2", u"R2"_s},
        {"V_TRANSITO", u"P"_s},
        {"V_COD_PAIS", u"ES"_s},
        {"V_CP_ORI", u"28010"_s},
    };
    for (const auto& e : esperados)
        EXPECT_EQ(t.value(QString::fromLatin1(e.columna)).toString(), e.valor) << e.columna;
    // Compared as typed values, since a text comparison would not notice a number stored as a
    // string.
    EXPECT_EQ(t.value(u"I_BUL"_s), core::Variant(9));
    EXPECT_EQ(t.value(u"F_REEMBOLSO"_s), core::Variant(1.5));
    // 40 x 30 x 50 cm is 60000 cubic centimetres, or 0.06 cubic metres; the measured 12.5 x 10 x
    // 10 gives 1250, or 0.00125 before rounding.
    EXPECT_DOUBLE_EQ(t.value(u"F_METROS_CUB_ORI"_s).toDouble(), 0.06);
    EXPECT_DOUBLE_EQ(t.value(u"F_METROS_CUB_VOLPES"_s).toDouble(), 0.0013) << "0.00125 rounded to 4 decimals";
    EXPECT_EQ(t.value(u"D_FECHA"_s), core::Variant(*core::DateTime::fromParts(2024, 3, 5)));
    // The document's date is the shipment's creation time with its seconds, whereas D_FECHA above
    // is the plain shipment date.
    EXPECT_EQ(t.value(u"D_FECHA_DOC"_s), core::Variant(*core::DateTime::fromParts(2024, 3, 5, 9, 12, 30)));
    // The server's clock.
    const core::DateTime impresa = t.value(u"D_FEC_HORA_IMPR"_s).toDateTime();
    // The two limits are read from this machine and the value from the server, so the check relies
    // on both following the same clock.
    EXPECT_FALSE(impresa < antes) << shortDateTimeText(impresa).toStdString();
    EXPECT_FALSE(despues < impresa);
    EXPECT_TRUE(o.methods().contains(u"MantenimientosService.FechaHoraActual"_s));
}

// Three copies of the same parcel show which source wins for each column: the shipment, the
// destination passed in, or the address history.
TEST(EtiquetasEnvioTest, TheDestinationsValuesReplaceOnlyTheirColumnsAndTheLatestAddressWins)
{
    Etiquetas o;
    ASSERT_TRUE(o.loggedIn);
    // A label table that also holds the declared value.
    Etiquetas::etiquetas().addField(dataset::Field(u"F_VALOR"_s, dataset::FieldType::Float));
    // Carriage return and line feed each become a space, which is why the expected text has two
    // between "Del" and "envío".
    Etiquetas::envio(u"ALB0000001"_s, 2, {{u"V_OBS"_s, u"Del\r\nenvío"_s}, {u"B_SABADO"_s, false}});
    // Each value differs from the shipment's, so a column taken from the wrong side shows up in
    // the comparison.
    TDatosDestinoEtiqueta d;
    d.NomDes = u"Bar\r\nCentral"_s;
    d.CpDes = u"28009"_s;
    d.DirDes = u"Calle Nueva"_s;
    d.NumDes = u"4"_s;
    d.Obs = u"Del destino"_s;
    d.Bul = 1;
    d.Valor = 99.5;
    // Zero counts as a given value: the row must show 0 and not fall back to the shipment's 1.5.
    d.Reembolso = 0;
    d.Sabado = true;
    d.HoraEnvIni = u"10:00"_s;
    d.CodSalRuta = u"T"_s;
    // V_COD_CLI is included as a column the destination has no say in; it stays CLI1 in both
    // copies.
    const QStringList columnas{u"V_NOM_DES"_s,  u"V_CP_DES"_s,  u"V_OBS"_s,      u"I_BUL"_s,       u"F_VALOR"_s,       u"F_REEMBOLSO"_s,
                               u"B_SABADO"_s,   u"V_COD_CLI"_s, u"V_DIR_DES"_s,  u"V_ULT_DIR"_s,   u"V_ULT_NUM"_s,     u"V_ULT_CP"_s,
                               u"V_BARCODE_ENC"_s, u"V_HORA_ENV_INI"_s, u"V_COD_SAL_RUTA"_s};

    // The destination is already filled in here, so it is the flag and not an empty structure that
    // keeps it out.
    Etiquetas::copia(1, 1, d, false);
    EXPECT_EQ(Etiquetas::filas(columnas),
              (QList<QStringList>{{u"Ana Ruiz"_s, u"28001"_s, u"Del  envío"_s, u"2"_s, u"5"_s, u"1.5"_s, u"False"_s, u"CLI1"_s,
                                   u"Calle Mayor"_s, u"Calle Mayor"_s, QString(), u"28001"_s, u"28001000002024"_s, QString(), u"M"_s}}))
        << "without the flag the destination is not used";

    // The V_ULT columns follow the destination while the history is empty, and the barcode takes
    // its postcode too: 28009, 000002 and 024.
    Etiquetas::copia(1, 1, d, true);
    EXPECT_EQ(Etiquetas::filas(columnas),
              (QList<QStringList>{{u"Bar  Central"_s, u"28009"_s, u"Del destino"_s, u"1"_s, u"99.5"_s, u"0"_s, u"True"_s, u"CLI1"_s,
                                   u"Calle Nueva"_s, u"Calle Nueva"_s, u"4"_s, u"28009"_s, u"28009000002024"_s, u"10:00"_s, u"T"_s}}));

    // A history whose latest address is another: its address, the destination's postcode in the
    // barcode.
    Etiquetas::m().tbConsSegDirEnv.insertRows({{{u"I_ID"_s, 1}, {u"V_DIR"_s, u"Calle Vieja"_s}, {u"B_ULT"_s, false}},
                                               {{u"I_ID"_s, 2}, {u"V_DIR"_s, u"Calle Historia"_s}, {u"V_NUM"_s, u"7"_s},
                                                {u"V_CP"_s, u"28005"_s}, {u"B_ULT"_s, true}}},
                                              false);
    // The history row marked B_ULT now gives the V_ULT columns, ahead of the destination, and the
    // older row is ignored. The barcode does not follow it: V_ULT_CP is 28005 while the barcode
    // still starts with 28009.
    Etiquetas::copia(1, 1, d, true);
    const QList<QStringList> fila = Etiquetas::filas({u"V_ULT_DIR"_s, u"V_ULT_NUM"_s, u"V_ULT_CP"_s, u"V_BARCODE_ENC"_s});
    EXPECT_EQ(fila, (QList<QStringList>{{u"Calle Historia"_s, u"7"_s, u"28005"_s, u"28009000002024"_s}}));
}

// The copy also takes tables other than tbEnvios, so it must cope with absent columns and absent
// side tables, except for the columns it cannot do without.
TEST(EtiquetasEnvioTest, ASourceOfOtherColumns)
{
    Etiquetas o;
    ASSERT_TRUE(o.loggedIn);
    // Generated services: no measured dimensions, names and templates of their own.
    MemTable servicios;
    // Among the absent columns are the parcel count, the customer's code and the measured
    // dimensions; V_NOM_CLI, I_ID_ETIQUETA and V_TIPO_RUTA are present and must be kept as they
    // are.
    servicios.setFields(dataset::FieldDefParser::parse(
        u"V_COD_AGE_CARGO t6; V_COD_AGE_ORI t6; V_ALBARAN t10; V_COD_AGE_DES t6; V_CP_DES t5; V_COD_TIPO_SERV t3; "
        "D_FEC_HORA_ALTA dt; V_COD_PAIS t2; V_CP_ORI t5; F_ALTO_ORI r; F_ANCHO_ORI r; F_LARGO_ORI r; V_NOM_CLI t60; "
        "I_ID_ETIQUETA i; V_TIPO_CONTENEDOR t60; V_TIPO_RUTA t100"_s));
    servicios.open();
    // 100 x 100 x 100 cm makes exactly 1 cubic metre. No creation time is given, which the null
    // D_FECHA_DOC below depends on.
    servicios.insertRows({{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"PRE0000001"_s},
                           {u"V_COD_AGE_DES"_s, u"000001"_s}, {u"V_CP_DES"_s, u"28005"_s}, {u"V_COD_TIPO_SERV"_s, u"24"_s},
                           {u"F_ALTO_ORI"_s, 100.0}, {u"F_ANCHO_ORI"_s, 100.0}, {u"F_LARGO_ORI"_s, 100.0},
                           {u"V_NOM_CLI"_s, u"Propio"_s}, {u"I_ID_ETIQUETA"_s, 8}, {u"V_TIPO_RUTA"_s, u"Local"_s}}},
                         false);
    // From here the log holds just what this copy asks of the server.
    o.server->clearCallLog();
    // Null is accepted for the four side tables; the columns they would feed are then filled
    // without them.
    CopiaDatosEnvio(servicios, nullptr, nullptr, nullptr, nullptr, 1, 1, {}, false);
    // I_BUL comes out as 1 and the measured volume as 0 although the source has neither the count
    // nor the dimensions. The name "Propio" and template 8 are the row's own, with no customer
    // lookup replacing them.
    EXPECT_EQ(Etiquetas::filas({u"V_ALBARAN"_s, u"I_BUL"_s, u"F_METROS_CUB_ORI"_s, u"F_METROS_CUB_VOLPES"_s, u"V_NOM_CLI"_s, u"I_ID_ETIQUETA"_s,
                                u"V_TIPO_RUTA"_s, u"V_TRANSITO"_s, u"V_COD_RUTA_DIS"_s, u"V_DES_RUTA_DIS"_s}),
              (QList<QStringList>{{u"PRE0000001"_s, u"1"_s, u"1"_s, u"0"_s, u"Propio"_s, u"8"_s, u"Local"_s, u" "_s, u"RD1"_s, u"Centro"_s}}));
    EXPECT_EQ(Etiquetas::etiquetas().value(u"D_FECHA_DOC"_s), core::Variant::null()) << "a service of no creation time";
    // The routes the source lacks are asked for; those it has are not.
    QStringList procedimientos;
    // A logged call is the procedure's name followed by its parameters, separated by semicolons;
    // the name is enough here.
    for (const QString& llamada : o.procedureCalls())
        procedimientos.append(llamada.section(u';', 0, 0));
    // The whole list is compared, so one more procedure call would fail the test as well.
    EXPECT_EQ(procedimientos, (QStringList{u"PA_CONSULTA_RUTA_DISTRIBUCION"_s}));

    // A key column it lacks fails the copy.
    MemTable sinPais;
    // Has the key columns of the table above but no V_COD_PAIS.
    sinPais.setFields(dataset::FieldDefParser::parse(u"V_COD_AGE_CARGO t6; V_COD_AGE_ORI t6; V_ALBARAN t10; V_COD_AGE_DES t6; "
                                                     "V_CP_DES t5; V_COD_TIPO_SERV t3; D_FEC_HORA_ALTA dt; V_CP_ORI t5"_s));
    sinPais.open();
    sinPais.insertRows({{{u"V_ALBARAN"_s, u"PRE0000002"_s}}}, false);
    // The missing column ends in an exception instead of a label with a blank country.
    EXPECT_THROW(CopiaDatosEnvio(sinPais, nullptr, nullptr, nullptr, nullptr, 1, 1, {}, false), dataset::DatasetError);
}

// Calls CompletaEtiqueta directly, without a copy around it, to see the names it appends, their
// order and their repeats, which a finished label row would hide.
TEST(EtiquetasEnvioTest, TheCompletionsPairsByLoginKind)
{
    // V_NOM_CLI stands before each of the three customer templates, so the repeats belong to the
    // expected sequence and must not be tidied away.
    const QStringList orden{
        u"V_ULT_DIR"_s,        u"V_ULT_TIPO_VIA"_s,    u"V_ULT_NUM"_s,         u"V_ULT_PISO"_s,         u"V_ULT_CP"_s,
        u"V_COD_BUL"_s,        u"V_REF_BUL"_s,         u"V_OBS_BUL"_s,         u"V_NOM_AGE_DES"_s,      u"V_RUTA_ENC"_s,
        u"V_DES_SERV"_s,       u"V_DES_CAMPO_1"_s,     u"V_DES_CAMPO_2"_s,     u"V_DES_CAMPO_3"_s,      u"V_DES_CAMPO_4"_s,
        u"V_DES_CAMPO_5"_s,    u"V_DES_OBS"_s,         u"V_DES_REF"_s,         u"V_DES_SAL_RUTA"_s,     u"V_NOM_CLI"_s,
        u"I_ID_ETIQUETA"_s,    u"V_NOM_CLI"_s,         u"I_ID_ETIQUETA_REC"_s, u"V_NOM_CLI"_s,          u"I_ID_ETIQUETA_INT"_s,
        u"V_NOM_CLI_DEP"_s,    u"F_METROS_CUB_ORI"_s,  u"F_METROS_CUB_VOLPES"_s, u"V_BARCODE_ENV_BUL"_s, u"V_BARCODE_ENC"_s,
        u"V_HORA_ENV_INI"_s,   u"V_HORA_ENV_FIN"_s,    u"V_TIPO_CONTENEDOR"_s, u"V_TIPO_RUTA"_s,        u"V_COD_AGE_IMPR"_s,
        u"V_COD_USU_IMPR"_s,   u"V_COD_CLI_IMPR"_s,    u"V_COD_CLI_DEP_IMPR"_s, u"D_FEC_HORA_IMPR"_s,   u"V_NOM_AGE_ORI"_s,
        u"V_NOM_REP"_s,        u"D_FECHA_DOC"_s,       u"V_TRANSITO"_s,        u"V_COD_PAIS"_s,         u"V_CP_ORI"_s};
    // CLI1 has templates 5, 5 and 0. With local models 3, 3 and 4, a staff login gets 3 because
    // the local shipment label wins, 5 because the customer's pickup label wins, and 4 because the
    // customer has no internal one. Another login kind keeps the local 3, 3 and 4 and gets no
    // customer name and an empty container type.
    const struct {
        const char* what;
        quint8 tipoLogin;
        int modelo, modeloRec, modeloInt;
        QStringList cliente, plantillas, contenedor;
        bool relojServidor;
    } cases[] = {
        {"staff without local models", LoginKind::Branch, 0, 0, 0, {u"Cliente Uno"_s}, {u"5"_s, u"5"_s, u"0"_s}, {u"Jaula"_s}, true},
        {"the customer's shipment label only without a local one", LoginKind::Branch, 3, 3, 4, {u"Cliente Uno"_s},
         {u"3"_s, u"5"_s, u"4"_s}, {u"Jaula"_s}, true},
        {"another login kind", LoginKind::Other, 3, 3, 4, {}, {u"3"_s, u"3"_s, u"4"_s}, {QString()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Etiquetas o;
        ASSERT_TRUE(o.loggedIn);
        // The login itself is a staff one in all three cases; the kind is changed afterwards,
        // before anything is completed.
        SesionActiva.TipoLogin = c.tipoLogin;
        SesionActiva.ModeloEtiqueta = c.modelo;
        SesionActiva.ModeloEtiquetaRec = c.modeloRec;
        SesionActiva.ModeloEtiquetaInt = c.modeloInt;
        Etiquetas::envio(u"ALB0000001"_s, 1);
        // The bare shipment table, positioned on the shipment.
        MemTable& origen = Etiquetas::envios();
        origen.first();
        // Filled by hand with the codes the completion looks up. They match the values of the
        // inserted shipment, and the measured volume is left at its default.
        TEtiquetaEnCurso e;
        e.Origen = &origen;
        // Two digits, to show the padding to three: 012.
        e.Bulto = 12;
        e.CodTipoServ = u"24"_s;
        e.CodSalRuta = u"M"_s;
        e.CodCli = u"CLI1"_s;
        e.CodCliDep = u"DEP1"_s;
        e.CodRep = u"REP02"_s;
        e.MetrosCubOri = 0.25;
        o.server->clearCallLog();
        // Starts with one pair, as if a column had been copied before; the completion must append
        // after it, and mid(1) below leaves it out of the names.
        TParesEtiqueta pares{{u"V_COD_CLI"_s, u"CLI1"_s}};
        CompletaEtiqueta(e, pares);
        QStringList nombres;
        for (const auto& [n, v] : pares.mid(1))
            nombres.append(n);
        QStringList esperado = orden;
        // removeAll takes out all three V_NOM_CLI, so this kind expects 40 names instead of 45.
        if (c.tipoLogin == LoginKind::Other)
            for (const QString& sin : {u"V_NOM_CLI"_s, u"V_NOM_CLI_DEP"_s, u"V_NOM_REP"_s})
                esperado.removeAll(sin);
        EXPECT_EQ(nombres, esperado);
        // The same name is expected three times, once for each template looked up.
        EXPECT_EQ(Etiquetas::valores(pares, u"V_NOM_CLI"_s), c.cliente.isEmpty() ? QStringList() : c.cliente + c.cliente + c.cliente);
        EXPECT_EQ(Etiquetas::valores(pares, u"I_ID_ETIQUETA"_s) + Etiquetas::valores(pares, u"I_ID_ETIQUETA_REC"_s)
                      + Etiquetas::valores(pares, u"I_ID_ETIQUETA_INT"_s),
                  c.plantillas);
        EXPECT_EQ(Etiquetas::valores(pares, u"V_TIPO_CONTENEDOR"_s), c.contenedor);
        EXPECT_EQ(Etiquetas::valores(pares, u"V_COD_BUL"_s), QStringList{u"012"_s});
        // In the locale's general format.
        EXPECT_EQ(Etiquetas::valores(pares, u"F_METROS_CUB_ORI"_s), QStringList{u"0"_s + QLocale().decimalPoint() + u"25"_s});
        // Another login kind still gets a print time, checked next, but without asking the server
        // for it.
        EXPECT_EQ(o.methods().contains(u"MantenimientosService.FechaHoraActual"_s), c.relojServidor);
        // The time travels as text and has to be readable again by readShortDateTime; value(0)
        // yields an empty text if the pair is missing, so the check fails without reading out of
        // range.
        const std::optional<core::DateTime> impresa = readShortDateTime(Etiquetas::valores(pares, u"D_FEC_HORA_IMPR"_s).value(0));
        EXPECT_TRUE(impresa.has_value());
    }
}

namespace {

// The demo server with its label templates, its shipment 000001-000001-0000001003 of three parcels
// loaded with its tables; the label printer is CUPS's PDF printer.
struct EtiquetasDemo : reportstest::ReportsOnDemoServer {
    // Loads the shipment into the base's data modules, which outlive the local CargasEnvio.
    // Whether it was found is kept in cargado, as an ASSERT can't be used in a constructor.
    EtiquetasDemo()
    {
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name();
        CargasEnvio cargas(m->client, m->mantenimientos, m->consultas);
        cargado = cargas.CargaEnvioCompleto({u"000001"_s, u"000001"_s, u"0000001003"_s}, false).encontrado;
    }
    // The report engine is shared and outlives the fixture. This body runs before the base is
    // destroyed, so the engine lets go of its data sets while the modules behind them still exist.
    ~EtiquetasDemo()
    {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
    }
    bool cargado = false;
};

} // namespace

// Each parcel's label shows the sender and the recipient with street, town and postcode, the
// service, the parcel of the parcels, the weight and both barcodes, upright, in a job named after
// the shipment.
TEST(EtiquetasEnvioTest, TheRowsOfAShipmentPrintWithTheirAddressesAndBothBarcodesInAJobNamedAfterIt)
{
    // Without a usable printer the test is skipped before the demo server is started.
    if (const QString why = CupsPdfPrinter::ensure(); !why.isEmpty())
        GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString();
    EtiquetasDemo o;
    ASSERT_TRUE(o.loggedIn);
    ASSERT_TRUE(o.cargado);
    // Records message boxes from here on, so that an unexpected one can be reported by its text
    // below.
    MessageBoxRecorder boxes;
    TfcdmMantenimientos& m = o.m->mantenimientos;
    // All parcels of the one loaded shipment, with no separate destination.
    CopiaDatosEnvio(m.tbEnvios, &m.tbConsSegDirEnv, &m.tbEnvBultos, nullptr, &m.tbEnvRef, 0, 0, {}, false);
    MemTable& filas = o.m->consultas.tbConsImprEtiq;
    ASSERT_EQ(filas.recordCount(), 3);

    CupsPdfPrinter printer;
    PreparaTablaEtiquetas(filas, false, false, false);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    // The three labels have to arrive as a single job, which the page count of 3 below confirms.
    const QList<int> jobs = printer.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    const QString pdf = printer.pdfOfJob(jobs.first());
    ASSERT_EQ(CupsPdfPrinter::pageCount(pdf), 3);
    // The name begins with the two branches and the shipment number run together: 000001, 000001
    // and 0000001003.
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(u"0000010000010000001003"_s)) << pdf.toStdString();
    // The same pages through Qt's own PDF output, whose texts read back.
    testsupport::TempDir dir;
    const QString own = dir.file(u"etiquetas.pdf"_s);
    // Exports the pages the engine still holds from the print, so nothing may clear them in
    // between.
    MotorInformes().exportPdf(own);
    for (const QString& file : {pdf, own}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_EQ(CupsPdfPrinter::pageCount(file), 3);
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            // The order in which the codes are found on the page doesn't matter; sorted, the
            // parcel's code starting with 0 comes before the routing code starting with 2.
            QStringList codes = CupsPdfPrinter::pageBarcodes(file, page);
            codes.sort();
            // Page and parcel numbers run together, page 2 being parcel 002; the fixed "00" holds
            // for up to nine parcels.
            const QString parcel = u"00"_s + QString::number(page);
            EXPECT_EQ(codes, (QStringList{u"0000010000010000001003"_s + parcel, u"28002000002024"_s}));
        }
    }
    for (const QString& file : {pdf, own}) {
        SCOPED_TRACE(file.toStdString());
        QProcess info;
        info.start(u"pdfinfo"_s, {file});
        ASSERT_TRUE(info.waitForFinished(30000));
        // 148.5 x 105 mm is about 420.9 x 297.6 points, and the pattern leaves room for rounding
        // to either side.
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        // Upright as the label lies: 148.5 x 105 mm.
        EXPECT_TRUE(infoText.contains(QRegularExpression(u"Page size:\\s+42[01](\\.\\d+)? x 29[78](\\.\\d+)? pts"_s))) << infoText.toStdString();
        // A rotation of 0 means the width and height above are the ones seen, not those of a page
        // turned for display.
        EXPECT_TRUE(infoText.contains(QRegularExpression(u"Page rot:\\s+0\n"_s))) << infoText.toStdString();
        // The title is checked in the exported file; for the printed one the job's file name was
        // checked above.
        if (file == own) {
            EXPECT_TRUE(infoText.contains(QRegularExpression(u"Title:\\s+0000010000010000001003\n"_s))) << infoText.toStdString();
        }
    }
    QProcess text;
    text.start(u"pdftotext"_s, {u"-layout"_s, own, u"-"_s});
    ASSERT_TRUE(text.waitForFinished(30000));
    // pdftotext ends each page with a form feed, so splitting may leave an empty last piece; hence
    // at least 3 and not exactly 3.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    ASSERT_GE(pages.size(), 3);
    // The weight is printed with the locale's separator, so the expected text is built with the
    // same one.
    const QString decimal = QLocale().decimalPoint();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString& t = pages[page - 1];
        // These texts are the same on the three labels except for the parcel, which reads 1/3, 2/3
        // and 3/3.
        for (const QString& expected :
             {u"Remitente"_s, u"Cliente de demostración"_s, u"CL Calle de la Industria, 14"_s, u"28001 Valdemora"_s, u"Destinatario"_s,
              u"Ferretería Hermanos Ruiz"_s, u"AV Avenida de Castilla, 27 Bajo"_s, u"28002 Puebla del Río"_s, u"Servicio 24"_s,
              u"Bultos %1/3"_s.arg(page), QString(u"Peso 18"_s + decimal + u"60 kg"_s), u"Envío 000001-000001-0000001003"_s})
            EXPECT_TRUE(t.contains(expected)) << expected.toStdString() << "\n" << t.toStdString();
    }
}
