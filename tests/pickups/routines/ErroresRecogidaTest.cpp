/*
 * Checks how pickup error codes become Spanish texts and then message boxes. The tests climb
 * through the layers: routines that map a number to a text, routines that read a code and an
 * optional rule from a string such as "15 - 7" and add the rule's conditions, and routines that
 * show the result in a box. The last one takes the answer to a refused save, with the pickup's
 * code and those of its destinations, and also moves the panel to the failing destination. The
 * expected texts live in one table by position, and the fixture supplies a local, writable table
 * of rules.
 */
#include "pickups/routines/ErroresRecogida.h"

#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "service/RecDestinosOutStructArray.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// The box routines give this for a code that they do not route, even where the plain text routine
// has a text for it.
const QString erroresUnhandled = u"Excepción no controlada"_s;
// The fallback of the plain text routines, though not of all of them: some return an empty string
// instead.
const QString erroresUnknown = u"Error desconocido"_s;

// One text routine with its texts from code `first` on, and what a code it does not list gives.
struct ErroresTabla {
    // Shown in the trace of a failure, since one loop runs through all the tables.
    const char* name;
    // A std::function, so that a routine with a further argument can be wrapped in a lambda, as
    // the destination one is with its number fixed at -1.
    std::function<QString(int)> text;
    // The code of texts[0]; texts[i] belongs to code first + i. With first = 1, texts[3] is the
    // text of code 4.
    int first;
    QStringList texts;
    // What codes outside the table give: the unknown error text, or an empty string for routines
    // that have no fallback text.
    QString other;
    // Codes outside the unbroken run, each with its text. Only TextoErrorRecogida has them, for -1
    // and -2; the default lets the other entries leave the field out.
    QList<std::pair<int, QString>> more = {};
};

