/*
 * Shows either the shipments behind one counter of the current courier or the unassigned
 * shipments, using one grid that is switched between two tables. m_noAsignados records which table
 * is shown, and tablaActual turns it into the table that the buttons, printing, opening and
 * assigning work on. The two load methods set the query parameters, open the table and finish in
 * enlaza, which keeps flag, grid, title and buttons in step. Assigning a courier ends by loading
 * the unassigned list and refreshing the couriers.
 */
#include "distribution/PaginaEnviosControlRep.h"

#include "distribution/ModeloInfControlRep.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ComandosRejilla.h"
#include "framework/forms/SigueTabla.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using namespace widgets::ColumnTag;

namespace {

// One grid column: its field, its caption and the tag handed to addColumn, where 0 means no
// special kind.
struct ColumnaPanel {
    const char* campo;
    const char* titulo;
    int tag;
};

// Crea adds the columns in this order. The captions hold accented letters, so they are converted
// with fromUtf8 and not fromLatin1.
constexpr ColumnaPanel kColumnasEnvios[] = {
    {"V_COD_AGE_CARGO", "A. Cargo", 0},
    {"V_COD_AGE_ORI", "A. Origen", 0},
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0},
    {"D_FECHA", "Fecha tránsito", Fecha},
    {"V_COD_AGE_DES", "A. Destino", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_DIR_ORI", "Dirección remitente", 0},
    {"V_POB_ORI", "Población remitente", 0},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_DIR_DES", "Dirección destinatario", 0},
    {"V_POB_DES", "Población destinatario", 0},
    {"V_CP_DES", "CP destinatario", 0},
    {"V_TLF_DES", "Teléfono destinatario", 0},
    {"D_FEC_ENTR", "Fecha entrega", Fecha},
    {"I_BUL", "Bultos", Entero},
    {"V_COD_TIPO_EST", "Código estado", 0},
    {"V_DES_TIPO_EST", "Descripción estado", 0},
    {"D_FEC_HORA_ALTA_TIPO_EST", "Fecha/hora alta estado", FechaHora},
    {"V_OBS", "Observaciones", 0},
    {"V_REF", "Referencia", 0},
    {"V_RECEPTOR_POD", "Receptor POD", 0},
    {"V_DNI_POD", "DNI POD", 0},
    {"D_FEC_HORA_ENTR_POD", "Fecha/hora entrega POD", FechaHora},
    {"F_REEMBOLSO", "Reembolso", Moneda},
    {"F_COB_CLI", "Cobro cta. cliente", Moneda},
    {"F_PORTE_DEB", "Porte debido", Moneda},
    {"F_ANTICIPO", "Anticipo", Moneda},
    {"F_VALOR", "Valor", Moneda},
};

// The grid's movement and filter entries by the names the shared grid commands know.
const std::pair<const char*, const char*> kComandosVistaEnvios[] = {
    {PaginaEnviosControlRep::FiltroAv, "bbtnFiltroAv"},     {PaginaEnviosControlRep::BorraFiltros, "bbtnBorraFiltros"},
    {PaginaEnviosControlRep::Primero, "bbtnPrimero"},       {PaginaEnviosControlRep::Anterior, "bbtnAnterior"},
    {PaginaEnviosControlRep::Siguiente, "bbtnSiguiente"},   {PaginaEnviosControlRep::Ultimo, "bbtnUltimo"},
};

// Compares as text, so the variant types need not agree. A parameter the table does not have
// counts as different.
bool mismoParametro(const MemTable& t, const QString& nombre, const core::Variant& valor)
{
    const std::optional<core::Variant> p = t.param(nombre);
    return p && p->toString() == valor.toString();
}

} // namespace

