/*
 * Checks the Spanish error texts that the shipment routines give for numeric codes, from tables of
 * expectations. Each table entry names a routine, the ranges of codes it must know, some exact
 * texts and what it gives for other codes: "Error desconocido" or an empty text. The tests run a
 * shared list of probe codes through each entry, so a code gained or lost within the probes is
 * noticed at both sides of a range. Routines that take an option and a code have their own table,
 * and the cases where one routine shows another's text are compared with that routine directly.
 */
#include "shipments/routines/TextosErrorEnvio.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Serves both ways: as the text expected for unlisted codes and as the one a listed code must not
// give.
const QString textosErrorDesconocido = u"Error desconocido"_s;

// Inclusive ranges of listed codes.
using TextosErrorCodes = std::vector<std::pair<int, int>>;

// Both ends of a range count. With {1, 39} and {41, 59}, codes 39 and 41 are listed and 40 is not,
// so a gap is written as two ranges and a single code as a range with equal ends.
bool textosErrorListed(const TextosErrorCodes& codes, int code)
{
    for (const auto& [from, to] : codes) {
        if (code >= from && code <= to)
            return true;
    }
    return false;
}

// Codes around every listed one, and the extremes.
std::vector<int> textosErrorProbes()
{
    // The run from -5 to 75 goes past the numbers written in the tables, -2 to 59, at both ends; a
    // table with a higher code needs a longer run. The extremes make sure that a routine handles
    // codes far outside its table.
    std::vector<int> probes{INT_MIN, INT_MIN + 1, INT_MAX};
    for (int code = -5; code <= 75; ++code)
        probes.push_back(code);
    return probes;
}

// The ranges say which codes have a text of their own, and the exact texts pin down a selection of
// them. Both have to follow a change in a routine: a new code that is not added to the ranges
// fails, because unlisted codes must give the fallback.
struct TextosErrorRoutine {
    const char* name;
    // A std::function rather than a plain pointer type in the table's design, so that a lambda can
    // fix the second code of a routine that takes two.
    std::function<QString(int)> routine;
    bool unknownText; // codes not listed: "Error desconocido", else an empty text
    TextosErrorCodes listed;
    // May also name unlisted codes, such as 11 and 12 of TextoErrorCambioEstado, to state a gap
    // outright.
    std::vector<std::pair<int, QString>> texts;
};

// Shared by several tables: code -2 of TextoErrorImportacion, code 7 of TextoErrorPuntoLectura and
// some options of the routines with two codes. A change of wording in one routine alone will fail
// here.
const QString textosErrorBultoIncorrecto = u"El número de bulto es incorrecto. Debe ser un número de 3 cifras."_s;
const QString textosErrorAlbaranEnUso = u"El nº de albarán indicado ya se encuentra en uso"_s;

