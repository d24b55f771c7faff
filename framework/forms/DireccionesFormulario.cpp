/*
 * Fills the address blocks of an entry while the user types. A change in a focused edit goes
 * through reacciona to its handler, which offers rows of the cached tables in a drop-down grid;
 * Enter takes the offered row or searches directly, and escribe puts the result in the block's
 * row. Branch, province, kilometres and customs follow from the place found. A Relleno mutes an
 * edit while code writes to it, and a drop-down counts only while it hangs in this window. Escape
 * clears the edit's suggestion switch where it has one; leaving the edit sets it afresh.
 */
#include "framework/forms/DireccionesFormulario.h"

#include "data/LookupOperations.h"
#include "data/ManejaTeclado.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbFormularios.h"
#include "base/gorbTextos.h"
#include "base/gorbvisual.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TStructCliDirHab.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using Bloque = DireccionesFormulario::Bloque;

namespace {

// conecta and deQuien walk the blocks in this order. A window may lack a block, whose edits are
// then null; conecta recognises that by the postcode edit.
const std::array<DireccionesFormulario::Bloque, 3> bloques{Bloque::Origen, Bloque::Destino, Bloque::DestinoExtra};

constexpr auto parcialSinCaso = MemTable::LocateOptions(MemTable::LocateOption::CaseInsensitive)
                                | MemTable::LocateOption::PartialKey;

// Fills ask this before they write. When the row is neither being edited nor inserted, escribe
// drops the value without a message, so the fill methods can run on a row that is only being
// shown.
bool editable(const MemTable& t)
{
    return t.isActive() && (t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert);
}

// The current row's field; a row being inserted counts, the first of its table too.
QString texto(const MemTable& t, const QString& campo)
{
    const bool conFila = t.isActive() && (!t.isEmpty() || t.state() == MemTable::State::Insert);
    return conFila && t.hasField(campo) ? t.value(campo).toString() : QString();
}

// The lookup's server rows for the fragment: fetched again only when the fragment changed.
void consulta(MemTable& tabla, const QString& addSQL)
{
    // The fragment in force is read back from the table's own parameter, so there is no second
    // copy to keep in step. Both paths end on the first row, and callers that expect a single
    // match read that row straight away without moving.
    const dataset::FrozenControls congeladas(tabla);
    if (const std::optional<core::Variant> actual = tabla.param(u"AddSQL"_s); !actual || actual->toString() != addSQL) {
        tabla.close();
        tabla.setParam(u"AddSQL"_s, addSQL);
    }
    if (!tabla.isActive())
        tabla.open();
    tabla.first();
}

// The usual-address fields an address block takes, and the drop-down's own columns.
const QStringList camposDirHab{u"V_NOM"_s, u"V_TLF"_s, u"V_CP"_s, u"V_POB"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s};

} // namespace

// A fill of an address edit: its change reaction stays detached while the fields are written,
// then the edit gets the reaction given (its own, or the one the fill attaches) and, unless told
// otherwise, strContenido takes the edit's new text, so that leaving it is not taken for a change.
class DireccionesFormulario::Relleno {
public:
    // The edit's reaction is copied in the initialiser list and replaced by an empty one only in
    // the body, so the fill has something to put back. Fills of one edit may nest: the inner one
    // saves and restores the empty reaction, and the edit reacts again when the outer one ends.
    // That happens when AsignaDesplegableCP holds the postcode edit and AsignaCalle mutes it once
    // more.
    Relleno(DireccionesFormulario& d, QLineEdit* edit, bool contenido = true)
        : m_d(d), m_edit(edit), m_reaccion(d.m_reacciones.value(edit)), m_contenido(contenido)
    {
        if (auto* editor = dynamic_cast<widgets::Editor*>(m_edit))
            editor->commitTyped();
        m_d.m_reacciones.insert(m_edit, {});
    }
    // The reaction attached at the end in place of the edit's own.
    void adjunta(std::function<void()> reaccion) { m_reaccion = std::move(reaccion); }
    // For a search that brought nothing: strContenido keeps its earlier text, so text typed
    // meanwhile can still be told from it when the edit is left.
    void sinContenido() { m_contenido = false; }
    ~Relleno()
    {
        // The text is read at the end of the scope, so strContenido receives what the fill left in
        // the edit, not what the user had typed. With several fills alive, the last one destroyed
        // that asks for it sets the value, because the window has a single strContenido.
        if (m_contenido)
            m_d.m_ctx.ventana->setStrContenido(m_edit->text());
        m_d.m_reacciones.insert(m_edit, m_reaccion);
    }
    // A copy would put the reaction back a second time, perhaps while another fill still needs the
    // edit muted.
    Relleno(const Relleno&) = delete;
    Relleno& operator=(const Relleno&) = delete;

private:
    DireccionesFormulario& m_d;
    QLineEdit* m_edit;
    std::function<void()> m_reaccion;
    bool m_contenido;
};

// The base class is initialised before the members, so the window is read from contexto while it
// is still whole and only then moved into m_ctx. The window becomes the parent and deletes this
// object with itself. The two table references must stay valid for as long as the object does.
DireccionesFormulario::DireccionesFormulario(TfcdmConsultas& consultas, MemTable& direccionesHabituales, Contexto contexto)
    : QObject(contexto.ventana), m_consultas(consultas), m_dirHab(direccionesHabituales), m_ctx(std::move(contexto))
{
    conecta();
}

// The block's numeric value is the index, so the order of lados in the context has to match the
// order of the enumeration.
const DireccionesFormulario::Lado& DireccionesFormulario::lado(Bloque bloque) const
{
    return m_ctx.lados[static_cast<int>(bloque)];
}

// Finds the block and the kind of an edit by comparing pointers. For an edit of no block it
// answers Tipo::Ninguno, and the block beside it is then only a filler, so callers look at the
// kind first. The edit must not be null, since a null would match the edits of a block the window
// lacks.
std::pair<Bloque, DireccionesFormulario::Tipo> DireccionesFormulario::deQuien(const QLineEdit* e) const
{
    for (const Bloque b : bloques) {
        const Lado& l = lado(b);
        if (e == l.codPostal)
            return {b, Tipo::CodPostal};
        if (e == l.poblacion)
            return {b, Tipo::Poblacion};
        if (e == l.nombre)
            return {b, Tipo::Nombre};
        if (e == l.direccion)
            return {b, Tipo::Direccion};
    }
    return {Bloque::Origen, Tipo::Ninguno};
}

MemTable& DireccionesFormulario::fila(Bloque bloque) const
{
    return *lado(bloque).tabla;
}

// The suffix lets two blocks share one row: with "_DES" the base name V_CP becomes V_CP_DES, and
// with an empty suffix it stays V_CP.
QString DireccionesFormulario::campo(Bloque bloque, const QString& base) const
{
    return base + lado(bloque).sufijoCampo;
}

// A block whose branch is derived does not keep it in its row, so the branch is read from the edit
// that shows it. The other columns, and the branches that are not derived, come from the row; a
// closed table or a missing column gives an empty text.
QString DireccionesFormulario::valor(Bloque bloque, const QString& base) const
{
    const Lado& l = lado(bloque);
    if (l.agenciaDerivada && l.agencia && base == u"V_COD_AGE")
        return l.agencia->text();
    return texto(fila(bloque), campo(bloque, base));
}

// Prefers the branch edit even for a block that stores its branch in the row, as the two can
// differ for a moment during a fill. Without such an edit it answers what valor does.
QString DireccionesFormulario::agenciaMostrada(Bloque bloque) const
{
    const QLineEdit* agencia = lado(bloque).agencia;
    return agencia ? agencia->text() : valor(bloque, u"V_COD_AGE"_s);
}

// The counterpart of valor: a derived branch goes to the context's callback and not to the row.
// The callback is called whatever the state of the row, whereas a column is written only while the
// row is being edited or inserted.
void DireccionesFormulario::escribe(Bloque bloque, const QString& base, const core::Variant& dato)
{
    if (const Lado& l = lado(bloque); l.agenciaDerivada && base == u"V_COD_AGE") {
        l.agenciaDerivada(dato.toString());
        return;
    }
    MemTable& t = fila(bloque);
    if (editable(t))
        t.setValue(campo(bloque, base), dato);
}

// A foreign address: the block's country edit is enabled. The origin has none of its own.
bool DireccionesFormulario::paisHabilitado(Bloque bloque) const
{
    const QLineEdit* pais = lado(bloque).pais;
    return pais && pais->isEnabled();
}

bool DireccionesFormulario::insertando() const
{
    return m_ctx.insertando();
}

bool DireccionesFormulario::origenActivo() const
{
    return m_ctx.reglas.origenEnRed ? SesionActiva.AgenciaCanaliza : SesionActiva.PermiteEnvioInt;
}

// The kilometres belong to one end of the journey. With kilometrosOrigen true only the origin
// qualifies; with it false both destinations do, because each of them compares false with false.
// Without a kilometres edit no block qualifies, so callers may use m_ctx.kilometros directly after
// this test.
bool DireccionesFormulario::conKilometros(Bloque bloque) const
{
    return m_ctx.kilometros && m_ctx.reglas.kilometrosOrigen == (bloque == Bloque::Origen);
}

// The customer's usual addresses serve only entries charged to the login branch.
bool DireccionesFormulario::dirHabDisponibles() const
{
    return !m_ctx.cliente->text().isEmpty()
           && (!m_ctx.agenciaCargo || m_ctx.agenciaCargo->text() == SesionActiva.CodAgencia);
}

bool DireccionesFormulario::sinResolucionDestino() const
{
    return m_ctx.destinoConservado();
}

bool& DireccionesFormulario::armado(Bloque bloque)
{
    // The destination and the extra destination share one flag, so Escape in either of them
    // silences both until one of their edits is left.
    return bloque == Bloque::Origen ? m_busqAsistOrigen : m_busqAsistDestino;
}

bool DireccionesFormulario::Armado(Bloque bloque) const
{
    return bloque == Bloque::Origen ? m_busqAsistOrigen : m_busqAsistDestino;
}

bool& DireccionesFormulario::sugerencias(Bloque bloque)
{
    return bloque == Bloque::Origen ? m_sugerenciasOrigen : m_sugerenciasDestino;
}

bool DireccionesFormulario::Sugerencias(Bloque bloque) const
{
    return bloque == Bloque::Origen ? m_sugerenciasOrigen : m_sugerenciasDestino;
}

// Gives the switch that Escape clears and leaving sets again. Without switches from the context, a
// postcode has its own flag and the other edits of the block share the second one. With them, a
// name uses the origin's switch even in a destination, and the street of a destination has none,
// which is told by a null pointer. Callers test for null before they write through it.
bool* DireccionesFormulario::interruptor(Bloque bloque, Tipo tipo)
{
    if (!m_ctx.reglas.interruptores)
        return tipo == Tipo::CodPostal ? &sugerencias(bloque) : &armado(bloque);
    const Contexto::Reglas::Interruptores& i = *m_ctx.reglas.interruptores;
    if (bloque == Bloque::Origen || tipo == Tipo::Nombre)
        return i.CompletaOrigen;
    if (tipo == Tipo::Direccion)
        return nullptr;
    return i.CompletaDestino;
}

bool DireccionesFormulario::completa(Bloque bloque, Tipo tipo)
{
    // With the context's switches a destination departs from interruptor in two ways: its postcode
    // suggests whatever Escape did, and its street follows CompletaCalleDestino, a switch that is
    // only read here. In the remaining cases the switch found decides, and a null one counts as
    // on.
    if (m_ctx.reglas.interruptores && bloque != Bloque::Origen) {
        if (tipo == Tipo::CodPostal)
            return true;
        if (tipo == Tipo::Direccion)
            return *m_ctx.reglas.interruptores->CompletaCalleDestino;
    }
    const bool* i = interruptor(bloque, tipo);
    return !i || *i;
}

// Undoes an Escape once the edit is left, so the next visit suggests again. A destination comes
// back only for a login whose branch channels. The origin follows origenActivo, except that with
// the context's switches its postcode, town and street come back on without that condition.
void DireccionesFormulario::alSalir(Bloque bloque, Tipo tipo)
{
    bool* i = interruptor(bloque, tipo);
    if (!i)
        return;
    if (bloque != Bloque::Origen)
        *i = SesionActiva.AgenciaCanaliza;
    else
        *i = !m_ctx.reglas.interruptores || tipo == Tipo::Nombre ? origenActivo() : true;
}

void DireccionesFormulario::Arma()
{
    // Sets the starting values of this object's own four flags. With switches from the context
    // those flags are not consulted, so there is nothing to set.
    if (m_ctx.reglas.interruptores)
        return;
    m_busqAsistOrigen = m_busqAsistDestino = SesionActiva.AgenciaCanaliza;
    m_sugerenciasDestino = SesionActiva.AgenciaCanaliza;
    m_sugerenciasOrigen = origenActivo();
}

void DireccionesFormulario::reacciona(QLineEdit* e)
{
    // The reaction is taken as a copy, because running it can replace or empty the entry in
    // m_reacciones, as a fill does, and the function being executed must outlive that. An empty
    // one means the edit is muted.
    if (const std::function<void()> r = m_reacciones.value(e))
        TfFormBase::EjecutaComando(r);
}

// --- wiring ---

