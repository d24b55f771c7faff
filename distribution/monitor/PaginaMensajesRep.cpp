/*
 * Builds the messages page of the courier monitor and runs its reading, marking and sending. The
 * constructor only declares the button bar; Crea adds the title, grid, memo and commands, so
 * methods that may run earlier test m_vista or m_titulo first. Incoming rows live in the model's
 * messages table, which FiltraMensajes narrows to the current courier and CuentaMensajes walks to
 * refresh the totals in the footer. Outgoing rows go to a separate table from the context. Both
 * kinds of change are posted locally first and then handed to grabaTabla, and a refusal cancels
 * them.
 */
#include "distribution/monitor/PaginaMensajesRep.h"

#include "data/TableOperations.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ComandosRejilla.h"
#include "framework/forms/SigueTabla.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

// Values of V_SENT. Outgoing rows are written with "3", and only rows holding "2" can be marked
// read. The type column uses the same two codes for its "Enviado" and "Recibido" icons.
const QString kEnviado = u"3"_s;
const QString kRecibido = u"2"_s;

// Makes a quoted literal for a table filter. Inner quotes are doubled so that they cannot end the
// literal early: A'1 becomes 'A''1'.
QString entreComillas(const QString& texto)
{
    return u"'"_s + QString(texto).replace(u"'"_s, u"''"_s) + u"'"_s;
}

QIcon iconoTipo(const QColor& color)
{
    QPixmap p(12, 12);
    p.fill(color);
    return QIcon(p);
}

} // namespace

// The context is moved into m_contexto, so later code must read the member and not the parameter.
// Entries whose name starts with "-" separate groups of buttons and carry no text.
PaginaMensajesRep::PaginaMensajesRep(ModeloInfControlRep& modelo, Contexto contexto, QWidget* padre)
    : PaginaFormulario(Nombre.toString(), u"&Mensajes"_s, padre), m_modelo(modelo), m_contexto(std::move(contexto))
{
    ConBarra(u"barMensajes"_s, {{Imprimir.toString(), u"Imprimir mensajes enviados y recibidos"_s},
                                {u"-sepFiltrosMensajes"_s, QString()},
                                {FiltroAv.toString(), u"Filtro avanzado"_s},
                                {BorraFiltros.toString(), u"Eliminar filtros"_s},
                                {u"-sepMovimientoMensajes"_s, QString()},
                                {Primero.toString(), u"Ir al primer registro"_s},
                                {Anterior.toString(), u"Ir al registro anterior"_s},
                                {Siguiente.toString(), u"Ir al registro siguiente"_s},
                                {Ultimo.toString(), u"Ir al último registro"_s},
                                {u"-sepLeido"_s, QString()},
                                {Leido.toString(), u"Marcar como leído"_s}});
}