QList<ErroresTabla> erroresTablas()
{
    // The position of a text is its code, so an insertion or removal in the middle shifts every
    // text after it. The first table runs from 1 to 38, the destination table from 1 to 16. Texts
    // that look alike are still separate entries, some differing only by a final full stop, and
    // must not be merged.
    return {
        {"TextoErrorRecogida",
         TextoErrorRecogida,
         1,
         {u"El usuario no existe"_s,
          u"El usuario no tiene permisos para modificar esta recogida"_s,
          u"El usuario no tiene suficientes permisos para realizar esta acción"_s,
          u"La fecha no es válida"_s,
          u"La fecha está fuera del rango permitido"_s,
          u"El tipo de servicio no existe o está inactivo"_s,
          u"La agencia de origen no existe o está inactiva"_s,
          u"La agencia solicitante no existe o está inactiva"_s,
          u"La agencia de destino no existe o está inactiva"_s,
          u"La agencia de cargo no existe o está inactiva"_s,
          u"El cliente no existe o no pertenece a la agencia de cargo"_s,
          u"El cliente no autoriza recogidas a su cargo."_s,
          u"El código del envío asociado a la recogida no es válido"_s,
          u"El departamento no pertenece al cliente."_s,
          u"Error en la admisión de la recogida"_s,
          u"El código postal origen es nulo o no válido"_s,
          u"El código postal destino es nulo o no válido"_s,
          u"El país no existe"_s,
          u"El número de envíos debe ser un dato numérico"_s,
          u"La referencia es obligatoria para el cliente seleccionado"_s,
          u"El usuario no puede dar de alta recogidas para esta agencia de cargo"_s,
          u"El tipo de servicio no es seleccionable para el cliente"_s,
          u"El tipo de servicio no es utilizable para el cliente"_s,
          u"El cliente no permite indicar el departamento en blanco"_s,
          u"El tipo de servicio no permite indicar franja horaria"_s,
          u"El tipo de servicio no permite indicar horario concertado"_s,
          u"El horario concertado no alcanza el tiempo mínimo concertado"_s,
          u"El cliente no permite indicar franja horaria"_s,
          u"El cliente no permite indicar horario concertado"_s,
          u"El horario concertado no se encuentra dentro del rango permitido"_s,
          u"La salida de ruta no existe"_s,
          u"La fecha de recogida no puede ser un día festivo"_s,
          u"No se puede realizar la recogida hoy porque la hora se ha pasado o la población no tiene habilitado el check kilometro cero"_s,
          u"Las horas de la recogida están fuera del rango horario de recogidas"_s,
          u"No se pueden solicitar recogidas en sábado, domingo o festivo"_s,
          u"El cliente está inactivo"_s,
          u"Ya existe una recogida de devolución asociada para este envío"_s,
          u"No se puede editar una recogida que no existe"_s},
         erroresUnknown,
         {{-1, u"Error al intentar realizar la canalización en origen"_s}, {-2, u"Error al intentar realizar la canalización en destino"_s}}},
        {"TextoErrorDestinoRecogida",
         [](int c) { return TextoErrorDestinoRecogida(c, -1); },
         1,
         {u"El código postal es nulo o no válido"_s, u"La agencia no existe o está inactiva"_s, u"Error en la admisión del destino"_s,
          u"El tipo de servicio no existe o está inactivo"_s, u"El país no existe"_s,
          u"La referencia es obligatoria para el cliente seleccionado"_s, u"La recogida no existe"_s,
          u"El tipo de servicio no es seleccionable para el cliente"_s, u"El tipo de servicio no es utilizable para el cliente"_s,
          u"El tipo de servicio no permite indicar franja horaria"_s, u"El tipo de servicio no permite indicar horario concertado"_s,
          u"El horario concertado no alcanza el tiempo mínimo concertado"_s, u"El cliente no permite indicar franja horaria"_s,
          u"El cliente no permite indicar horario concertado"_s, u"El horario concertado no se encuentra dentro del rango permitido"_s,
          u"La salida de ruta no existe"_s},
         erroresUnknown},
        {"TextoErrorEstadoRecogida",
         TextoErrorEstadoRecogida,
         1,
         {u"El código de estado viene vacío"_s, u"El estado no existe o está inactivo"_s, u"El usuario no existe"_s,
          u"La recogida no existe o el usuario no tiene suficientes permisos para emprender esta acción"_s,
          u"Fallo en el proceso de grabación del estado"_s, u"El estado no está disponible para este usuario."_s,
          u"El usuario no puede añadir ningún estado estando la recogida en un estado final"_s},
         erroresUnknown},
        {"TextoErrorPODRecogida",
         TextoErrorPODRecogida,
         1,
         {u"La fecha no es válida"_s, u"La recogida no existe"_s, u"No se puede sobreescribir el POD."_s, u"El usuario no existe"_s,
          u"El usuario no tiene permisos para modificar este POD"_s, u"El usuario no tiene suficientes permisos para emprender esta acción"_s,
          u"La recogida pertenece a otro repartidor"_s},
         erroresUnknown},
        {"TextoErrorRecFija",
         TextoErrorRecFija,
         1,
         {u"La fecha inicial de la recogida fija no es válida."_s, u"La fecha final de la recogida fija no es válida."_s,
          u"El tipo de servicio no existe o está inactivo"_s, u"La agencia de origen no existe o está inactiva"_s,
          u"La agencia de destino no existe o está inactiva"_s, u"La agencia de cargo no existe o está inactiva"_s,
          u"El usuario no tiene suficientes permisos para realizar esta acción"_s,
          u"El cliente no existe o no pertenece a la agencia de cargo"_s, u"El departamento no pertenece al cliente."_s,
          u"El código postal origen es nulo o no válido"_s, u"El código postal destino es nulo o no válido"_s, u"El país no existe"_s,
          u"Las horas de la recogida están fuera del rango horario de recogidas"_s},
         erroresUnknown},
        {"TextoErrorEdicionRecogida",
         TextoErrorEdicionRecogida,
         1,
         {u"La recogida no existe"_s, u"La recogida no pertenece a la agencia del usuario."_s, u"Error de edición de la recogida"_s},
         QString()},
        {"TextoErrorIncidenciaRec",
         TextoErrorIncidenciaRec,
         1,
         {u"La recogida no existe"_s, u"El código de tipo de incidencia no existe o está inactivo"_s,
          u"No tiene permiso para abrir una nueva incidencia"_s, u"La incidencia seleccionada requiere nombre o DNI en el POD de la recogida"_s,
          u"La incidencia seleccionada requiere una hora de incidencia"_s, u"Error al insertar la incidencia."_s,
          u"Error al insertar la actuación automática"_s, u"La incidencia seleccionada requiere observaciones"_s,
          u"La incidencia solo puede introducirla usuarios de plataforma y administradores"_s,
          u"Error al resolver las incidencias abiertas"_s,
          u"No puede comunicarse una incidencia a una recogida que se encuentra en estado final"_s,
          u"La fecha concertada debe ser superior a la fecha actual"_s, u"El código de tipo de incidencia no existe o está inactivo."_s},
         QString()},
        {"TextoErrorActuacionRec",
         TextoErrorActuacionRec,
         1,
         {u"La incidencia no existe"_s, u"La actuación no existe o está inactiva"_s,
          u"La agencia destinataria de la actuación no existe o está inactiva"_s,
          u"Sólo los usuarios administradores y de la agencia de cargo pueden utilizar esta función"_s,
          u"No se puede crear la incidencia automática. Es posible que la actuacion no tenga configurada un tipo de incidencia asociado, la "
          u"actuación no permite crear incidencia o no existan trazas."_s,
          u"Ha ocurrido un error durante la grabación de la actuación"_s, u"Esta actuación requiere observaciones"_s,
          u"Esta actuación requiere indicar horario de recogida"_s,
          u"Las horas para la recogida están fuera del rango horario de recogidas"_s,
          u"La hora de fin debe ser mayor que la hora de inicio"_s,
          u"No se puede grabar esta actuación porque la recogida se encuentra en un estado final"_s,
          u"No se puede grabar esta actuación porque la recogida no permite mas rescates o está fuera de plazo"_s,
          u"La fecha concertada debe ser superior a la fecha actual"_s, u"No se puede grabar esta actuación con este estado"_s},
         QString()},
        {"TextoErrorLeeActuacionRec",
         TextoErrorLeeActuacionRec,
         1,
         {u"Ha ocurrido un error durante el proceso de lectura de la actuación"_s},
         QString()},
        {"TextoErrorResuelveIncRec",
         TextoErrorResuelveIncRec,
         1,
         {u"Ha ocurrido un error durante el proceso de resolución de la incidencia"_s,
          u"Ha ocurrido un error durante el marcado de las actuaciones como leídas"_s},
         QString()},
        {"TextoErrorGrabaComprobanteRec", TextoErrorGrabaComprobanteRec, 1, {u"La recogida no existe"_s}, erroresUnknown},
        {"TextoErrorBorraComprobanteRec",
         TextoErrorBorraComprobanteRec,
         1,
         {u"El comprobante digitalizado de la recogida no existe"_s, u"El usuario no tiene permiso para borrar el comprobante digitalizado"_s},
         erroresUnknown},
    };
}