void DireccionesFormulario::conecta()
{
    for (const Bloque b : bloques) {
        if (!lado(b).codPostal)
            continue;
        QLineEdit* cp = lado(b).codPostal;
        widgets::ButtonEdit* pob = lado(b).poblacion;
        widgets::ButtonEdit* nom = lado(b).nombre;
        QLineEdit* dir = lado(b).direccion;
        // Handlers are stored in a map instead of being connected directly. The signal stays
        // connected for good, and a fill mutes an edit by emptying its entry, with no
        // disconnecting and reconnecting.
        m_reacciones.insert(cp, [this, b] { bebdCPPropertiesChange(b); });
        m_reacciones.insert(pob, [this, b] { bebdPobPropertiesChange(b); });
        m_reacciones.insert(nom, [this, b] { bebdNomPropertiesChange(b); });
        // The street edits react only once a street fill attached their search, unless they
        // suggest from the start.
        if (m_ctx.reglas.callesAlEscribir)
            m_reacciones.insert(dir, [this, b] { bebdDirPropertiesChange(b); });
        else
            m_reacciones.insert(dir, {});
        for (QLineEdit* e : {cp, static_cast<QLineEdit*>(pob), static_cast<QLineEdit*>(nom), dir})
            connect(e, &QLineEdit::textChanged, this, [this, e] { reacciona(e); });
        // Enter, Up, Down and F3 are theirs, not the form's focus moves.
        for (QLineEdit* e : {cp, static_cast<QLineEdit*>(pob), static_cast<QLineEdit*>(nom)}) {
            e->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
            e->installEventFilter(this);
        }
        // Only the first button of a town edit searches. The name edit passes its button number
        // on, as its first button chooses a usual address and its second one saves the block as
        // such.
        connect(pob, &widgets::ButtonEdit::buttonClicked, this, [this, b](int boton) {
            if (boton == 0)
                TfFormBase::EjecutaComando([&] { bebdPobPropertiesButtonClick(b); });
        });
        connect(nom, &widgets::ButtonEdit::buttonClicked, this,
                [this, b](int boton) { TfFormBase::EjecutaComando([&] { bebdNomPropertiesButtonClick(b, boton); }); });
        connect(pob, &widgets::ButtonEdit::exited, this, [this, b] { bebdPobExit(b); });
        connect(nom, &widgets::ButtonEdit::exited, this, [this, b] { bebdNomExit(b); });
        // The postcode edit may be of either class, and each declares its own exited signal, so
        // the connection depends on what the cast finds. An edit of a third class would get no
        // exit handling, and its lists would not be hidden on leaving.
        if (auto* c = qobject_cast<widgets::TextEdit*>(cp))
            connect(c, &widgets::TextEdit::exited, this, [this, b] { bebdCPExit(b); });
        else if (auto* c = qobject_cast<widgets::ButtonEdit*>(cp))
            connect(c, &widgets::ButtonEdit::exited, this, [this, b] { bebdCPExit(b); });
        // F3 and the street button open the street list of the block's town.
        dir->installEventFilter(this);
        if (auto* d = qobject_cast<widgets::ButtonEdit*>(dir))
            connect(d, &widgets::ButtonEdit::buttonClicked, this, [this, b](int boton) {
                if (boton == 0)
                    TfFormBase::EjecutaComando([&] { BuscaCalle(b, 1); });
            });
        // The street drop-down is taken, closed and hidden from its edit.
        if (m_ctx.reglas.callesAlEscribir) {
            dir->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
            if (auto* d = qobject_cast<widgets::ButtonEdit*>(dir))
                connect(d, &widgets::ButtonEdit::exited, this, [this, b] { bebdDirExit(b); });
            else if (auto* d = qobject_cast<widgets::TextEdit*>(dir))
                connect(d, &widgets::TextEdit::exited, this, [this, b] { bebdDirExit(b); });
        }
    }
}

bool DireccionesFormulario::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // The cast is unchecked: conecta installs this filter on line edits only, and that has to stay
    // so. The lambdas write to the local consumida by reference, so EjecutaComando has to run them
    // before it returns. True stops the key there; false lets the edit have it.
    auto* e = static_cast<QLineEdit*>(watched);
    const auto& key = *static_cast<QKeyEvent*>(event);
    const auto [bloque, tipo] = deQuien(e);
    // A copy: the lambdas below capture it.
    const Bloque b = bloque;
    bool consumida = false;
    if (tipo == Tipo::CodPostal)
        TfFormBase::EjecutaComando([&] { consumida = bebdCPKeyDown(b, key); });
    else if (tipo == Tipo::Poblacion || tipo == Tipo::Nombre)
        TfFormBase::EjecutaComando([&] { consumida = bebdPobKeyDown(b, e, key); });
    else if (tipo == Tipo::Direccion)
        TfFormBase::EjecutaComando([&] { consumida = bebdDirKeyDown(b, key); });
    else
        return QObject::eventFilter(watched, event);
    return consumida;
}

// Takes Escape only while one of the lists shows, and hands it to the key handler of the focused
// edit, so hiding the list and clearing the switch are written in one place. With no list open, or
// with the focus elsewhere, it answers false and leaves the key to the caller. A street takes part
// only where streets are suggested while typing.
bool DireccionesFormulario::TeclaPrevia(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Escape || !DesplegableVisible())
        return false;
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!e)
        return false;
    const auto [bloque, tipo] = deQuien(e);
    // A copy: the lambdas below capture it.
    const Bloque b = bloque;
    bool consumida = false;
    if (tipo == Tipo::CodPostal)
        TfFormBase::EjecutaComando([&] { consumida = bebdCPKeyDown(b, key); });
    else if (tipo == Tipo::Poblacion || tipo == Tipo::Nombre)
        TfFormBase::EjecutaComando([&] { consumida = bebdPobKeyDown(b, e, key); });
    else if (tipo == Tipo::Direccion && m_ctx.reglas.callesAlEscribir)
        TfFormBase::EjecutaComando([&] { consumida = bebdDirKeyDown(b, key); });
    return consumida;
}

void DireccionesFormulario::siguiente(QWidget* desde, bool adelante)
{
    m_ctx.ventana->SeleccionaSiguiente(desde, adelante, true);
}

// The grids can belong to another window, as ConservaDesplegables moves them from one to another.
// A grid that is on screen elsewhere therefore does not count as this window's, and oculta leaves
// it alone for the same reason.
bool DireccionesFormulario::visible(const RejillaBusqueda& busqueda) const
{
    return busqueda.rejilla && busqueda.rejilla->window() == m_ctx.ventana && busqueda.rejilla->isVisible();
}

void DireccionesFormulario::oculta(RejillaBusqueda& busqueda)
{
    if (busqueda.rejilla && busqueda.rejilla->window() == m_ctx.ventana)
        busqueda.rejilla->hide();
}

// The drop-down shown under the edit on the first row whose field begins with the edit's text
// (without letter case); nothing changes when there is none. True when shown.
bool DireccionesFormulario::sugiere(QLineEdit* e, RejillaBusqueda& busqueda, MemTable& tabla, const QString& campo, bool porPoblacion)
{
    // The search also moves the table's current row, and that row is the one Enter takes later.
    // The table must be the one behind the grid and must be open, so callers run preparaCallejero
    // or FiltraDirHabCliente beforehand. With "mad" the first row beginning with "Madrid" would
    // do.
    if (!tabla.locate(campo, core::Variant(e->text()), parcialSinCaso))
        return false;
    despliega(e, busqueda, porPoblacion);
    return true;
}

void DireccionesFormulario::despliega(QLineEdit* e, RejillaBusqueda& busqueda, bool porPoblacion)
{
    // The grid is created or moved first; only after that is busqueda.rejilla sure to be this
    // window's and fit to show. Raising it keeps it above the controls it overlaps.
    MuestraDesplegableDireccion(e, porPoblacion);
    busqueda.rejilla->show();
    busqueda.rejilla->raise();
}

// The first row of a postcode copy whose postcode begins with the text (is it, without parcial)
// and whose route begins with the entry's route (is it), or, without one, is the preferred one;
// no letter case either way.
bool DireccionesFormulario::localizaCPRuta(MemTable& tabla, const QString& cp, bool parcial)
{
    const MemTable::LocateOptions opciones = parcial ? parcialSinCaso : MemTable::LocateOptions(MemTable::LocateOption::CaseInsensitive);
    const QString ruta = texto(*m_ctx.principal, u"V_COD_RUTA"_s);
    // An entry with a route does not fall back on the preferred one: if its route has no such
    // postcode, the answer is false. The current row moves only by these searches, and callers
    // read the row found directly from the table.
    if (!ruta.isEmpty())
        return tabla.locate(u"V_CP;V_COD_RUTA"_s, {core::Variant(cp), core::Variant(ruta)}, opciones);
    return tabla.locate(u"V_CP;B_RUTA_PREF"_s, {core::Variant(cp), core::Variant(true)}, opciones);
}

// Hidden with its grid's filter cleared.
void DireccionesFormulario::retira(RejillaBusqueda& busqueda)
{
    // What is cleared is the filter of the grid's view, not the filter of the table behind it. The
    // test on the window keeps a grid that now serves another form as it is.
    if (busqueda.vista && busqueda.rejilla && busqueda.rejilla->window() == m_ctx.ventana)
        busqueda.vista->clearFilter();
    oculta(busqueda);
}

bool DireccionesFormulario::DesplegableVisible() const
{
    for (const RejillaBusqueda* b : {&BusquedaDirHabituales, &BusquedaPoblaciones, &BusquedaCalles, &BusquedaPoblacionesCP, &BusquedaCallesCP})
        if (visible(*b))
            return true;
    return false;
}

// The cached towns and streets and their postcode-ordered copies.
void DireccionesFormulario::preparaCallejero()
{
    TfcdmConsultas& c = m_consultas;
    // The postcode copies are prepared once both base tables are open, and again if either copy is
    // found closed. With all four open nothing happens, which matters because the change handlers
    // call this while the user types.
    if (!c.tbConsPobla.isActive() || !c.tbConsCalles.isActive()) {
        for (MemTable* t : {&c.tbConsPobla, &c.tbConsCalles})
            if (!t->isActive())
                t->open();
        c.PreparaIndicesCP();
    } else if (!c.tbConsPoblaCP.isActive() || !c.tbConsCallesCP.isActive()) {
        c.PreparaIndicesCP();
    }
}

// --- what a town or branch change brings ---

void DireccionesFormulario::muestraNombreAgencia(Bloque bloque)
{
    MemTable& t = fila(bloque);
    // Works from the branch shown, so the code must have been written before this is called. An
    // empty code clears the name and, for a stored branch, writes a null. A derived branch or a
    // row that is not being edited passes no row to ValidaCodigoTabla, and then only the name edit
    // can be filled.
    const QString codigo = agenciaMostrada(bloque);
    QLineEdit* nombre = lado(bloque).nombreAgencia;
    const QString campoAgencia = campo(bloque, u"V_COD_AGE"_s);
    if (codigo.isEmpty()) {
        if (editable(t) && !lado(bloque).agenciaDerivada)
            t.setValue(campoAgencia, core::Variant());
        nombre->clear();
        return;
    }
    const bool enFila = editable(t) && !lado(bloque).agenciaDerivada;
    ValidaCodigoTabla(m_consultas.tbConsAgencias, enFila ? &t : nullptr, {core::Variant(codigo)}, u"V_COD"_s, {}, true,
                      {u"V_COD"_s}, {campoAgencia}, {nombre}, {u"V_NOM"_s});
}

// A destination whose branch handles no documents loses its unsaved ones.
void DireccionesFormulario::reglaDocumentos(Bloque bloque)
{
    if (bloque == Bloque::Origen)
        return;
    // The extra destination is named by the id of its row; 0 stands for the main destination,
    // which has no row of its own kind.
    m_ctx.reglaDocumentos(bloque == Bloque::DestinoExtra ? fila(bloque).value(u"I_ID"_s).toInt() : 0);
}

void DireccionesFormulario::kilometros(double km)
{
    // The figure shown is twice the one given: 12.3 becomes 24.6 before it is rounded. Callers
    // pass the town's F_KM as it is and must not double it themselves.
    if (m_ctx.kilometros)
        m_ctx.kilometros->setText(QString::number(Redondea(0, km * 2)));
}

// The block's serving branch becomes the one given, its name shown and, for a destination, the
// documents rule applied; nothing when it is the block's already.
void DireccionesFormulario::cambiaAgencia(Bloque bloque, const QString& agencia)
{
    if (agencia == valor(bloque, u"V_COD_AGE"_s))
        return;
    // Written first, since the name is looked up from the code the block shows, and the documents
    // rule comes after both.
    escribe(bloque, u"V_COD_AGE"_s, agencia);
    muestraNombreAgencia(bloque);
    reglaDocumentos(bloque);
}

void DireccionesFormulario::pagosAduana(Bloque bloque)
{
    if (bloque != Bloque::Origen)
        m_ctx.pagosAduana();
}