// The order matters: the base goes first, and the view must exist before columns are looked up,
// commands are registered or the footer is set. The widgets are added to the layout from top to
// bottom as they appear on the page.
void PaginaMensajesRep::Crea(ComandosFormulario& comandos)
{
    PaginaFormulario::Crea(comandos);
    dataset::MemTable& mensajes = m_modelo.Mensajes();
    m_titulo = CajaTitulo(this, u"pbMensajes"_s, u"Mensajes"_s);
    // The title text is worked out at each painting, so a change of courier needs only an update()
    // of the box.
    m_titulo->setPaintHandler([this](widgets::PaintBox* c) { PintaTitulo(c, Titulo(), nullptr, 0); });
    layout()->addWidget(m_titulo);
    // Each entry is a field and its column title, split by a colon; an empty title leaves the
    // heading blank.
    widgets::Grid* rejilla =
        NuevaRejilla(this, u"grdMensajes"_s, mensajes,
                     u"CV_TIPO:;V_MENSAJE:Mensaje;V_COD_USU_ALTA:Usuario alta;D_FEC_HORA_ALTA:Fecha/Hora alta;"
                     "V_COD_USU_LEIDO:Usuario lectura;D_FEC_HORA_LEIDO:Fecha/Hora lectura;I_ID:;V_COD_REP:;V_COD_AGE:;B_LEIDO:;V_SENT:"_s);
    layout()->addWidget(rejilla);
    m_vista = rejilla->findChild<widgets::GridTableView*>();
    // Hidden but not removed: I_ID is read from the grid's cells to identify the selected
    // messages.
    for (const QString& oculta : {u"I_ID"_s, u"V_COD_REP"_s, u"V_COD_AGE"_s, u"B_LEIDO"_s, u"V_SENT"_s})
        m_vista->columnByField(oculta)->setVisible(false);
    for (const QString& hora : {u"D_FEC_HORA_ALTA"_s, u"D_FEC_HORA_LEIDO"_s})
        m_vista->columnByField(hora)->setTag(widgets::ColumnTag::Hora);
    widgets::GridColumn* tipo = m_vista->columnByField(u"CV_TIPO"_s);
    tipo->setKind(widgets::GridColumn::Kind::ImageCombo);
    tipo->setImages({iconoTipo(Qt::darkBlue), iconoTipo(Qt::darkGreen), iconoTipo(Qt::darkRed), iconoTipo(Qt::gray)});
    // Each item is a code, its text and an index into the images above. Code "3" takes image 0,
    // dark blue, and code "1" takes image 3, gray. Codes "4" and "1" share the text "Leído", so
    // only the colour tells them apart.
    tipo->setImageItems({{u"3"_s, u"Enviado"_s, 0}, {u"4"_s, u"Leído"_s, 1}, {u"2"_s, u"Recibido"_s, 2}, {u"1"_s, u"Leído"_s, 3}});
    // The grid counts this total by itself; the read and unread figures beside it are filled in by
    // CuentaMensajes.
    m_vista->setFooterSummary(m_vista->columnByField(u"V_COD_USU_ALTA"_s), widgets::SummaryKind::Count, u"Total: 0 mensaje/s"_s);

    auto* etiqueta = new QLabel(u"Mensaje"_s, this);
    layout()->addWidget(etiqueta);
    mMensaje = new widgets::Memo(this);
    mMensaje->setObjectName(u"mMensaje"_s);
    mMensaje->setMaximumHeight(60);
    etiqueta->setBuddy(mMensaje);
    // Lets eventFilter see the memo's keys before the memo does, which is what makes Enter send.
    mMensaje->installEventFilter(this);
    // What is typed or pasted past the message's size is cut off.
    connect(mMensaje, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = mMensaje->toPlainText();
        if (texto.size() <= LongitudMensaje)
            return;
        // Without the blocker, setPlainText would emit textChanged and enter this handler again. A
        // paste that brings the text to 260 characters leaves the first 250.
        const QSignalBlocker bloqueo(mMensaje);
        mMensaje->setPlainText(texto.left(LongitudMensaje));
        // Replacing the text puts the caret at the start, so it is moved to the end for typing to
        // go on there.
        mMensaje->moveCursor(QTextCursor::End);
    });
    layout()->addWidget(mMensaje);

    // Makes the command for one grid button: movement is tried first, and a name that mueve does
    // not take goes on to the general grid commands. The captured view stays valid because it
    // points to a string literal.
    const auto vista = [this](QStringView boton) {
        return [this, boton] {
            if (!ComandosRejilla::mueve(boton.toString(), *m_vista))
                ComandosRejilla::ejecutaEnVista(boton.toString(), *m_vista, false, m_contexto.ventana);
        };
    };
    // The bar's entries carry the base's names for the grid's own commands.
    static constexpr std::pair<QStringView, QStringView> propios[] = {{FiltroAv, u"bbtnFiltroAv"},     {BorraFiltros, u"bbtnBorraFiltros"},
                                                           {Primero, u"bbtnPrimero"},       {Anterior, u"bbtnAnterior"},
                                                           {Siguiente, u"bbtnSiguiente"},   {Ultimo, u"bbtnUltimo"}};
    // The table of pairs is static, so the callback given to sigueVista below can still read it
    // after Crea has returned.
    for (const auto& [boton, base] : propios)
        comandos.registra(Boton(boton.toString()), vista(base));
    comandos.registra(Boton(Imprimir.toString()), [this] {
        if (m_contexto.imprime)
            m_contexto.imprime();
    });
    comandos.registra(Boton(Leido.toString()), [this] { MarcaLeidos(); });
    // The way back from the shared command name to this page's button: "bbtnPrimero" gives the
    // action of tbtnPrimeroMensajes. A name outside the table gives null.
    ComandosRejilla::sigueVista(this, *m_vista, [this](const QString& base) -> QAction* {
        for (const auto& [boton, nombre] : propios)
            if (nombre == base)
                return Boton(boton.toString());
        return nullptr;
    });
    // Changes in the table bring the buttons up to date later on; the direct call that follows
    // sets their first state.
    SigueTabla(this, mensajes, [this] { HabilitaBotones(); });
    HabilitaBotones();
}

