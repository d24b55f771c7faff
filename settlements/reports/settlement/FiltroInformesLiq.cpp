/*
 * Turns the state of the settlement report controls into a print plan: which reports run, the SQL
 * and index of the tables they fetch, and the header texts. Habilitacion and the two exit
 * functions give the control states and cleaned values for editing, while Planifica works on a
 * finished FiltroInformesLiq. It checks the conditions first and builds reports only when none
 * fails, so a plan holds failures or reports, or neither if nothing was chosen. No table is opened
 * here; the plan is plain data for the printing code.
 */
#include "settlements/reports/settlement/FiltroInformesLiq.h"

#include "base/gorbFormatos.h"
#include "base/gorbTextos.h"
#include "data/QueryFragment.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

// Indexed by the value of DetalleLiq, so the rows must keep the order of that enum. A new report
// needs its enum value, its row here and a higher NumDetallesLiq together.
const CajaDetalleLiq kCajasDetalle[NumDetallesLiq] = {
    {u"chbDetCli"_s, u"Cliente"_s},
    {u"chbDetProve"_s, u"Proveedora"_s},
    {u"chbDetCobrosPagos"_s, u"Cobros y pagos a cuenta"_s},
    {u"chbDetCarCli"_s, u"Cargos cliente"_s},
    {u"chbDetCarProve"_s, u"Cargos proveedora"_s},
    {u"chbCanonCli"_s, u"Cánones clientes"_s},
    {u"chbCanonProve"_s, u"Cánones proveedores"_s},
};

bool elegido(const FiltroInformesLiq& f, DetalleLiq d)
{
    return f.detalles[std::size_t(d)];
}

} // namespace

const CajaDetalleLiq& CajaDetalle(DetalleLiq detalle)
{
    return kCajasDetalle[std::size_t(detalle)];
}

// Planifica does not apply this rule itself; it relies on the filter carrying only boxes that are
// enabled.
bool SoloTodosClientes(DetalleLiq detalle)
{
    return detalle == DetalleLiq::Proveedora || detalle == DetalleLiq::CargosProveedora || detalle == DetalleLiq::CanonesClientes
        || detalle == DetalleLiq::CanonesProveedores;
}

HabilitacionInformesLiq Habilitacion(bool resumido, bool todosClientes)
{
    HabilitacionInformesLiq h;
    h.resumido = todosClientes;
    const bool modoResumido = resumido && todosClientes;
    h.resumenAgencias = modoResumido;
    for (int i = 0; i < NumDetallesLiq; ++i)
        h.detalles[std::size_t(i)] = !modoResumido && (todosClientes || !SoloTodosClientes(DetalleLiq(i)));
    return h;
}

QString SalidaMes(const QString& texto)
{
    // Padding comes before the test, so "3" becomes "03" and is kept, while "13" falls outside the
    // range and gives an empty string.
    const QString mes = RellenaIzquierda(texto, u"0"_s, 2);
    if (!EsNumeroDecimal(mes))
        return QString();
    const double valor = std::trunc(QString(mes).replace(u',', u'.').toDouble());
    return valor >= 1 && valor <= 12 ? mes : QString();
}

QString SalidaAnno(const QString& texto)
{
    return EsNumeroDecimal(texto) && texto.size() == 4 ? texto : QString();
}

QString FechaMemo(const QDate& fecha)
{
    // In Qt formats "MM" is the month and "mm" the minutes, so the capitals matter. 5 March 2024
    // gives "05/03/24"; an invalid date gives an empty text.
    return fecha.isValid() ? fecha.toString(u"dd/MM/yy"_s) : QString();
}

QString FiltroListaAgencias(const QString& agencia)
{
    return u"B_ACTIVA <> 0"_s + u" and V_COD = "_s + querytext::quoted(agencia);
}