// The block's typed address resolved over the cached towns and streets: the branch (unless a usual
// address forces its own), the province and, for a destination, the kilometres. With pais the
// destination's country (and the countries table) take part.
void DireccionesFormulario::aplicaResolucion(Bloque bloque, bool forzada, const QString& agenciaForzada, bool kms, bool pais)
{
    preparaCallejero();
    TfcdmConsultas& c = m_consultas;
    const QString codPais = bloque == Bloque::Origen ? QString() : lado(bloque).pais->text();
    // The edits and not the row are the input, so a caller that loads an address has to fill the
    // block first: copiaDirHab runs before this in AsignaDirHab, CargaDirHab and
    // buscaDirHabDirecta. The origin has no country, which is passed as an empty text, and without
    // pais the countries table is left out.
    const DireccionResuelta r = ResuelveDireccion(lado(bloque).codPostal->text(), lado(bloque).poblacion->text(),
                                                  lado(bloque).direccion->text(), lado(bloque).numero->text(), codPais,
                                                  c.tbConsPoblaCP, c.tbConsCallesCP, pais ? &c.tbConsPaises : nullptr);
    // The origin's branch may change only while the entry is being inserted; a destination's
    // follows each resolution. If the address forces branch "012" and the resolution finds "034",
    // "012" is written, yet the province and the kilometres still come from the resolution.
    if (bloque != Bloque::Origen || insertando()) {
        const QString agencia = forzada ? agenciaForzada : r.agencia;
        if (agencia != valor(bloque, u"V_COD_AGE"_s)) {
            escribe(bloque, u"V_COD_AGE"_s, agencia);
            muestraNombreAgencia(bloque);
            reglaDocumentos(bloque);
        }
    }
    escribe(bloque, u"V_COD_PRO"_s, r.provincia);
    if (kms && conKilometros(bloque))
        kilometros(r.km);
    if (kms && bloque != Bloque::Origen)
        m_ctx.pagosAduana();
}

// --- postcode edits ---

bool DireccionesFormulario::bebdCPKeyDown(Bloque bloque, const QKeyEvent& key)
{
    QLineEdit* cp = lado(bloque).codPostal;
    const QString t = cp->text();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Route mode for the origin. A postcode below the minimum length is first completed from
        // the tables, and a list still showing is then taken on top of that. Focus goes to the
        // street if it can be typed in, otherwise to the next control. An empty postcode just
        // moves on without resolving anything.
        if (bloque == Bloque::Origen && m_ctx.reglas.codPostalOrigenPorRuta) {
            if (t.isEmpty()) {
                siguiente(cp, true);
                return true;
            }
            if (t.size() < SesionActiva.TamMinCodPostal)
                ResuelveCodPostalOrigenRuta();
            AsignaDesplegableCP(bloque);
            if (m_ctx.codPostalOrigenResuelto)
                m_ctx.codPostalOrigenResuelto();
            QLineEdit* calle = lado(bloque).direccion;
            if (calle->isEnabled() && calle->isVisible() && !calle->isReadOnly())
                calle->setFocus(Qt::TabFocusReason);
            else
                siguiente(cp, true);
            return true;
        }
        // When Enter has nothing to resolve it only moves the focus. That is so for an empty
        // postcode, an inactive origin, a foreign destination, a login whose branch does not
        // channel, or a destination that must be kept as it is.
        const bool resuelve = bloque == Bloque::Origen
                                  ? origenActivo() && !t.isEmpty()
                                  : SesionActiva.AgenciaCanaliza && !t.isEmpty() && !paisHabilitado(bloque) && !sinResolucionDestino();
        if (!resuelve) {
            siguiente(cp, true);
            return true;
        }
        // A short postcode, or a long one with no list on screen, is searched as typed. The
        // offered row is taken only when the text is long enough and one of the two lists is
        // visible.
        if (t.size() < SesionActiva.TamMinCodPostal || (!visible(BusquedaPoblacionesCP) && !visible(BusquedaCallesCP))) {
            ResuelveCodPostal(bloque);
            siguiente(cp, true);
            return true;
        }
        // The answer tells how much is settled: a street leaves only the number to type, a town
        // leaves the street, and with nothing taken the focus goes to the next control.
        switch (AsignaDesplegableCP(bloque)) {
        case 2:
            lado(bloque).numero->setFocus(Qt::TabFocusReason);
            break;
        case 1:
            lado(bloque).direccion->setFocus(Qt::TabFocusReason);
            break;
        default:
            siguiente(cp, true);
        }
        return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_Down:
    case Qt::Key_Up: {
        RejillaBusqueda* abierta = visible(BusquedaPoblacionesCP) ? &BusquedaPoblacionesCP
                                   : visible(BusquedaCallesCP)    ? &BusquedaCallesCP
                                                                  : nullptr;
        // With no list open the arrows travel between controls, Down forwards and Up back, and
        // Escape is left unconsumed so that it can serve the window.
        if (!abierta) {
            if (key.key() == Qt::Key_Escape)
                return false;
            siguiente(cp, key.key() == Qt::Key_Down);
            return true;
        }
        if (key.key() == Qt::Key_Escape) {
            // Besides hiding the list, Escape clears the switch; otherwise the next character
            // typed would bring the list back. bebdCPExit sets it again.
            if (bool* i = interruptor(bloque, Tipo::CodPostal))
                *i = false;
            oculta(BusquedaPoblacionesCP);
            oculta(BusquedaCallesCP);
        } else if (MemTable* t = abierta->vista->table()) {
            // The arrows move the table's current row while the focus stays in the edit, so typing
            // can go on and Enter takes the row reached.
            key.key() == Qt::Key_Down ? t->next() : t->prior();
        }
        return true;
    }
    default:
        return false;
    }
}

// Runs on each change of the text, so the focus test comes first: a postcode that changes because
// the row changed, or because another edit's fill wrote it, must not open a list. What remains is
// the user's typing in this edit.
void DireccionesFormulario::bebdCPPropertiesChange(Bloque bloque)
{
    QLineEdit* cp = lado(bloque).codPostal;
    if (!cp->hasFocus())
        return;
    const bool porRuta = bloque == Bloque::Origen && m_ctx.reglas.codPostalOrigenPorRuta;
    // In route mode the origin goes on without asking origenActivo; in the other mode it needs it.
    // A destination goes on only while its country edit is disabled, that is, while the address is
    // domestic.
    if (bloque == Bloque::Origen ? !porRuta && !origenActivo() : paisHabilitado(bloque))
        return;
    const QString t = cp->text();
    const bool quiere = t.size() >= SesionActiva.TamMinCodPostal && completa(bloque, Tipo::CodPostal)
                        && (bloque == Bloque::Origen || !sinResolucionDestino());
    TfcdmConsultas& c = m_consultas;
    if (quiere && porRuta) {
        preparaCallejero();
        // Towns are tried before streets, and the list not used is hidden. The two must not show
        // together, because the key handler and AsignaDesplegableCP look at the town list first
        // and would take its row.
        if (localizaCPRuta(c.tbConsPoblaCP, t, true)) {
            oculta(BusquedaCallesCP);
            despliega(cp, BusquedaPoblacionesCP, true);
        } else if (localizaCPRuta(c.tbConsCallesCP, t, true)) {
            oculta(BusquedaPoblacionesCP);
            despliega(cp, BusquedaCallesCP, false);
        }
        return;
    }
    if (quiere) {
        preparaCallejero();
        // A postcode that neither holds leaves no stale suggestion.
        if (sugiere(cp, BusquedaPoblacionesCP, c.tbConsPoblaCP, u"V_CP"_s, true)) {
            oculta(BusquedaCallesCP);
            return;
        }
        oculta(BusquedaPoblacionesCP);
        if (!sugiere(cp, BusquedaCallesCP, c.tbConsCallesCP, u"V_CP"_s, false))
            oculta(BusquedaCallesCP);
        return;
    }
    // Reached when the text is too short or suggestions are off. Each table drops its filter
    // before its list is withdrawn, so the next search runs over all its rows. A view not yet
    // created has no table, hence the null tests.
    for (RejillaBusqueda* b : {&BusquedaPoblacionesCP, &BusquedaCallesCP}) {
        if (MemTable* tabla = b->vista ? b->vista->table() : nullptr; tabla && tabla->isFiltered())
            tabla->setFiltered(false);
        retira(*b);
    }
}

// The lists go first and the switch is set after them, so an Escape pressed during this visit does
// not outlast it.
void DireccionesFormulario::bebdCPExit(Bloque bloque)
{
    oculta(BusquedaPoblacionesCP);
    oculta(BusquedaCallesCP);
    alSalir(bloque, Tipo::CodPostal);
}

// The sender's short postcode whole on the entry's route, or on the preferred route, whose code
// the entry takes: a town gives town, province and postcode, else a street gives street, postcode
// and, through its town code, the town; the branch follows in every mode.
void DireccionesFormulario::ResuelveCodPostalOrigenRuta()
{
    const Bloque bloque = Bloque::Origen;
    const Relleno relleno(*this, lado(bloque).codPostal);
    preparaCallejero();
    TfcdmConsultas& c = m_consultas;
    const QString cp = lado(bloque).codPostal->text();
    // Read before anything is written, because it settles at the end whether the entry takes the
    // route of the row found. An entry that already had a route was searched by it and keeps it.
    const bool conRuta = !texto(*m_ctx.principal, u"V_COD_RUTA"_s).isEmpty();
    MemTable& pobla = c.tbConsPoblaCP;
    MemTable& calles = c.tbConsCallesCP;
    const dataset::FrozenControls congeladas(pobla);
    const dataset::FrozenControls congeladasCalles(calles);
    MemTable* hallada = nullptr;
    // The match is on the whole postcode here, unlike the one used for suggestions. A town settles
    // the block by itself; a street is tried only when no town fits, and finds its town through
    // the town's code.
    if (localizaCPRuta(pobla, cp, false)) {
        hallada = &pobla;
        escribe(bloque, u"V_POB"_s, pobla.value(u"V_POB"_s));
        escribe(bloque, u"V_COD_PRO"_s, pobla.value(u"V_COD_PRO"_s));
        escribe(bloque, u"V_CP"_s, pobla.value(u"V_CP"_s));
        cambiaAgencia(bloque, pobla.value(u"V_COD_AGE"_s).toString());
        lado(bloque).codPoblacion->setText(pobla.value(u"I_COD"_s).toString());
    } else if (localizaCPRuta(calles, cp, false)) {
        hallada = &calles;
        tomaCalleCP(bloque, calles, true);
    }
    if (hallada && !conRuta && editable(*m_ctx.principal))
        m_ctx.principal->setValue(u"V_COD_RUTA"_s, hallada->value(u"V_COD_RUTA"_s));
}

// The current street of the streets-by-postcode copy into the block: street, type, postcode, the
// branch (conAgencia), its town's code and, found among the towns by postcode, which is left on it,
// the town and province; true then.
bool DireccionesFormulario::tomaCalleCP(Bloque bloque, MemTable& calles, bool conAgencia)
{
    {
        // This fill ends with the inner block, so the street edit reacts again before the branch
        // changes. The postcode is written here as well, which relies on the caller holding a fill
        // on the postcode edit, as both ResuelveCodPostalOrigenRuta and ResuelveCodPostal do.
        const Relleno calle(*this, lado(bloque).direccion, false);
        escribe(bloque, u"V_DIR"_s, calles.value(u"V_NOM_VIA"_s));
        escribe(bloque, u"V_TIPO_VIA"_s, calles.value(u"V_TIPO_VIA"_s));
        escribe(bloque, u"V_CP"_s, calles.value(u"V_CP"_s));
    }
    if (conAgencia)
        cambiaAgencia(bloque, calles.value(u"V_COD_AGE"_s).toString());
    const core::Variant codigo = calles.value(u"I_COD_POB"_s);
    lado(bloque).codPoblacion->setText(codigo.toString());
    MemTable& pobla = m_consultas.tbConsPoblaCP;
    // On success the table stays on the street's town, and ResuelveCodPostal reads the kilometres
    // from that row afterwards. On failure the town and the province are not touched here.
    if (!pobla.locate(u"I_COD"_s, codigo))
        return false;
    escribe(bloque, u"V_POB"_s, pobla.value(u"V_POB"_s));
    escribe(bloque, u"V_COD_PRO"_s, pobla.value(u"V_COD_PRO"_s));
    return true;
}

// Takes the row of whichever postcode list is showing and answers 1 for a town, 2 for a street and
// 0 when neither list is open. The 1 is given even if the block already held that town and nothing
// was written, since the caller uses it only to place the focus.
int DireccionesFormulario::AsignaDesplegableCP(Bloque bloque)
{
    QLineEdit* cp = lado(bloque).codPostal;
    const Relleno relleno(*this, cp);
    if (visible(BusquedaPoblacionesCP)) {
        tomaPoblacion(bloque, lado(bloque).poblacion->text(), BusquedaPoblacionesCP);
        return 1;
    }
    if (!visible(BusquedaCallesCP))
        return 0;
    AsignaCalle(bloque);
    // When AsignaCalle takes a street it leaves the code of the street's town in this edit, and
    // the town and province are found through it. If the town is not among those by postcode, the
    // province is emptied and the kilometres go to 0, so that nothing of an earlier town remains.
    const QString codigo = lado(bloque).codPoblacion->text();
    if (!codigo.isEmpty()) {
        MemTable& pobla = m_consultas.tbConsPoblaCP;
        if (pobla.locate(u"I_COD"_s, core::Variant(codigo.toInt()))) {
            escribe(bloque, u"V_POB"_s, pobla.value(u"V_POB"_s));
            escribe(bloque, u"V_COD_PRO"_s, pobla.value(u"V_COD_PRO"_s));
            if (conKilometros(bloque))
                kilometros(pobla.value(u"F_KM"_s).toDouble());
        } else {
            escribe(bloque, u"V_COD_PRO"_s, QString());
            if (conKilometros(bloque))
                m_ctx.kilometros->setText(u"0"_s);
        }
        pagosAduana(bloque);
    }
    return 2;
}