const std::vector<TextosErrorRoutine>& textosErrorRoutines()
{
    // Built at the first call, when the texts above are ready, and kept to the end, so the
    // returned reference stays valid. Texts are compared to the letter, final stop included: the
    // inactive incident type ends with one in TextoErrorImportacionIncidencia and without one in
    // TextoErrorComunicaIncidencia. Gaps are part of the expectation: TextoErrorPagoAuxiliares
    // knows 1, 7 and 8, so 2 to 6 must give the unknown text. NotAParcelLabel is listed by name,
    // so the table follows its value.
    static const std::vector<TextosErrorRoutine> routines = {
        {"TextoErrorImportacion", TextoErrorImportacion, true, {{-2, -1}, {1, 39}, {41, 59}},
         {{-2, textosErrorBultoIncorrecto},
          {-1, u"Los datos de los envíos agrupados no coinciden"_s},
          {1, u"El usuario no existe"_s},
          {12, textosErrorAlbaranEnUso},
          {17, u"Error en la admisión del envío"_s},
          {24, textosErrorAlbaranEnUso},
          {43, u"Las medidas \"Origen\" y \"Sorter\" deben ser 0 ó mayor/igual a 1"_s},
          {59, u"No tiene permisos para modificar el almacen"_s}}},
        {"TextoErrorPOD", TextoErrorPOD, true, {{1, 9}},
         {{1, u"La fecha no es válida"_s}, {3, u"No se puede sobreescribir el POD"_s}, {9, u"El envío pertenece a otro repartidor"_s}}},
        {"TextoErrorEdicionEnvio", TextoErrorEdicionEnvio, true, {{1, 6}},
         {{1, u"El envío no existe"_s}, {6, u"La fecha de entrega debe ser el siguiente día hábil como mínimo"_s}}},
        {"TextoErrorImportacionIncidencia", TextoErrorImportacionIncidencia, false, {{1, 12}},
         {{1, u"El envío no existe, no se pudieron actualizar los datos sorter del envío"_s},
          {12, u"El código de tipo de incidencia no existe o está inactivo."_s}}},
        {"TextoErrorComunicaIncidencia", TextoErrorComunicaIncidencia, false, {{1, 20}},
         {{1, u"El envío no existe o el usuario no tiene suficientes permisos para emprender esta acción."_s},
          {9, u"El código de tipo de incidencia no existe o está inactivo"_s},
          {18, u"No se puede grabar incidencias de forma manual en un envío \"Falta de expedición\""_s},
          {20, u"La fecha concertada debe ser superior a la fecha actual"_s}}},
        {"TextoErrorActuacion", TextoErrorActuacion, false, {{1, 15}},
         {{1, u"La incidencia no existe"_s}, {15, u"La fecha introducida supera el máximo de días permitidos"_s}}},
        {"TextoErrorLecturaActuacion", TextoErrorLecturaActuacion, false, {{1, 1}},
         {{1, u"Ha ocurrido un error durante el proceso de lectura de la actuación"_s}}},
        {"TextoErrorResolucionIncidencia", TextoErrorResolucionIncidencia, false, {{1, 6}},
         {{1, u"Ha ocurrido un error durante el proceso de resolución de la incidencia"_s}, {6, u"Envío pendiente de realizar devolución"_s}}},
        {"TextoErrorCambioEstado", TextoErrorCambioEstado, true, {{-1, -1}, {1, 10}, {13, 17}},
         {{-1, u"El usuario no tiene permisos para insertar un estado de forma manual a este envío"_s},
          {1, u"El código de estado viene vacío"_s},
          {11, textosErrorDesconocido},
          {12, textosErrorDesconocido},
          {17, u"No se permite comunicar estados de forma manual en este envío"_s}}},
        {"TextoErrorRecepcion", TextoErrorRecepcion, false, {{1, 6}},
         {{1, u"El usuario no existe"_s}, {6, u"Error durante el proceso de marcado/desmarcado."_s}}},
        {"TextoErrorDatosSorter", TextoErrorDatosSorter, true, {{1, 1}},
         {{1, u"El envío no existe, no se pudieron actualizar los datos sorter del envío"_s}, {2, textosErrorDesconocido}}},
        {"TextoErrorPuntoLectura", TextoErrorPuntoLectura, false, {{ReadingError::NotAParcelLabel, ReadingError::NotAParcelLabel}, {1, 13}},
         {{ReadingError::NotAParcelLabel, u"Código de bulto no válido"_s},
          {1, u"El código del punto de lectura viene vacío."_s},
          {7, textosErrorBultoIncorrecto},
          {13, u"El envío se encuentra en un estado final"_s}}},
        {"TextoErrorTrazaSaca", TextoErrorTrazaSaca, false, {{1, 3}},
         {{1, u"La agencia no existe o está inactiva"_s}, {3, u"El código del punto de lectura no existe o está inactivo."_s}}},
        {"TextoErrorPendienteNuevoReparto", TextoErrorPendienteNuevoReparto, false, {{1, 7}},
         {{1, u"El tipo de estado \"Pendiente de nuevo reparto\" no está definido en variables generales"_s},
          {2, u"El envío debe estar en estado \"Reparto\""_s},
          {7, u"Error inesperado en el proceso de comunicación del estado pendiente de nuevo reparto"_s}}},
        {"TextoErrorPrioridadEnvio", TextoErrorPrioridadEnvio, false, {{1, 4}},
         {{1, u"Solo un usuario administrador puede dar prioridad máxima a una entrega"_s}, {4, u"Error al insertar el registro"_s}}},
        {"TextoErrorPrioridadRecogida", TextoErrorPrioridadRecogida, false, {{1, 4}},
         {{1, u"Solo un usuario administrador puede dar prioridad máxima a una recogida"_s}, {4, u"Error al insertar el registro"_s}}},
        {"TextoErrorEmailCliIncidencia", TextoErrorEmailCliIncidencia, false, {{1, 1}},
         {{1, u"El cliente no está asignado o no existe"_s}}},
        {"TextoErrorServPreimpreso", TextoErrorServPreimpreso, true, {{1, 4}},
         {{1, u"El servicio preimpreso indicado no existe"_s},
          {4, u"No se ha podido realizar la canalización en origen, por favor revise los datos"_s}}},
        {"TextoErrorPagoAuxiliares", TextoErrorPagoAuxiliares, true, {{1, 1}, {7, 8}},
         {{1, u"Se produjo un error inesperado durante el proceso"_s},
          {7, u"Alguno de los envíos ya está pagado en otro pago"_s},
          {8, u"El número de talón ya está usado en otro pago"_s}}},
        {"TextoErrorParteCobertura", TextoErrorParteCobertura, true, {{-1, -1}, {1, 8}},
         {{-1, u"El directorio para guardar los documentos no existe"_s}, {8, u"No se puede volver al estado solicitud previa"_s}}},
        {"TextoErrorGarantia", TextoErrorGarantia, true, {{-1, -1}, {1, 11}},
         {{-1, u"El directorio para guardar los documentos no existe"_s},
          {11, u"Se ha superado el límite de días para grabar una garantía al envío"_s}}},
        {"TextoErrorCargo", TextoErrorCargo, true, {{1, 21}},
         {{1, u"La agencia que carga viene vacía."_s}, {21, u"No se puede anular un cargo con precio cerrado"_s}}},
        {"TextoErrorBorrarComprobante", TextoErrorBorrarComprobante, true, {{1, 2}},
         {{1, u"El comprobante digitalizado del envío no existe"_s},
          {2, u"El usuario no tiene permiso para borrar el comprobante digitalizado"_s}}},
        {"TextoErrorEdicionBultos", TextoErrorEdicionBultos, true, {{1, 2}},
         {{1, u"El usuario no tiene permisos para modificar este envío"_s}, {2, u"La fecha está fuera del rango permitido"_s}}},
        // Code 3 with the admission code 24.
        {"TextoErrorGenDevEnv", [](int codigo) { return TextoErrorGenDevEnv(codigo, 24); }, true, {{1, 3}},
         {{1, u"El código del envío no es válido."_s},
          {2, u"El envío no permite devolución o ya ha sido generada"_s},
          {3, textosErrorAlbaranEnUso}}},
        {"TextoErrorEmail", TextoErrorEmail, true, {{1, 5}}, {{1, u"No existe plantilla"_s}, {5, u"El documento adjunto no existe"_s}}},
    };
    return routines;
}

