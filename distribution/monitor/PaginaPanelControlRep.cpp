/*
 * Common machinery of the monitor's panes that list either one courier's rows or the unassigned
 * ones. A description supplies names, columns, texts and reports, and the names of buttons and
 * widgets are built from its suffix. A single grid serves two tables: enlaza switches it and sets
 * m_noAsignados, and tablaActual turns that flag into the table that the buttons, selection and
 * printing use. Derived panes add their commands through RegistraPropios and load a courier's rows
 * with tomaContador followed by muestraDelRepartidor.
 */
#include "distribution/monitor/PaginaPanelControlRep.h"

#include "distribution/monitor/ModeloInfControlRep.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ComandosRejilla.h"
#include "framework/forms/SigueTabla.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
namespace distribucion {

using dataset::MemTable;

namespace {

// The grid's filter and movement buttons (each "tbtn" NAME and the pane's suffix) by the names the
// shared grid commands know them ("bbtn" NAME).
constexpr const char* kComandosVista[] = {"FiltroAv", "BorraFiltros", "Primero", "Anterior", "Siguiente", "Ultimo"};

} // namespace

// The base class is initialised first, so it can read the name and title before the description is
// moved away. From there on only m_descripcion may be used.
PaginaPanelControlRep::PaginaPanelControlRep(ContextoPanelControlRep contexto, Descripcion descripcion, MemTable& delRepartidor,
                                             MemTable& noAsignados, QWidget* padre)
    : PaginaFormulario(descripcion.nombre, descripcion.titulo, padre), m_contexto(std::move(contexto)), m_descripcion(std::move(descripcion)),
      m_delRepartidor(delRepartidor), m_noAsignadosTabla(noAsignados)
{
    QList<std::pair<QString, QString>> botones = {{nombreBoton("Imprimir"), m_descripcion.textoImprimir},
                                                  {u"-1"_s, QString()},
                                                  {nombreBoton("FiltroAv"), u"Filtro avanzado"_s},
                                                  {nombreBoton("BorraFiltros"), u"Eliminar filtros"_s},
                                                  {u"-2"_s, QString()},
                                                  {nombreBoton("Primero"), u"Ir al primer registro"_s},
                                                  {nombreBoton("Anterior"), u"Ir al registro anterior"_s},
                                                  {nombreBoton("Siguiente"), u"Ir al registro siguiente"_s},
                                                  {nombreBoton("Ultimo"), u"Ir al último registro"_s},
                                                  {u"-3"_s, QString()}};
    // The pane's own buttons come after the common ones. Their names are taken as they stand, with
    // no suffix added.
    for (const auto& [boton, texto] : std::as_const(m_descripcion.propios))
        botones.append({QString::fromLatin1(boton), texto});
    ConBarra(u"tb"_s + m_descripcion.sufijo, botones);
    // The title box is made here and not in Crea, so methods that repaint it need no null check,
    // unlike those that use m_vista.
    m_titulo = new widgets::PaintBox(this);
    m_titulo->setObjectName(u"pb"_s + m_descripcion.sufijo);
    m_titulo->setFixedHeight(25);
    m_titulo->setPaintHandler([this](widgets::PaintBox* caja) { PintaTitulo(caja, Titulo(), nullptr, 0); });
    layout()->addWidget(m_titulo);
}

// With the suffix "Envios", "Imprimir" gives "tbtnImprimirEnvios". The result must equal the names
// that the derived pane publishes as constants.
QString PaginaPanelControlRep::nombreBoton(const char* base) const
{
    return u"tbtn"_s + QLatin1StringView(base) + m_descripcion.sufijo;
}

// Builds the grid and binds it to the courier's table at first. The columns must be in place
// before the footer is set, because the footer looks them up by field.
void PaginaPanelControlRep::Crea(ComandosFormulario& comandos)
{
    const QString& sufijo = m_descripcion.sufijo;
    m_rejilla = new widgets::Grid(this);
    m_rejilla->setObjectName(u"grd"_s + sufijo);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"tv"_s + sufijo);
    m_vista->setTable(&m_delRepartidor);
    for (const Columna& c : m_descripcion.columnas) {
        const QString campo = QString::fromUtf8(c.campo);
        m_vista->addColumn(u"tv"_s + sufijo + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    m_rejilla->addLevel(m_vista, u"lv"_s + sufijo);
    layout()->addWidget(m_rejilla);
    ConfiguraRejilla(*m_vista, true, false, true, false);
    m_vista->setMultiSelect(true);
    m_vista->setFooterSummary(m_vista->columnByField(m_descripcion.campoCuenta), widgets::SummaryKind::Count, m_descripcion.textoCuenta);
    for (const char* campo : std::as_const(m_descripcion.camposSuma))
        m_vista->setFooterSummary(m_vista->columnByField(QString::fromLatin1(campo)), widgets::SummaryKind::Sum);

    comandos.registra(Boton(nombreBoton("Imprimir")), [this] { imprime(); });
    // The command's name is captured by value, since the string ends with each turn of the loop.
    // For "Primero" the button is "tbtnPrimero" plus the suffix and the command is "bbtnPrimero".
    for (const char* base : kComandosVista) {
        const QString nombre = u"bbtn"_s + QLatin1StringView(base);
        comandos.registra(Boton(nombreBoton(base)), [this, nombre] {
            if (!ComandosRejilla::mueve(nombre, *m_vista))
                ComandosRejilla::ejecutaEnVista(nombre, *m_vista, false, &m_contexto.ventana);
        });
    }
    // A virtual call that reaches the derived pane because Crea runs once the object is fully
    // constructed; in the constructor it would not. The pane passes only button names and
    // commands, and the lookup of the action stays here.
    RegistraPropios([this, &comandos](const char* boton, std::function<void()> comando) {
        comandos.registra(Boton(QString::fromLatin1(boton)), std::move(comando));
    });
    // Undoes the naming above: given the shared command's name it returns this pane's button, or
    // null for a command the pane does not have.
    ComandosRejilla::sigueVista(this, *m_vista, [this](const QString& nombre) -> QAction* {
        for (const char* base : kComandosVista)
            if (nombre == u"bbtn"_s + QLatin1StringView(base))
                return Boton(nombreBoton(base));
        return nullptr;
    });
    // Both tables are followed because either may be the one on show; HabilitaBotones itself picks
    // the current one.
    for (MemTable* t : {&m_delRepartidor, &m_noAsignadosTabla})
        SigueTabla(this, *t, [this] { HabilitaBotones(); });
    // Disabled when the window is shown, until the pane lists rows.
    HabilitaBotones();
}

// Lists the same buttons that HabilitaBotones sets: printing and those in conFila.
QStringList PaginaPanelControlRep::BotonesReglas() const
{
    QStringList botones{nombreBoton("Imprimir")};
    for (const char* boton : m_descripcion.conFila)
        botones.append(QString::fromLatin1(boton));
    return botones;
}

// Printing needs an open table, while the conFila buttons also need at least one row in it.
void PaginaPanelControlRep::HabilitaBotones()
{
    const MemTable& t = tablaActual();
    setHabilitado(nombreBoton("Imprimir"), t.isActive());
    for (const char* boton : m_descripcion.conFila)
        setHabilitado(QString::fromLatin1(boton), t.isActive() && !t.isEmpty());
}

// The one place that turns the flag into a table. Code that works on the rows shown should ask
// here and not name a table directly.
MemTable& PaginaPanelControlRep::tablaActual() const
{
    return m_noAsignados ? m_noAsignadosTabla : m_delRepartidor;
}

QString PaginaPanelControlRep::Titulo() const
{
    return TituloPanelControlRep(m_descripcion.tituloPanel, m_repartidor, m_estado);
}

// Clears only the courier; the state text stays until another counter or the unassigned list
// replaces it.
void PaginaPanelControlRep::OlvidaRepartidor()
{
    m_repartidor.clear();
    m_titulo->update();
}

// The flag is set first because HabilitaBotones reads it through tablaActual. The view is bound
// again only when the table really changes, and before Crea that step is skipped.
void PaginaPanelControlRep::enlaza(MemTable& tabla, bool noAsignados)
{
    m_noAsignados = noAsignados;
    if (m_vista && m_vista->table() != &tabla)
        m_vista->setTable(&tabla);
    m_titulo->update();
    HabilitaBotones();
}

// Takes the courier and the counter's title for the heading. False means that the column is no
// counter: the heading is left untouched and the caller should load nothing.
bool PaginaPanelControlRep::tomaContador(const ContadorControlRep& contador)
{
    if (!contador.valido)
        return false;
    const QString codigo = m_contexto.modelo.RepartidorActual();
    m_repartidor = codigo + u' ' + m_contexto.nombreRepartidor(codigo);
    m_estado = contador.titulo;
    return true;
}

// A table already open is shown as it is, so rows of another courier or counter need it closed or
// reloaded beforehand. The pane is then brought to the front of its tabs.
void PaginaPanelControlRep::muestraDelRepartidor()
{
    if (!m_delRepartidor.isActive())
        m_contexto.abre(m_delRepartidor);
    enlaza(m_delRepartidor, false);
    if (QTabWidget* paginas = Paginas())
        paginas->setCurrentWidget(this);
}

// Closed first, so that each call queries again with the monitor's current date and the session's
// branch instead of showing earlier rows. The grid is switched once the table has been opened.
void PaginaPanelControlRep::cargaNoAsignados()
{
    m_estado.clear();
    m_titulo->update();
    MemTable& t = m_noAsignadosTabla;
    t.close();
    t.setParam(u"D_FECHA"_s, core::DateTime::fromDate(m_contexto.modelo.FechaMonitor()));
    t.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    m_contexto.abre(t);
    enlaza(t, true);
}

// An empty result means that the user has already been told why, so the caller just stops. None
// selected and several selected give different messages.
std::optional<QString> PaginaPanelControlRep::repartidorUnico() const
{
    const QStringList repartidores = m_contexto.repartidoresSeleccionados();
    if (repartidores.size() != 1) {
        m_contexto.mensaje(repartidores.isEmpty() ? u"Debe seleccionar al menos un repartidor"_s : u"Debe seleccionar un solo repartidor"_s,
                           u"Error"_s);
        return std::nullopt;
    }
    return m_contexto.modelo.RepartidorActual();
}

// Gives one list per selected row, with the values in the order of the fields asked for: two
// fields and three rows give three lists of two texts. The columns are looked up once, outside the
// row loop, and row numbers outside the view are skipped.
QList<QStringList> PaginaPanelControlRep::seleccion(const QStringList& campos) const
{
    QList<QStringList> filas;
    const MemTable& t = tablaActual();
    if (!t.isActive() || t.isEmpty())
        return filas;
    QList<const widgets::GridColumn*> columnas;
    for (const QString& campo : campos)
        columnas.append(m_vista->columnByField(campo));
    for (const int fila : m_vista->selectedRows()) {
        if (fila < 0 || fila >= m_vista->rowCount())
            continue;
        QStringList valores;
        for (const widgets::GridColumn* columna : std::as_const(columnas))
            valores.append(m_vista->cellValue(fila, columna).toString());
        filas.append(valores);
    }
    return filas;
}

void PaginaPanelControlRep::imprime()
{
    MemTable& t = tablaActual();
    if (!t.isActive())
        return;
    // The unassigned list has its own report and is printed in the order it already has.
    if (m_noAsignados) {
        m_contexto.imprime(m_descripcion.informeNoAsignados);
        return;
    }
    // Printed by state, the grid's order back afterwards.
    const QString orden = t.indexFieldNames();
    // Set up before the order changes, so that the old one comes back however the printing ends.
    // The order is captured by value, as the table's own is about to be replaced.
    const auto restaura = qScopeGuard([&t, orden] { t.setIndexFieldNames(orden); });
    t.setIndexFieldNames(u"V_COD_TIPO_EST"_s);
    m_contexto.imprime(m_descripcion.informe);
}

} // namespace distribucion