// The query module's rules of non-admission, with the rows of a test.
class ErroresRecogidaTest : public ::testing::Test {
protected:
    // Each test starts with the rules table open and empty. Read-only is lifted after the opening,
    // because addRegla appends and posts rows.
    void SetUp() override
    {
        DataModules::openLocal(reglas());
        reglas().setReadOnly(false);
    }

    // The same table that the tests hand to the routines, so a rule added through addRegla is at
    // once visible to them.
    dataset::MemTable& reglas() { return modules.consultas.tbConsVarGenNoAdmisionRecogidas; }

    // Adds one active rule. The id is the number that follows the dash in an error text: id 7
    // answers to "15 - 7". Columns that are not passed stay unset, and the messages leave out
    // their lines.
    void addRegla(int id, const QList<std::pair<const char*, QString>>& values)
    {
        // Append, the values and post form one unit; the row is complete only after post().
        reglas().append();
        reglas().setValue(u"I_ID"_s, id);
        reglas().setValue(u"B_ACTIVA"_s, true);
        for (const auto& [field, value] : values)
            reglas().setValue(QString::fromLatin1(field), value);
        reglas().post();
    }

    // A member of the fixture, which GoogleTest builds anew for each test, so no rule passes from
    // one test to the next.
    DataModules modules;
};

} // namespace

