/*
 * Checks how the error code of a shipment's admission becomes the text shown to the user.
 * admissionErrorText reads the number at the start of the code and gives a fixed text for it,
 * except for 17, where the number after the dash picks a row of the rules table to be spelled out
 * condition by condition. MuestraErrorAdmision puts the result in a message box. The tests post
 * their rules through addRule before they ask for a text, and the last one checks the table's
 * field labels.
 */
#include "shipments/routines/MuestraErrorAdmision.h"

#include "platform/dataset/MemTable.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <string>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString muestraErrorAdmisionBase = u"Error en la admisión del envío"_s;
const QString muestraErrorAdmisionUnhandled = u"Excepción no controlada"_s;

// The query module's rules table, with the rows of a test.
class MuestraErrorAdmisionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table is opened and made writable here, before the first addRule, which appends and
        // posts rows in it.
        DataModules::openLocal(rules());
        rules().setReadOnly(false);
    }

    dataset::MemTable& rules() { return modules.consultas.tbConsVarGenNoAdmisionEnvios; }

    // Posts one active rule. A field not named in values keeps what append gave it, which is how a
    // test leaves a condition unset. The values are written last, so an entry for B_ACTIVA would
    // override the true set here.
    void addRule(int id, const QList<std::pair<const char*, core::Variant>>& values)
    {
        rules().append();
        rules().setValue(u"I_ID"_s, id);
        rules().setValue(u"B_ACTIVA"_s, true);
        for (const auto& [field, value] : values)
            rules().setValue(QString::fromLatin1(field), value);
        rules().post();
    }

    // googletest builds a new fixture for each TEST_F, so every test has its own modules and can
    // reuse an id such as 5.
    DataModules modules;
};

} // namespace

