/*
 * Runs a dialog that edits a table's records one at a time, with bar buttons to add, delete, copy
 * and move between them. Each change of record goes through Prepara, and adding, copying or moving
 * first asks ConfirmaCambios, which compares the row with the snapshot in m_valoresIniciales and
 * saves or cancels the edits. m_modo must be set before Prepara runs. Every ordinary close passes
 * through done, where FormCloseQuery decides whether to save, cancel or stay open.
 */
#include "framework/forms/EditDialog.h"

#include "data/TableOperations.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DataSource.h"

#include <QtGui/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// A null widget gives false, so callers need no check of their own. StrongFocus and WheelFocus
// include the TabFocus bit, so only widgets focused by click alone, or not at all, are refused.
bool puedeEnfocarse(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

bool accionDisponible(const QAction* a)
{
    return a && a->isVisible() && a->isEnabled();
}

// The buttons that write to the table, enabled by right in CompruebaPermisos and hidden in
// ajustaBarras. Both use the action found without testing it for null, so each name here must be
// built in the constructor.
const char* const kEscritura[] = {"bbtnNuevo", "bbtnBorrar", "bbtnCopiar"};

} // namespace

EditDialog::EditDialog(const QString& nombreBarras, QWidget* parent) : TfFormBase(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_dataSource = new widgets::DataSource(this);
    m_dataSource->setObjectName(u"dsDADataSource"_s);

    auto* contenido = new QWidget(this);
    contenido->setObjectName(u"pnContenido"_s);
    auto* layout = new QVBoxLayout(contenido);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_barras = new widgets::BarManager(this, nombreBarras);
    using Kind = widgets::BarItem::Kind;
    // The names are keys: the handler table, botonBarra and kEscritura find the items by them, so
    // a name changed here must change there too.
    m_barras->build({
        widgets::barItem(u"barBotones"_s, Kind::Bar, {}, u"Principal"_s),
        widgets::barItem(u"bbtnNuevo"_s, Kind::Button, u"barBotones"_s, u"Nuevo"_s),
        widgets::barItem(u"bbtnBorrar"_s, Kind::Button, u"barBotones"_s, u"Borrar"_s),
        widgets::barItem(u"bbtnCopiar"_s, Kind::Button, u"barBotones"_s, u"Copiar"_s),
        widgets::barItem(u"barCambioRegistro"_s, Kind::Bar, {}, u"Desplazamiento"_s),
        widgets::barItem(u"bbtnPrimero"_s, Kind::Button, u"barCambioRegistro"_s, u"Primero"_s),
        widgets::barItem(u"bbtnAnterior"_s, Kind::Button, u"barCambioRegistro"_s, u"Anterior"_s),
        widgets::barItem(u"bbtnSiguiente"_s, Kind::Button, u"barCambioRegistro"_s, u"Siguiente"_s),
        widgets::barItem(u"bbtnUltimo"_s, Kind::Button, u"barCambioRegistro"_s, u"Último"_s),
    });
    auto* filaBarras = new QWidget(contenido);
    filaBarras->setObjectName(u"pnBarras"_s);
    auto* barrasLayout = new QHBoxLayout(filaBarras);
    barrasLayout->setContentsMargins(0, 0, 0, 0);
    m_barras->addBarsTo(*barrasLayout);
    barrasLayout->addStretch(1);
    layout->addWidget(filaBarras);

    // Left empty here; its stretch of 1 gives it the spare height between the bars and the button
    // row.
    m_cuerpo = new QVBoxLayout;
    m_cuerpo->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_cuerpo, 1);

    auto* pnBotones = new QFrame(contenido);
    pnBotones->setObjectName(u"pnBotones"_s);
    auto* botones = new QHBoxLayout(pnBotones);
    botones->addStretch(1);
    m_bAcepta = new QPushButton(u"Aceptar"_s, pnBotones);
    m_bAcepta->setObjectName(u"bAcepta"_s);
    m_bAcepta->setProperty("Tag", 1);
    m_bCancela = new QPushButton(u"Cancelar"_s, pnBotones);
    m_bCancela->setObjectName(u"bCancela"_s);
    m_bCancela->setProperty("Tag", 2);
    botones->addWidget(m_bAcepta);
    botones->addWidget(m_bCancela);
    layout->addWidget(pnBotones);
    setContenido(contenido);

    connect(m_bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAceptaClick(); }); });
    connect(m_bCancela, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bCancelaClick(); }); });
    connect(m_barras, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        // Member pointers hold no instance, so one table built on first use serves all dialogs;
        // the lambda supplies this.
        static const QHash<QString, void (EditDialog::*)()> handlers = {
            {u"bbtnNuevo"_s, &EditDialog::bbtnNuevoClick},       {u"bbtnBorrar"_s, &EditDialog::bbtnBorrarClick},
            {u"bbtnCopiar"_s, &EditDialog::bbtnCopiarClick},     {u"bbtnPrimero"_s, &EditDialog::bbtnPrimeroClick},
            {u"bbtnAnterior"_s, &EditDialog::bbtnAnteriorClick}, {u"bbtnSiguiente"_s, &EditDialog::bbtnSiguienteClick},
            {u"bbtnUltimo"_s, &EditDialog::bbtnUltimoClick},
        };
        // A name missing from the table yields a null member pointer, and the click is ignored.
        if (const auto handler = handlers.value(nombre))
            EjecutaComando([this, handler] { (this->*handler)(); });
    });
}

