// The cheques of a payment run: payees by grouping, the minimum of a grouped cheque by weekday and
// answer, the split into cheques with letters and alone, the numbers printed, the first number's
// check, exact sums and their words, and the list the payment procedure reads.
#include "settlements/collections/payment/PagoInfAux.h"

#include "settlements/routines/ImporteEnLetras.h"

#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// Expected values go through the same conversion as the rows, so the comparisons are between exact
// amounts and not doubles.
core::Amount euros(double valor)
{
    return core::Amount::fromDouble(valor);
}

// The client's name is derived from the code, "Cliente 00010", and stays empty for a row without
// client. The selected flag keeps its default, which the tests rely on being true.
TEnvioAPagar envio(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& codCli, const QString& nomOri,
                   double importe)
{
    TEnvioAPagar e;
    e.ageCargo = ageCargo;
    e.ageOri = ageOri;
    e.albaran = albaran;
    e.codCli = codCli;
    e.nomCli = codCli.isEmpty() ? QString() : u"Cliente "_s + codCli;
    e.nomOri = nomOri;
    e.importe = euros(importe);
    return e;
}

// Two charge agencies, two origins, two clients of the first agency and a row without client.
QList<TEnvioAPagar> filasPago()
{
    // The total is 151.50: agency 000001 gets 10.10 + 20.20 + 40.40 + 50.50 = 121.20 and 000003
    // gets 30.30. Several tests depend on these sums and on the third row being the one of 000003.
    return {envio(u"000001"_s, u"000002"_s, u"0000000001"_s, u"00010"_s, u"Ana"_s, 10.10),
            envio(u"000001"_s, u"000002"_s, u"0000000002"_s, u"00020"_s, u"Ana"_s, 20.20),
            envio(u"000003"_s, u"000002"_s, u"0000000003"_s, u"00030"_s, u"Luis"_s, 30.30),
            envio(u"000001"_s, u"000004"_s, u"0000000004"_s, u"00010"_s, u"Luis"_s, 40.40),
            envio(u"000001"_s, u"000004"_s, u"0000000005"_s, QString(), u"Ana"_s, 50.50)};
}

// A cheque expected from AgrupaImportes: payee key, sum and number of rows.
struct Talon {
    QString codBene;
    double importe;
    int envios;
};

