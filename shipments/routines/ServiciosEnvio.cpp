/*
 * Leads from a shipment to its follow-up work: an associated service, a manual kilometres charge
 * or a settlement. ServicioAsociado is the one table of kinds; AceptaServicioAsociado takes the
 * question from it and GeneraServicioAsociado the opening mode, so both agree on which kinds
 * exist. The settlement asks nothing and picks its parameters by procedure name.
 */
#include "shipments/routines/ServiciosEnvio.h"

#include "data/EjecutaServidor.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/AbridorEnvios.h"
#include "platform/remoting/DataParameterArray.h"

using namespace Qt::Literals::StringLiterals;

std::optional<TServicioAsociado> ServicioAsociado(int Tipo)
{
    using enum TModoApertura;
    switch (Tipo) {
    case 1:
        return TServicioAsociado{u"¿Desea generar el servicio de retorno correspondiente?"_s, moaEnvRetorno, moaEnvRetornoOut};
    case 2:
        return TServicioAsociado{u"¿Desea generar el servicio de acuse correspondiente?"_s, moaEnvAcuse, moaEnvAcuseOut};
    case 3:
        return TServicioAsociado{u"¿Desea generar el servicio de devuelto correspondiente?"_s, moaEnvDevuelto, moaEnvDevueltoOut};
    case 4:
        return TServicioAsociado{u"¿Desea generar el servicio de recanalizado correspondiente?"_s, moaEnvRecanalizado,
                                 moaEnvRecanalizadoOut};
    default:
        return std::nullopt;
    }
}

bool AceptaServicioAsociado(int Tipo)
{
    const std::optional<TServicioAsociado> servicio = ServicioAsociado(Tipo);
    // The optional is tested before Pregunta is read, so an unknown kind ends here without a box.
    return servicio && MuestraMensaje(rsgConfirmacion, servicio->Pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

std::optional<TEnvioGuardado> GeneraServicioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Tipo)
{
    // A Yes also proves that the kind is known, which the unchecked -> on the second lookup below
    // relies on. With Tipo 5 the function returns here and never reaches it.
    if (!AceptaServicioAsociado(Tipo))
        return std::nullopt;
    // The four modes show the form modally: it has closed when this returns.
    return AbreEnvioAsociado(AgeCargo, AgeOri, Albaran, ServicioAsociado(Tipo)->ModoOut);
}

QString PreguntaCargoKms(const QString& Mensaje)
{
    // The mark may stand anywhere in the text, but must match exactly, blank included: "fKmsMan:
    // 12" is asked about, "fKmsMan:12" is not.
    if (!Mensaje.contains(u"fKmsMan: "))
        return {};
    const int respuesta = MuestraMensaje(rsgInformacion, u"¿Desea generar manualmente el cargo de kilómetros correspondiente a este envío?"_s,
                                         MB_ICONINFORMATION, MB_YESNO);
    // Yes gives back the whole message, mark included, so the caller still has to extract the
    // kilometres.
    return respuesta == IDYES ? Mensaje : QString();
}

void EjecutaLiquidacion(const QString& IdSesion, const QString& CodCR, const QString& Envio, const core::DateTime& FecIni,
                        const core::DateTime& FecFin, bool Recalcular, bool PrecioCerrado, RemoteCommand& Comando,
                        const QString& Procedimiento, const QString& Agencias, const QString& FiltroClientes, bool LiqProve,
                        bool LiqProveTransito, bool LiqProveIncidencias, bool ActualizaCliEsp)
{
    // The names are compared exactly, case included. Eight parameters go to either procedure;
    // "PA_LIQ_CLI" gets nine with the customer filter and "PA_LIQ_PROVE_COMPLETA" twelve with the
    // four flags. Any other name would still run, with the eight alone.
    const bool cliente = Procedimiento == u"PA_LIQ_CLI";
    const bool proveedora = Procedimiento == u"PA_LIQ_PROVE_COMPLETA";
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vIdSesion"_s, IdSesion);
    AnadeParametro(entrada, u"vEnvio"_s, Envio);
    AnadeParametro(entrada, u"dFecIni"_s, FecIni);
    AnadeParametro(entrada, u"dFecFin"_s, FecFin);
    AnadeParametro(entrada, u"vCodCR"_s, CodCR);
    AnadeParametro(entrada, u"bRecalcular"_s, Recalcular);
    AnadeParametro(entrada, u"arrAgencias"_s, Agencias);
    if (cliente)
        AnadeParametro(entrada, u"vFiltroClientes"_s, FiltroClientes);
    AnadeParametro(entrada, u"bPrecioCerrado"_s, PrecioCerrado);
    if (proveedora) {
        AnadeParametro(entrada, u"bLiqProve"_s, LiqProve);
        AnadeParametro(entrada, u"bLiqProveTransito"_s, LiqProveTransito);
        AnadeParametro(entrada, u"bLiqProveIncidencias"_s, LiqProveIncidencias);
        AnadeParametro(entrada, u"bActualizaCliEsp"_s, ActualizaCliEsp);
    }
    remoting::DataParameterArray salida;
    // Runs on the command the caller passed in, unlike a call through EjecutaProcedimiento, which
    // is given none.
    EjecutaComandoServidor(Procedimiento, entrada, salida, Comando);
}