EditDialog::~EditDialog() = default;

MemTable* EditDialog::tabla() const
{
    return m_dataSource->table();
}

void EditDialog::setRejillaManBase(widgets::Grid* rejilla)
{
    Q_UNUSED(rejilla);
}

bool EditDialog::muestraModal()
{
    return exec() == QDialog::Accepted;
}

QToolBar* EditDialog::barBotones() const
{
    return m_barras->bar(u"barBotones"_s);
}

QToolBar* EditDialog::barCambioRegistro() const
{
    return m_barras->bar(u"barCambioRegistro"_s);
}

QAction* EditDialog::botonBarra(const QString& nombre) const
{
    return m_barras->action(nombre);
}

// --- state ---

bool EditDialog::tablaVacia() const
{
    // A missing or closed table counts as empty. A table in Insert state does not, even while
    // isEmpty is true, so a first record still being entered can be cancelled or saved like any
    // other.
    const MemTable* t = tabla();
    return !t || !t->isActive() || (t->isEmpty() && t->state() != MemTable::State::Insert);
}

// Taking the focus away makes an edit that writes its field on leaving do so before the row is
// compared or saved.
void EditDialog::enfocaCancelar()
{
    if (puedeEnfocarse(m_bCancela))
        m_bCancela->setFocus(Qt::OtherFocusReason);
}

// Undoes enfocaCancelar after an operation that keeps the dialog open. It relies on HayCambios
// having stored m_controlActivo, and does nothing if that control has since been hidden or
// disabled.
void EditDialog::devuelveFoco()
{
    if (puedeEnfocarse(m_controlActivo))
        m_controlActivo->setFocus(Qt::OtherFocusReason);
}

// Values are kept by field position, so the snapshot only fits the table and row it was taken
// from.
void EditDialog::guardaValoresIniciales()
{
    m_valoresIniciales.clear();
    const MemTable* t = tabla();
    if (!t || !t->isActive())
        return;
    m_valoresIniciales.reserve(t->fieldCount());
    for (int i = 0; i < t->fieldCount(); ++i)
        m_valoresIniciales.append(t->value(i));
}

// Not a plain query: it stores the focused control and moves the focus to Cancel, so a caller that
// stays open should follow it with devuelveFoco.
bool EditDialog::HayCambios()
{
    m_controlActivo = focusWidget();
    enfocaCancelar();
    const MemTable* t = tabla();
    if (!t || !t->isActive())
        return false;
    // A field beyond the snapshot counts as changed: with 5 stored values and 6 fields, index 5
    // has nothing to match and the result is true.
    for (int i = 0; i < t->fieldCount(); ++i)
        if (i >= m_valoresIniciales.size() || !(t->value(i) == m_valoresIniciales[i]))
            return true;
    return false;
}

bool EditDialog::ConfirmaCambios()
{
    // HayCambios must stay first: short-circuiting past it would leave m_controlActivo stale for
    // devuelveFoco. When OK is disabled or the form is read-only, edits are dropped without
    // asking.
    if (!HayCambios() || !m_bAcepta->isEnabled() || soloLectura()) {
        CancelaCambios();
        return true;
    }
    // Yes goes on only if the save succeeds, No drops the edits and goes on, and Cancel stays on
    // the record.
    switch (MuestraMensaje(rsgConfirmacion, rsAplicarCambios, MB_ICONQUESTION, MB_YESNOCANCEL)) {
    case IDYES: return GrabaAlConfirmar();
    case IDNO: CancelaCambios(); return true;
    default: return false;
    }
}

// --- operations ---

void EditDialog::nuevaFila()
{
    if (tabla())
        tabla()->append();
}

bool EditDialog::NuevoRegistro()
{
    const bool ok = ConfirmaCambios();
    if (ok) {
        m_modo = TModoDatos::moInsercion;
        // The row is added before Prepara, which therefore finds the table already on it.
        nuevaFila();
        Prepara();
    }
    devuelveFoco();
    if (m_permisosTrasNuevo)
        CompruebaPermisos();
    return ok;
}