TEST(ErroresRecogida, EveryTableGivesEachOfItsCodesAndItsRuleForTheOthers)
{
    const QList<ErroresTabla> tablas = erroresTablas();
    // Notices a table lost from the list, which the loop below would silently skip.
    EXPECT_EQ(tablas.size(), 12);
    for (const ErroresTabla& t : tablas) {
        SCOPED_TRACE(t.name);
        // Uses EXPECT, so one wrong text does not hide the others; the code is printed with each
        // failure.
        for (int i = 0; i < t.texts.size(); ++i)
            EXPECT_EQ(t.text(t.first + i), t.texts[i]) << "code " << t.first + i;
        for (const auto& [code, text] : t.more)
            EXPECT_EQ(t.text(code), text) << "code " << code;
        // Tries zero, the first code after the run (39 for the first table, as 1 + 38), a distant
        // one and a negative one. The negative is -3 because -1 and -2 have texts in the first
        // table.
        for (int code : {0, t.first + int(t.texts.size()), 99, -3})
            EXPECT_EQ(t.text(code), t.other) << "code " << code;
    }
}

// Only a number above zero puts the heading "Error en el destino nº" in front, with two carriage
// returns after it. Both 0 and -1 give the bare text.
TEST(ErroresRecogida, ADestinationTextIsLedByItsNumberWhenItHasOne)
{
    EXPECT_EQ(TextoErrorDestinoRecogida(12, 2),
              u"Error en el destino nº 2:\r\rEl horario concertado no alcanza el tiempo mínimo concertado"_s);
    EXPECT_EQ(TextoErrorDestinoRecogida(12, -1), u"El horario concertado no alcanza el tiempo mínimo concertado"_s);
    EXPECT_EQ(TextoErrorDestinoRecogida(12, 0), u"El horario concertado no alcanza el tiempo mínimo concertado"_s);
    // Code 40 is not listed, yet the heading still stands before the fallback, so the user learns
    // which destination failed.
    EXPECT_EQ(TextoErrorDestinoRecogida(40, 3), u"Error en el destino nº 3:\r\rError desconocido"_s) << "the fallback too";
}

