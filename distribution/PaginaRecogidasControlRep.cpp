/*
 * Shows pickups in one grid that switches between two tables: those of a courier's counter and
 * those not yet assigned. The constructor builds the button bar and the painted title, and Crea
 * later adds the grid and ties the buttons to their commands. The flag m_noAsignadas selects the
 * table through tablaActual, which the commands and the button states go through, and enlaza
 * changes flag, grid, title and buttons together. Tables, messages, server calls and other windows
 * are reached through the context, which also supplies the focused courier and the monitor's date.
 */
#include "distribution/PaginaRecogidasControlRep.h"

#include "data/GeneraEstadoRecogida.h"
#include "distribution/ModeloInfControlRep.h"
#include "framework/base/RegistrosRecogidaEnvio.h"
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
#include "service/LoginCodes.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using namespace widgets::ColumnTag;

namespace {

// One grid column: the dataset field, its heading and the tag handed to addColumn, with 0 for a
// column that gets no date or time tag.
struct ColumnaPanel {
    const char* campo;
    const char* titulo;
    int tag;
};

// The columns are added in this order. V_COD must stay in the list, because the footer count and
// AsignaRepartidor look that column up by field.
constexpr ColumnaPanel kColumnasRecogidas[] = {
    {"V_COD", "Código", 0},
    {"D_FEC_REC", "Fecha recogida", Fecha},
    {"SD_HORA_REC_INI", "Hora recogida mín.", Hora},
    {"SD_HORA_REC_FIN", "Hora recogida máx.", Hora},
    {"V_COD_TIPO_EST", "Último estado", 0},
    {"LV_DES_TIPO_EST", "Descripción estado", 0},
    {"D_FEC_HORA_ALTA", "Fecha/hora alta", FechaHora},
    {"B_AUT_KM", "Autoriza Kms", 0},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0},
    {"V_COD_AGE_SOL", "A. Solicitante", 0},
    {"V_COD_AGE_CARGO", "A. Cargo", 0},
    {"V_COD_AGE_ORI", "A. Origen", 0},
    {"V_COD_AGE_DES", "A. Destino", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_TIPO_VIA_ORI", "Vía origen", 0},
    {"V_DIR_ORI", "Dirección origen", 0},
    {"V_NUM_ORI", "Número origen", 0},
    {"V_PISO_ORI", "Piso origen", 0},
    {"V_POB_ORI", "Población origen", 0},
    {"V_CP_ORI", "CP origen", 0},
    {"V_TLF_ORI", "Teléfono origen", 0},
    {"V_OBS", "Observaciones", 0},
    {"V_COD_ENV", "Envío relacionado", 0},
};

// Pairs each of this page's buttons with the base command name ComandosRejilla uses. Crea reads it
// both ways: from button to command when registering, and from command to button when the view's
// state is followed.
const std::pair<const char*, const char*> kComandosVistaRecogidas[] = {
    {PaginaRecogidasControlRep::FiltroAv, "bbtnFiltroAv"},   {PaginaRecogidasControlRep::BorraFiltros, "bbtnBorraFiltros"},
    {PaginaRecogidasControlRep::Primero, "bbtnPrimero"},     {PaginaRecogidasControlRep::Anterior, "bbtnAnterior"},
    {PaginaRecogidasControlRep::Siguiente, "bbtnSiguiente"}, {PaginaRecogidasControlRep::Ultimo, "bbtnUltimo"},
};

// The pickup's data for a new shipment, field by field in the record's order.
TStructRecAEnvio cargaRecogidaAEnvio(const MemTable& fila)
{
    TStructRecAEnvio r;
    // Without a current row the record goes back as constructed, so a caller gets defaults, not an
    // error.
    if (!fila.isActive() || fila.isEmpty())
        return r;
    // The position in CamposRecAEnvio is also the index AsignaCampo receives, so skipped fields
    // must still advance it.
    for (int i = 0; i < int(CamposRecAEnvio.size()); ++i) {
        const CampoRegistro& campo = CamposRecAEnvio[i];
        // A field with no pickup column keeps its initial value.
        if (!campo.columnaRecogida)
            continue;
        const QString columna = QString::fromUtf16(campo.columnaRecogida);
        // A column the table does not have is passed over in the same way.
        if (fila.hasField(columna))
            AsignaCampo(r, i, fila.value(columna));
    }
    return r;
}

} // namespace