// The table covers codes 1 to 59, and 0 and 60 lie just outside it. Code 40 is inside but gives
// the general "Error desconocido". A leading blank is accepted, as in " 2", while a text that
// starts with no number counts as unhandled. With 17, a rule that is not found or not readable
// leaves the base text alone.
TEST_F(MuestraErrorAdmisionTest, CodesGiveTheAdmissionTableOrAnUnhandledException)
{
    // This rule exists so that "12 - 5" would show "Regla" if the part after the dash were looked
    // up for code 12 too.
    addRule(5, {{"V_DES", u"Regla"_s}});
    const struct {
        const char* codigo;
        QString text;
    } cases[] = {
        {"1", u"El usuario no existe"_s},
        {"16", u"La salida de ruta no existe"_s},
        {"18", u"La fecha de entrega indicada debe ser superior a hoy"_s},
        {"24", u"El nº de albarán indicado ya se encuentra en uso"_s},
        {"59", u"No tiene permisos para modificar el almacen"_s},
        {"40", u"Error desconocido"_s},
        {"12 - 5", u"El nº de albarán indicado ya se encuentra en uso"_s},
        {" 2", u"El usuario no tiene permisos para modificar este envío"_s},
        {"0", muestraErrorAdmisionUnhandled},
        {"60", muestraErrorAdmisionUnhandled},
        {"", muestraErrorAdmisionUnhandled},
        {"-1", muestraErrorAdmisionUnhandled},
        {"-2", muestraErrorAdmisionUnhandled},
        {"abc", muestraErrorAdmisionUnhandled},
        {"x - 5", muestraErrorAdmisionUnhandled},
        {"17", muestraErrorAdmisionBase},
        {"17 - 99", muestraErrorAdmisionBase},
        {"17 - x", muestraErrorAdmisionBase},
        {"17 - ", muestraErrorAdmisionBase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(admissionErrorText(QString::fromUtf8(c.codigo), rules()), c.text);
    }
}

// Fixes the order of the lines as well as their wording: the description after an empty line, then
// the conditions. A flag reads "Sí" for S and "No" for another text, as the x in V_SABADO shows. A
// comparison joins its word and its number, so mayor with 10 gives "mayor que 10", and 30.0 prints
// as 30.
TEST_F(MuestraErrorAdmisionTest, RuleSeventeenListsTheRefusingRuleLineByLine)
{
    // Rule 4 is the first row and also sets V_REEMBOLSO, so reading the current row without
    // looking up id 5 would give a different text.
    addRule(4, {{"V_DES", u"Otra regla"_s}, {"V_REEMBOLSO", u"S"_s}});
    addRule(5, {{"V_DES", u"Sin recogidas de más de 10 bultos"_s},
                {"V_COD_TIPO_SERV", u"072"_s},
                {"V_TIPO_SERV", u"S"_s},
                {"V_INTERNACIONAL", u"N"_s},
                {"V_COD_PAIS", u"PT"_s},
                {"V_TRANSITO", u"R"_s},
                {"V_SAL_RUTA", u"S"_s},
                {"V_COD_SAL_RUTA", u"A"_s},
                {"V_REEMBOLSO", u"S"_s},
                {"V_SABADO", u"x"_s},
                {"V_PESO_ORI", u"S"_s},
                {"V_TIPO_USU", u"2"_s},
                {"V_BULTOS", u"mayor"_s},
                {"I_NUM_BULTOS", 10},
                {"V_PESO", u"menor"_s},
                {"F_PESO", 30.0}});
    rules().first();
    EXPECT_EQ(admissionErrorText(u"17 - 5"_s, rules()),
              u"Error en la admisión del envío\r"
              u"\r"
              u"Sin recogidas de más de 10 bultos\r"
              u"Cód. tipo serv.: 072\r"
              u"Tipo serv.: Sí\r"
              u"Internacional: No\r"
              u"Cód. país: PT\r"
              u"Tránsito: Recogida\r"
              u"Salida de ruta: Sí\r"
              u"Cód. salida ruta: A\r"
              u"Reembolso: Sí\r"
              u"Sábado: No\r"
              u"Peso: Sí\r"
              u"Tipo usuario: Centro regional\r"
              u"Bultos: mayor que 10\r"
              u"Peso: menor que 30"_s);
    EXPECT_EQ(rules().recNo(), 1) << "the rule is read without moving the table";
}

// A condition made of two fields prints nothing while one is missing (rules 2, 3, 11, 12 and 15).
// An unknown value in V_TRANSITO or V_TIPO_USU keeps its label with nothing after it (7 and 10),
// and an unknown comparison reads as "igual" (13). Flags are case-sensitive: the small s of rule
// 16 gives "No".
TEST_F(MuestraErrorAdmisionTest, ConditionsShowOnlyWhatTheRuleSets)
{
    const QString decimal = QLocale().decimalPoint();
    // The description has a line of its own even when it is empty: rule 1 ends in two \r, and rule
    // 5 has a third one before its first condition.
    const struct {
        int id;
        QList<std::pair<const char*, core::Variant>> values;
        QString lines; // after the base text
    } cases[] = {
        {1, {}, u"\r\r"_s},
        {2, {{"V_DES", u"D"_s}, {"V_COD_TIPO_SERV", u"024"_s}}, u"\r\rD"_s},
        {3, {{"V_DES", u"D"_s}, {"V_TIPO_SERV", u"N"_s}}, u"\r\rD"_s},
        {4, {{"V_DES", u"D"_s}, {"V_COD_TIPO_SERV", u"024"_s}, {"V_TIPO_SERV", u"N"_s}}, u"\r\rD\rCód. tipo serv.: 024\rTipo serv.: No"_s},
        {5, {{"V_TRANSITO", u"P"_s}}, u"\r\r\rTránsito: Envío"_s},
        {6, {{"V_TRANSITO", u"I"_s}}, u"\r\r\rTránsito: Interciudad"_s},
        {7, {{"V_TRANSITO", u"X"_s}}, u"\r\r\rTránsito: "_s},
        {8, {{"V_TIPO_USU", u"1"_s}}, u"\r\r\rTipo usuario: Agencia"_s},
        {9, {{"V_TIPO_USU", u"3"_s}}, u"\r\r\rTipo usuario: Administrador"_s},
        {10, {{"V_TIPO_USU", u"9"_s}}, u"\r\r\rTipo usuario: "_s},
        {11, {{"V_BULTOS", u"igual"_s}}, u"\r\r"_s},
        {12, {{"I_NUM_BULTOS", 3}}, u"\r\r"_s},
        {13, {{"V_BULTOS", u"otro"_s}, {"I_NUM_BULTOS", 3}}, u"\r\r\rBultos: igual que 3"_s},
        {14, {{"V_PESO", u"mayor"_s}, {"F_PESO", 2.5}}, u"\r\r\rPeso: mayor que 2"_s + decimal + u"5"_s},
        {15, {{"F_PESO", 2.5}}, u"\r\r"_s},
        {16, {{"V_COB_CLI", u"S"_s}, {"V_NOM_DES", u"N"_s}, {"V_POB_DES", u"S"_s}, {"V_DIR_DES", u"s"_s}, {"V_CLI", u"S"_s}},
         u"\r\r\rCobro por cuenta del cliente: Sí\rDestinatario: No\rPoblación destinatario: Sí\rDirección destinatario: No\rCliente: Sí"_s},
        {17, {{"V_ANTICIPO", u"S"_s}, {"V_PORTE_DEB", u"S"_s}, {"V_ACUSE", u"S"_s}, {"V_TECLE_DES", u"S"_s}, {"V_GEST_ORI", u"S"_s}},
         u"\r\r\rAnticipo: Sí\rPorte debido: Sí\rAcuse: Sí\rTecleado en destino: Sí\rGestión en origen: Sí"_s},
        {18, {{"V_GEST_DES", u"N"_s}, {"V_RETORNO", u"N"_s}, {"V_DOC", u"N"_s}, {"V_PAQ", u"N"_s}, {"V_BASE_IMP", u"N"_s}, {"V_VALOR", u"N"_s}},
         u"\r\r\rGestión en destino: No\rRetorno: No\rDocumentos: No\rPaquetes: No\rBase imponible: No\rValor: No"_s},
        {19, {{"V_COD_PAIS", u"FR"_s}, {"V_COD_SAL_RUTA", u"B"_s}}, u"\r\r\rCód. país: FR\rCód. salida ruta: B"_s},
    };
    // All rules are posted before the first lookup, so each id has to be found among the others.
    for (const auto& c : cases)
        addRule(c.id, c.values);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(admissionErrorText(u"17 - "_s + QString::number(c.id), rules()), muestraErrorAdmisionBase + c.lines);
    }
}