EntradaLiquidacion FiltroInformesLiq::Entrada() const
{
    EntradaLiquidacion e;
    e.agencia = agencia;
    // A missing end of the range becomes an invalid QDate, which FechaMemo later shows as an empty
    // text.
    e.desde = rango.desde.value_or(QDate());
    e.hasta = rango.hasta.value_or(QDate());
    e.mes = mes;
    e.anno = anno;
    e.todosClientes = todosClientes;
    e.cliDesde = cliDesde;
    e.cliHasta = cliHasta;
    e.cliLista = cliLista;
    return e;
}

bool FiltroInformesLiq::AlgunoElegido() const
{
    // Only the current mode's boxes count: in summary mode a detailed report left marked is
    // ignored, and the other way round.
    if (resumido)
        return resumenAgencias;
    for (bool d : detalles)
        if (d)
            return true;
    return false;
}

PlanInformesLiq Planifica(const FiltroInformesLiq& f)
{
    PlanInformesLiq plan;
    // With nothing chosen the plan is empty but still valid, so ImprimeInformesLiq loops over no
    // reports and prints nothing.
    if (!f.AlgunoElegido())
        return plan;
    const EntradaLiquidacion e = f.Entrada();

    // The conditions in their order, each while none failed; the customer filter in every run.
    std::optional<FalloLiquidacion> fallo;
    // Runs a condition only if a chosen report needs it and none has failed before, so at most the
    // first failure is kept. The conditions are passed as lambdas so that skipped ones are not
    // even built.
    const auto comprueba = [&fallo](bool necesaria, const auto& condicion) {
        if (!necesaria || fallo)
            return;
        const TextoLiquidacion t = condicion();
        if (!t.valido())
            fallo = t.fallo;
    };
    const bool resumen = f.resumido;
    // Collections and payments need both sides: choosing that report alone checks the customer
    // condition here and then the provider one below.
    comprueba(!resumen && (elegido(f, DetalleLiq::Cliente) || elegido(f, DetalleLiq::CobrosPagos)),
              [&] { return CondicionLadoCliente(e); });
    comprueba(!resumen && (elegido(f, DetalleLiq::Proveedora) || elegido(f, DetalleLiq::CobrosPagos)),
              [&] { return CondicionLadoProveedor(e); });
    comprueba(!resumen && elegido(f, DetalleLiq::CargosCliente), [&] { return CondicionCargosCliente(e); });
    comprueba(!resumen && elegido(f, DetalleLiq::CargosProveedora), [&] { return CondicionCargosProveedor(e); });
    comprueba(!resumen && elegido(f, DetalleLiq::CanonesClientes), [&] { return CondicionCanonesCliente(e); });
    comprueba(!resumen && elegido(f, DetalleLiq::CanonesProveedores), [&] { return CondicionCanonesProveedor(e); });
    if (fallo)
        plan.fallos.append(*fallo);
    // Checked even after an earlier failure, so the plan can carry two: the first failed condition
    // and then this one.
    if (const TextoLiquidacion clientes = FiltroClientes(e); !clientes.valido())
        plan.fallos.append(*clientes.fallo);
    // The detailed reports below read .sql without testing valido() again, so a new report must
    // have its condition checked above this point.
    if (!plan.valido())
        return plan;

    const QString desde = FechaMemo(e.desde);
    const QString hasta = FechaMemo(e.hasta);
    const QList<std::pair<QString, QString>> fechas{{u"mMemoDesde"_s, desde}, {u"mMemoHasta"_s, hasta}};

    if (resumen) {
        // The summary's statements fail, with the same messages, on a missing date, month or year.
        const TextoLiquidacion textos[] = {ResumenCliente(e, VarianteLiquidacion::Informe),
                                           ResumenProveedor(e, VarianteLiquidacion::Informe), DesgloseImpuestosCliente(e),
                                           DesgloseImpuestosProveedor(e)};
        for (const TextoLiquidacion& t : textos)
            if (!t.valido()) {
                plan.fallos.append(*t.fallo);
                return plan;
            }
        plan.resumen = true;
        // imprimeResumen picks these four tables by position, the customer and provider sides
        // first and their tax breakdowns after, so their order must not change.
        plan.informes.append({u"LiqResAge"_s,
                              {{u"tbConsLiqResCli"_s, textos[0].sql, u"V_COD_AGE_CARGO"_s},
                               {u"tbConsLiqResProve"_s, textos[1].sql, u"V_COD_AGE_COBRA"_s},
                               {u"tbConsLiqResDesgImpCli"_s, textos[2].sql, {}},
                               {u"tbConsLiqResDesgImpProve"_s, textos[3].sql, {}}},
                              true,
                              false,
                              fechas});
        return plan;
    }

    if (elegido(f, DetalleLiq::Cliente))
        plan.informes.append(
            {u"LiqDetAgeCli"_s, {{u"tbConsLiqDetCli"_s, DetalleCliente(e).sql, u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s}}, false,
             false, fechas});
    if (elegido(f, DetalleLiq::Proveedora))
        plan.informes.append({u"LiqDetAgePro"_s,
                              {{u"tbConsLiqDetProve"_s, DetalleProveedor(e, VarianteLiquidacion::Informe).sql,
                                u"V_COD_AGE_COBRA;V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;V_TRANSITO"_s},
                               {u"tbConsLiqDetProveAgrupada"_s, DetalleProveedorAgrupada(e).sql,
                                u"V_COD_AGE_COBRA_PROVE;V_ID_AGRUPACION;V_COD_AGE_CARGO_PROVE;V_COD_AGE_ORI_PROVE;V_ALBARAN_PROVE"_s}},
                              false,
                              false,
                              fechas + QList<std::pair<QString, QString>>{{u"mMemoDesde2"_s, desde}, {u"mMemoHasta2"_s, hasta}}});
    // The two tables travel in one request and have no index, so their current one is left as it
    // is. The same two dates fill separate memos for collections and payments.
    if (elegido(f, DetalleLiq::CobrosPagos))
        plan.informes.append({u"LiqDetCobPag"_s,
                              {{u"tbConsLiqDetCobros"_s, DetalleCobros(e).sql, {}}, {u"tbConsLiqDetPagos"_s, DetallePagos(e).sql, {}}},
                              true,
                              false,
                              {{u"mMemoCobrosDesde"_s, desde},
                               {u"mMemoCobrosHasta"_s, hasta},
                               {u"mMemoPagosDesde"_s, desde},
                               {u"mMemoPagosHasta"_s, hasta}}});
    // Both charges reports fetch into tbConsCargosLiq. That works because each report is fetched
    // and printed before the next one starts, and preparaParametros closes the table first.
    if (elegido(f, DetalleLiq::CargosCliente))
        plan.informes.append(
            {u"LiqDetCarCli"_s, {{u"tbConsCargosLiq"_s, CargosCliente(e).sql, u"V_COD_AGE_SOP;V_COD"_s}}, false, true, fechas});
    if (elegido(f, DetalleLiq::CargosProveedora))
        plan.informes.append(
            {u"LiqDetCarPro"_s, {{u"tbConsCargosLiq"_s, CargosProveedor(e).sql, u"V_COD_AGE_CARGA;V_COD"_s}}, false, true, fechas});
    // The fee reports cover a month, not a date range, so the same memo names carry the month and
    // the year: for March 2024, "03" goes in mMemoDesde and "2024" in mMemoHasta.
    const QList<std::pair<QString, QString>> periodo{{u"mMemoDesde"_s, e.mes}, {u"mMemoHasta"_s, e.anno}};
    if (elegido(f, DetalleLiq::CanonesClientes))
        plan.informes.append({u"LiqCanonCli"_s, {{u"tbConsLiqCanones"_s, CanonesCliente(e).sql, u"V_COD_AGE"_s}}, false, true, periodo});
    if (elegido(f, DetalleLiq::CanonesProveedores))
        plan.informes.append({u"LiqCanonPro"_s, {{u"tbConsLiqCanones"_s, CanonesProveedor(e).sql, u"V_COD_AGE"_s}}, false, true, periodo});
    return plan;
}

} // namespace liquidaciones