// These are the two buttons whose state HabilitaBotones decides, so a button added to one belongs
// in the other too.
QStringList PaginaMensajesRep::BotonesReglas() const
{
    return {Imprimir.toString(), Leido.toString()};
}

// Printing needs only an open table, even an empty one. Marking as read also needs a row and the
// profile's permission; with no permission callback the button stays disabled.
void PaginaMensajesRep::HabilitaBotones()
{
    const dataset::MemTable& t = m_modelo.Mensajes();
    const bool filas = t.isActive() && t.recordCount() > 0;
    setHabilitado(Imprimir.toString(), t.isActive());
    setHabilitado(Leido.toString(), filas && m_contexto.puedeMarcarLeidos && m_contexto.puedeMarcarLeidos());
}

// Uses the current row of the couriers table. Code 07 and name NORTE give "Mensajes (Repartidor:
// 07 NORTE)"; with no courier only "Mensajes" is left.
QString PaginaMensajesRep::Titulo() const
{
    const dataset::MemTable& r = m_modelo.Repartidores();
    if (!r.isActive() || r.isEmpty())
        return u"Mensajes"_s;
    const QString repartidor = r.value(u"V_COD"_s).toString() + u' ' + r.value(u"V_NOM"_s).toString();
    return u"Mensajes"_s + u" ("_s + u"Repartidor: %s"_s.replace(u"%s"_s, repartidor) + u")"_s;
}

// To be called whenever the focused courier changes, since the filter holds the code as it was at
// this moment. The counts depend on the filter, so they are taken after it is set.
void PaginaMensajesRep::FiltraMensajes()
{
    dataset::MemTable& t = m_modelo.Mensajes();
    t.setFilter(u"V_COD_REP = "_s + entreComillas(m_modelo.RepartidorActual()));
    t.setFiltered(true);
    CuentaMensajes();
    if (m_titulo)
        m_titulo->update();
}

// Walks the filtered rows, so the figures cover only what the filter lets through. A closed table
// gives zero for both, and the members are updated even before the grid exists.
void PaginaMensajesRep::CuentaMensajes()
{
    dataset::MemTable& t = m_modelo.Mensajes();
    m_total = 0;
    m_leidos = 0;
    if (t.isActive()) {
        const dataset::MemTable::Bookmark marca = t.bookmark();
        t.disableControls();
        // Runs on every way out of the block: the cursor goes back to its row while the controls
        // are still disabled, so the grid does not follow the walk.
        const auto vuelve = qScopeGuard([&t, &marca] {
            if (t.bookmarkValid(marca))
                t.gotoBookmark(marca);
            t.enableControls();
        });
        for (t.first(); !t.eof(); t.next()) {
            ++m_total;
            // The flag adds 1 when true and 0 when false. Five rows with two flags set give 2 read
            // and, below, 5 - 2 = 3 unread.
            m_leidos += t.value(u"B_LEIDO"_s).toBool();
        }
    }
    if (!m_vista)
        return;
    // The counts as literals of the footer's formats.
    m_vista->setFooterSummary(m_vista->columnByField(u"D_FEC_HORA_ALTA"_s), widgets::SummaryKind::Count,
                              u"Leídos: %s mensaje/s"_s.replace(u"%s"_s, u"'"_s + QString::number(m_leidos) + u"'"_s));
    m_vista->setFooterSummary(m_vista->columnByField(u"V_COD_USU_LEIDO"_s), widgets::SummaryKind::Count,
                              u"No leídos: %s mensaje/s"_s.replace(u"%s"_s, u"'"_s + QString::number(m_total - m_leidos) + u"'"_s));
}

// Returns keys instead of row numbers because row numbers change when the table is reloaded or
// sorted. The list is empty before Crea and while the table is closed.
QList<core::Variant> PaginaMensajesRep::MensajesSeleccionados() const
{
    QList<core::Variant> ids;
    if (!m_vista || !m_modelo.Mensajes().isActive())
        return ids;
    const widgets::GridColumn* id = m_vista->columnByField(u"I_ID"_s);
    for (const int fila : m_vista->selectedRows())
        if (fila >= 0 && fila < m_vista->rowCount())
            ids.append(m_vista->cellValue(fila, id));
    return ids;
}