// The same code can mean different things under different options, so ranges and texts are kept
// for each option.
struct TextosErrorOption {
    int option;
    TextosErrorCodes listed;
    std::vector<std::pair<int, QString>> texts;
};

// An option found in neither list is expected to give the fallback for every probe.
struct TextosErrorTwoCodes {
    const char* name;
    // Takes the option first and the code second; both are int, so the compiler would not notice a
    // swap.
    std::function<QString(int, int)> routine;
    bool unknownText;
    std::vector<TextosErrorOption> options; // the options with a table of codes
    // The general test skips these options, since their codes follow the other routine's table;
    // the last test compares them with that routine.
    std::vector<int> otherRoutine;          // the options that show another routine's text
};

const std::vector<TextosErrorTwoCodes>& textosErrorTwoCodes()
{
    // Code 4 of TextoErrorOperacion shows why options are kept apart: option 3 gives a missing
    // shipment, option 4 a failed recording of the driver's reading. Under option 5, codes 7 and 9
    // share one text on purpose of the expectation, while 8 has its own.
    static const std::vector<TextosErrorTwoCodes> routines = {
        {"TextoErrorOperacion", TextoErrorOperacion, false,
         {{1, {{1, 21}}, {{1, u"El envío no existe"_s}, {21, u"Recogida asociada no finalizada"_s}}},
          {3, {{1, 7}}, {{4, u"El envío no existe y está marcada la validación de envío"_s}, {7, textosErrorBultoIncorrecto}}},
          {4, {{1, 4}}, {{4, u"Fallo en el proceso de grabación de la lectura de repartidor"_s}}},
          {5, {{1, 9}},
           {{7, u"El usuario no puede añadir ningún estado estando la recogida en un estado final"_s},
            {8, u"Error de edición de la recogida"_s},
            {9, u"El usuario no puede añadir ningún estado estando la recogida en un estado final"_s}}}},
         {2}},
        {"TextoErrorTrazaRep", TextoErrorTrazaRep, true,
         {{1, {{1, 7}}, {{7, u"No se puede cambiar la fecha de entrega porque ya ha sido modificada por el destinatario"_s}}},
          {2, {{1, 4}}, {{4, u"El envío no existe o el usuario no tiene suficientes permisos para emprender esta acción."_s}}},
          {3, {{1, 4}}, {{3, textosErrorBultoIncorrecto}}},
          {4, {{1, 1}}, {{1, textosErrorBultoIncorrecto}}},
          {5, {{1, 2}}, {{2, u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s}}}},
         {}},
        {"TextoErrorCambiaRep", TextoErrorCambiaRep, true,
         {{1, {{1, 2}}, {{1, u"La sentencia xml construida es inválida"_s}}},
          {2, {{1, 4}}, {{3, u"El repartidor destino no existe o está inactivo"_s}}},
          {3, {{1, 4}}, {{4, u"Fallo en el proceso de grabación de la lectura de repartidor"_s}}}},
         {}},
    };
    return routines;
}

} // namespace