void DireccionesFormulario::ResuelveCodPostal(Bloque bloque)
{
    const Relleno relleno(*this, lado(bloque).codPostal);
    preparaCallejero();
    TfcdmConsultas& c = m_consultas;
    const QString cp = lado(bloque).codPostal->text();
    const bool origen = bloque == Bloque::Origen;
    // As elsewhere, the origin's branch changes only during an insertion, while a destination's
    // may change at any time. The flag is worked out once and serves both the town and the street
    // path.
    const bool conAgencia = !origen || insertando();
    MemTable& pobla = c.tbConsPoblaCP;
    const dataset::FrozenControls congeladas(pobla);
    // The cached copy only tells whether some town has this postcode. Which towns channel it is
    // asked with the query of FiltraPoblacionesCP, and its answer may hold no town, one or
    // several.
    if (pobla.locate(u"V_CP"_s, core::Variant(cp), MemTable::LocateOption::CaseInsensitive)) {
        FiltraPoblacionesCP(querytext::wherePostcode(cp));
        MemTable& can = c.tbConsPoblaCan;
        if (can.recordCount() == 1) {
            escribe(bloque, u"V_POB"_s, can.value(u"V_POB"_s));
            escribe(bloque, u"V_COD_PRO"_s, can.value(u"V_COD_PRO"_s));
            escribe(bloque, u"V_CP"_s, can.value(u"V_CP"_s));
            const QString agencia = can.value(u"V_COD_AGE"_s).toString();
            // Compared before the write, since afterwards both would be equal. The main
            // destination has the documents rule applied in either case, the extra one only when
            // its branch really changed.
            const bool cambia = conAgencia && agencia != valor(bloque, u"V_COD_AGE"_s);
            if (cambia) {
                escribe(bloque, u"V_COD_AGE"_s, agencia);
                muestraNombreAgencia(bloque);
            }
            lado(bloque).codPoblacion->setText(can.value(u"I_COD"_s).toString());
            if (conKilometros(bloque))
                kilometros(can.value(u"F_KM"_s).toDouble());
            if (!origen) {
                m_ctx.pagosAduana();
                if (bloque == Bloque::Destino || cambia)
                    reglaDocumentos(bloque);
            }
            return;
        }
        // No channelling town: branch and province stay as they were.
        if ((origen && !insertando()) || can.isEmpty())
            return;
        // The towns of the postcode agree on branch and province, or the user chooses.
        can.first();
        const QString agencia = texto(can, u"V_COD_AGE"_s);
        const QString provincia = texto(can, u"V_COD_PRO"_s);
        bool otraAgencia = false, otraProvincia = false;
        // Stops early once both a different branch and a different province have been seen. With
        // branches A, A and B the third row sets otraAgencia, and the user is asked to choose from
        // the list searched by postcode.
        for (; !can.eof() && !(otraAgencia && otraProvincia); can.next()) {
            otraAgencia = otraAgencia || can.value(u"V_COD_AGE"_s).toString() != agencia;
            otraProvincia = otraProvincia || can.value(u"V_COD_PRO"_s).toString() != provincia;
        }
        can.first();
        if (otraAgencia || otraProvincia) {
            BuscaPoblacion(bloque, 0, false);
            return;
        }
        // Here the towns differ only in matters that affect neither branch nor province, so those
        // two are written and the town itself is left for the user. Each is compared first, so the
        // customs and documents steps run only on a change.
        if (agencia != valor(bloque, u"V_COD_AGE"_s)) {
            escribe(bloque, u"V_COD_AGE"_s, agencia);
            muestraNombreAgencia(bloque);
            reglaDocumentos(bloque);
        }
        if (provincia != valor(bloque, u"V_COD_PRO"_s)) {
            escribe(bloque, u"V_COD_PRO"_s, provincia);
            pagosAduana(bloque);
        }
        return;
    }
    MemTable& calles = c.tbConsCallesCP;
    const dataset::FrozenControls congeladasCalles(calles);
    // Reached only when no town has the postcode: some postcodes are known just by their streets.
    // If no street has it either, the block stays as it was.
    if (!calles.locate(u"V_CP"_s, core::Variant(cp), MemTable::LocateOption::CaseInsensitive))
        return;
    if (tomaCalleCP(bloque, calles, conAgencia)) {
        if (conKilometros(bloque))
            kilometros(pobla.value(u"F_KM"_s).toDouble());
    } else {
        escribe(bloque, u"V_COD_PRO"_s, QString());
        if (conKilometros(bloque))
            m_ctx.kilometros->setText(u"0"_s);
    }
    pagosAduana(bloque);
}

// --- town and name edits ---

bool DireccionesFormulario::bebdPobKeyDown(Bloque bloque, QLineEdit* sender, const QKeyEvent& key)
{
    const bool intro = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // When the origin may not be searched, Enter and the arrows only move the focus and the search
    // keys are left alone. This comes before the switch so that no later branch has to repeat the
    // test.
    if (bloque == Bloque::Origen && !origenActivo()) {
        if (intro || key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) {
            siguiente(sender, key.key() != Qt::Key_Up);
            return true;
        }
        return false;
    }
    const bool esPoblacion = sender == lado(bloque).poblacion;
    switch (key.key()) {
    case Qt::Key_F3:
        esPoblacion ? bebdPobPropertiesButtonClick(bloque) : CargaDirHab(bloque);
        return true;
    case Qt::Key_F4:
        if (esPoblacion)
            return false;
        bebdNomPropertiesButtonClick(bloque, 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (SesionActiva.AgenciaCanaliza) {
            const QString t = sender->text();
            // A town goes to the direct search when the text is short or no list shows. A long
            // name with no list does not: AsignaDirHab finds nothing on screen and returns, and
            // Enter merely moves on.
            if (t.size() < SesionActiva.TamMinBusqAsist || (esPoblacion && !visible(BusquedaPoblaciones))) {
                esPoblacion ? buscaPoblacionDirecta(bloque, t) : buscaDirHabDirecta(bloque, t);
            } else if (esPoblacion) {
                // The row the drop-down offers is taken whatever postcode the block had.
                tomaPoblacion(bloque, t, BusquedaPoblaciones);
            } else {
                // Read before the address is taken, because the notices are copied only when a row
                // was really on offer.
                const bool mostrado = visible(BusquedaDirHabituales);
                AsignaDirHab(bloque);
                if (mostrado)
                    m_ctx.avisosDirHab(bloque == Bloque::Origen);
            }
        }
        siguiente(sender, true);
        return true;
    default:
        break;
    }
    RejillaBusqueda& desplegable = esPoblacion ? BusquedaPoblaciones : BusquedaDirHabituales;
    if (visible(desplegable)) {
        switch (key.key()) {
        case Qt::Key_Escape:
            oculta(desplegable);
            // Clearing the switch keeps the list from coming back with the next character; the
            // exit handler of the edit sets it again.
            if (bool* i = interruptor(bloque, esPoblacion ? Tipo::Poblacion : Tipo::Nombre))
                *i = false;
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (MemTable* t = desplegable.vista->table())
                key.key() == Qt::Key_Down ? t->next() : t->prior();
            return true;
        default:
            return false;
        }
    }
    if (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) {
        siguiente(sender, key.key() == Qt::Key_Down);
        return true;
    }
    return false;
}

// Enter on a town with no drop-down to take: the server's towns whose name matches the typed
// pattern; one fills the block, none or several open the town list.
void DireccionesFormulario::buscaPoblacionDirecta(Bloque bloque, const QString& t)
{
    if (t.isEmpty() || !lado(bloque).codPostal->text().isEmpty() || paisHabilitado(bloque))
        return;
    // Logins of other kinds search the cached towns, whose filter is put back afterwards.
    const bool local = SesionActiva.TipoLogin >= LoginKind::Other;
    MemTable& can = local ? m_consultas.tbConsPobla : m_consultas.tbConsPoblaCan;
    std::optional<dataset::FrozenControls> congeladas;
    const QString filtroAntes = can.filter();
    const bool filtradoAntes = can.isFiltered();
    // The cached table is the one the town drop-down uses, so its filter text and its on or off
    // state are both put back. The filter is switched off before its text changes. Server rows are
    // a separate table with nothing to restore.
    const auto devuelve = [&] {
        if (!local)
            return;
        can.setFiltered(false);
        can.setFilter(filtroAntes);
        can.setFiltered(filtradoAntes);
    };
    // Covers the path with one match, where the row is still read further down and the filter has
    // to hold until the end. The guard is declared after congeladas, so the filter is restored
    // before the controls are released.
    auto restaura = qScopeGuard(devuelve);
    if (local) {
        preparaCallejero();
        congeladas.emplace(can);
        can.setFiltered(false);
        can.setFilter(querytext::like(u"V_POB"_s, t));
        can.setFiltered(true);
        can.first();
    } else {
        ConsultaPoblacionesCan(querytext::whereTownLike(t));
    }
    if (can.recordCount() != 1) {
        // The list must open on the unfiltered table with its controls live, so the restoring is
        // done here by hand. Dismissing the guard first prevents it from running a second time on
        // return.
        restaura.dismiss();
        devuelve();
        congeladas.reset();
        BuscaPoblacion(bloque, 0, true);
        return;
    }
    const Relleno relleno(*this, lado(bloque).poblacion);
    // Both the town and the postcode are about to be written, so both edits are muted. Only the
    // town updates strContenido, as it is the edit the user is in.
    const Relleno cp(*this, lado(bloque).codPostal, false);
    const QString antes = valor(bloque, u"V_COD_AGE"_s);
    escribe(bloque, u"V_POB"_s, can.value(u"V_POB"_s));
    escribe(bloque, u"V_COD_PRO"_s, can.value(u"V_COD_PRO"_s));
    escribe(bloque, u"V_CP"_s, can.value(u"V_CP"_s));
    if (bloque != Bloque::Origen || insertando()) {
        escribe(bloque, u"V_COD_AGE"_s, can.value(u"V_COD_AGE"_s));
        // The branch is read back through valor and compared with the one before, so the name
        // lookup and the documents rule are skipped when the same branch was written again.
        if (valor(bloque, u"V_COD_AGE"_s) != antes) {
            muestraNombreAgencia(bloque);
            reglaDocumentos(bloque);
        }
    }
    lado(bloque).codPoblacion->setText(can.value(u"I_COD"_s).toString());
    if (conKilometros(bloque))
        kilometros(can.value(u"F_KM"_s).toDouble());
    if (bloque != Bloque::Origen)
        m_ctx.pagosAduana();
}

// Enter on a street typed long enough with no drop-down showing: the town's cached streets show
// under the edit, on the one of the typed name (with the block's postcode and street type when it
// has them), and the edit keeps the focus; nothing without a town. True when shown.
bool DireccionesFormulario::muestraCalles(Bloque bloque)
{
    const QString codigo = lado(bloque).codPoblacion->text();
    // A blank, zero or non-numeric code means that the block has no town, and without one the
    // street list cannot be narrowed.
    if (codigo.trimmed().toInt() == 0)
        return false;
    preparaCallejero();
    MemTable& calles = m_consultas.tbConsCalles;
    {
        const dataset::FrozenControls congeladas(calles);
        // The filter is applied again only when it differs or is off. The inner scope releases the
        // controls before the grid is shown, so it appears with the right rows and already on the
        // row found.
        if (const QString filtro = querytext::streetTownFilter(codigo); calles.filter() != filtro || !calles.isFiltered()) {
            calles.setFiltered(false);
            calles.setFilter(filtro);
            calles.setFiltered(true);
        }
        const QString cp = valor(bloque, u"V_CP"_s);
        const QString tipo = valor(bloque, u"V_TIPO_VIA"_s);
        const core::Variant nombre(lado(bloque).direccion->text());
        const auto busca = [&](const QString& campos, const QList<core::Variant>& valores) {
            return calles.locate(campos, valores, MemTable::LocateOption::CaseInsensitive);
        };
        // Goes from the strictest match to the loosest and stops at the first that succeeds. A
        // block with postcode and street type tries both with the name, then postcode and name,
        // then type and name. The name alone is the last resort, and if that fails too the list
        // still opens.
        const bool hallada =
            (!cp.isEmpty() && !tipo.isEmpty() && busca(u"V_CP;V_TIPO_VIA;V_NOM_VIA"_s, {core::Variant(cp), core::Variant(tipo), nombre}))
            || (!cp.isEmpty() && busca(u"V_CP;V_NOM_VIA"_s, {core::Variant(cp), nombre}))
            || (!tipo.isEmpty() && busca(u"V_TIPO_VIA;V_NOM_VIA"_s, {core::Variant(tipo), nombre}));
        if (!hallada)
            busca(u"V_NOM_VIA"_s, {nombre});
    }
    MuestraDesplegableDireccion(lado(bloque).direccion, true);
    BusquedaCalles.rejilla->show();
    BusquedaCalles.rejilla->raise();
    // The list was asked for expressly, so a switch cleared by an earlier Escape is turned on
    // again, for a destination only if the branch channels.
    if (bool* i = interruptor(bloque, Tipo::Direccion))
        *i = bloque == Bloque::Origen || SesionActiva.AgenciaCanaliza;
    return true;
}

// Enter on a street too short for the drop-down: the server's streets of the block's town whose
// name matches the typed pattern; one fills the block, none or several open the street list.
void DireccionesFormulario::buscaCalleDirecta(Bloque bloque, const QString& t)
{
    const int codigo = lado(bloque).codPoblacion->text().trimmed().toInt();
    if (t.isEmpty() || codigo == 0)
        return;
    // The origin's streets are also limited to the route of the entry; those of a destination
    // depend on the town alone. Both queries load the same table, so the lines below need not know
    // which one ran.
    if (bloque == Bloque::Origen)
        consulta(m_consultas.tbConsCallesCan, querytext::FiltraCallesPoblacionRuta(querytext::whereStreetTownLikeRoute(
                                                  codigo, t, texto(*m_ctx.principal, u"V_COD_RUTA"_s))));
    else
        FiltraCallesPoblacion(querytext::whereStreetTownLike(codigo, t));
    MemTable& can = m_consultas.tbConsCallesCan;
    if (can.recordCount() != 1) {
        BuscaCalle(bloque, 0);
        return;
    }
    {
        // The town's code is not written, because the search was already confined to that town.
        // The fills end with the inner block, and the branch is changed once both edits react
        // again.
        const Relleno relleno(*this, lado(bloque).direccion);
        escribe(bloque, u"V_DIR"_s, can.value(u"V_NOM_VIA"_s));
        escribe(bloque, u"V_TIPO_VIA"_s, can.value(u"V_TIPO_VIA"_s));
        const Relleno cp(*this, lado(bloque).codPostal, false);
        escribe(bloque, u"V_CP"_s, can.value(u"V_CP"_s));
    }
    if (bloque != Bloque::Origen || insertando())
        cambiaAgencia(bloque, can.value(u"V_COD_AGE"_s).toString());
}

// The highlighted town of a drop-down taken into the block, unless the block holds it already; a
// foreign address takes none.
void DireccionesFormulario::tomaPoblacion(Bloque bloque, const QString& t, RejillaBusqueda& desplegable)
{
    if (bloque != Bloque::Origen && paisHabilitado(bloque))
        return;
    MemTable* pobla = desplegable.vista ? desplegable.vista->table() : nullptr;
    if (!pobla || !pobla->isActive() || pobla->isEmpty())
        return;
    // Compares the offered row with the block column by column, the town's name after the same
    // MayusculasAcentos on both sides. If nothing differs the fill is skipped, and with it the
    // branch, documents and customs steps. The branch counts for the origin only while inserting,
    // as it would not be written otherwise.
    const auto distinto = [&](const QString& base) { return valor(bloque, base) != pobla->value(base).toString(); };
    const bool difiere = MayusculasAcentos(t) != MayusculasAcentos(pobla->value(u"V_POB"_s).toString()) || distinto(u"V_COD_PRO"_s)
                         || distinto(u"V_CP"_s) || ((bloque != Bloque::Origen || insertando()) && distinto(u"V_COD_AGE"_s));
    if (difiere)
        asignaPoblacion(bloque, desplegable);
}

void DireccionesFormulario::bebdPobPropertiesChange(Bloque bloque)
{
    QLineEdit* pob = lado(bloque).poblacion;
    if (!pob->hasFocus() || (bloque == Bloque::Origen && !origenActivo()))
        return;
    // The origin has no country of its own: the destination's decides, unless it lies in the network.
    if (bloque == Bloque::Origen ? !m_ctx.reglas.origenEnRed && paisHabilitado(Bloque::Destino) : paisHabilitado(bloque))
        return;
    // In the extra destination a postcode already present settles the place, so typing in the town
    // offers nothing until that postcode is cleared.
    if (bloque == Bloque::DestinoExtra && !lado(bloque).codPostal->text().isEmpty())
        return;
    const QString t = pob->text();
    if (!t.isEmpty() && t.size() >= SesionActiva.TamMinBusqAsist && completa(bloque, Tipo::Poblacion)) {
        // The tables have to be open before the search. If no town begins with the text, a list
        // already on screen stays on its previous row.
        preparaCallejero();
        sugiere(pob, BusquedaPoblaciones, m_consultas.tbConsPobla, u"V_POB"_s, true);
        return;
    }
    retira(BusquedaPoblaciones);
}

void DireccionesFormulario::bebdPobExit(Bloque bloque)
{
    oculta(BusquedaPoblaciones);
    alSalir(bloque, Tipo::Poblacion);
}

void DireccionesFormulario::bebdPobPropertiesButtonClick(Bloque bloque)
{
    if (bloque == Bloque::Origen && !origenActivo())
        return;
    BuscaPoblacion(bloque, 1, true);
}

void DireccionesFormulario::bebdNomExit(Bloque bloque)
{
    oculta(BusquedaDirHabituales);
    alSalir(bloque, Tipo::Nombre);
}

void DireccionesFormulario::bebdNomPropertiesButtonClick(Bloque bloque, int boton)
{
    if (boton == 0) {
        bloque == Bloque::Origen ? SeleccionaDirHabOrigen() : SeleccionaDirHabDestino(bloque == Bloque::DestinoExtra);
    } else if (boton == 1) {
        // The comparison works as an exclusive or. Without dirHabCruzada the origin saves a sender
        // and a destination a recipient; with it the origin saves the recipient and a destination
        // the sender.
        const bool remitente = (bloque == Bloque::Origen) != m_ctx.reglas.dirHabCruzada;
        remitente ? GrabaDirHabRemitente() : GrabaDirHabDestinatario(bloque == Bloque::DestinoExtra);
    }
}

void DireccionesFormulario::bebdNomPropertiesChange(Bloque bloque)
{
    QLineEdit* nom = lado(bloque).nombre;
    if (!nom->hasFocus() || !dirHabDisponibles() || (bloque == Bloque::Origen && !origenActivo()))
        return;
    const QString t = nom->text();
    if (!t.isEmpty() && t.size() >= SesionActiva.TamMinBusqAsist && completa(bloque, Tipo::Nombre)) {
        // The customer's filter comes before the search, so only that customer's addresses can be
        // found. This table is shared with the address list, whose own filter RecuerdaFiltroDirHab
        // and RestauraFiltroDirHab look after.
        FiltraDirHabCliente();
        sugiere(nom, BusquedaDirHabituales, m_dirHab, u"V_NOM"_s, true);
        return;
    }
    retira(BusquedaDirHabituales);
}

bool DireccionesFormulario::bebdDirKeyDown(Bloque bloque, const QKeyEvent& key)
{
    // F3 works in each window that has street edits. The keys below are handled only where streets
    // are suggested while typing; elsewhere they are left to the form.
    if (key.key() == Qt::Key_F3) {
        BuscaCalle(bloque, 1);
        return true;
    }
    if (!m_ctx.reglas.callesAlEscribir)
        return false;
    QLineEdit* dir = lado(bloque).direccion;
    const bool abierta = visible(BusquedaCalles);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (abierta) {
            AsignaCalle(bloque);
            lado(bloque).numero->setFocus(Qt::TabFocusReason);
        } else {
            // A window that gives no conCallejero callback is taken to have a street directory for
            // each block.
            const bool callejero = !m_ctx.conCallejero || m_ctx.conCallejero(bloque);
            // A short text is searched directly, and the focus then moves on. A longer one opens
            // the list when the block has a town and keeps the focus in the edit, so that a second
            // Enter takes the street.
            if (callejero && m_ctx.reglas.callesPorRuta && dir->text().size() < SesionActiva.TamMinBusqAsist)
                buscaCalleDirecta(bloque, dir->text());
            else if (callejero && m_ctx.reglas.callesPorRuta && muestraCalles(bloque))
                return true;
            // The search may have moved the focus through a dialog, so the step starts from the
            // widget that has it now and from the street edit only if none has.
            siguiente(QApplication::focusWidget() ? QApplication::focusWidget() : dir, true);
        }
        return true;
    case Qt::Key_Escape:
        if (!abierta)
            return false;
        oculta(BusquedaCalles);
        if (bool* i = interruptor(bloque, Tipo::Direccion))
            *i = false;
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!abierta) {
            siguiente(dir, key.key() == Qt::Key_Down);
        } else if (MemTable* t = BusquedaCalles.vista->table()) {
            key.key() == Qt::Key_Down ? t->next() : t->prior();
        }
        return true;
    default:
        return false;
    }
}