// Looks through the view's rows for the given keys and selects the matches in one call. Keys no
// longer shown are dropped, and an empty list leaves the present selection alone.
void PaginaMensajesRep::SeleccionaMensajes(const QList<core::Variant>& ids)
{
    if (!m_vista || ids.isEmpty() || !m_modelo.Mensajes().isActive())
        return;
    const widgets::GridColumn* id = m_vista->columnByField(u"I_ID"_s);
    QList<int> filas;
    for (int fila = 0; fila < m_vista->rowCount(); ++fila)
        if (ids.contains(m_vista->cellValue(fila, id)))
            filas.append(fila);
    m_vista->selectRows(filas);
}

// Marks row by row in the local table, then saves once for all of them. With nothing changed,
// nothing is sent.
void PaginaMensajesRep::MarcaLeidos()
{
    dataset::MemTable& t = m_modelo.Mensajes();
    if (!t.isActive() || t.isEmpty() || !m_vista)
        return;
    // The keys are taken before the loop because locate moves the table's cursor, and the current
    // row's key is kept to return to it.
    const QList<core::Variant> ids = MensajesSeleccionados();
    const core::Variant actual = t.value(u"I_ID"_s);
    bool cambios = false;
    for (const core::Variant& i : ids) {
        // Only the received ones not yet read; the server stamps the time and user of the reading.
        if (!t.locate(u"I_ID"_s, i) || t.value(u"B_LEIDO"_s).toBool() || t.value(u"V_SENT"_s).toString() != kRecibido)
            continue;
        t.edit();
        t.setValue(u"V_COD_USU_LEIDO"_s, SesionActiva.CodUsuario);
        t.setValue(u"D_FEC_HORA_LEIDO"_s, core::DateTime::now());
        t.setValue(u"B_LEIDO"_s, true);
        t.post();
        cambios = true;
    }
    if (!actual.isEmpty())
        t.locate(u"I_ID"_s, actual);
    // A refused save leaves the rows as they were.
    if (cambios && !m_contexto.grabaTabla(t))
        CancelaTabla(t);
    // Repeated because cancelling the changes may have moved the cursor again.
    if (!actual.isEmpty())
        t.locate(u"I_ID"_s, actual);
    CuentaMensajes();
    HabilitaBotones();
}

// Both checks come before the table is touched, so a missing courier or an empty text leaves no
// half-made row behind.
void PaginaMensajesRep::EnviaMensaje()
{
    const QStringList repartidores = m_contexto.repartidoresSeleccionados ? m_contexto.repartidoresSeleccionados() : QStringList();
    if (repartidores.isEmpty()) {
        m_contexto.mensaje(u"Debe seleccionar algún repartidor"_s, u"Error"_s);
        return;
    }
    const QString texto = mMensaje->toPlainText().trimmed();
    if (texto.isEmpty()) {
        m_contexto.mensaje(u"Debe indicar el texto del mensaje"_s, u"Error"_s);
        mMensaje->setFocus(Qt::OtherFocusReason);
        return;
    }
    dataset::MemTable& t = *m_contexto.enviados;
    if (!t.isActive())
        t.open();
    // One row for each courier, all saved together afterwards: three selected couriers give three
    // rows with the same text.
    for (const QString& codigo : repartidores) {
        // A row already being inserted is filled in instead of adding another on top of it.
        if (t.state() != dataset::MemTable::State::Insert)
            t.append();
        t.setValue(u"V_COD_REP"_s, codigo);
        t.setValue(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        t.setValue(u"V_COD_USU_ALTA"_s, SesionActiva.CodUsuario);
        t.setValue(u"V_SENT"_s, kEnviado);
        t.setValue(u"B_LEIDO"_s, false);
        t.setValue(u"V_MENSAJE"_s, texto.left(LongitudMensaje));
        t.post();
    }
    // Refused, nothing stays to be sent again with the next message; the memo keeps its text.
    if (!m_contexto.grabaTabla(t)) {
        CancelaTabla(t);
        return;
    }
    // Reached only after a successful save. The refresh comes before the count so that the footer
    // reflects the reloaded rows, and the memo is emptied last.
    if (m_contexto.refresca)
        m_contexto.refresca();
    CuentaMensajes();
    mMensaje->clear();
}

// Returning true swallows a plain Enter, so the memo gets no line break. With Shift or Ctrl held
// the key takes the normal path.
bool PaginaMensajesRep::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == mMensaje && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier) {
            EnviaMensaje();
            return true;
        }
    }
    return PaginaFormulario::eventFilter(objeto, evento);
}

} // namespace distribucion
