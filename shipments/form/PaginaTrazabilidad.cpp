/*
 * Sets up the generic readings page for readings by point: control names, column lists, report and
 * the two tables. The summary's current row decides, through its reading point, which rows the
 * detail shows.
 */
#include "shipments/form/PaginaTrazabilidad.h"

#include "data/QueryFragment.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/routines/CargasEnvio.h"

using namespace Qt::Literals::StringLiterals;

namespace envios {

// Each column list is a run of field:caption pairs split by semicolons.
PaginaTrazabilidad::PaginaTrazabilidad(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaLecturas({Nombre, u"&Trazabilidad", Barra, Refrescar, Imprimir, Resumen, TituloResumen,
                      u"V_COD_PUN_LEC:Punto;LV_DES_PUN_LEC:Descripción;LV_COD_AGE:Agencia;D_FEC_HORA_LEC:Última lectura;"
                      u"I_LEC_PUN:Lecturas;CI_BUL_ENV:Bultos;CI_DIF:Diferencia",
                      Detalle, TituloDetalle, u"V_BUL:Bulto;V_COD_PUN_LEC:Punto;D_FEC_HORA_LEC:Fecha lectura;CV_COD_ALTA:Cód. alta;V_NOM_ALTA:Nombre alta",
                      Informe, u"PesTraz"},
                     contexto, contexto.modelo.Mantenimientos().tbEnvTrazResLec, contexto.modelo.Mantenimientos().tbEnvTrazDetBul, padre)
{
}

QList<TMaestroDetalle> PaginaTrazabilidad::entradas() const
{
    // The summary has no master and the detail hangs from it; the flag picks the loading filter of
    // each.
    return {{&m_resumen, nullptr, CargasEnvio::FiltroTrazabilidad(true)}, {&m_detalle, &m_resumen, CargasEnvio::FiltroTrazabilidad(false)}};
}

QString PaginaTrazabilidad::FiltroDetalle() const
{
    const bool fila = m_resumen.isActive() && !m_resumen.isEmpty();
    // Without a current row the point stays empty, so no field is read.
    const QString punto = fila ? m_resumen.value(u"V_COD_PUN_LEC"_s).toString() : QString();
    return u"V_COD_PUN_LEC = "_s + querytext::quoted(punto);
}

} // namespace envios