void DireccionesFormulario::bebdDirExit(Bloque bloque)
{
    oculta(BusquedaCalles);
    alSalir(bloque, Tipo::Direccion);
}

void DireccionesFormulario::bebdDirPropertiesChange(Bloque bloque)
{
    QLineEdit* dir = lado(bloque).direccion;
    if (!dir->hasFocus())
        return;
    const QString t = dir->text();
    const QString codigo = lado(bloque).codPoblacion->text();
    const bool conPoblacion = !codigo.isEmpty() && codigo != u"0";
    if (!t.isEmpty() && t.size() >= SesionActiva.TamMinBusqAsist && conPoblacion && completa(bloque, Tipo::Direccion)) {
        preparaCallejero();
        MemTable& calles = m_consultas.tbConsCalles;
        const QString filtro = querytext::streetTownFilter(codigo);
        // Filtering and sorting are done only when the town changed, because this runs on each
        // character. The controls are frozen meanwhile, since each of these steps alters the rows
        // shown.
        if (calles.filter() != filtro || !calles.isFiltered()) {
            const dataset::FrozenControls congeladas(calles);
            calles.setFiltered(false);
            calles.setFilter(filtro);
            calles.setFiltered(true);
            calles.setIndexFieldNames(u"V_NOM_VIA"_s);
        }
        sugiere(dir, BusquedaCalles, calles, u"V_NOM_VIA"_s, true);
        return;
    }
    // Emptying the text withdraws the list. A text that is merely short leaves it as it is.
    if (t.isEmpty() && conPoblacion)
        retira(BusquedaCalles);
}

// --- lookups ---

void DireccionesFormulario::BuscaPoblacion(Bloque bloque, int tipoBusqueda, bool porPoblacion)
{
    QLineEdit* pob = lado(bloque).poblacion;
    const bool nacional = !paisHabilitado(bloque);
    const bool origen = bloque == Bloque::Origen;
    // The lists run in pairs: column i of lista is copied to column i of destino, and column i of
    // listaEdits to edit i of edits. An item added to one needs its partner at the same place in
    // the other.
    QStringList lista{u"V_POB"_s, u"V_CP"_s};
    QStringList destino{campo(bloque, u"V_POB"_s), campo(bloque, u"V_CP"_s)};
    QStringList listaEdits{u"I_COD"_s};
    QList<QLineEdit*> edits{lado(bloque).codPoblacion};
    if (origen) {
        lista.append(u"V_COD_PRO"_s);
        destino.append(u"V_COD_PRO_ORI"_s);
        // The branch joins the copy only where it may change: for the origin during an insertion,
        // for a destination while the address is domestic. A foreign town brings neither province
        // nor branch.
        if (insertando()) {
            lista.append(u"V_COD_AGE"_s);
            destino.append(u"V_COD_AGE_ORI"_s);
        }
    } else if (nacional) {
        lista += {u"V_COD_PRO"_s, u"V_COD_AGE"_s};
        destino += {campo(bloque, u"V_COD_PRO"_s), campo(bloque, u"V_COD_AGE"_s)};
    }
    // The route is a column of the main row, so it is copied only for a block stored in that row;
    // an extra destination with its own table is left out.
    if (m_ctx.reglas.rutaDePoblacion && &fila(bloque) == m_ctx.principal) {
        lista.append(u"V_COD_RUTA"_s);
        destino.append(u"V_COD_RUTA"_s);
    }
    const bool conKms = conKilometros(bloque) && (origen || nacional);
    if (conKms) {
        listaEdits.append(u"F_KM"_s);
        edits.append(m_ctx.kilometros);
    }
    // The branch is noted before the list can overwrite it. Comparing afterwards tells whether its
    // name has to be looked up again.
    const QString agenciaAntes = origen ? lado(bloque).agencia->text() : valor(bloque, u"V_COD_AGE"_s);
    Relleno relleno(*this, pob);
    Relleno cp(*this, lado(bloque).codPostal, false);
    MemTable& t = fila(bloque);
    const QString dato = porPoblacion ? pob->text() : lado(bloque).codPostal->text();
    // The order matters: with a row that cannot be written the list is not even opened. If it is
    // cancelled, sinContenido leaves strContenido as it was, and the two fills give the edits
    // their reactions back on return.
    if (!editable(t) || !::BuscaPoblacion(&t, lista, destino, listaEdits, edits, dato, tipoBusqueda, porPoblacion)) {
        relleno.sinContenido();
        return;
    }
    oculta(BusquedaPoblaciones);
    if (m_ctx.poblacionElegida)
        m_ctx.poblacionElegida(bloque, lado(bloque).codPoblacion->text().toInt());
    if (valor(bloque, u"V_COD_AGE"_s) != agenciaAntes) {
        muestraNombreAgencia(bloque);
        if (bloque == Bloque::Destino)
            reglaDocumentos(bloque);
    }
    // The list has just put the plain F_KM into this edit, and kilometros replaces it with the
    // doubled figure: 15 from the town ends as 30. Running this twice would double it twice.
    if (conKms)
        kilometros(m_ctx.kilometros->text().toDouble());
    if (!origen) {
        m_ctx.pagosAduana();
        if (bloque == Bloque::DestinoExtra)
            reglaDocumentos(bloque);
    }
}