PaginaRecogidasControlRep::PaginaRecogidasControlRep(ContextoPanelControlRep contexto, QWidget* padre)
    : PaginaFormulario(u"tsRecogidas"_s, u"&Recogidas"_s, padre), m_contexto(std::move(contexto))
{
    // Each named button here gets its command in Crea, so a new button needs a line in both
    // places.
    ConBarra(u"tbRecogidas"_s, {{QString::fromLatin1(Imprimir), u"Imprimir recogidas"_s},
                                {u"-1"_s, QString()},
                                {QString::fromLatin1(FiltroAv), u"Filtro avanzado"_s},
                                {QString::fromLatin1(BorraFiltros), u"Eliminar filtros"_s},
                                {u"-2"_s, QString()},
                                {QString::fromLatin1(Primero), u"Ir al primer registro"_s},
                                {QString::fromLatin1(Anterior), u"Ir al registro anterior"_s},
                                {QString::fromLatin1(Siguiente), u"Ir al registro siguiente"_s},
                                {QString::fromLatin1(Ultimo), u"Ir al último registro"_s},
                                {u"-3"_s, QString()},
                                {QString::fromLatin1(IrRecogida), u"Ir a recogida"_s},
                                {QString::fromLatin1(AsignaRep), u"Asignar repartidor"_s},
                                {QString::fromLatin1(NoAsignadas), u"Recogidas no asignadas"_s},
                                {QString::fromLatin1(GenerarEnvio), u"Generar envío"_s}});
    m_titulo = new widgets::PaintBox(this);
    m_titulo->setObjectName(u"pbRecogidas"_s);
    m_titulo->setFixedHeight(25);
    // The title text is computed at each paint, so changing m_repartidor or m_estado shows only
    // after m_titulo->update().
    m_titulo->setPaintHandler([this](widgets::PaintBox* caja) { PintaTitulo(caja, Titulo(), nullptr, 0); });
    layout()->addWidget(m_titulo);
}