bool EditDialog::CopiaRegistro()
{
    const bool ok = ConfirmaCambios();
    if (ok) {
        // No row is appended here, unlike in NuevoRegistro: Prepara gets moCopia with the table
        // where ConfirmaCambios left it.
        m_modo = TModoDatos::moCopia;
        Prepara();
    }
    devuelveFoco();
    return ok;
}

// True means the user confirmed, not that the row is gone: a failed EliminaRegistro returns true
// as well.
bool EditDialog::BorraRegistro()
{
    if (tablaVacia())
        return false;
    if (MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // A row still in Insert was never posted, so cancelling it is enough and EliminaRegistro is
    // not called.
    if (tabla()->state() == MemTable::State::Insert) {
        CancelaCambios();
    } else if (!EliminaRegistro()) {
        trasBorradoFallido();
        return true;
    }
    continuaTrasBorrar();
    return true;
}

void EditDialog::trasBorradoFallido()
{
    continuaTrasBorrar();
}

void EditDialog::continuaTrasBorrar()
{
    if (tablaVacia()) {
        // With no record left to show, the dialog closes as accepted, still subject to
        // FormCloseQuery.
        accept();
        return;
    }
    m_modo = TModoDatos::moEdicion;
    // Only a table at rest is put into edit; one already in Edit or Insert keeps its state.
    if (tabla()->state() == MemTable::State::Browse)
        tabla()->edit();
    Prepara();
}

// Closes as rejected with no question, and without saving or cancelling pending edits. reject
// calls done before returning, so the flag covers just this close and later ones are checked
// again.
void EditDialog::cierraSinComprobar()
{
    m_sinComprobar = true;
    reject();
    m_sinComprobar = false;
}

bool EditDialog::mueve(Movimiento movimiento)
{
    // Tested before ConfirmaCambios, so a move that cannot happen never asks about changes. It
    // also guarantees that the table below is not null.
    if (!puedeMover(movimiento))
        return false;
    MemTable* t = tabla();
    const bool ok = ConfirmaCambios();
    if (ok) {
        if (!soloLectura())
            m_modo = TModoDatos::moEdicion;
        switch (movimiento) {
        case Movimiento::Primero: t->first(); break;
        case Movimiento::Anterior: t->prior(); break;
        case Movimiento::Siguiente: t->next(); break;
        case Movimiento::Ultimo: t->last(); break;
        }
        // Moving leaves the row in Browse, so it is reopened for editing unless the form is
        // read-only.
        if (!soloLectura() && t->state() == MemTable::State::Browse && !t->isEmpty())
            t->edit();
        Prepara();
    }
    devuelveFoco();
    if (m_permisosPorRegistro)
        CompruebaPermisos();
    return ok;
}

bool EditDialog::puedeMover(Movimiento movimiento) const
{
    const MemTable* t = tabla();
    if (!t || !t->isActive())
        return false;
    const bool atras = movimiento == Movimiento::Primero || movimiento == Movimiento::Anterior;
    // recNo counts from 1. With 5 records, record 1 can only go forward, record 5 only back (5 < 5
    // is false), and record 3 both ways.
    return atras ? t->recNo() >= 2 : t->recNo() < t->recordCount();
}

void EditDialog::habilitaMovimientos()
{
    const std::pair<const char16_t*, Movimiento> movimientos[] = {{u"bbtnPrimero", Movimiento::Primero},
                                                                   {u"bbtnAnterior", Movimiento::Anterior},
                                                                   {u"bbtnSiguiente", Movimiento::Siguiente},
                                                                   {u"bbtnUltimo", Movimiento::Ultimo}};
    for (const auto& [nombre, movimiento] : movimientos)
        if (QAction* a = botonBarra(QString::fromUtf16(nombre)))
            a->setEnabled(puedeMover(movimiento));
}

void EditDialog::sigueMovimientos()
{
    // This object is the context of the connections below. Replacing it destroys the previous one
    // and its connections, so repeated calls neither pile up nor keep following an earlier table;
    // call it again when the table changes.
    m_movimientos = std::make_unique<QObject>();
    if (MemTable* t = tabla()) {
        const auto regla = [this] { habilitaMovimientos(); };
        QObject* c = m_movimientos.get();
        connect(t, &MemTable::reset, c, regla);
        connect(t, &MemTable::currentChanged, c, regla);
        connect(t, &MemTable::rowInserted, c, regla);
        connect(t, &MemTable::rowRemoved, c, regla);
        connect(t, &MemTable::stateChanged, c, regla);
    }
    habilitaMovimientos();
}

bool EditDialog::PrimerRegistro()
{
    return mueve(Movimiento::Primero);
}

bool EditDialog::RegistroAnterior()
{
    return mueve(Movimiento::Anterior);
}

bool EditDialog::RegistroSiguiente()
{
    return mueve(Movimiento::Siguiente);
}

bool EditDialog::UltimoRegistro()
{
    return mueve(Movimiento::Ultimo);
}

// --- buttons ---

void EditDialog::bAceptaClick()
{
    if (m_bAcepta->isVisible() && m_bAcepta->isEnabled())
        accept();
}

void EditDialog::bCancelaClick()
{
    if (m_bCancela->isVisible() && m_bCancela->isEnabled())
        reject();
}

// The button is checked again here because the handlers can be called without a click. The
// operation's result is dropped.
void EditDialog::botonBarraClick(const QString& nombre, bool (EditDialog::*operacion)())
{
    if (accionDisponible(botonBarra(nombre)))
        (this->*operacion)();
}

void EditDialog::bbtnNuevoClick()
{
    botonBarraClick(u"bbtnNuevo"_s, &EditDialog::NuevoRegistro);
}

void EditDialog::bbtnBorrarClick()
{
    botonBarraClick(u"bbtnBorrar"_s, &EditDialog::BorraRegistro);
}

void EditDialog::bbtnCopiarClick()
{
    if (!accionDisponible(botonBarra(u"bbtnCopiar"_s)))
        return;
    if (tabla() && EsTablaLocal(*tabla()))
        MuestraMensaje(rsgError, rsNoDisponibleTablasLocales, MB_ICONINFORMATION, MB_OK);
    else
        CopiaRegistro();
}

void EditDialog::bbtnPrimeroClick()
{
    botonBarraClick(u"bbtnPrimero"_s, &EditDialog::PrimerRegistro);
}

void EditDialog::bbtnAnteriorClick()
{
    botonBarraClick(u"bbtnAnterior"_s, &EditDialog::RegistroAnterior);
}

void EditDialog::bbtnSiguienteClick()
{
    botonBarraClick(u"bbtnSiguiente"_s, &EditDialog::RegistroSiguiente);
}

void EditDialog::bbtnUltimoClick()
{
    botonBarraClick(u"bbtnUltimo"_s, &EditDialog::UltimoRegistro);
}

// --- create, show and close ---

void EditDialog::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(m_bAcepta, rsTeclaIntroAceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(m_bCancela, rsTeclaIntroEscCancelar.text() + u", "_s + rsTeclaF12Aceptar.text());
}

void EditDialog::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // From LoginKind::Other upwards the profile's right is not consulted and the buttons keep
    // their state.
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    const bool escritura = TienePerfil() && DerechoPerfil() == u"LE"_s;
    for (const char* nombre : kEscritura)
        botonBarra(QLatin1String(nombre))->setEnabled(escritura);
    // A read-only presentation never accepts, whatever the right.
    m_bAcepta->setEnabled(escritura && !soloLectura());
}