void DireccionesFormulario::BuscaCalle(Bloque bloque, int tipoBusqueda)
{
    const QString codigo = lado(bloque).codPoblacion->text();
    // Streets hang from a town, so nothing is searched while the block has no town code; an empty
    // text and "0" both mean that.
    if (codigo.isEmpty() || codigo == u"0")
        return;
    const bool origen = bloque == Bloque::Origen;
    QStringList lista{u"V_NOM_VIA"_s, u"V_TIPO_VIA"_s, u"V_CP"_s};
    QStringList destino{campo(bloque, u"V_DIR"_s), campo(bloque, u"V_TIPO_VIA"_s), campo(bloque, u"V_CP"_s)};
    if (!origen || insertando()) {
        lista.append(u"V_COD_AGE"_s);
        destino.append(campo(bloque, u"V_COD_AGE"_s));
    }
    const QString agenciaAntes = valor(bloque, u"V_COD_AGE"_s);
    QLineEdit* dir = lado(bloque).direccion;
    Relleno relleno(*this, dir);
    MemTable& t = fila(bloque);
    const QString ruta = m_ctx.reglas.callesPorRuta && origen ? texto(*m_ctx.principal, u"V_COD_RUTA"_s) : QString();
    // Where streets go by route, the origin uses the filter with a route even if the entry's route
    // is empty. The other cases filter by town alone.
    const QString filtro = ruta.isEmpty() && !(m_ctx.reglas.callesPorRuta && origen) ? querytext::streetTownFilter(codigo)
                                                                                      : querytext::streetTownRouteFilter(codigo, ruta);
    if (!editable(t)
        || !::BuscaCalle(codigo, &t, lista, destino, {}, {}, campo(bloque, u"V_NUM"_s), filtro, dir->text(), tipoBusqueda)) {
        relleno.sinContenido();
        return;
    }
    oculta(BusquedaCalles);
    if (valor(bloque, u"V_COD_AGE"_s) != agenciaAntes)
        muestraNombreAgencia(bloque);
}

void DireccionesFormulario::ConsultaPoblacionesCan(const QString& where)
{
    consulta(m_consultas.tbConsPoblaCan, querytext::FiltraPoblacionesNombre(where));
}

void DireccionesFormulario::FiltraPoblacionesCP(const QString& where)
{
    consulta(m_consultas.tbConsPoblaCan, querytext::FiltraPoblacionesCP(where));
}

void DireccionesFormulario::FiltraCallesPoblacion(const QString& where)
{
    consulta(m_consultas.tbConsCallesCan, querytext::FiltraCallesPoblacion(where));
}

// --- fills from the drop-downs ---

void DireccionesFormulario::AsignaCalle(Bloque bloque)
{
    if (!visible(BusquedaCallesCP) && !visible(BusquedaCalles))
        return;
    // The list opened from the postcode goes first when both tests hold. The visible list is what
    // tells where the street comes from, so callers must not hide it before this runs.
    MemTable* calles = (visible(BusquedaCallesCP) ? BusquedaCallesCP : BusquedaCalles).vista->table();
    if (!calles || !calles->isActive() || calles->isEmpty())
        return;
    QLineEdit* dir = lado(bloque).direccion;
    Relleno relleno(*this, dir, false);
    // From now on the street edit searches the streets of its town as it is typed.
    relleno.adjunta([this, bloque] { bebdDirPropertiesChange(bloque); });
    escribe(bloque, u"V_TIPO_VIA"_s, calles->value(u"V_TIPO_VIA"_s));
    escribe(bloque, u"V_DIR"_s, calles->value(u"V_NOM_VIA"_s));
    // The postcode is written only if it differs, and with its own edit muted, or the change would
    // start a search for the postcode just taken.
    if (const QString cp = calles->value(u"V_CP"_s).toString(); cp != valor(bloque, u"V_CP"_s)) {
        const Relleno postal(*this, lado(bloque).codPostal, false);
        escribe(bloque, u"V_CP"_s, cp);
    }
    if (bloque == Bloque::Origen ? insertando() : !paisHabilitado(bloque)) {
        const QString agencia = calles->value(u"V_COD_AGE"_s).toString();
        // Compared with the branch on display, so that a branch already right does not set off the
        // name lookup and the documents rule. The test above keeps an existing origin and a
        // foreign destination from changing branch at all.
        const QString actual = agenciaMostrada(bloque);
        if (agencia != actual) {
            escribe(bloque, u"V_COD_AGE"_s, agencia);
            muestraNombreAgencia(bloque);
            reglaDocumentos(bloque);
        }
    }
    if (bloque == Bloque::Origen && conKilometros(bloque))
        m_ctx.kilometros->setText(u"0"_s);
    const QString codigo = calles->value(u"I_COD_POB"_s).toString();
    lado(bloque).codPoblacion->setText(codigo);
    // Both are kept as text because the filter below can move the table off the street taken. The
    // search afterwards uses them to return to it.
    const QString tipoVia = valor(bloque, u"V_TIPO_VIA"_s);
    const QString nombreVia = valor(bloque, u"V_DIR"_s);
    // The street list keeps to the town of the street taken.
    MemTable& callesPoblacion = m_consultas.tbConsCalles;
    if (const QString filtro = querytext::streetTownFilter(codigo); callesPoblacion.isActive() && callesPoblacion.filter() != filtro) {
        const dataset::FrozenControls congeladas(callesPoblacion);
        callesPoblacion.setFiltered(false);
        callesPoblacion.setFilter(filtro);
        callesPoblacion.setFiltered(true);
    }
    calles->locate(u"V_NOM_VIA;V_TIPO_VIA"_s, {core::Variant(nombreVia), core::Variant(tipoVia)}, parcialSinCaso);
    // Hidden only at the end, since the beginning of this method depends on one of them being
    // visible.
    oculta(BusquedaCalles);
    oculta(BusquedaCallesCP);
}

void DireccionesFormulario::AsignaPoblacion(Bloque bloque)
{
    asignaPoblacion(bloque, BusquedaPoblaciones);
}

void DireccionesFormulario::asignaPoblacion(Bloque bloque, RejillaBusqueda& desplegable)
{
    if (!visible(desplegable) || !desplegable.vista)
        return;
    MemTable* pobla = desplegable.vista->table();
    if (!pobla || !pobla->isActive() || pobla->isEmpty())
        return;
    // Town and postcode are written together, so both edits are muted. The town is the one that
    // updates strContenido, even when the list was opened from the postcode.
    const Relleno relleno(*this, lado(bloque).poblacion);
    const Relleno cp(*this, lado(bloque).codPostal, false);
    escribe(bloque, u"V_POB"_s, pobla->value(u"V_POB"_s));
    escribe(bloque, u"V_CP"_s, pobla->value(u"V_CP"_s));
    const QString agencia = pobla->value(u"V_COD_AGE"_s).toString();
    if (bloque == Bloque::Origen) {
        escribe(bloque, u"V_COD_PRO"_s, pobla->value(u"V_COD_PRO"_s));
        // An existing entry keeps the origin's branch; its town, postcode and province are still
        // updated.
        if (insertando() && agencia != lado(bloque).agencia->text()) {
            escribe(bloque, u"V_COD_AGE"_s, agencia);
            muestraNombreAgencia(bloque);
        }
        if (conKilometros(bloque))
            kilometros(pobla->value(u"F_KM"_s).toDouble());
    } else if (!paisHabilitado(bloque)) {
        const QString actual = agenciaMostrada(bloque);
        if (agencia != actual) {
            escribe(bloque, u"V_COD_AGE"_s, agencia);
            muestraNombreAgencia(bloque);
            reglaDocumentos(bloque);
        }
        escribe(bloque, u"V_COD_PRO"_s, pobla->value(u"V_COD_PRO"_s).toString());
        if (conKilometros(bloque))
            kilometros(pobla->value(u"F_KM"_s).toDouble());
        m_ctx.pagosAduana();
    } else {
        // A foreign town carries no province of ours; the customs boxes follow.
        escribe(bloque, u"V_COD_PRO"_s, QString());
        m_ctx.pagosAduana();
    }
    // Read before the search below moves the row. That search puts the list on the town just
    // stored, so a list shown again starts from it.
    lado(bloque).codPoblacion->setText(pobla->value(u"I_COD"_s).toString());
    pobla->locate(u"V_POB;V_COD_PRO;V_CP"_s,
                  {core::Variant(valor(bloque, u"V_POB"_s)), core::Variant(valor(bloque, u"V_COD_PRO"_s)),
                   core::Variant(valor(bloque, u"V_CP"_s))},
                  parcialSinCaso);
}

void DireccionesFormulario::AsignaDirHab(Bloque bloque)
{
    if (!visible(BusquedaDirHabituales))
        return;
    const MemTable& dirHab = m_dirHab;
    if (!dirHab.isActive() || dirHab.isEmpty())
        return;
    const Relleno relleno(*this, lado(bloque).nombre, false);
    // The address's own branch is not copied, because the resolution right after this decides it:
    // the forced one if the address says so, otherwise the one found for its postcode, town and
    // street.
    copiaDirHab(bloque, false, false);
    if (bloque != Bloque::Origen && paisHabilitado(bloque)) {
        escribe(bloque, u"V_COD_PRO"_s, QString());
    } else {
        aplicaResolucion(bloque, dirHab.value(u"B_MOD_AGE_CAN"_s).toBool(), dirHab.value(u"V_COD_AGE_CAN"_s).toString(), true,
                         bloque == Bloque::Destino);
        if (bloque == Bloque::Origen)
            muestraNombreAgencia(bloque);
    }
    if (bloque != Bloque::Origen)
        m_ctx.pagosAduana();
    // Setting the customer's filter again can move the current row, so it comes once the address
    // has been read in full, and the name brings the row back.
    FiltraDirHabCliente();
    m_dirHab.locate(u"V_NOM"_s, core::Variant(valor(bloque, u"V_NOM"_s)), parcialSinCaso);
}

// The usual address's fields into the block; with conAgencia its channelling branch too (a
// destination's only while domestic, the origin's only while inserting); contactoEnvio: the
// extra destination's contact goes to the shipment's row.
void DireccionesFormulario::copiaDirHab(Bloque bloque, bool conAgencia, bool contactoEnvio)
{
    const MemTable& dirHab = m_dirHab;
    // These columns have the same base names in the address table and in the block, and campo adds
    // the block's suffix, so a column added to camposDirHab is copied without further change here.
    for (const QString& c : camposDirHab)
        escribe(bloque, c, dirHab.value(c));
    // Two layouts for remarks and contact. By block, a destination keeps its remarks in its own
    // columns, while the origin's remarks and contact go to the main row. Otherwise the main row
    // has one pair, which the main destination fills whole; the extra one gives at most its
    // contact, and the origin gives nothing.
    if (m_ctx.reglas.observacionesPorBloque) {
        if (bloque != Bloque::Origen) {
            escribe(bloque, u"V_OBS"_s, dirHab.value(u"V_OBS"_s));
        } else if (MemTable& principal = *m_ctx.principal; editable(principal)) {
            principal.setValue(u"V_OBS"_s, dirHab.value(u"V_OBS"_s));
            principal.setValue(u"V_PERS_CONTACTO"_s, dirHab.value(u"V_PERS_CONTACTO"_s));
        }
    } else if (bloque == Bloque::Destino) {
        MemTable& envios = *m_ctx.principal;
        if (editable(envios)) {
            envios.setValue(u"V_OBS"_s, dirHab.value(u"V_OBS"_s));
            envios.setValue(u"V_PERS_CONTACTO"_s, dirHab.value(u"V_PERS_CONTACTO"_s));
        }
    } else if (bloque == Bloque::DestinoExtra && contactoEnvio) {
        MemTable& envios = *m_ctx.principal;
        if (editable(envios))
            envios.setValue(u"V_PERS_CONTACTO"_s, dirHab.value(u"V_PERS_CONTACTO"_s));
    }
    if (conAgencia && (bloque == Bloque::Origen ? insertando() : !paisHabilitado(bloque)))
        escribe(bloque, u"V_COD_AGE"_s, dirHab.value(u"V_COD_AGE_CAN"_s));
}

void DireccionesFormulario::vaciaDirHab(Bloque bloque)
{
    MemTable& t = fila(bloque);
    if (!editable(t))
        return;
    QStringList campos;
    for (const QString& c : camposDirHab)
        campos.append(campo(bloque, c));
    if (bloque != Bloque::Origen && m_ctx.reglas.observacionesPorBloque)
        campos.append(campo(bloque, u"V_OBS"_s));
    for (const QString& c : std::as_const(campos))
        if (const int i = t.fieldIndex(c); i >= 0)
            t.setValue(i, t.fields().at(i).defaultValue());
}

// --- usual addresses ---

void DireccionesFormulario::filtraDirHab(const QString& filtro)
{
    MemTable& dirHab = m_dirHab;
    if (!dirHab.isActive())
        dirHab.open();
    // An equal filter already in force returns at once and leaves the current row and the order as
    // they are. Otherwise the filter is turned off, changed and turned on with the controls
    // frozen, and the rows are put in order of name for the list and its search.
    if (dirHab.filter() == filtro && dirHab.isFiltered())
        return;
    const dataset::FrozenControls congeladas(dirHab);
    dirHab.setFiltered(false);
    dirHab.setFilter(filtro);
    dirHab.setFiltered(true);
    dirHab.setIndexFieldNames(u"V_NOM"_s);
}

