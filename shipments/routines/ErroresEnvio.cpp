/*
 * Maps the error codes of the shipment procedures to texts and shows them. The two switches serve
 * the error window, giving each operation its name and its text, while the Muestra routines pick a
 * text and pass it to muestraError, their one way to the message box. The texts themselves come
 * from the routines of TextosErrorEnvio.
 */
#include "shipments/routines/ErroresEnvio.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "shipments/routines/TextosErrorEnvio.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void muestraError(const QString& texto)
{
    MuestraMensaje(rsgError, texto, MB_ICONINFORMATION, MB_OK);
}

} // namespace

QString NombreOperacionEnvError(TOperacionEnvError operacion)
{
    // With no default case, a compiler that checks enum switches can point out an operation added
    // without a name here. The return after the switch covers a value outside the enumeration.
    switch (operacion) {
    case TOperacionEnvError::Ninguna: return QString();
    case TOperacionEnvError::Estado: return u"Estado"_s;
    case TOperacionEnvError::Traza: return u"Traza"_s;
    case TOperacionEnvError::AsignaRep: return u"AsignaRep"_s;
    case TOperacionEnvError::CambiaFecEntr: return u"CambiaFecEntr"_s;
    case TOperacionEnvError::TrazaRep: return u"TrazaRep"_s;
    case TOperacionEnvError::CambiaRep: return u"CambiaRep"_s;
    case TOperacionEnvError::CambiaEstado: return u"CambiaEstado"_s;
    case TOperacionEnvError::EtiquetasRef: return u"EtiquetasRef"_s;
    case TOperacionEnvError::GenDevEnv: return u"GenDevEnv"_s;
    case TOperacionEnvError::TrazaSaca: return u"TrazaSaca"_s;
    case TOperacionEnvError::ComunicaIncidencia: return u"ComunicaIncidencia"_s;
    }
    return QString();
}

QString TextoErrorVentana(TOperacionEnvError operacion, int error, int opcionError)
{
    switch (operacion) {
    case TOperacionEnvError::Ninguna: return QString();
    case TOperacionEnvError::Estado: return TextoErrorCambioEstado(error);
    case TOperacionEnvError::Traza: return TextoErrorPuntoLectura(error);
    // Here and in the other routines that take both codes except TextoErrorGenDevEnv, the option
    // goes first and the error second.
    case TOperacionEnvError::AsignaRep: return TextoErrorOperacion(opcionError, error);
    case TOperacionEnvError::CambiaFecEntr: return TextoErrorEdicionEnvio(error);
    case TOperacionEnvError::TrazaRep: return TextoErrorTrazaRep(opcionError, error);
    case TOperacionEnvError::CambiaRep: return TextoErrorCambiaRep(opcionError, error);
    case TOperacionEnvError::CambiaEstado: return TextoErrorCambiaEstado(opcionError, error);
    // The text is fixed: neither code changes it.
    case TOperacionEnvError::EtiquetasRef: return u"No existen envíos con esta referencia o no existe el bulto"_s;
    // The error goes first here, the reverse of the calls above. Both are plain integers, so the
    // compiler would not notice a swap.
    case TOperacionEnvError::GenDevEnv: return TextoErrorGenDevEnv(error, opcionError);
    case TOperacionEnvError::TrazaSaca: return TextoErrorTrazaSaca(error);
    case TOperacionEnvError::ComunicaIncidencia: return TextoErrorComunicaIncidencia(error);
    }
    return QString();
}

void MuestraErrorEstado(const QString& codigo)
{
    // There is no range check, unlike in MuestraErrorLectura: the box opens for any code, 0
    // included, so the caller tests for success first.
    muestraError(TextoErrorCambioEstado(codigo.toInt()));
}

void MuestraErrorPOD(const QString& codigo)
{
    muestraError(TextoErrorPOD(codigo.toInt()));
}

void MuestraErrorLectura(const QString& codigo)
{
    // A text that is no number converts to 0 and so falls outside the range, as "13" does; neither
    // opens a box.
    if (const int n = codigo.toInt(); n >= 1 && n <= 12)
        muestraError(TextoErrorPuntoLectura(n));
}

void MuestraErrorRecepcion(int codigo)
{
    if (codigo >= 1 && codigo <= 6)
        muestraError(TextoErrorRecepcion(codigo));
}

void MuestraErrorCargo(int codigo)
{
    muestraError(TextoErrorCargo(codigo));
}

void MuestraErrorEmailCli(const QString& codigo)
{
    muestraError(TextoErrorEmailCliIncidencia(codigo.toInt()));
}