// Second stage of the construction. Until it runs m_vista is null, which is why enlaza tests it.
void PaginaRecogidasControlRep::Crea(ComandosFormulario& comandos)
{
    m_rejilla = new widgets::Grid(this);
    m_rejilla->setObjectName(u"grdRecogidas"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"tvRecogidas"_s);
    // The view starts on the courier's table, matching the initial false of m_noAsignadas.
    m_vista->setTable(&m_contexto.tablas.recogidas);
    for (const ColumnaPanel& c : kColumnasRecogidas) {
        const QString campo = QString::fromUtf8(c.campo);
        // The column's name is the view's name plus the field, for example tvRecogidasV_COD.
        m_vista->addColumn(u"tvRecogidas"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    m_rejilla->addLevel(m_vista, u"lvRecogidas"_s);
    layout()->addWidget(m_rejilla);
    ConfiguraRejilla(*m_vista, true, false, true, false);
    m_vista->setMultiSelect(true);
    // This lookup by field needs the columns to exist already, so it follows the loop.
    m_vista->setFooterSummary(m_vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 recogida/s"_s);

    const auto registra = [this, &comandos](const char* boton, std::function<void()> comando) {
        comandos.registra(Boton(QString::fromLatin1(boton)), std::move(comando));
    };
    registra(Imprimir, [this] { ImprimeRecogidas(); });
    for (const auto& [boton, base] : kComandosVistaRecogidas) {
        const QString nombre = QString::fromLatin1(base);
        // The name is captured by value because the command runs long after the loop variable is
        // gone.
        registra(boton, [this, nombre] {
            // Record movement is tried first; a name that mueve does not handle goes on to
            // ejecutaEnVista.
            if (!ComandosRejilla::mueve(nombre, *m_vista))
                ComandosRejilla::ejecutaEnVista(nombre, *m_vista, false, &m_contexto.ventana);
        });
    }
    registra(IrRecogida, [this] { IrARecogida(); });
    registra(AsignaRep, [this] { AsignaRepartidor(); });
    registra(NoAsignadas, [this] { CargaRecogidasNoAsig(); });
    registra(GenerarEnvio, [this] { GeneraEnvio(); });
    // Turns a base command name back into this page's button, or null when the page has no button
    // for it.
    ComandosRejilla::sigueVista(this, *m_vista, [this](const QString& base) -> QAction* {
        for (const auto& [boton, nombre] : kComandosVistaRecogidas)
            if (base == QLatin1StringView(nombre))
                return Boton(QString::fromLatin1(boton));
        return nullptr;
    });
    // Both tables are followed because either may be on show; HabilitaBotones then looks at the
    // current one, whichever table reported the change.
    for (MemTable* t : {&m_contexto.tablas.recogidas, &m_contexto.tablas.recogidasNoAsig})
        SigueTabla(this, *t, [this] { HabilitaBotones(); });
    // Disabled when the window is shown, until a pane lists pickups.
    HabilitaBotones();
}

// Names the same four buttons whose state HabilitaBotones sets, so the two lists should change
// together.
QStringList PaginaRecogidasControlRep::BotonesReglas() const
{
    return {QString::fromLatin1(Imprimir), QString::fromLatin1(IrRecogida), QString::fromLatin1(AsignaRep),
            QString::fromLatin1(GenerarEnvio)};
}

// Printing needs just an open table, even one with no rows, while opening and assigning need a
// row. Generating a shipment also depends on the current row's state and branch.
void PaginaRecogidasControlRep::HabilitaBotones()
{
    const MemTable& t = tablaActual();
    setHabilitado(QString::fromLatin1(Imprimir), t.isActive());
    setHabilitado(QString::fromLatin1(IrRecogida), t.isActive() && !t.isEmpty());
    setHabilitado(QString::fromLatin1(AsignaRep), t.isActive() && !t.isEmpty());
    setHabilitado(QString::fromLatin1(GenerarEnvio), generaEnvioHabilitado());
}

// Decides whether the current pickup may become a shipment: it must be in one of two done states,
// and the user must be an administrator or belong to its origin branch. For example, a done pickup
// of another branch gives true for an administrator and false for other users.
bool PaginaRecogidasControlRep::generaEnvioHabilitado() const
{
    const MemTable& t = tablaActual();
    if (!t.isActive() || t.isEmpty())
        return false;
    const QString estado = t.value(u"V_COD_TIPO_EST"_s).toString();
    // A blank state is ruled out first; otherwise it would equal a configuration variable that is
    // blank too.
    const bool realizada = !estado.isEmpty()
                           && (estado == m_contexto.variable(u"EstReaRep"_s) || estado == m_contexto.variable(u"EstRealizado"_s));
    return realizada && (SesionActiva.TipoUsuario == contract::UserType::Admin || t.value(u"V_COD_AGE_ORI"_s).toString() == SesionActiva.CodAgencia);
}

// The tables belong to the context, so this const method can still hand out a modifiable one.
MemTable& PaginaRecogidasControlRep::tablaActual() const
{
    return m_noAsignadas ? m_contexto.tablas.recogidasNoAsig : m_contexto.tablas.recogidas;
}

QString PaginaRecogidasControlRep::Titulo() const
{
    return TituloPanelControlRep(u"Recogidas"_s, m_repartidor, m_estado);
}

// Single place where the grid changes table. The flag is set first because HabilitaBotones reads
// it through tablaActual; in the other order the buttons would reflect the table being left.
void PaginaRecogidasControlRep::enlaza(MemTable& tabla, bool noAsignadas)
{
    m_noAsignadas = noAsignadas;
    if (m_vista && m_vista->table() != &tabla)
        m_vista->setTable(&tabla);
    m_titulo->update();
    HabilitaBotones();
}

void PaginaRecogidasControlRep::CargaRecogidasRep(const QString& campo)
{
    // A column that is no pickup counter returns before the title or the table is touched, so what
    // is on show stays.
    const ContadorControlRep contador = ContadorRecogidasControlRep(campo, m_contexto);
    if (!contador.valido)
        return;
    const QString codigo = m_contexto.modelo.RepartidorActual();
    m_repartidor = codigo + u' ' + m_contexto.nombreRepartidor(codigo);
    m_estado = contador.titulo;
    MemTable& t = m_contexto.tablas.recogidas;
    // The table is closed, given its new parameters and then opened again, so the rows always
    // belong to the last parameters set.
    t.close();
    // With no focused courier a single space is sent instead of an empty code.
    t.setParam(u"V_COD_REP"_s, codigo.isEmpty() ? u" "_s : codigo);
    t.setParam(u"V_COD_TIPO_EST"_s, contador.estado1);
    t.setParam(u"D_FECHA"_s, core::DateTime::fromDate(m_contexto.modelo.FechaMonitor()));
    t.setParam(u"V_AGE_ORI"_s, SesionActiva.CodAgencia);
    // Opened before enlaza, so the button states are worked out on the new rows.
    m_contexto.abre(t);
    enlaza(t, false);
    if (QTabWidget* paginas = Paginas())
        paginas->setCurrentWidget(this);
}

// Reloads the branch's unassigned pickups for the monitor's date and binds the grid to them. The
// counter's title is cleared, but m_repartidor is kept.
void PaginaRecogidasControlRep::CargaRecogidasNoAsig()
{
    m_estado.clear();
    m_titulo->update();
    MemTable& t = m_contexto.tablas.recogidasNoAsig;
    t.close();
    t.setParam(u"D_FECHA"_s, core::DateTime::fromDate(m_contexto.modelo.FechaMonitor()));
    t.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    m_contexto.abre(t);
    enlaza(t, true);
}

// Only rebinds the grid; the courier's table is not queried again here.
void PaginaRecogidasControlRep::VuelveARecogidasRep()
{
    enlaza(m_contexto.tablas.recogidas, false);
}

// Records the assignment state and the courier on the selected pickups in one call, reports those
// not fully recorded and reloads. It stops with a message unless exactly one courier and at least
// one pickup are selected.
void PaginaRecogidasControlRep::AsignaRepartidor()
{
    const QStringList repartidores = m_contexto.repartidoresSeleccionados();
    if (repartidores.size() != 1) {
        m_contexto.mensaje(repartidores.isEmpty() ? u"Debe seleccionar al menos un repartidor"_s : u"Debe seleccionar un solo repartidor"_s,
                           u"Error"_s);
        return;
    }
    const QString repartidor = m_contexto.modelo.RepartidorActual();
    const MemTable& t = tablaActual();
    QStringList codigos;
    if (t.isActive() && !t.isEmpty()) {
        const widgets::GridColumn* codigo = m_vista->columnByField(u"V_COD"_s);
        // Selected rows are view positions, so any outside the current row count is skipped before
        // its cell is read.
        for (const int fila : m_vista->selectedRows())
            if (fila >= 0 && fila < m_vista->rowCount())
                codigos.append(m_vista->cellValue(fila, codigo).toString());
    }
    if (codigos.isEmpty()) {
        m_contexto.mensaje(u"Debe seleccionar al menos una recogida"_s, u"Información"_s);
        return;
    }
    const QList<int> resultados = m_contexto.generaEstadoRecogida(codigos, m_contexto.variable(u"EstAsigRepR"_s), repartidor);
    // Each pickup the call did not record in full, with what its code says, in one message.
    QStringList rechazadas;
    // Results are matched to pickups by position, and a missing one reads as Nada. With three
    // codes and two results, the third pickup is therefore treated as Nada.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        if (const int codigo = resultados.value(i, int(CodigoEstadoRecogida::Nada)); codigo != int(CodigoEstadoRecogida::EstadoYRepartidor))
            rechazadas.append(codigos.at(i) + u": "_s + TextoGeneraEstadoRecogida(codigo));
    if (!rechazadas.isEmpty())
        m_contexto.mensaje(rechazadas.join(u'\n'), u"Error"_s);
    // The reload happens even after rejections, since other pickups in the same call may have been
    // recorded. It also leaves the grid on the unassigned pickups, whichever table was on show
    // before.
    CargaRecogidasNoAsig();
    m_contexto.recargaRepartidores();
}

void PaginaRecogidasControlRep::IrARecogida()
{
    const MemTable& t = tablaActual();
    if (!t.isActive() || t.isEmpty())
        return;
    m_contexto.abreRecogida(t.value(u"V_COD"_s).toString());
}

// Opens the shipment already tied to the current pickup, or a new one filled from the pickup's
// data. The lookup goes through a separate table, recAsignaEnv, queried by the pickup's code.
void PaginaRecogidasControlRep::GeneraEnvio()
{
    const MemTable& t = tablaActual();
    // The button's rule is tested again, so a direct call is bound by it too.
    if (!t.isActive() || t.isEmpty() || !generaEnvioHabilitado())
        return;
    const QString codigo = t.value(u"V_COD"_s).toString();
    MemTable& datos = m_contexto.tablas.recAsignaEnv;
    datos.close();
    datos.setParam(u"V_COD"_s, codigo);
    m_contexto.abre(datos);
    // Both values fall back to false and blank when the query finds no row; the method then goes
    // on to a new shipment with a default record.
    const bool destinos = !datos.isEmpty() && datos.value(u"B_REC_DESTINOS"_s).toBool();
    const QString envio = datos.isEmpty() ? QString() : datos.value(u"V_COD_ENV"_s).toString().trimmed();
    // A pickup flagged B_REC_DESTINOS skips this branch, so it can go on to another shipment even
    // when it already has one.
    if (!destinos && !envio.isEmpty() && m_contexto.existeEnvio(envio)) {
        m_contexto.mensaje(u"Esta recogida ya tiene el siguiente envío generado..."_s, u"Información"_s);
        // The code is cut by position into 6, 6 and up to 10 characters: "AAAAAABBBBBB123" gives
        // "AAAAAA", "BBBBBB" and "123".
        m_contexto.abreEnvio(envio.mid(0, 6), envio.mid(6, 6), envio.mid(12, 10), TModoApertura::moaRecEnvioAsoc);
        return;
    }
    m_contexto.abreEnvioRecogida(codigo, cargaRecogidaAEnvio(datos));
}

// Prints the report that matches the table on show; a closed table prints nothing.
void PaginaRecogidasControlRep::ImprimeRecogidas()
{
    MemTable& t = tablaActual();
    if (!t.isActive())
        return;
    if (m_noAsignadas) {
        m_contexto.imprime(u"ConsRecNoAsig"_s);
        return;
    }
    const QString orden = t.indexFieldNames();
    // The grid shares this table, so the user's sort order is put back on leaving the function,
    // even through an exception.
    const auto restaura = qScopeGuard([&t, orden] { t.setIndexFieldNames(orden); });
    t.setIndexFieldNames(u"V_COD_TIPO_EST"_s);
    m_contexto.imprime(u"ConsRecRep"_s);
}

void PaginaRecogidasControlRep::OlvidaRepartidor()
{
    m_repartidor.clear();
    m_titulo->update();
}
