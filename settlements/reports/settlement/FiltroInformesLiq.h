#pragma once

#include "framework/forms/FiltroRangoFechas.h"
#include "settlements/routines/SentenciasLiquidacion.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <utility>

// The settlement reports (TfInformesLiq) as their controls leave them, the enabling of their
// report boxes, the exits of the fee period and the runs a print makes, in their order.
namespace liquidaciones {

// The seven detailed reports, in the order a print runs them.
enum class DetalleLiq { Cliente, Proveedora, CobrosPagos, CargosCliente, CargosProveedora, CanonesClientes, CanonesProveedores };
inline constexpr int NumDetallesLiq = 7;
using DetallesLiq = std::array<bool, NumDetallesLiq>;

// A detailed report's box: component name and caption.
struct CajaDetalleLiq {
    QString nombre;
    QString texto;
};
const CajaDetalleLiq& CajaDetalle(DetalleLiq detalle);

// The report boxes' state: "Resumido" and the summary box, the seven boxes, each usable or not.
struct HabilitacionInformesLiq {
    bool resumido = true;        // "Resumido" may be chosen
    bool resumenAgencias = true; // "Resumen agencias"
    DetallesLiq detalles{};
};
// Summary mode enables the summary box alone, detailed mode the seven boxes; with "Todos"
// unchecked only the customer side, its charges and the collections and payments can be chosen
// (they are the only ones a customer narrows) and the mode is detailed.
HabilitacionInformesLiq Habilitacion(bool resumido, bool todosClientes);
// The boxes "Todos" unchecked clears.
bool SoloTodosClientes(DetalleLiq detalle);

// The month edit on leaving it: padded with "0" to two characters, cleared unless a number 1..12.
QString SalidaMes(const QString& texto);
// The year edit on leaving it: cleared unless a number of exactly four characters.
QString SalidaAnno(const QString& texto);
// A date as the report headers show it: "dd/mm/yy".
QString FechaMemo(const QDate& fecha);

// What the window's controls say when "Imprimir" is pressed: each box checked and enabled.
struct FiltroInformesLiq {
    FiltroRangoFechas rango;
    QString mes, anno;
    bool resumido = true;
    bool resumenAgencias = false;
    DetallesLiq detalles{};
    bool todosClientes = true;
    QString cliDesde, cliHasta, cliLista;
    QString agencia;

    EntradaLiquidacion Entrada() const;
    bool AlgunoElegido() const;
};

// A table a run fetches: its component name in fcdmConsultas, the text it takes ("AddSQL", or the
// extra SQL of the one request) and the index fields the report reads it by (none: left alone).
struct TablaInformeLiq {
    QString tabla;
    QString texto;
    QString indice;
};

// One report of a print: the tables it fetches (in one request when unaPeticion), the template's
// key and the memos' texts; the charges and fees tables are detached from any master and
// unfiltered after printing.
struct InformeLiq {
    QString clave;
    QList<TablaInformeLiq> tablas;
    bool unaPeticion = false;
    bool desliga = false;
    QList<std::pair<QString, QString>> memos;
};

// A print: the reports in their order, or the failures that stop it before anything is fetched
// (a failure without text stops it silently). The summary is the one report of summary mode.
struct PlanInformesLiq {
    QList<InformeLiq> informes;
    QList<FalloLiquidacion> fallos;
    bool resumen = false;
    bool valido() const { return fallos.isEmpty(); }
};
PlanInformesLiq Planifica(const FiltroInformesLiq& filtro);

// The agencies lists' filter: the active rows of the session branch.
QString FiltroListaAgencias(const QString& agencia);

} // namespace liquidaciones