TEST_F(ErroresRecogidaTest, TheBoxesRouteEveryListedCodeAndCallTheRestUnhandled)
{
    // Covers the full run of 38 codes. Code 15 is left out because it is the refusal of admission,
    // whose text may go on with a rule and has tests of its own.
    for (int code = 1; code <= 38; ++code) {
        if (code == 15)
            continue;
        SCOPED_TRACE(code);
        EXPECT_EQ(TextoMuestraErrorRecogida(QString::number(code), reglas()), TextoErrorRecogida(code));
    }
    // Code 3 is the destination's refusal of admission. Its box has a heading of its own, "Error
    // en la admisión del destino nº 2:", so it would not equal the plain text.
    for (int code = 1; code <= 16; ++code) {
        if (code == 3)
            continue;
        SCOPED_TRACE(code);
        EXPECT_EQ(TextoMuestraErrorDestinoRecogida(QString::number(code), reglas(), 2), TextoErrorDestinoRecogida(code, 2));
    }
    // This routine takes a number and not a string, and there is no admission code to leave out
    // among its 13.
    for (int code = 1; code <= 13; ++code)
        EXPECT_EQ(TextoMuestraErrorRecFija(code), TextoErrorRecFija(code)) << code;

    // Here -1 and -2 are unhandled although TextoErrorRecogida has texts for them. The empty
    // string is accepted as an unlisted code and does not raise a conversion error; 39 is the
    // first code past the end.
    for (const char* error : {"", "-1", "-2", "0", "39", "99"}) {
        SCOPED_TRACE(error);
        EXPECT_EQ(TextoMuestraErrorRecogida(QString::fromLatin1(error), reglas()), erroresUnhandled);
    }
    // 17 is the first code past the destination's 16.
    for (const char* error : {"", "-1", "0", "17"}) {
        SCOPED_TRACE(error);
        EXPECT_EQ(TextoMuestraErrorDestinoRecogida(QString::fromLatin1(error), reglas(), 2), erroresUnhandled);
    }
    // 14 is the first code past the 13 listed ones.
    for (int code : {0, 14, 20, -1})
        EXPECT_EQ(TextoMuestraErrorRecFija(code), erroresUnhandled) << code;
}