void EditDialog::ajustaBarras()
{
    const bool consulta = m_modo == TModoDatos::moConsulta;
    barBotones()->setVisible(!consulta);
    for (const char* nombre : kEscritura)
        botonBarra(QLatin1String(nombre))->setVisible(!consulta);
    // Outside moConsulta this enables OK, so running it after CompruebaPermisos would undo a
    // refusal made there.
    m_bAcepta->setEnabled(!consulta);
}

void EditDialog::FormShow()
{
    if (ajustaBarrasPorModo())
        ajustaBarras();
    TfFormBase::FormShow();
    Prepara();
    // Comes after Prepara, so the table it connects to and the first enabling of the move buttons
    // reflect what Prepara left.
    sigueMovimientos();
}

bool EditDialog::CierreAceptado()
{
    return GrabaRegistro();
}

bool EditDialog::FormCloseQuery(bool aceptar)
{
    // The keyboard gives OK on F12 whatever the button says.
    if (aceptar && !m_bAcepta->isEnabled())
        return false;
    enfocaCancelar();
    if (cierraVaciaSinMas() && tablaVacia())
        return true;
    if (aceptar)
        return CierreAceptado();
    // isHidden is true only for a button hidden explicitly, whereas isVisible would also depend on
    // its parents being shown. Here Yes means discard, so any other answer keeps the dialog open.
    if (m_bAcepta->isEnabled() && !m_bAcepta->isHidden() && HayCambios()
        && MuestraMensaje(rsgConfirmacion, rsCancelarCambios, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // Also reached with nothing changed, since moving leaves even an untouched row open in Edit.
    CancelaCambios();
    return true;
}

// accept, reject and the window's close button all end here, which makes it the one place where a
// close can be stopped.
void EditDialog::done(int result)
{
    if (m_sinComprobar) {
        TfFormBase::done(result);
        return;
    }
    // Starts false, so the dialog stays open unless FormCloseQuery ran to its end and agreed.
    bool cierra = false;
    EjecutaComando([&] { cierra = FormCloseQuery(result == QDialog::Accepted); });
    if (cierra)
        TfFormBase::done(result);
}