// The \r that separates lines in admissionErrorText has become \n in the box. Code 60 goes through
// the same box, with the same title.
TEST_F(MuestraErrorAdmisionTest, TheBoxShowsTheTextTitledError)
{
    addRule(5, {{"V_DES", u"Regla"_s}, {"V_TRANSITO", u"R"_s}});
    MessageBoxRecorder boxes;
    MuestraErrorAdmision(u"17 - 5"_s, rules());
    MuestraErrorAdmision(u"60"_s, rules());
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes()[0].text, muestraErrorAdmisionBase + u"\n\nRegla\nTránsito: Recogida"_s) << "shown with its line breaks";
    EXPECT_EQ(boxes.boxes()[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(boxes.boxes()[1].text, muestraErrorAdmisionUnhandled);
}

// The labels match the words before the colon in the lines tested above. V_PESO_ORI and V_PESO
// share "Peso", which is why rule 5 there shows two lines of that name, one with "Sí" and one with
// a limit.
TEST(MuestraErrorAdmisionLabels, TheRulesTableLabelsItsConditions)
{
    DataModules modules;
    const dataset::MemTable& rules = modules.consultas.tbConsVarGenNoAdmisionEnvios;
    const std::pair<const char*, const char*> labels[] = {
        {"V_COD_TIPO_SERV", "Cód. tipo serv."}, {"V_TIPO_SERV", "Tipo serv."}, {"V_INTERNACIONAL", "Internacional"},
        {"V_COD_PAIS", "Cód. país"}, {"V_TRANSITO", "Tránsito"}, {"V_SAL_RUTA", "Salida de ruta"}, {"V_COD_SAL_RUTA", "Cód. salida ruta"},
        {"V_REEMBOLSO", "Reembolso"}, {"V_ANTICIPO", "Anticipo"}, {"V_PORTE_DEB", "Porte debido"},
        {"V_COB_CLI", "Cobro por cuenta del cliente"}, {"V_NOM_DES", "Destinatario"}, {"V_POB_DES", "Población destinatario"},
        {"V_DIR_DES", "Dirección destinatario"}, {"V_CLI", "Cliente"}, {"V_ACUSE", "Acuse"}, {"V_SABADO", "Sábado"},
        {"V_TECLE_DES", "Tecleado en destino"}, {"V_GEST_ORI", "Gestión en origen"}, {"V_GEST_DES", "Gestión en destino"},
        {"V_RETORNO", "Retorno"}, {"V_DOC", "Documentos"}, {"V_PAQ", "Paquetes"}, {"V_BASE_IMP", "Base imponible"},
        {"V_VALOR", "Valor"}, {"V_PESO_ORI", "Peso"}, {"V_TIPO_USU", "Tipo usuario"}, {"V_BULTOS", "Bultos"}, {"V_PESO", "Peso"},
    };
    for (const auto& [field, label] : labels) {
        SCOPED_TRACE(field);
        EXPECT_EQ(rules.field(QString::fromLatin1(field)).displayLabel(), QString::fromUtf8(label));
    }
}