void DireccionesFormulario::FiltraDirHabCliente()
{
    filtraDirHab(querytext::FiltraDirHabCliente(m_ctx.cliente->text()));
}

void DireccionesFormulario::FiltraDirHabReferencia(const QString& referencia)
{
    filtraDirHab(querytext::FiltraDirHabReferencia(m_ctx.cliente->text(), referencia));
}

void DireccionesFormulario::enfocaObservaciones()
{
    // Focus goes to the first remarks control that can take it; if none can, it stays where it
    // was.
    for (QWidget* w : std::as_const(m_ctx.observaciones)) {
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void DireccionesFormulario::CargaDirHab(Bloque bloque)
{
    if (bloque == Bloque::Origen && !origenActivo())
        return;
    if (!dirHabDisponibles())
        return;
    // The dialog answers with a code, a reference or nothing. A code points to one address of the
    // customer, while a reference may be shared by several.
    const std::optional<ClaveDirHab> clave = CargaCliDirHab();
    if (!clave)
        return;
    QLineEdit* nom = lado(bloque).nombre;
    const Relleno relleno(*this, nom, false);
    MemTable& dirHab = m_dirHab;
    const QString cliente = m_ctx.cliente->text();
    bool cargada = false;
    if (!clave->Codigo.isEmpty()) {
        FiltraDirHabCliente();
        cargada = dirHab.locate(u"V_COD"_s, core::Variant(clave->Codigo));
    } else if (!clave->Referencia.isEmpty()) {
        FiltraDirHabReferencia(clave->Referencia);
        // One match is taken as it is. With several, the list is opened without a destination
        // table, so nothing is copied by it: copiaDirHab reads the current row of m_dirHab
        // afterwards, and the list has to leave it on the address chosen.
        if (dirHab.recordCount() == 1) {
            dirHab.first();
            cargada = true;
        } else if (dirHab.recordCount() > 1) {
            // The addresses sharing the reference, for the user to choose.
            if (const ListFormFactory fabrica = FabricaFormularioLista(u"TfManConsCliDirHab"_s))
                cargada = SeleccionaRegistroCampos(fabrica, nullptr, {}, {}, {}, {}, u"V_NOM"_s, dirHab.filter(), false);
        }
    }
    if (cargada) {
        // The channelling branch is copied here, unlike in AsignaDirHab, because no resolution
        // follows when the login's branch does not channel. When it does, the resolution below may
        // replace it.
        copiaDirHab(bloque, true, false);
        m_ctx.avisosDirHab(bloque == Bloque::Origen);
        m_ctx.ventana->setStrContenido(nom->text());
        if (SesionActiva.AgenciaCanaliza) {
            const bool forzada = dirHab.value(u"B_MOD_AGE_CAN"_s).toBool();
            const QString canaliza = dirHab.value(u"V_COD_AGE_CAN"_s).toString();
            if (bloque == Bloque::Origen) {
                oculta(BusquedaDirHabituales);
                // On an existing entry the origin keeps its branch and province, so nothing is
                // resolved and only the address fields change.
                if (insertando())
                    aplicaResolucion(bloque, forzada, canaliza, conKilometros(bloque), false);
            } else if (paisHabilitado(bloque)) {
                escribe(bloque, u"V_COD_PRO"_s, QString());
                m_ctx.pagosAduana();
            } else {
                oculta(BusquedaDirHabituales);
                aplicaResolucion(bloque, forzada, canaliza, true, true);
            }
        }
        if (bloque != Bloque::Origen)
            enfocaObservaciones();
    } else if (!clave->Codigo.isEmpty()) {
        // An unknown code empties the block, so the fields of an earlier address do not remain
        // under a code that was not found. An unknown reference or a cancelled list leaves the
        // block alone.
        vaciaDirHab(bloque);
    }
    if (bloque == Bloque::Origen) {
        if (insertando()) {
            muestraNombreAgencia(bloque);
            m_ctx.hintAgencia(bloque, lado(bloque).agencia->text());
        }
        return;
    }
    // Done whether or not an address was loaded, since the block may have been emptied or given
    // another branch. The name comes first, then the documents rule and the hint.
    muestraNombreAgencia(bloque);
    reglaDocumentos(bloque);
    m_ctx.hintAgencia(bloque, valor(bloque, u"V_COD_AGE"_s));
    Q_UNUSED(cliente);
}

// Enter on a name too short for the drop-down: the customer's usual addresses whose name matches
// the typed pattern; one loads, none or several open the list.
void DireccionesFormulario::buscaDirHabDirecta(Bloque bloque, const QString& t)
{
    if (!dirHabDisponibles() || t.isEmpty())
        return;
    MemTable& dirHab = m_dirHab;
    const QString cliente = m_ctx.cliente->text();
    // The name pattern is added to the customer's own filter, so an address of another customer
    // cannot match.
    filtraDirHab(querytext::FiltraDirHabCliente(cliente) + u" and "_s + querytext::like(u"V_NOM"_s, t));
    dirHab.first();
    // Counted while the narrow filter holds. Once the customer's filter is back the count means
    // something else, namely how many addresses there are to list.
    const bool una = dirHab.recordCount() == 1;
    if (una) {
        const Relleno relleno(*this, lado(bloque).nombre, false);
        copiaDirHab(bloque, false, bloque == Bloque::DestinoExtra);
        const bool forzada = dirHab.value(u"B_MOD_AGE_CAN"_s).toBool();
        const QString canaliza = dirHab.value(u"V_COD_AGE_CAN"_s).toString();
        // Noted after the copy, which leaves the branch out, and before the resolution, which may
        // change it.
        const QString antes = valor(bloque, u"V_COD_AGE"_s);
        if (bloque != Bloque::Origen && paisHabilitado(bloque)) {
            escribe(bloque, u"V_COD_PRO"_s, QString());
            m_ctx.pagosAduana();
        } else {
            aplicaResolucion(bloque, forzada, canaliza, true, bloque == Bloque::Destino);
            if (valor(bloque, u"V_COD_AGE"_s) != antes)
                muestraNombreAgencia(bloque);
        }
        m_ctx.avisosDirHab(bloque == Bloque::Origen);
    }
    FiltraDirHabCliente();
    // The list opens after no match as well as after several, as long as the customer has some
    // address. It shows all of that customer's addresses, not just those that fit the pattern.
    if (!una && dirHab.recordCount() > 0)
        bebdNomPropertiesButtonClick(bloque, 0);
}

void DireccionesFormulario::SeleccionaDirHabDestino(bool extra)
{
    if (!dirHabDisponibles())
        return;
    FiltraDirHabCliente();
    const Bloque bloque = extra ? Bloque::DestinoExtra : Bloque::Destino;
    QLineEdit* nom = lado(bloque).nombre;
    MemTable& dirHab = m_dirHab;
    const ListFormFactory fabrica = FabricaFormularioLista(u"TfManConsCliDirHab"_s);
    Relleno relleno(*this, nom, false);
    if (!fabrica)
        return;
    const bool nacional = !paisHabilitado(bloque);
    bool elegida = false;
    // The extra destination has a row of its own with plain column names, so source and
    // destination lists are alike. The main one lives in the entry's row, where its columns end in
    // _DES.
    if (extra) {
        QStringList lista = camposDirHab;
        QStringList destino = camposDirHab;
        if (nacional) {
            lista.append(u"V_COD_AGE_CAN"_s);
            destino.append(u"V_COD_AGE"_s);
        }
        // The contact belongs to the main row, but the list writes to the extra destination's row.
        // A temporary edit receives it, and it is passed on only if an address was chosen and the
        // main row can be written.
        widgets::TextEdit contacto;
        MemTable& destinos = fila(bloque);
        if (m_ctx.reglas.observacionesPorBloque) {
            lista.append(u"V_OBS"_s);
            destino.append(u"V_OBS"_s);
            elegida = editable(destinos)
                      && SeleccionaRegistroCampos(fabrica, &destinos, lista, destino, {}, {}, u"V_NOM"_s, dirHab.filter(), false);
        } else {
            elegida = editable(destinos)
                      && SeleccionaRegistro(fabrica, &destinos, lista, destino, {u"V_PERS_CONTACTO"_s}, {&contacto}, {}, {},
                                            u"V_NOM"_s, dirHab.filter(), false);
            if (elegida && editable(*m_ctx.principal))
                m_ctx.principal->setValue(u"V_PERS_CONTACTO"_s, contacto.text());
        }
    } else {
        QStringList lista = camposDirHab;
        QStringList destino;
        for (const QString& c : camposDirHab)
            destino.append(c + u"_DES"_s);
        if (m_ctx.reglas.observacionesPorBloque) {
            lista.append(u"V_OBS"_s);
            destino.append(u"V_OBS_DES"_s);
        } else {
            lista += {u"V_OBS"_s, u"V_PERS_CONTACTO"_s};
            destino += {u"V_OBS"_s, u"V_PERS_CONTACTO"_s};
        }
        if (nacional) {
            lista.append(u"V_COD_AGE_CAN"_s);
            destino.append(u"V_COD_AGE_DES"_s);
        }
        MemTable& envios = fila(bloque);
        // A row that cannot be written makes the test fail before the list opens, so the user is
        // not asked for a choice that would be lost.
        elegida = editable(envios)
                  && SeleccionaRegistroCampos(fabrica, &envios, lista, destino, {}, {}, u"V_NOM"_s, dirHab.filter(), false);
    }
    if (elegida) {
        m_ctx.avisosDirHab(false);
        m_ctx.ventana->setStrContenido(nom->text());
        // Resolved only for a domestic address and a channelling branch. The list has already
        // written the address, and the resolution reads it from the edits; after it the branch
        // name is looked up again, as the list may have changed the code by itself.
        if (SesionActiva.AgenciaCanaliza && nacional) {
            oculta(BusquedaDirHabituales);
            aplicaResolucion(bloque, dirHab.value(u"B_MOD_AGE_CAN"_s).toBool(), dirHab.value(u"V_COD_AGE_CAN"_s).toString(), true,
                             true);
            muestraNombreAgencia(bloque);
        }
        enfocaObservaciones();
    }
    // Outside the test, so the branch's hint is refreshed after a cancelled list too.
    m_ctx.hintAgencia(bloque, valor(bloque, u"V_COD_AGE"_s));
}

void DireccionesFormulario::SeleccionaDirHabOrigen()
{
    if (!dirHabDisponibles())
        return;
    // A sender inside the network refreshes its branch's hint, chosen or not.
    const auto hint = qScopeGuard([this] {
        if (m_ctx.reglas.origenEnRed)
            m_ctx.hintAgencia(Bloque::Origen, agenciaMostrada(Bloque::Origen));
    });
    FiltraDirHabCliente();
    const Bloque bloque = Bloque::Origen;
    QLineEdit* nom = lado(bloque).nombre;
    MemTable& dirHab = m_dirHab;
    const ListFormFactory fabrica = FabricaFormularioLista(u"TfManConsCliDirHab"_s);
    Relleno relleno(*this, nom, false);
    MemTable& envios = fila(bloque);
    // The guard above still runs on this return, so the hint is refreshed even when no list could
    // be opened.
    if (!fabrica || !editable(envios))
        return;
    QStringList lista = camposDirHab;
    QStringList destino;
    for (const QString& c : camposDirHab)
        destino.append(c + u"_ORI"_s);
    if (m_ctx.reglas.observacionesPorBloque) {
        lista += {u"V_OBS"_s, u"V_PERS_CONTACTO"_s};
        destino += {u"V_OBS"_s, u"V_PERS_CONTACTO"_s};
    }
    if (insertando()) {
        // A sender inside the network takes the address's own branch, not its channelling one.
        lista.append(m_ctx.reglas.origenEnRed ? u"V_COD_AGE"_s : u"V_COD_AGE_CAN"_s);
        destino.append(u"V_COD_AGE_ORI"_s);
    }
    // The columns of the address are paired by position with the _ORI columns of the entry. The
    // branch is among them only during an insertion, so choosing a sender for an existing entry
    // leaves its branch alone.
    if (!SeleccionaRegistroCampos(fabrica, &envios, lista, destino, {}, {}, u"V_NOM"_s, dirHab.filter(), false))
        return;
    m_ctx.avisosDirHab(true);
    m_ctx.ventana->setStrContenido(nom->text());
    if (SesionActiva.AgenciaCanaliza) {
        oculta(BusquedaDirHabituales);
        if (insertando()) {
            aplicaResolucion(bloque, dirHab.value(u"B_MOD_AGE_CAN"_s).toBool(), dirHab.value(u"V_COD_AGE_CAN"_s).toString(), conKilometros(bloque),
                             false);
            muestraNombreAgencia(bloque);
        }
    }
}

// --- drop-downs ---

namespace {

// The drop-downs' column captions.
const QHash<QString, QString>& titulosDesplegable()
{
    static const QHash<QString, QString> titulos{
        {u"V_NOM"_s, u"Nombre"_s},       {u"V_DIR"_s, u"Dirección"_s},  {u"V_POB"_s, u"Población"_s}, {u"V_CP"_s, u"C.P."_s},
        {u"V_COD_PRO"_s, u"Prov."_s},    {u"V_COD_AGE"_s, u"Age."_s},   {u"V_NOM_VIA"_s, u"Calle"_s}, {u"V_TIPO_VIA"_s, u"Vía"_s},
        {u"V_COD_RUTA"_s, u"Ruta"_s}};
    return titulos;
}

} // namespace

void DireccionesFormulario::MuestraDesplegableDireccion(QLineEdit* e, bool porPoblacion)
{
    // Another edit gets the postcode's kind, under itself.
    const auto [quien, tipo] = deQuien(e);
    // A copy: a lambda below captures it.
    const Bloque bloque = quien;
    const bool codPostal = tipo == Tipo::CodPostal;
    const bool nombreDir = tipo == Tipo::Nombre;
    if (!nombreDir)
        preparaCallejero();
    TfcdmConsultas& c = m_consultas;
    // A postcode list takes its left edge and width from the town edit but hangs from the bottom
    // of the postcode edit. The other lists use one edit for both. The grid starts one pixel above
    // the edit's lower edge, and DibujaDesplegable recognises the edit by this same sum, so the
    // two must change together.
    QLineEdit* bajo = codPostal ? lado(bloque).poblacion : e;
    const int left = bajo->mapTo(m_ctx.ventana, QPoint(0, 0)).x();
    const int top = e->mapTo(m_ctx.ventana, QPoint(0, 0)).y() + e->height() - 1;
    const int width = bajo->width();
    // The short columns fit their codes in the form's font: a postcode, a province, a branch.
    const QFontMetrics metricas(m_ctx.ventana->font());
    // The wider of a fixed minimum and the room for that many zeros plus 12. With digits 7 pixels
    // wide a postcode needs 5 x 7 + 12 = 47 and gets 47 instead of 35; a province needs 26 and
    // keeps its 30.
    const auto ancho = [&](int minimo, int caracteres) {
        return std::max(minimo, metricas.horizontalAdvance(QString(caracteres, u'0')) + 12);
    };
    const int cp = ancho(35, 5), pro = ancho(30, 2), age = ancho(40, 6), via = ancho(30, 3);
    struct Desplegable {
        RejillaBusqueda* busqueda;
        MemTable* tabla;
        QStringList campos;
        QList<int> anchos;
        QString orden;
        QString clave;
    };
    // With the rule, the route's column before the branch (before the province's branch by
    // postcode, right after the postcode for the streets by postcode).
    const bool r = m_ctx.reglas.rutaEnDesplegables;
    // Column and width are inserted at the same place, so the two lists stay paired. For towns,
    // position 3 gives town, postcode, province, route and branch. Without the rule the lists come
    // back unchanged.
    const auto conRuta = [r](QStringList campos, QList<int> anchos, int despues, int anchoRuta) {
        if (r) {
            campos.insert(despues, u"V_COD_RUTA"_s);
            anchos.insert(despues, anchoRuta);
        }
        return std::pair{campos, anchos};
    };
    const int ruta = ancho(30, 3);
    const auto [camposPob, anchosPob] = conRuta({u"V_POB"_s, u"V_CP"_s, u"V_COD_PRO"_s, u"V_COD_AGE"_s}, {0, cp, pro, age}, 3, ruta);
    const auto [camposCal, anchosCal] = conRuta({u"V_NOM_VIA"_s, u"V_CP"_s, u"V_TIPO_VIA"_s, u"V_COD_AGE"_s}, {0, cp, via, age}, 3, ruta);
    const auto [camposPobCP, anchosPobCP] = conRuta({u"V_CP"_s, u"V_COD_PRO"_s, u"V_COD_AGE"_s, u"V_POB"_s}, {cp, pro, age, 0}, 2, ruta);
    const auto [camposCalCP, anchosCalCP] = conRuta({u"V_CP"_s, u"V_COD_AGE"_s, u"V_TIPO_VIA"_s, u"V_NOM_VIA"_s}, {cp, age, via, 0}, 1, ruta);
    // The kind of edit chooses grid, table, columns and search column. porPoblacion matters only
    // for a postcode, where it picks towns or streets. The postcode lists ask for no order, as
    // their tables are already in order of postcode.
    const Desplegable d = nombreDir ? Desplegable{&BusquedaDirHabituales, &m_dirHab,
                                                  {u"V_NOM"_s, u"V_DIR"_s, u"V_POB"_s}, {}, u"V_NOM"_s, u"V_NOM"_s}
                          : tipo == Tipo::Poblacion ? Desplegable{&BusquedaPoblaciones, &c.tbConsPobla, camposPob, anchosPob, u"V_POB"_s, u"V_POB"_s}
                          : tipo == Tipo::Direccion
                              ? Desplegable{&BusquedaCalles, &c.tbConsCalles, camposCal, anchosCal, u"V_NOM_VIA"_s, u"V_NOM_VIA"_s}
                          : porPoblacion ? Desplegable{&BusquedaPoblacionesCP, &c.tbConsPoblaCP, camposPobCP, anchosPobCP, {}, u"V_CP"_s}
                                         : Desplegable{&BusquedaCallesCP, &c.tbConsCallesCP, camposCalCP, anchosCalCP, {}, u"V_CP"_s};
    // Fills d.busqueda, whose view the lines below use to set the captions, so it has to come
    // first.
    CreaRejillaBusqueda(left, top, width, 100, m_ctx.ventana, d.tabla, d.campos, d.anchos, *d.busqueda, d.orden);
    for (const QString& campoVisible : d.campos)
        if (widgets::GridColumn* columna = d.busqueda->vista->columnByField(campoVisible))
            columna->setCaption(titulosDesplegable().value(campoVisible));
    if (widgets::GridColumn* columna = d.busqueda->vista->columnByField(d.clave)) {
        // The grid can outlive this object, because ConservaDesplegables moves it to another
        // window. The guarded pointer makes the drawing answer false then, instead of calling an
        // object that is gone.
        columna->setCustomDraw([d = QPointer(this), bloque](const widgets::GridColumn::CellPaint& p) {
            return d && d->DibujaDesplegable(bloque, p);
        });
    }
}

// The cell's text highlighted while its grid hangs from the bottom of the block's postcode,
// street, town or name edit.
bool DireccionesFormulario::DibujaDesplegable(Bloque bloque, const widgets::GridColumn::CellPaint& celda) const
{
    // The cell knows only its view, so the parents are climbed until the grid is found; its top
    // edge is then compared with the bottom of each edit. Missing edits are skipped, and a grid
    // that hangs from none of them is drawn as usual.
    const QWidget* contenedor = celda.column ? celda.column->view() : nullptr;
    while (contenedor && !qobject_cast<const widgets::Grid*>(contenedor))
        contenedor = contenedor->parentWidget();
    if (!contenedor)
        return false;
    const int arriba = ArribaEnFormulario(contenedor);
    const Lado& l = lado(bloque);
    for (const QLineEdit* e : {l.codPostal, l.direccion, static_cast<QLineEdit*>(l.poblacion), static_cast<QLineEdit*>(l.nombre)})
        if (e && ArribaEnFormulario(e) + e->height() - 1 == arriba)
            return ResaltaTextoBuscado(celda, e->text());
    return false;
}

void DireccionesFormulario::Recoloca()
{
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!e || e->window() != m_ctx.ventana)
        return;
    for (RejillaBusqueda* b : {&BusquedaDirHabituales, &BusquedaPoblaciones, &BusquedaCalles, &BusquedaPoblacionesCP, &BusquedaCallesCP}) {
        if (!visible(*b))
            continue;
        // Showing a list again places it by the present position of the focused edit. The flag is
        // false only for the streets by postcode, so each visible list is rebuilt as the same
        // kind.
        MuestraDesplegableDireccion(e, b != &BusquedaCallesCP);
        b->rejilla->show();
        b->rejilla->raise();
    }
}

// --- keeping an address as a usual address ---

namespace {

void abreGrabaDirHab(const TStructCliDirHab& estructura)
{
    const bool staff = SesionActiva.TipoLogin == LoginKind::Branch;
    RegistroVentanas::Apertura apertura;
    apertura.clase = u"TfGrabaCliDirHab"_s;
    apertura.tipo = TipoApertura::ModalLiberada;
    apertura.nomMenu = staff ? u"bbtnCliente"_s : u"bbtnCliDirHabCli"_s;
    apertura.captionMenu = staff ? u"Clientes"_s : u"Direcciones habituales"_s;
    // The registration supplies the property list through which the structure is handed to the
    // dialog. Without it nothing is opened.
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(apertura.clase);
    if (!registro)
        return;
    // The lambda refers to locals, the registration and the structure among them, so it may only
    // be run while abre is executing just below.
    apertura.prepara = [&](TfFormBase& dialogo) { VentanaAbierta(dialogo, registro->propiedades).asigna(props::Estructura, estructura); };
    RegistroVentanas::global().abre(apertura);
}

} // namespace

void DireccionesFormulario::GrabaDirHabRemitente()
{
    grabaDirHab(Bloque::Origen);
}

void DireccionesFormulario::GrabaDirHabDestinatario(bool extra)
{
    grabaDirHab(extra ? Bloque::DestinoExtra : Bloque::Destino);
}

// The block's address proposed to "Grabar dirección habitual", with the block's branch as the
// channelling one and the party's notices; the shipment's remarks go only with its recipient,
// its contact with either recipient.
void DireccionesFormulario::grabaDirHab(Bloque bloque)
{
    if (!dirHabDisponibles() || SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    // The value being typed is written first.
    if (QWidget* activo = m_ctx.ventana->focusWidget()) {
        // Moving the focus away makes the edit store its text, and moving it back leaves the user
        // where he was. Reading the row before this would miss the last value typed.
        siguiente(activo, true);
        activo->setFocus(Qt::OtherFocusReason);
    }
    FiltraDirHabCliente();
    const MemTable& envios = *m_ctx.principal;
    TStructCliDirHab e;
    e.V_COD_CLI = texto(envios, u"V_COD_CLI"_s);
    // An entry without a charge branch (a delivery note) keeps it under the login branch.
    e.V_COD_AGE = envios.hasField(u"V_COD_AGE_CARGO"_s) ? texto(envios, u"V_COD_AGE_CARGO"_s) : SesionActiva.CodAgencia;
    // The pointers follow the order of camposDirHab one by one: a column added or moved there
    // needs the same change here, or texts would land in the wrong members.
    QString* destino[] = {&e.V_NOM, &e.V_TLF, &e.V_CP, &e.V_POB, &e.V_DIR, &e.V_TIPO_VIA, &e.V_NUM, &e.V_PISO};
    for (int i = 0; i < camposDirHab.size(); ++i)
        *destino[i] = valor(bloque, camposDirHab[i]);
    e.V_COD_AGE_CAN = valor(bloque, u"V_COD_AGE"_s);
    if (m_ctx.reglas.observacionesPorBloque) {
        e.V_OBS = bloque == Bloque::Origen ? texto(envios, u"V_OBS"_s) : valor(bloque, u"V_OBS"_s);
        if (bloque == Bloque::Origen)
            e.V_PERS_CONTACTO = texto(envios, u"V_PERS_CONTACTO"_s);
    } else {
        if (bloque == Bloque::Destino)
            e.V_OBS = texto(envios, u"V_OBS"_s);
        if (bloque != Bloque::Origen)
            e.V_PERS_CONTACTO = texto(envios, u"V_PERS_CONTACTO"_s);
    }
    // The party's notices are added last, to a structure that already has its address, remarks and
    // contact.
    m_ctx.propuestaAvisos(bloque == Bloque::Origen, bloque == Bloque::DestinoExtra, e);
    abreGrabaDirHab(e);
}

void DireccionesFormulario::ArmaDesplegablesDestinatario()
{
    const Lado& l = lado(Bloque::Destino);
    // The five calls cover the five grids: usual addresses, towns, streets and, from the postcode
    // edit, towns by postcode. The call after the loop, with false, is for the streets by
    // postcode.
    for (QLineEdit* e : {static_cast<QLineEdit*>(l.nombre), static_cast<QLineEdit*>(l.poblacion), l.direccion, l.codPostal})
        MuestraDesplegableDireccion(e, true);
    MuestraDesplegableDireccion(l.codPostal, false);
}

void DireccionesFormulario::RecuerdaFiltroDirHab()
{
    // Text and state are kept apart, because a filter can be set and yet switched off.
    // RestauraFiltroDirHab relies on this having run before.
    m_filtroDirHab = m_dirHab.filter();
    m_filtradoDirHab = m_dirHab.isFiltered();
}

void DireccionesFormulario::RestauraFiltroDirHab()
{
    if (m_dirHab.filter() == m_filtroDirHab)
        return;
    const QString indices = m_dirHab.indexFieldNames();
    // The order is lifted while the filter changes and put back at the end, so the rows are not
    // sorted again at each step. The list keeps the order it has now, not the one it had when the
    // filter was remembered.
    m_dirHab.setIndexFieldNames(QString());
    m_dirHab.setFiltered(false);
    m_dirHab.setFilter(m_filtroDirHab);
    m_dirHab.setFiltered(m_filtradoDirHab);
    m_dirHab.setIndexFieldNames(indices);
}

void DireccionesFormulario::ConservaDesplegables(const QWidget& ventana, QWidget* principal)
{
    for (RejillaBusqueda* b : {&BusquedaDirHabituales, &BusquedaPoblaciones, &BusquedaCalles, &BusquedaPoblacionesCP, &BusquedaCallesCP})
        if (b->rejilla && b->rejilla->window() == &ventana) {
            // A child widget is deleted with its parent, so grids still hanging from a window
            // about to go are given to the main one. They are hidden first, as they would make no
            // sense there until some edit places them again.
            b->rejilla->hide();
            b->rejilla->setParent(principal);
        }
}
