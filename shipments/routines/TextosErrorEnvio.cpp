/*
 * Turns the numeric result codes of shipment operations into texts for the user. Each routine
 * names its own table through ErrorText::named, adds the code, or the option and the code, and
 * returns the resolved text. The routines share no state and do not call one another, so one can
 * change without touching the rest. The table name is a plain literal that the compiler cannot
 * check, so renaming a table means changing its literal here too.
 */
#include "shipments/routines/TextosErrorEnvio.h"

#include "service/ErrorText.h"

using contract::ErrorText;

QString TextoErrorImportacion(int codigo)
{
    return ErrorText::named(u"TextoErrorImportacion", codigo).resolvedText();
}

QString TextoErrorPOD(int codigo)
{
    return ErrorText::named(u"TextoErrorPOD", codigo).resolvedText();
}

QString TextoErrorEdicionEnvio(int codigo)
{
    return ErrorText::named(u"TextoErrorEdicionEnvio", codigo).resolvedText();
}

// Option and code are both int, so a swapped call still compiles: (2, 5) asks for code 5 of option
// 2, and (5, 2) for code 2 of option 5.
QString TextoErrorOperacion(int opcion, int codigo)
{
    return ErrorText::named(u"TextoErrorOperacion", opcion, codigo).resolvedText();
}

QString TextoErrorTrazaRep(int opcion, int codigo)
{
    return ErrorText::named(u"TextoErrorTrazaRep", opcion, codigo).resolvedText();
}

QString TextoErrorCambiaRep(int opcion, int codigo)
{
    return ErrorText::named(u"TextoErrorCambiaRep", opcion, codigo).resolvedText();
}

// One letter away from TextoErrorCambioEstado, which takes a single code and reads another table;
// the number of arguments tells the two calls apart.
QString TextoErrorCambiaEstado(int opcion, int codigo)
{
    return ErrorText::named(u"TextoErrorCambiaEstado", opcion, codigo).resolvedText();
}

// Has a table apart from that of TextoErrorImportacion, so a code must go to the routine of the
// operation that returned it.
QString TextoErrorImportacionIncidencia(int codigo)
{
    return ErrorText::named(u"TextoErrorImportacionIncidencia", codigo).resolvedText();
}

QString TextoErrorComunicaIncidencia(int codigo)
{
    return ErrorText::named(u"TextoErrorComunicaIncidencia", codigo).resolvedText();
}

QString TextoErrorActuacion(int codigo)
{
    return ErrorText::named(u"TextoErrorActuacion", codigo).resolvedText();
}

QString TextoErrorLecturaActuacion(int codigo)
{
    return ErrorText::named(u"TextoErrorLecturaActuacion", codigo).resolvedText();
}

QString TextoErrorResolucionIncidencia(int codigo)
{
    return ErrorText::named(u"TextoErrorResolucionIncidencia", codigo).resolvedText();
}

QString TextoErrorCambioEstado(int codigo)
{
    return ErrorText::named(u"TextoErrorCambioEstado", codigo).resolvedText();
}

QString TextoErrorRecepcion(int codigo)
{
    return ErrorText::named(u"TextoErrorRecepcion", codigo).resolvedText();
}

QString TextoErrorDatosSorter(int codigo)
{
    return ErrorText::named(u"TextoErrorDatosSorter", codigo).resolvedText();
}

// Also receives ReadingError::NotAParcelLabel (-1), a code set by the client, so negative codes
// are not filtered out here.
QString TextoErrorPuntoLectura(int codigo)
{
    return ErrorText::named(u"TextoErrorPuntoLectura", codigo).resolvedText();
}

QString TextoErrorTrazaSaca(int codigo)
{
    return ErrorText::named(u"TextoErrorTrazaSaca", codigo).resolvedText();
}

QString TextoErrorPendienteNuevoReparto(int codigo)
{
    return ErrorText::named(u"TextoErrorPendienteNuevoReparto", codigo).resolvedText();
}

QString TextoErrorPrioridadEnvio(int codigo)
{
    return ErrorText::named(u"TextoErrorPrioridadEnvio", codigo).resolvedText();
}

QString TextoErrorPrioridadRecogida(int codigo)
{
    return ErrorText::named(u"TextoErrorPrioridadRecogida", codigo).resolvedText();
}

QString TextoErrorEmailCliIncidencia(int codigo)
{
    return ErrorText::named(u"TextoErrorEmailCliIncidencia", codigo).resolvedText();
}

QString TextoErrorServPreimpreso(int codigo)
{
    return ErrorText::named(u"TextoErrorServPreimpreso", codigo).resolvedText();
}

QString TextoErrorPagoAuxiliares(int codigo)
{
    return ErrorText::named(u"TextoErrorPagoAuxiliares", codigo).resolvedText();
}

QString TextoErrorParteCobertura(int codigo)
{
    return ErrorText::named(u"TextoErrorParteCobertura", codigo).resolvedText();
}

QString TextoErrorGarantia(int codigo)
{
    return ErrorText::named(u"TextoErrorGarantia", codigo).resolvedText();
}

QString TextoErrorCargo(int codigo)
{
    return ErrorText::named(u"TextoErrorCargo", codigo).resolvedText();
}

QString TextoErrorBorrarComprobante(int codigo)
{
    return ErrorText::named(u"TextoErrorBorrarComprobante", codigo).resolvedText();
}

QString TextoErrorEdicionBultos(int codigo)
{
    return ErrorText::named(u"TextoErrorEdicionBultos", codigo).resolvedText();
}

// The second code does not choose the entry: codigo does that, and codigoAdmision is handed over
// when the text is resolved. Both are int, so their order matters.
QString TextoErrorGenDevEnv(int codigo, int codigoAdmision)
{
    return ErrorText::named(u"TextoErrorGenDevEnv", codigo).resolvedText(codigoAdmision);
}

QString TextoErrorEmail(int codigo)
{
    return ErrorText::named(u"TextoErrorEmail", codigo).resolvedText();
}