TEST_F(ErroresRecogidaTest, AnErrorTextIsACodeAndARuleAndNothingElse)
{
    addRegla(7, {{"V_DES", u"Sin recogidas en sábado"_s}, {"V_SABADO", u"S"_s}});
    // Rule 0 exists here to show that "15 - 0" looks up a rule like any other id. Zero does not
    // mean that there is no rule.
    addRegla(0, {{"V_DES", u"Regla cero"_s}});
    const QString base = u"Error en la admisión de la recogida"_s;
    // Rule 8 is absent, so "15 - 8" gives the same as "15", the heading alone. In "16 - 7" the
    // rule exists but is ignored, because only an admission code uses it. A space before the
    // number does no harm.
    const struct {
        const char* error;
        QString text;
    } cases[] = {
        {"15 - 7", base + u"\r\rSin recogidas en sábado\rSábado: Sí"_s},
        {"15 - 8", base},
        {"15", base},
        {"15 - 0", base + u"\r\rRegla cero"_s},
        {"16 - 7", u"El código postal origen es nulo o no válido"_s},
        {" 16", u"El código postal origen es nulo o no válido"_s},
        {"", erroresUnhandled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(TextoMuestraErrorRecogida(QString::fromUtf8(c.error), reglas()), c.text);
    }
    // Both parts must be whole numbers once there is a dash, so a missing rule in "15 - " is as
    // wrong as a letter, and "7.5" is not cut down to 7. The pickup and destination routines
    // refuse the same strings.
    for (const char* error : {"abc", "15 - x", "x - 7", "15 - ", "7.5"}) {
        SCOPED_TRACE(error);
        EXPECT_THROW(TextoMuestraErrorRecogida(QString::fromLatin1(error), reglas()), core::ConversionError);
        EXPECT_THROW(TextoMuestraErrorDestinoRecogida(QString::fromLatin1(error), reglas(), 1), core::ConversionError);
    }
    // The recorder is in place before the calls, so a box shown ahead of the exception would be
    // caught. "2x" shows that a number followed by a letter is not read as 2.
    MessageBoxRecorder cajas;
    EXPECT_THROW(MuestraErrorEstadoRecogida(u"abc"_s), core::ConversionError);
    EXPECT_THROW(MuestraErrorPODRecogida(u"2x"_s), core::ConversionError);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << "the conversion error reaches the handler before any box";
}

TEST_F(ErroresRecogidaTest, TheAdmissionMessagesListTheRuleColumnsInTheirOrder)
{
    // Stored first, so a routine that took the first row instead of the row with the wanted id
    // would answer "Otra".
    addRegla(4, {{"V_DES", u"Otra"_s}, {"V_SABADO", u"S"_s}});
    // The values are given with the Saturday column before the recipient, but the message lists
    // the recipient first: the routine's order counts, not the row's. A switch that is set to
    // something other than S reads as No, as the "x" here does.
    addRegla(7, {{"V_DES", u"Sin recogidas en sábado a particulares"_s}, {"V_SABADO", u"S"_s}, {"V_NOM_DES", u"x"_s}});
    // Rule 9 fills every column that the messages can show. S and N alternate from V_ANTICIPO to
    // V_AUT_KM, so two neighbouring columns that were exchanged would show. Codes such as 024 and
    // PT are printed as they are, and user type 2 becomes "Centro regional".
    addRegla(9, {{"V_DES", u"Todas las condiciones"_s},
                 {"V_COD_TIPO_SERV", u"024"_s},
                 {"V_TIPO_SERV", u"S"_s},
                 {"V_INTERNACIONAL", u"N"_s},
                 {"V_COD_PAIS", u"PT"_s},
                 {"V_ANTICIPO", u"S"_s},
                 {"V_NOM_DES", u"N"_s},
                 {"V_POB_DES", u"S"_s},
                 {"V_DIR_DES", u"N"_s},
                 {"V_CLI", u"S"_s},
                 {"V_SABADO", u"N"_s},
                 {"V_VALOR", u"S"_s},
                 {"V_PESO", u"N"_s},
                 {"V_HORA_REC_INI", u"S"_s},
                 {"V_HORA_REC_FIN", u"N"_s},
                 {"V_BUL", u"S"_s},
                 {"V_COD_VEH", u"N"_s},
                 {"V_PERS_CONTACTO", u"S"_s},
                 {"V_AUT_KM", u"N"_s},
                 {"V_TIPO_USU", u"2"_s}});
    addRegla(10, {{"V_DES", u"Solo el código"_s}, {"V_COD_TIPO_SERV", u"024"_s}, {"V_TIPO_USU", u"3"_s}});
    // Two more edges: user type 7 has no name, so its label stands with nothing after it, and a
    // service type switch without its code shows no line, just as the code without its switch does
    // in rule 10.
    addRegla(11, {{"V_DES", u"Usuario desconocido"_s}, {"V_TIPO_USU", u"7"_s}, {"V_TIPO_SERV", u"S"_s}});
    // Appending left the table on its last row. Going to the first gives a known position that the
    // final check compares with.
    reglas().first();

    EXPECT_EQ(TextoMuestraErrorRecogida(u"15 - 7"_s, reglas()),
              u"Error en la admisión de la recogida\r\rSin recogidas en sábado a particulares\rDestinatario: No\rSábado: Sí"_s);
    EXPECT_EQ(TextoMuestraErrorRecogida(u"15 - 9"_s, reglas()),
              u"Error en la admisión de la recogida\r"
              u"\r"
              u"Todas las condiciones\r"
              u"Código tipo servicio: 024\r"
              u"Tipo servicio: Sí\r"
              u"Internacional: No\r"
              u"Cód. país: PT\r"
              u"Anticipo: Sí\r"
              u"Destinatario: No\r"
              u"Población destinatario: Sí\r"
              u"Dirección destinatario: No\r"
              u"Cliente: Sí\r"
              u"Sábado: No\r"
              u"Valor: Sí\r"
              u"Peso: No\r"
              u"Hora recogida inicial: Sí\r"
              u"Hora recogida final: No\r"
              u"Bultos: Sí\r"
              u"Vehículo: No\r"
              u"Persona Contacto: Sí\r"
              u"Autorizar Kilómetros: No\r"
              u"Tipo Usuario: Centro regional"_s);
    EXPECT_EQ(TextoMuestraErrorRecogida(u"15 - 10"_s, reglas()),
              u"Error en la admisión de la recogida\r\rSolo el código\rTipo Usuario: Administrador"_s)
        << "a service type code without its switch shows neither";
    EXPECT_EQ(TextoMuestraErrorRecogida(u"15 - 11"_s, reglas()), u"Error en la admisión de la recogida\r\rUsuario desconocido\rTipo Usuario: "_s);

    // A destination shows fewer columns than a pickup and in another order: packages, weight and
    // value come before Saturday here, while the pickup's list has Saturday first. Country,
    // client, hours and user type do not appear at all.
    EXPECT_EQ(TextoMuestraErrorDestinoRecogida(u"3 - 9"_s, reglas(), 2),
              u"Error en la admisión del destino nº 2:\r"
              u"\r"
              u"Todas las condiciones\r"
              u"Código tipo servicio: 024\r"
              u"Tipo servicio: Sí\r"
              u"Destinatario: No\r"
              u"Población destinatario: Sí\r"
              u"Dirección destinatario: No\r"
              u"Bultos: Sí\r"
              u"Peso: No\r"
              u"Valor: Sí\r"
              u"Sábado: No"_s);
    // A rule that is not in the table leaves the heading alone, the same as giving no rule.
    EXPECT_EQ(TextoMuestraErrorDestinoRecogida(u"3 - 99"_s, reglas(), 4), u"Error en la admisión del destino nº 4:"_s);
    EXPECT_EQ(TextoMuestraErrorDestinoRecogida(u"3"_s, reglas(), 1), u"Error en la admisión del destino nº 1:"_s);
    EXPECT_EQ(reglas().recNo(), 1) << "the rule is read without moving the table";
}

TEST_F(ErroresRecogidaTest, TheBoxesShowTheTextUnderErrorWithItsLineBreaks)
{
    addRegla(7, {{"V_DES", u"Sin recogidas en sábado"_s}, {"V_SABADO", u"S"_s}, {"V_NOM_DES", u"N"_s}});
    MessageBoxRecorder cajas;
    // The routines build their texts with carriage returns, and the box must receive line feeds:
    // the "\r\r" after the heading arrives as "\n\n".
    MuestraErrorRecogida(u"15 - 7"_s, reglas());
    MuestraErrorDestinoRecogida(u"12"_s, reglas(), 2);
    // 20 lies past the 13 listed codes, so the box shows the unhandled text.
    MuestraErrorRecFija(20);
    MuestraErrorEstadoRecogida(u"6"_s);
    MuestraErrorPODRecogida(u"7"_s);
    // Each of the five calls above gives exactly one box, in the order of the calls.
    ASSERT_EQ(cajas.boxes().size(), 5);
    EXPECT_EQ(cajas.texts(),
              (QStringList{u"Error en la admisión de la recogida\n\nSin recogidas en sábado\nDestinatario: No\nSábado: Sí"_s,
                           u"Error en el destino nº 2:\n\nEl horario concertado no alcanza el tiempo mínimo concertado"_s, erroresUnhandled,
                           u"El estado no está disponible para este usuario."_s, u"La recogida pertenece a otro repartidor"_s}));
    // The icon is Information even though the title says Error, and OK is the only button, so no
    // routine asks the user for a decision.
    for (const MessageBoxRecorder::Box& b : cajas.boxes()) {
        EXPECT_EQ(b.title, u"Error"_s);
        EXPECT_EQ(b.icon, QMessageBox::Information);
        EXPECT_EQ(b.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }
}

TEST_F(ErroresRecogidaTest, ARefusedSaveShowsThePickupAndTheFirstFailingDestination)
{
    addRegla(7, {{"V_DES", u"Sin recogidas en sábado"_s}, {"V_SABADO", u"S"_s}});
    dataset::MemTable& destinos = modules.mantenimientos.tbRecDestinos;
    // The row's position gives the number in the message, not its I_ID: id -1 on the second row is
    // called destination 3, and id -2 on the third row is called 4.
    DataModules::openLocal(destinos, {{{u"V_COD_REC"_s, u" "_s}, {u"I_ID"_s, 31}},
                                      {{u"V_COD_REC"_s, u" "_s}, {u"I_ID"_s, -1}},
                                      {{u"V_COD_REC"_s, u" "_s}, {u"I_ID"_s, -2}}});
    // Builds a server answer from triples of destination id, error code and rule id. It returns an
    // optional so that a case can also pass std::nullopt, for an answer without an array of
    // destinations.
    const auto salida = [](QList<std::array<int, 3>> elementos) {
        RecDestinosOutStructArray a;
        for (const auto& [id, codigo, regla] : elementos) {
            RecDestinosOutStruct& d = a.AddNew();
            d.intId = id;
            d.intCodErrorOut = codigo;
            d.intIdNoAdmOut = regla;
        }
        return std::optional(a);
    };
    const struct {
        // The first case has two failing destinations, -1 and -2, and expects only -1 to be
        // reported. In the third, code 16 comes with rule 7 and the rule is not shown. In the
        // last, id -9 is not in the table, so its text has no number in front, but the panel is
        // still asked to select it.
        const char* what;
        int codigo;
        int regla;
        std::optional<RecDestinosOutStructArray> destinos;
        // The expected boxes in order: the pickup's own error, if it has one, comes before the
        // destination's.
        QStringList texts;
        // The ids passed to the selection callback. Empty when no destination failed, even if the
        // pickup did.
        QList<int> selected;
    } cases[] = {
        {"the pickup's rule, then destination 3 - 7 on the second row", 15, 7, salida({{31, 0, 0}, {-1, 3, 7}, {-2, 12, 0}}),
         {u"Error en la admisión de la recogida\n\nSin recogidas en sábado\nSábado: Sí"_s,
          u"Error en la admisión del destino nº 3:\n\nSin recogidas en sábado\nSábado: Sí"_s},
         {-1}},
        {"a destination alone", 0, 0, salida({{31, 0, 0}, {-1, 0, 0}, {-2, 12, 0}}),
         {u"Error en el destino nº 4:\n\nEl horario concertado no alcanza el tiempo mínimo concertado"_s},
         {-2}},
        {"the code of the pickup without its rule", 16, 7, salida({{31, 0, 0}}), {u"El código postal origen es nulo o no válido"_s}, {}},
        {"no destinations at all", 33, 0, std::nullopt, {u"No se puede realizar la recogida hoy porque la hora se ha pasado o la población "
                                                          u"no tiene habilitado el check kilometro cero"_s}, {}},
        {"a destination the table does not hold", 0, 0, salida({{-9, 1, 0}}), {u"El código postal es nulo o no válido"_s}, {-9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<int> selected;
        MessageBoxRecorder cajas;
        MuestraErroresRecogida(c.codigo, c.regla, c.destinos,
                               {reglas(), destinos, [&](int id) {
                                    // Called with the id of the failing destination, not with its
                                    // row or its number.
                                    selected.append(id);
                                    // When the callback runs, the destination's own message must
                                    // still be to come. In the first case one box has been shown
                                    // out of two, and 1 < 2 holds; after the second box it would
                                    // be 2 < 2 and fail.
                                    EXPECT_TRUE(cajas.boxes().size() < c.texts.size()) << "the panel moves before its message";
                                }});
        EXPECT_EQ(cajas.texts(), c.texts);
        EXPECT_EQ(selected, c.selected);
    }
    MessageBoxRecorder cajas;
    // An empty callback is allowed: the message is the same and no panel is moved. Id -1 is on the
    // second row, so it is again destination 3.
    MuestraErroresRecogida(0, 0, salida({{-1, 2, 0}}), {reglas(), destinos, {}});
    EXPECT_EQ(cajas.texts(), QStringList{u"Error en el destino nº 3:\n\nLa agencia no existe o está inactiva"_s}) << "without a panel to move";
}