TEST(TextosErrorEnvioTest, EachRoutineListsItsCodesAndFollowsItsRuleForTheOthers)
{
    for (const TextosErrorRoutine& r : textosErrorRoutines()) {
        for (int code : textosErrorProbes()) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(code));
            // Called once per probe, with the result held against the ranges:
            // TextoErrorImportacion(40) falls in a gap and must give "Error desconocido", while
            // TextoErrorActuacion(16) is past its last code and must give an empty text.
            const QString text = r.routine(code);
            if (textosErrorListed(r.listed, code)) {
                EXPECT_FALSE(text.isEmpty());
                // Being non-empty is not enough where the fallback has a text: a listed code that
                // lost its entry would still return "Error desconocido".
                EXPECT_NE(text, textosErrorDesconocido);
            } else {
                EXPECT_EQ(text, r.unknownText ? textosErrorDesconocido : QString());
            }
        }
        // The exact texts are checked apart from the probes, so a code such as NotAParcelLabel is
        // tested whatever its value.
        for (const auto& [code, text] : r.texts) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(code));
            EXPECT_EQ(r.routine(code), text);
        }
    }
}

TEST(TextosErrorEnvioTest, RoutinesOfTwoCodesListTheirCodesPerOption)
{
    for (const TextosErrorTwoCodes& r : textosErrorTwoCodes()) {
        // Goes beyond the options in use, 1 to 5, on both sides, so unknown options are tried too.
        for (int option : {-1, 0, 1, 2, 3, 4, 5, 6, 7}) {
            // Ends at end() for an option without a table, which is not an error: option 7 has
            // none, so each of its codes must give the fallback.
            const auto it = std::find_if(r.options.begin(), r.options.end(), [&](const TextosErrorOption& o) { return o.option == option; });
            if (std::find(r.otherRoutine.begin(), r.otherRoutine.end(), option) != r.otherRoutine.end())
                continue;
            for (int code : textosErrorProbes()) {
                SCOPED_TRACE(std::string(r.name) + " " + std::to_string(option) + " " + std::to_string(code));
                const QString text = r.routine(option, code);
                // The comparison with end() comes first, because it may not be dereferenced.
                if (it != r.options.end() && textosErrorListed(it->listed, code)) {
                    EXPECT_FALSE(text.isEmpty());
                    EXPECT_NE(text, textosErrorDesconocido);
                } else {
                    EXPECT_EQ(text, r.unknownText ? textosErrorDesconocido : QString());
                }
            }
        }
        for (const TextosErrorOption& o : r.options) {
            for (const auto& [code, text] : o.texts) {
                SCOPED_TRACE(std::string(r.name) + " " + std::to_string(o.option) + " " + std::to_string(code));
                // Runs over the table's own options rather than the list above, so an option added
                // to the table has its exact texts checked even if that list is not extended.
                EXPECT_EQ(r.routine(o.option, code), text);
            }
        }
    }
    // Code 22 under option 1 is unlisted in both routines and shows the two rules side by side: an
    // empty text here, the unknown text in the next line.
    EXPECT_TRUE(TextoErrorOperacion(1, 22).isEmpty());
    EXPECT_EQ(TextoErrorTrazaRep(1, 22), textosErrorDesconocido);
}