// Cheques come out in the order in which their first row appears, so the expected lists are
// ordered too.
TEST(PagoInfAuxTest, GroupsThePayeesByToSenderAndByClient)
{
    // The key is the charge agency, the agency plus client ("000001" + "00010"), or the origin
    // plus sender name ("000002Ana"). The last keeps equal names at two origins apart. A row
    // without client falls back to the agency alone, and paying the sender overrides grouping by
    // client.
    const struct {
        const char* nombre;
        bool alRemitente, agruparCli;
        QList<Talon> talones;
    } casos[] = {
        {"by charge agency", false, false, {{u"000001"_s, 121.20, 4}, {u"000003"_s, 30.30, 1}}},
        {"by client (the row without client is its own payee)",
         false,
         true,
         {{u"00000100010"_s, 50.50, 2}, {u"00000100020"_s, 20.20, 1}, {u"00000300030"_s, 30.30, 1}, {u"000001"_s, 50.50, 1}}},
        {"to the sender", true, false, {{u"000002Ana"_s, 30.30, 2}, {u"000002Luis"_s, 30.30, 1}, {u"000004Luis"_s, 40.40, 1}, {u"000004Ana"_s, 50.50, 1}}},
        {"to the sender whatever the client grouping", true, true,
         {{u"000002Ana"_s, 30.30, 2}, {u"000002Luis"_s, 30.30, 1}, {u"000004Luis"_s, 40.40, 1}, {u"000004Ana"_s, 50.50, 1}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const AgrupacionPago a = Agrupacion(c.alRemitente, c.agruparCli);
        const QList<TImporteAgrupado> talones = AgrupaImportes(filasPago(), a);
        // Stops here on a different count, since the loop indexes both lists.
        ASSERT_EQ(talones.size(), c.talones.size());
        for (qsizetype i = 0; i < talones.size(); ++i) {
            EXPECT_EQ(talones[i].CodBene(), c.talones[i].codBene) << i;
            EXPECT_EQ(talones[i].importe, euros(c.talones[i].importe)) << i;
            EXPECT_EQ(talones[i].envios, c.talones[i].envios) << i;
        }
        for (const TEnvioAPagar& e : filasPago()) {
            // Rows and cheques are linked by this key alone, so a key built differently on either
            // side would leave a row without its cheque.
            const QString bene = CodBeneEnvio(e, a);
            EXPECT_TRUE(std::any_of(talones.begin(), talones.end(), [&](const TImporteAgrupado& t) { return t.CodBene() == bene; }))
                << "every row matches its cheque by the same key: " << e.albaran.toStdString();
        }
    }
    QList<TEnvioAPagar> filas = filasPago();
    // Takes 10.10 off the first agency's 121.20, leaving 111.10.
    filas[0].seleccionado = false;
    EXPECT_EQ(AgrupaImportes(filas, AgrupacionPago::PorAgencia).first().importe, euros(111.10)) << "unselected rows are left out";
}

// The sum is rounded to cents after each addition: 33.335 gives 33.34, then 66.675 gives 66.68,
// then 100.015 gives 100.02. Rounding once at the end would turn 100.005 into 100.01. The case
// 1.005 has to give 1.01 although the nearest double lies slightly below it.
TEST(PagoInfAuxTest, ChequeAmountsAreExactWhereADoubleIsNotAndSoAreTheirWords)
{
    const struct {
        const char* nombre;
        QList<double> importes;
        // In thousandths, so 100020 stands for 100.02.
        qint64 milesimas;
        const char* letras;
    } casos[] = {
        {"three rows of 33.335, rounded after each addition", {33.335, 33.335, 33.335}, 100020,
         "cien euros con dos céntimos."},
        {"0.1 + 0.2", {0.1, 0.2}, 300, "Cero euros con treinta céntimos."},
        {"1.005", {1.005}, 1010, "uno euros con uno céntimos."},
        {"ten thousand cents", QList<double>(10000, 0.01), 100000, "cien euros exactos."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QList<TEnvioAPagar> filas;
        int n = 0;
        // All rows share one agency and so fall into one cheque; the running number padded to ten
        // digits keeps them distinct.
        for (const double importe : c.importes)
            filas.append(envio(u"000001"_s, u"000002"_s, QString::number(++n).rightJustified(10, u'0'), QString(), u"Ana"_s, importe));
        const QList<TImporteAgrupado> talones = AgrupaImportes(filas, AgrupacionPago::PorAgencia);
        ASSERT_EQ(talones.size(), 1);
        EXPECT_EQ(talones[0].importe.thousandths(), c.milesimas);
        EXPECT_EQ(ImporteEnLetras(talones[0].importe, 2), QString::fromUtf8(c.letras));
    }
}

TEST(PagoInfAuxTest, TheMinimumIsCheckedOffTheIssueWeekdayAndAnsweredYesNoOrCancel)
{
    // 2027-01-04 is a Monday.
    const QDate lunes(2027, 1, 4);
    // Agency 000001 gets 121.20, 000003 30.30; the minimum 50 leaves 000003 below.
    const struct {
        // An amount equal to the minimum is not below it, which is why the last case, with 30.30
        // as the minimum, asks nothing.
        const char* nombre;
        // Letter of the issue weekday; empty means that no such day is set, and then the check
        // runs every day.
        QString dia;
        QDate hoy;
        double minimo;
        // Without a value, no question is expected at all.
        std::optional<RespuestaMinimo> respuesta;
        ResultadoMinimo resultado;
        // Only a Yes that leaves some cheque regroups them, from 2 down to 1. Cancel, and a Yes
        // that leaves none, keep the list of 2, although in the latter the total drops to 0.
        int talones;
        double total;
    } casos[] = {
        {"the issue weekday checks nothing", u"L"_s, lunes, 50, std::nullopt, ResultadoMinimo::Sigue, 2, 151.50},
        {"another weekday asks: Yes unmarks the low cheque", u"L"_s, lunes.addDays(1), 50, RespuestaMinimo::Si, ResultadoMinimo::Sigue, 1,
         121.20},
        {"no issue day asks every day: No pays them all", QString(), lunes, 50, RespuestaMinimo::No, ResultadoMinimo::Sigue, 2, 151.50},
        {"Cancel stops", u"D"_s, lunes, 50, RespuestaMinimo::Cancelar, ResultadoMinimo::Para, 2, 151.50},
        {"Yes with every cheque below leaves none", u"S"_s, lunes, 500, RespuestaMinimo::Si, ResultadoMinimo::SinEnvios, 2, 0},
        {"none below asks nothing", QString(), lunes, 30.30, std::nullopt, ResultadoMinimo::Sigue, 2, 151.50},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QList<TEnvioAPagar> filas = filasPago();
        // Added up with a rounding at each step, as the cheques are. CompruebaImporteMinimo takes
        // it as the run's total and lowers it when rows are unselected: 151.50 becomes 121.20.
        core::Amount total;
        for (const TEnvioAPagar& e : filas)
            total = (total + e.importe).rounded(2);
        QList<TImporteAgrupado> talones;
        QString preguntada;
        const ResultadoMinimo r = CompruebaImporteMinimo(filas, total, talones, AgrupacionPago::PorAgencia, euros(c.minimo), c.dia, c.hoy,
                                                         [&](const QString& pregunta) {
                                                             preguntada = pregunta;
                                                             // A question that was not expected is answered with
                                                             // Cancel and noted in preguntada, so the check below
                                                             // fails instead of the run passing unnoticed.
                                                             return c.respuesta.value_or(RespuestaMinimo::Cancelar);
                                                         });
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(!preguntada.isEmpty(), c.respuesta.has_value());
        EXPECT_EQ(talones.size(), c.talones);
        EXPECT_EQ(total, euros(c.total));
        if (c.respuesta == RespuestaMinimo::Si && r == ResultadoMinimo::Sigue) {
            // The third row, the only one of agency 000003, whose 30.30 is under the minimum of
            // 50.
            EXPECT_FALSE(filas[2].seleccionado) << "the low cheque's row is unselected";
        }
    }
    // A default-constructed QLocale copies the current default, so it has to be taken before the
    // next line changes it.
    const QLocale previo;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // Restores the locale on every way out of the test, so later tests don't inherit the Spanish
    // format. It holds previo by reference, which is fine because previo is declared earlier and
    // destroyed later.
    const auto devuelve = qScopeGuard([&previo] { QLocale::setDefault(previo); });
    EXPECT_EQ(PreguntaImporteMinimo(euros(1234.5)),
              QString::fromUtf8("¿Desea desmarcar los talones que no superen el importe mínimo de 1.234,50 €? Si por el contrario desea "
                                "pagarlos, pulse \"No\"."));
    // Monday to Sunday; Wednesday is X, which keeps it apart from the M of Tuesday.
    const QString letras[] = {u"L"_s, u"M"_s, u"X"_s, u"J"_s, u"V"_s, u"S"_s, u"D"_s};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(LetraDiaSemana(lunes.addDays(i)), letras[i]);
}

TEST(PagoInfAuxTest, ChequesOfMoreRowsThanASheetHoldsGoAlone)
{
    // Three rows of two agencies: 000001 two, 000003 one.
    QList<TEnvioAPagar> filas = {filasPago()[0], filasPago()[1], filasPago()[2]};
    const struct {
        // The most rows a cheque may have and still print with its letters. With 1, the two rows
        // of 000001 go alone and the single row of 000003 keeps its letter; with 2, both fit, as
        // the limit itself is allowed; with 0, none does.
        int limite;
        int conCartas, sinCartas;
        QStringList albaranesSolos;
    } casos[] = {
        {1, 1, 1, {u"0000000001"_s, u"0000000002"_s}},
        {2, 2, 0, {}},
        {0, 0, 2, {u"0000000001"_s, u"0000000002"_s, u"0000000003"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.limite);
        const RepartoTalones r = ReparteTalones(AgrupaImportes(filas, AgrupacionPago::PorAgencia), filas, AgrupacionPago::PorAgencia, c.limite);
        EXPECT_EQ(r.talonesConCartas, c.conCartas);
        EXPECT_EQ(r.talonesSinCartas, c.sinCartas);
        QStringList solos;
        for (const TEnvioAPagar& e : r.sinCartas)
            solos.append(e.albaran);
        EXPECT_EQ(solos, c.albaranesSolos);
        // Every row has to land in one of the two lists, or it would be left out of the payment.
        EXPECT_EQ(r.conCartas.size() + r.sinCartas.size(), filas.size());
    }
}

// The check digit advances with the number and wraps after 6: 0000124-6 is followed by 0000125-0.
// Past 9999999 the number grows to eight digits. Without a check digit no dash is added, a number
// that can't be read is repeated unchanged, and a count of 0 gives an empty list.
TEST(PagoInfAuxTest, NumbersTheChequesFromTheFirstNumberAndItsCheckDigit)
{
    const struct {
        QString numero, control;
        int count;
        QStringList numeros;
    } casos[] = {
        {u"0000123"_s, u"5"_s, 3, {u"0000123-5"_s, u"0000124-6"_s, u"0000125-0"_s}},
        {u"9999999"_s, u"6"_s, 2, {u"9999999-6"_s, u"10000000-0"_s}},
        {u"0000123"_s, QString(), 2, {u"0000123"_s, u"0000124"_s}},
        {u"12a"_s, u"3"_s, 2, {u"12a-3"_s, u"12a-3"_s}},
        {u"0000001"_s, u"0"_s, 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero.toStdString());
        EXPECT_EQ(NumeraTalones(c.numero, c.control, c.count), c.numeros);
    }
    const NumeroTalon primero = NumeroValido(u"123"_s, u"5"_s);
    ASSERT_TRUE(primero.valido);
    // The padded number feeds the run, not the typed "123".
    EXPECT_EQ(NumeraTalones(primero.numero, u"5"_s, 3), (QStringList{u"0000123-5"_s, u"0000124-6"_s, u"0000125-0"_s}))
        << "123-5 typed numbers the run from 0000123-5";
}

// The check digit is tested for its range, 0 to 6, and not against the number: 123 is accepted
// with 0, 4 and 6 alike.
TEST(PagoInfAuxTest, TheFirstNumberNeedsAtMostSevenDigitsAndACheckDigitUpToSix)
{
    const QString digito = QString::fromUtf8("El dígito de control del cheque no es válido");
    const QString numero = QString::fromUtf8("El número del cheque no es válido");
    const struct {
        QString numero, control;
        bool valido;
        // One of the two is always empty: a valid number has no message, and a refused one gives
        // no padded number.
        QString padded, mensaje;
        // Tells which of the two fields was refused: true for the number, false for the check
        // digit.
        bool fallaNumero;
    } casos[] = {
        {u"123"_s, u"0"_s, true, u"0000123"_s, {}, false},
        {u"123"_s, u"6"_s, true, u"0000123"_s, {}, false},
        {u"123"_s, u"4"_s, true, u"0000123"_s, {}, false},
        {u"1234567"_s, u"1"_s, true, u"1234567"_s, {}, false},
        {u"123"_s, u"7"_s, false, {}, digito, false},
        {u"123"_s, u"9"_s, false, {}, digito, false},
        {u"123"_s, QString(), false, {}, digito, false},
        {u"123"_s, u"a"_s, false, {}, digito, false},
        {QString(), u"3"_s, false, {}, numero, true},
        {u"abc"_s, u"3"_s, false, {}, numero, true},
        {u"12345678"_s, u"3"_s, false, {}, numero, true},
        {u"12.5"_s, u"3"_s, false, {}, numero, true},
        {u"-12"_s, u"3"_s, false, {}, numero, true},
    };
    for (const auto& c : casos) {
        // The quotes make an empty number or digit visible in the trace of a failure.
        SCOPED_TRACE(testing::Message() << '"' << c.numero.toStdString() << "\"-\"" << c.control.toStdString() << '"');
        const NumeroTalon r = NumeroValido(c.numero, c.control);
        EXPECT_EQ(r.valido, c.valido);
        EXPECT_EQ(r.numero, c.padded);
        EXPECT_EQ(r.mensaje, c.mensaje);
        EXPECT_EQ(r.fallaNumero, c.fallaNumero);
    }
}

TEST(PagoInfAuxTest, NamesTheMonths)
{
    const char* meses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre",
                           "Diciembre"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(NombreMes(m), QString::fromUtf8(meses[m - 1]));
    // Months outside 1 to 12 give an empty text.
    EXPECT_EQ(NombreMes(0), QString());
    EXPECT_EQ(NombreMes(13), QString());
}

TEST(PagoInfAuxTest, TheListOfRowsPaidEscapesEveryAttributeAndIsWellFormed)
{
    // The values hold the characters that would end an attribute or open a tag: ampersand, angle
    // brackets and both kinds of quote.
    QList<TEnvioAPagar> filas = {envio(u"000001"_s, u"000002"_s, u"0000000001"_s, u"0&<1"_s, u"O'Brien & \"Hijos\" <SL>"_s, 1),
                                 envio(u"000001"_s, u"000002"_s, u"00000'0002"_s, u"a\"b"_s, u"x' or '1'='1"_s, 2),
                                 envio(u"000001"_s, u"000002"_s, u"0000000003"_s, u"00030"_s, u"Nadie"_s, 3)};
    filas[2].seleccionado = false;
    // Builds a different number for each row from the last digit of its albaran, 0000121-1 and
    // 0000122-1, so a number given to the wrong row would show.
    const QString xml = ListaEnvAux(filas, [](const TEnvioAPagar& e) -> QString { return u"000012"_s + e.albaran.right(1) + u"-1"_s; });
    QXmlStreamReader lector(xml);
    QList<QXmlStreamAttributes> items;
    // atEnd() is also true after a parse error, so broken XML ends the loop and is reported by the
    // hasError() check below.
    while (!lector.atEnd()) {
        if (lector.readNext() == QXmlStreamReader::StartElement && lector.name() == u"Item")
            items.append(lector.attributes());
    }
    ASSERT_FALSE(lector.hasError()) << lector.errorString().toStdString();
    ASSERT_EQ(items.size(), 2) << "only the selected rows";
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The reader undoes the escapes, so equality with the original text proves that each value
        // survives the round trip. The same index serves both lists because the unselected row is
        // the last.
        EXPECT_EQ(items[i].value(u"vCodAgeCargo"_s).toString(), filas[i].ageCargo);
        EXPECT_EQ(items[i].value(u"vAlbaran"_s).toString(), filas[i].albaran);
        EXPECT_EQ(items[i].value(u"vCodCliEnv"_s).toString(), filas[i].codCli);
        EXPECT_EQ(items[i].value(u"vNomOriEnv"_s).toString(), filas[i].nomOri);
        EXPECT_EQ(items[i].value(u"vNumDoc"_s).toString(), u"000012"_s + filas[i].albaran.right(1) + u"-1"_s);
    }
    // A second opinion from another parser. Where the tool is absent the test is marked as
    // skipped, after the checks above have run.
    const QString xmllint = QStandardPaths::findExecutable(u"xmllint"_s);
    if (xmllint.isEmpty())
        GTEST_SKIP() << "no xmllint";
    QTemporaryFile archivo;
    ASSERT_TRUE(archivo.open());
    archivo.write(xml.toUtf8());
    // Closing flushes the text to disk before the other process reads it; the temporary file
    // itself stays until archivo is destroyed.
    archivo.close();
    QProcess p;
    p.start(xmllint, {u"--noout"_s, archivo.fileName()});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

} // namespace
