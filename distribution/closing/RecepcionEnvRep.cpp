#include "distribution/closing/RecepcionEnvRep.h"

#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "shipments/routines/ErroresEnvio.h"

using namespace Qt::Literals::StringLiterals;

remoting::DataParameterArray RecepcionEnvRep::Entrada(const QString& ageCargo, const QString& ageOri, const QString& albaran,
                                                      bool porCargoAlbaran, const Datos& datos,
                                                      const std::optional<QString>& estEntregado)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vAgeCar"_s, ageCargo);
    AnadeParametro(entrada, u"vAgeOri"_s, ageOri);
    AnadeParametro(entrada, u"vAlbaran"_s, albaran);
    AnadeParametro(entrada, u"vObs"_s, datos.Observaciones);
    AnadeParametro(entrada, u"dFecRecep"_s, datos.FechaRecep ? core::Variant(*datos.FechaRecep) : core::Variant::null());
    AnadeParametro(entrada, u"vCodEst"_s, estEntregado ? core::Variant(*estEntregado) : core::Variant());
    AnadeParametro(entrada, u"vCodUsuGraba"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"bEntregado"_s, datos.PasarEntregado);
    AnadeParametro(entrada, u"bMarcarDesmarcar"_s, datos.Marcar ? 1 : 0);
    AnadeParametro(entrada, u"bImpDig"_s, false);
    AnadeParametro(entrada, u"bBuscaPorCargoAlbaran"_s, porCargoAlbaran);
    return entrada;
}

bool RecepcionEnvRep::RecibeEnvio(const QString& ageCargo, const QString& ageOri, const QString& albaran, bool porCargoAlbaran,
                                  const Datos& datos)
{
    dataset::MemTable& tabla = m_contexto.tabla();
    if (!tabla.isActive())
        return false;
    const auto localiza = [&] {
        return porCargoAlbaran ? tabla.locate(u"V_COD_AGE_CARGO;V_ALBARAN"_s, {core::Variant(ageCargo), core::Variant(albaran)})
                               : tabla.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s,
                                              {core::Variant(ageCargo), core::Variant(ageOri), core::Variant(albaran)});
    };
    if (!localiza())
        return false;
    const std::optional<QString> estEntregado = m_contexto.estEntregado();
    const remoting::DataParameterArray salida =
        m_contexto.ejecuta(u"PA_RECEP_ENV_REP"_s, Entrada(ageCargo, ageOri, albaran, porCargoAlbaran, datos, estEntregado));
    const int error = ValorParametro(salida, u"iCodError").toInt();
    const int errorEstado = ValorParametro(salida, u"iCodErrorEstado").toInt();
    if (errorEstado > 0)
        MuestraErrorEstado(QString::number(errorEstado));
    if (error > 0)
        MuestraErrorRecepcion(error);
    if (error != 0 || errorEstado != 0)
        return false;
    if (const int servicio = ValorParametro(salida, u"iCodInfoEstado").toInt(); servicio != 0) {
        const QString origen = porCargoAlbaran ? ValorParametro(salida, u"vCodAgeOriOut").toString() : ageOri;
        m_contexto.ofreceServicio(ageCargo, origen, albaran, servicio);
        // The service's form may have moved the list.
        localiza();
    }
    actualizaFila(datos);
    return true;
}

void RecepcionEnvRep::actualizaFila(const Datos& datos)
{
    dataset::MemTable& tabla = m_contexto.tabla();
    const CambioFilaRecepcion cambio = CambioFilaTrasRecepcion(m_contexto.aplicado(), datos.PasarEntregado, datos.Marcar, m_contexto.estEntregado());
    if (cambio.Borra) {
        BorraFilaSinRegistrar(tabla);
        return;
    }
    QStringList campos;
    QList<core::Variant> valores;
    if (!cambio.Estado.isEmpty()) {
        campos << u"V_COD_TIPO_EST"_s;
        valores << core::Variant(cambio.Estado);
    }
    if (cambio.FechaRecep != CambioFilaRecepcion::Fecha::Deja) {
        campos << u"D_FEC_RECEP"_s;
        valores << (cambio.FechaRecep == CambioFilaRecepcion::Fecha::Pone && datos.FechaRecep ? core::Variant(*datos.FechaRecep)
                                                                                               : core::Variant::null());
    }
    if (!campos.isEmpty())
        EscribeSinRegistrar(tabla, campos, valores);
}