PaginaEnviosControlRep::PaginaEnviosControlRep(ContextoPanelControlRep contexto, QWidget* padre)
    : PaginaFormulario(u"tsEnvios"_s, u"&Envíos"_s, padre), m_contexto(std::move(contexto))
{
    ConBarra(u"tbEnvios"_s, {{QString::fromLatin1(Imprimir), u"Imprimir envíos"_s},
                             {u"-1"_s, QString()},
                             {QString::fromLatin1(FiltroAv), u"Filtro avanzado"_s},
                             {QString::fromLatin1(BorraFiltros), u"Eliminar filtros"_s},
                             {u"-2"_s, QString()},
                             {QString::fromLatin1(Primero), u"Ir al primer registro"_s},
                             {QString::fromLatin1(Anterior), u"Ir al registro anterior"_s},
                             {QString::fromLatin1(Siguiente), u"Ir al registro siguiente"_s},
                             {QString::fromLatin1(Ultimo), u"Ir al último registro"_s},
                             {u"-3"_s, QString()},
                             {QString::fromLatin1(IrEnvio), u"Ir a envío"_s},
                             {QString::fromLatin1(AsignaRep), u"Asignar repartidor"_s},
                             {QString::fromLatin1(NoAsignados), u"Envíos no asignados"_s}});
    m_titulo = new widgets::PaintBox(this);
    m_titulo->setObjectName(u"pbEnvios"_s);
    m_titulo->setFixedHeight(25);
    // The title is composed at each paint, so a method that changes m_repartidor or m_estado only
    // has to call update() on the box.
    m_titulo->setPaintHandler([this](widgets::PaintBox* caja) { PintaTitulo(caja, Titulo(), nullptr, 0); });
    layout()->addWidget(m_titulo);
}