TEST(TextosErrorEnvioTest, OptionsAndCodesThatShowAnotherRoutinesText)
{
    // Compares routine with routine instead of repeating texts; the first test already checks the
    // texts of TextoErrorCambioEstado and TextoErrorImportacion, so equality is enough.
    for (int code : textosErrorProbes()) {
        SCOPED_TRACE(code);
        // The state change of an assignment and of a mass change: the state-change text, unknown
        // codes included.
        EXPECT_EQ(TextoErrorOperacion(2, code), TextoErrorCambioEstado(code));
        EXPECT_EQ(TextoErrorCambiaEstado(2, code), TextoErrorCambioEstado(code));
        // Option 1 disregards the code: the text is the same for 0, for listed codes and for the
        // extremes.
        EXPECT_EQ(TextoErrorCambiaEstado(1, code), u"La sentencia xml construida es inválida"_s);
        for (int option : {0, 3, -1})
            EXPECT_TRUE(TextoErrorCambiaEstado(option, code).isEmpty());
        // A refused return: the admission text of the second code.
        EXPECT_EQ(TextoErrorGenDevEnv(3, code), TextoErrorImportacion(code));
        // Here too the second code has no influence; it counts only when the first one is 3, as in
        // the line above.
        EXPECT_EQ(TextoErrorGenDevEnv(1, code), u"El código del envío no es válido."_s);
    }
    // Written out so that the unknown text is pinned down for the borrowed codes too: 11 is a gap
    // of the state-change table.
    EXPECT_EQ(TextoErrorOperacion(2, 11), textosErrorDesconocido);
    // Codes 0 and 40 are the gaps of the admission table between -1 and 59.
    EXPECT_EQ(TextoErrorGenDevEnv(3, 0), textosErrorDesconocido);
    EXPECT_EQ(TextoErrorGenDevEnv(3, 40), textosErrorDesconocido);
    // The first code, 4, is past the three that the routine knows, so the second is not looked up,
    // although 12 has an admission text.
    EXPECT_EQ(TextoErrorGenDevEnv(4, 12), textosErrorDesconocido);
}
