#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

#include <optional>

namespace dataset {
class MemTable;
}

// The texts the settlement reports and the settlement export send to the server: the conditions
// ("AddSQL" of the detail tables) and the summary statements and tax breakdowns (extra SQL of the
// multi-table request, completing the head the server's definition supplies). Every value goes in
// quoted, the dates as 'yyyymmdd'; the amounts are rounded inside the texts, on the server.
namespace liquidaciones {

// What the texts are built from: the session branch, the two date edits (an empty edit is an
// invalid date), the fee period as typed, and the customers tab.
struct EntradaLiquidacion {
    QString agencia;
    QDate desde;
    QDate hasta;
    QString mes;
    QString anno;
    bool todosClientes = true;
    QString cliDesde;
    QString cliHasta;
    QString cliLista;
};

// The editor a failed piece points at.
enum class CampoLiquidacion { Desde, Hasta, Mes, Anno, Clientes };

// Why a text was not built: the message and its caption (both empty for the silent failure of an
// empty fee period) and the editor that takes the focus.
struct FalloLiquidacion {
    QString texto;
    QString titulo;
    CampoLiquidacion campo = CampoLiquidacion::Desde;
};

// A text, or the failure of its first failed piece (then the text is empty and is never sent).
struct TextoLiquidacion {
    QString sql;
    std::optional<FalloLiquidacion> fallo;
    bool valido() const { return !fallo; }
};

// The report's texts or the settlement export's.
enum class VarianteLiquidacion { Informe, Exportacion };

inline constexpr auto MsgRangoFechasLiq = u"Debe indicar un rango de fechas";
inline constexpr auto MsgFiltroClientesLiq = u"Debe rellenar al menos un campo en el filtro de clientes";
// The parameter of the currency's decimals in the summary statements.
inline constexpr auto ParamDecimalesMoneda = u"I_DEC_MON";

// " L.D_FEC_ENV >= 'from' and L.D_FEC_ENV <= 'to'", or without alias " D_FEC_ENV >= … and D_FEC_ENV
// <= …"; an empty date edit fails with "Debe indicar un rango de fechas" ("Información").
TextoLiquidacion CondicionFechaEnvio(const EntradaLiquidacion& entrada, const QString& alias = {});
// The same on D_FECHA.
TextoLiquidacion CondicionFechaCargo(const EntradaLiquidacion& entrada, const QString& alias = {});
// " LC.V_MES = 'month' and LC.V_ANNO = 'year'"; an empty month or year fails without a message.
TextoLiquidacion CondicionPeriodoCanon(const EntradaLiquidacion& entrada, const QString& alias = {});
// " and alias.field = 'branch'" (" and field = 'branch'" without alias).
QString CondicionAgencia(const QString& agencia, const QString& alias, const QString& campo);
// " V_COD = 'branch'": the agencies table's filter while the zero rows are added.
QString FiltroAgenciaSesion(const QString& agencia);
// The typed list "001, 2 ,3" as "'001', '2', '3'".
QString ListaClientesSQL(const QString& lista);
// The customer filter: empty with "Todos" checked, else " and E.V_COD_CLI >= …", " and
// E.V_COD_CLI <= …", " and E.V_COD_CLI in (…)" for each field given; none given fails with
// "Debe rellenar al menos un campo en el filtro de clientes" ("Error").
TextoLiquidacion FiltroClientes(const EntradaLiquidacion& entrada);
// The customer condition on shipments (over L) and on charges (over C); empty for an empty filter.
QString CondicionClientesEnvios(const QString& filtroClientes);
QString CondicionClientesCargos(const QString& filtroClientes);

// The settlement conditions: " where " + dates + branch on each side, the charges', the fees'.
TextoLiquidacion CondicionLadoCliente(const EntradaLiquidacion& entrada);
TextoLiquidacion CondicionLadoProveedor(const EntradaLiquidacion& entrada);
TextoLiquidacion CondicionCargosCliente(const EntradaLiquidacion& entrada);
TextoLiquidacion CondicionCargosProveedor(const EntradaLiquidacion& entrada);
TextoLiquidacion CondicionCanonesCliente(const EntradaLiquidacion& entrada);
TextoLiquidacion CondicionCanonesProveedor(const EntradaLiquidacion& entrada);

// The summary statements (CONS_LIQ_RES_CLI, CONS_LIQ_RES_PROVE): their members joined with
// " union all " and the tail; the export has no fees member.
TextoLiquidacion ResumenCliente(const EntradaLiquidacion& entrada, VarianteLiquidacion variante);
TextoLiquidacion ResumenProveedor(const EntradaLiquidacion& entrada, VarianteLiquidacion variante);
// The tax breakdowns of the report's summary (CONS_LIQ_RES_DESG_IMP_CLI, _PROVE).
TextoLiquidacion DesgloseImpuestosCliente(const EntradaLiquidacion& entrada);
TextoLiquidacion DesgloseImpuestosProveedor(const EntradaLiquidacion& entrada);

// The detail texts.
TextoLiquidacion DetalleCliente(const EntradaLiquidacion& entrada);                                        // CONS_LIQ_DET_CLI
TextoLiquidacion DetalleProveedor(const EntradaLiquidacion& entrada, VarianteLiquidacion variante);        // CONS_LIQ_DET_PROVE
TextoLiquidacion DetalleProveedorAgrupada(const EntradaLiquidacion& entrada);                              // CONS_LIQ_DET_PROVE_AGRUPADA
TextoLiquidacion DetalleCobros(const EntradaLiquidacion& entrada);                                         // CONS_LIQ_DET_COBROS
TextoLiquidacion DetallePagos(const EntradaLiquidacion& entrada);                                          // CONS_LIQ_DET_PAGOS
TextoLiquidacion CargosCliente(const EntradaLiquidacion& entrada);                                         // CONS_CARGOS_LIQ
TextoLiquidacion CargosProveedor(const EntradaLiquidacion& entrada);                                       // CONS_CARGOS_LIQ
TextoLiquidacion CanonesCliente(const EntradaLiquidacion& entrada);                                        // CONS_LIQ_CANONES
TextoLiquidacion CanonesProveedor(const EntradaLiquidacion& entrada);                                      // CONS_LIQ_CANONES

// The four summary tables that take the zero rows; a null one is left alone.
struct TablasResumenLiq {
    dataset::MemTable* cliente = nullptr;         // tbConsLiqResCli, keyed by V_COD_AGE_CARGO
    dataset::MemTable* proveedor = nullptr;       // tbConsLiqResProve, keyed by V_COD_AGE_COBRA
    dataset::MemTable* impuestosCliente = nullptr; // tbConsLiqResDesgImpCli, keyed by V_COD
    dataset::MemTable* impuestosProveedor = nullptr;
};

// For every branch the agencies table shows under its filter (V_COD, V_NOM) that a summary table
// lacks, a row with every amount 0, appended with change logging off; the cursors are kept.
void AnadeAgenciasSinDatos(dataset::MemTable& agencias, const TablasResumenLiq& tablas);

} // namespace liquidaciones