void PaginaEnviosControlRep::Crea(ComandosFormulario& comandos)
{
    m_rejilla = new widgets::Grid(this);
    m_rejilla->setObjectName(u"grdEnvios"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"tvEnvios"_s);
    // The grid starts on the table that tablaActual gives while m_noAsignados is still false.
    m_vista->setTable(&m_contexto.tablas.envios);
    for (const ColumnaPanel& c : kColumnasEnvios) {
        const QString campo = QString::fromUtf8(c.campo);
        m_vista->addColumn(u"tvEnvios"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    m_rejilla->addLevel(m_vista, u"lvEnvios"_s);
    layout()->addWidget(m_rejilla);
    ConfiguraRejilla(*m_vista, true, false, true, false);
    m_vista->setMultiSelect(true);
    m_vista->setFooterSummary(m_vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    for (const char* campo : {"F_ANTICIPO", "F_COB_CLI", "F_REEMBOLSO", "F_VALOR", "I_BUL", "F_PORTE_DEB"})
        m_vista->setFooterSummary(m_vista->columnByField(QString::fromLatin1(campo)), widgets::SummaryKind::Sum);

    // Commands are bound by button name, so each name used here must be one of those given to
    // ConBarra in the constructor.
    const auto registra = [this, &comandos](const char* boton, std::function<void()> comando) {
        comandos.registra(Boton(QString::fromLatin1(boton)), std::move(comando));
    };
    registra(Imprimir, [this] { ImprimeEnvios(); });
    for (const auto& [boton, base] : kComandosVistaEnvios) {
        const QString nombre = QString::fromLatin1(base);
        // Movement is tried first; when mueve returns false, the name is passed to ejecutaEnVista
        // instead. The name is captured by value because the loop's variable is gone when the
        // button is pressed.
        registra(boton, [this, nombre] {
            if (!ComandosRejilla::mueve(nombre, *m_vista))
                ComandosRejilla::ejecutaEnVista(nombre, *m_vista, false, &m_contexto.ventana);
        });
    }
    registra(IrEnvio, [this] { IrAEnvio(); });
    registra(AsignaRep, [this] { AsignaRepartidor(); });
    registra(NoAsignados, [this] { CargaEnviosNoAsig(); });
    // Translates in the other direction, from a shared command name to this page's button:
    // "bbtnPrimero" gives the button tbtnPrimeroEnvios. A name outside the table gives null.
    ComandosRejilla::sigueVista(this, *m_vista, [this](const QString& base) -> QAction* {
        for (const auto& [boton, nombre] : kComandosVistaEnvios)
            if (base == QLatin1StringView(nombre))
                return Boton(QString::fromLatin1(boton));
        return nullptr;
    });
    // Both tables are followed because either one can be in the grid; HabilitaBotones then looks
    // only at the current one.
    for (MemTable* t : {&m_contexto.tablas.envios, &m_contexto.tablas.enviosNoAsig})
        SigueTabla(this, *t, [this] { HabilitaBotones(); });
    HabilitaBotones();
}

QStringList PaginaEnviosControlRep::BotonesReglas() const
{
    return {QString::fromLatin1(Imprimir), QString::fromLatin1(IrEnvio), QString::fromLatin1(AsignaRep)};
}

// An active table with no rows can still be printed, but opening and assigning need at least one
// row. With no active table the three buttons are disabled.
void PaginaEnviosControlRep::HabilitaBotones()
{
    const MemTable& t = tablaActual();
    setHabilitado(QString::fromLatin1(Imprimir), t.isActive());
    setHabilitado(QString::fromLatin1(IrEnvio), t.isActive() && !t.isEmpty());
    setHabilitado(QString::fromLatin1(AsignaRep), t.isActive() && !t.isEmpty());
}

MemTable& PaginaEnviosControlRep::tablaActual() const
{
    return m_noAsignados ? m_contexto.tablas.enviosNoAsig : m_contexto.tablas.envios;
}

QString PaginaEnviosControlRep::Titulo() const
{
    return TituloPanelControlRep(u"Envíos"_s, m_repartidor, m_estado);
}

void PaginaEnviosControlRep::enlaza(MemTable& tabla, bool noAsignados)
{
    // The flag is set before the buttons are updated, since HabilitaBotones picks its table from
    // it. The view is null until Crea has run, and a view already on this table is left alone.
    m_noAsignados = noAsignados;
    if (m_vista && m_vista->table() != &tabla)
        m_vista->setTable(&tabla);
    m_titulo->update();
    HabilitaBotones();
}

// Loads the current courier's shipments for the counter behind the given column. Leaves the page
// untouched if that column is no valid counter.
void PaginaEnviosControlRep::CargaEnviosRep(const QString& campo)
{
    const ContadorControlRep contador = ContadorEnviosControlRep(campo, m_contexto);
    if (!contador.valido)
        return;
    const QString codigo = m_contexto.modelo.RepartidorActual();
    m_repartidor = codigo + u' ' + m_contexto.nombreRepartidor(codigo);
    m_estado = contador.titulo;
    const core::Variant fecha(core::DateTime::fromDate(m_contexto.modelo.FechaMonitor()));
    // An empty courier code is sent as a single space. The comparison below uses this same value,
    // so asking again for the empty code is also recognised as the same query.
    const core::Variant repartidor(codigo.isEmpty() ? u" "_s : codigo);
    MemTable& t = m_contexto.tablas.envios;
    // The same courier, day and states keep the rows fetched.
    if (!(t.isActive() && mismoParametro(t, u"D_FECHA"_s, fecha) && mismoParametro(t, u"V_COD_REP"_s, repartidor)
          && mismoParametro(t, u"V_COD_TIPO_EST_1"_s, contador.estado1) && mismoParametro(t, u"V_COD_TIPO_EST_2"_s, contador.estado2)))
        t.close();
    // When the table was left open these calls write back values equal to those it has for
    // courier, day and states; when it was closed, they prepare the query that abre runs.
    t.setParam(u"D_FECHA"_s, fecha);
    t.setParam(u"V_COD_REP"_s, repartidor);
    t.setParam(u"V_AGE_DES"_s, SesionActiva.CodAgencia);
    t.setParam(u"V_COD_TIPO_EST_1"_s, contador.estado1);
    t.setParam(u"V_COD_TIPO_EST_2"_s, contador.estado2);
    if (!t.isActive())
        m_contexto.abre(t);
    enlaza(t, false);
    // Brings this tab to the front, as the request can come from outside it; a page in no tab
    // widget skips this.
    if (QTabWidget* paginas = Paginas())
        paginas->setCurrentWidget(this);
}

// Loads the branch's unassigned shipments for the monitor's day. Unlike CargaEnviosRep it closes
// the table unconditionally, so shipments assigned since the last load are fetched anew.
void PaginaEnviosControlRep::CargaEnviosNoAsig()
{
    m_estado.clear();
    m_titulo->update();
    MemTable& t = m_contexto.tablas.enviosNoAsig;
    t.close();
    t.setParam(u"D_FECHA"_s, core::DateTime::fromDate(m_contexto.modelo.FechaMonitor()));
    t.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    m_contexto.abre(t);
    enlaza(t, true);
}

void PaginaEnviosControlRep::AsignaRepartidor()
{
    const QStringList repartidores = m_contexto.repartidoresSeleccionados();
    // Exactly one courier must be selected: none and several are refused with different messages,
    // before the shipments are looked at.
    if (repartidores.size() != 1) {
        m_contexto.mensaje(repartidores.isEmpty() ? u"Debe seleccionar al menos un repartidor"_s : u"Debe seleccionar un solo repartidor"_s,
                           u"Error"_s);
        return;
    }
    const QString repartidor = m_contexto.modelo.RepartidorActual();
    const MemTable& t = tablaActual();
    struct Clave {
        QString cargo, origen, albaran;
    };
    // The keys are copied out before the first assignment, so the loop below does not depend on
    // the grid's rows or selection staying as they were.
    QList<Clave> envios;
    if (t.isActive() && !t.isEmpty()) {
        const widgets::GridColumn* cargo = m_vista->columnByField(u"V_COD_AGE_CARGO"_s);
        const widgets::GridColumn* origen = m_vista->columnByField(u"V_COD_AGE_ORI"_s);
        const widgets::GridColumn* albaran = m_vista->columnByField(u"V_ALBARAN"_s);
        // A selected index outside the current rows is skipped; if none is left, the empty-list
        // message below applies.
        for (const int fila : m_vista->selectedRows())
            if (fila >= 0 && fila < m_vista->rowCount())
                envios.append({m_vista->cellValue(fila, cargo).toString(), m_vista->cellValue(fila, origen).toString(),
                               m_vista->cellValue(fila, albaran).toString()});
    }
    if (envios.isEmpty()) {
        m_contexto.mensaje(u"Debe seleccionar al menos un envío"_s, u"Información"_s);
        return;
    }
    // A refused shipment says why; the others are still assigned.
    for (const Clave& e : std::as_const(envios)) {
        // Zero in OpcionError means the shipment was assigned. The message joins the key parts
        // without separators: 01, 02 and 345 appear as 0102345.
        const TResultadoAsignacion r = m_contexto.asignaEnvio(e.cargo, e.origen, e.albaran, repartidor);
        if (r.OpcionError != 0)
            m_contexto.mensaje(u"Envío: %1.\nError: %2"_s.arg(e.cargo + e.origen + e.albaran, TextoErrorOperacion(r.OpcionError, r.CodError)),
                               u"Error"_s);
    }
    // Runs even when some or all shipments were refused, and switches the grid to the unassigned
    // list even if the courier's shipments were on show.
    CargaEnviosNoAsig();
    m_contexto.recargaRepartidores();
}

void PaginaEnviosControlRep::IrAEnvio()
{
    const MemTable& t = tablaActual();
    if (!t.isActive() || t.isEmpty())
        return;
    // The three key fields come from the table's current row, not from the grid's selection, so
    // one shipment is opened even when several are selected.
    m_contexto.abreEnvio(t.value(u"V_COD_AGE_CARGO"_s).toString(), t.value(u"V_COD_AGE_ORI"_s).toString(), t.value(u"V_ALBARAN"_s).toString(),
                         TModoApertura::moaEnvio);
}

void PaginaEnviosControlRep::ImprimeEnvios()
{
    MemTable& t = tablaActual();
    if (!t.isActive())
        return;
    // The unassigned list has its own report and is printed in the order it already has.
    if (m_noAsignados) {
        m_contexto.imprime(u"ConsEnvNoAsig"_s);
        return;
    }
    // Printed by state, the grid's order back afterwards.
    const QString orden = t.indexFieldNames();
    // The guard holds a copy of the old order and is created before the change, so the order also
    // returns if printing throws.
    const auto restaura = qScopeGuard([&t, orden] { t.setIndexFieldNames(orden); });
    t.setIndexFieldNames(u"V_COD_TIPO_EST"_s);
    m_contexto.imprime(u"ConsEnvRep"_s);
}

// Clears only the courier's text in the title; the state text, the table and the grid are left as
// they are.
void PaginaEnviosControlRep::OlvidaRepartidor()
{
    m_repartidor.clear();
    m_titulo->update();
}
