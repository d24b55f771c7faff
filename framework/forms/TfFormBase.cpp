/*
 * Carries a dialog through its life: the first showEvent runs Crea, which runs FormCreate, and
 * each real showing then runs FormShow. FormCreate translates the window, saves its designed
 * layout to a .dft file and only then loads the user's .ini or that default. FormShow looks up the
 * profile right, publishes the session's number formats and sets up the child controls by their
 * tags. From then on focus changes decide the key help in the status bar and the active grid, view
 * or pivot, on which the popup menus act. Menu commands run through EjecutaComando, so their
 * exceptions end in one handler.
 */
#include "framework/forms/TfFormBase.h"

#include "data/ExceptionHandler.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/FicherosLocales.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbFormatos.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "framework/forms/AyudasIconos.h"
#include "framework/forms/FormImageLists.h"
#include "framework/forms/FormStatusBar.h"
#include "framework/forms/GridPopupMenus.h"
#include "framework/forms/PropertiesStore.h"
#include "framework/forms/TfInfoWin.h"
#include "framework/forms/appFicherosLocales.h"
#include "framework/forms/appPerfiles.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/TimeEdit.h"
#include "platform/widgets/WidgetTranslator.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Set through setTablaPerfiles and not owned here. While it is null, tablaPerfiles falls back to
// the table of the client data module.
dataset::MemTable* g_tablaPerfiles = nullptr;

int tagOf(const QObject* o)
{
    // An object without the property yields an invalid QVariant and so 0, which the callers treat
    // as "no tag". The pointer must not be null.
    return o->property("Tag").toInt();
}

// The composite control a focused inner part belongs to.
QWidget* compositeOf(QWidget* w)
{
    // A grid anywhere above wins over any nearer composite, so an editor inside a cell counts as
    // its grid. The walk stops before the window itself.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<widgets::Grid*>(p))
            return p;
    }
    if (!w)
        return nullptr;
    QWidget* parent = w->parentWidget();
    if (!parent)
        return w;
    // The inner line edit of a spin box, combo box or date edit holds the focus, but the key help
    // is registered under the outer control.
    if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)
                                        || qobject_cast<widgets::DateEdit*>(parent)))
        return parent;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(parent); area && area->viewport() == w)
        return parent;
    return w;
}

QString editorText(QWidget* w)
{
    // Reads what the user sees, not the bound value. A list without a current item and a control
    // of any other type give an empty string.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    if (auto* d = qobject_cast<widgets::DateEdit*>(w))
        return d->lineEdit()->text();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->currentItem() ? l->currentItem()->text() : QString();
    return {};
}

bool isTextEditor(QWidget* w)
{
    // Keep this list equal to the types editorText reads: a type named only here would record an
    // empty text, one named only there would not be recorded.
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<widgets::DateEdit*>(w) || qobject_cast<QListWidget*>(w);
}

void setStrContenidoFrom(TfFormBase* form, QWidget* w)
{
    // Focus on a control without text, such as a button, leaves the previously recorded content as
    // it is.
    if (isTextEditor(w))
        form->setStrContenido(editorText(w));
}

// The range check of currency editors: unreadable or zero values become 0 and clear the error,
// others are clamped to the range of the decimals (none: 32-bit integers).
void clampCurrency(core::Variant& valor, bool& error, int decimales, bool nullable)
{
    // An empty value of a nullable editor stays empty, and error keeps what the caller passed in.
    if (nullable && (valor.isEmpty() || valor.toString().isEmpty()))
        return;
    const bool decimals = decimales > 0;
    // With decimals 0 the limits are 2147483647 and -2147483648, so 3000000000 becomes 2147483647;
    // with decimals 2 the same value passes unchanged.
    const double upper = decimals ? 999999999999999.0 : double(std::numeric_limits<qint32>::max());
    const double lower = decimals ? -999999999999999.0 : double(std::numeric_limits<qint32>::min());
    bool ok = false;
    double number = 0;
    // Numeric variants are taken directly; all other kinds go through their text, which may be
    // written in the user's number format.
    if (valor.kind() == core::VariantKind::Double || valor.kind() == core::VariantKind::Integer
        || valor.kind() == core::VariantKind::Int64) {
        number = valor.toDouble();
        ok = true;
    } else {
        const QString text = valor.toString().trimmed();
        const auto parsed = widgets::parseNumberText(text);
        ok = parsed.has_value();
        number = parsed ? *parsed : text.toDouble(&ok); // also with an exponent, "1E20"
    }
    // Text such as "abc" ends here as a plain integer 0 with the error cleared, so the user is not
    // held in the editor.
    if (!ok || number == 0) {
        valor = core::Variant(0);
        error = false;
        return;
    }
    if (number > upper)
        valor = core::Variant(upper);
    else if (number < lower)
        valor = core::Variant(lower);
}

// The decimals of the editor item a grid column's tag binds it to.
int decimalsOfColumnTag(int tag)
{
    const widgets::DisplayFormats& f = widgets::displayFormats();
    switch (tag) {
    case widgets::ColumnTag::Moneda: return f.decimalesMoneda;
    case widgets::ColumnTag::Porcentaje: return f.decimalesPorcentaje;
    case widgets::ColumnTag::Real: return f.decimalesReal;
    case widgets::ColumnTag::MonedaFactu: return f.decimalesMonedaFactu;
    case widgets::ColumnTag::RealFactu: return f.decimalesRealFactu;
    // An unknown tag counts as 0 decimals, which makes clampCurrency apply the 32-bit integer
    // limits.
    default: return 0;
    }
}

} // namespace

// Builds only the frame that all windows share. Translation, preferences and control setup wait
// for Crea, because the controls a descendant's constructor adds do not exist yet.
TfFormBase::TfFormBase(QWidget* parent) : QDialog(parent), m_psBase(std::make_unique<PropertiesStore>())
{
    setObjectName(u"fFormBase"_s);
    resize(756, 535);
    QFont f(u"Tahoma"_s);
    f.setPointSize(8);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A placeholder at index 0 that keeps the status bar at the bottom until setContenido replaces
    // it.
    layout->addStretch(1);
    m_sbBase = new FormStatusBar(this, &imlstBase());
    layout->addWidget(m_sbBase);
    buildMenus();

    connect(m_sbBase, &FormStatusBar::menuPanelClicked, this, [this](const QPoint& at) { m_pumBase->popup(at); });
    // The signal covers the whole application, so onFocusChanged has to sort out other windows.
    // The connection is kept because the destructor must cut it by hand.
    m_focoConexion = connect(qApp, &QApplication::focusChanged, this, &TfFormBase::onFocusChanged);
}

TfFormBase::~TfFormBase()
{
    // First: deleting the controls moves the focus, and the handler uses the members.
    disconnect(m_focoConexion);
}

void TfFormBase::setContenido(QWidget* contenido)
{
    // The cast relies on the layout the constructor installed, so a descendant must not replace
    // it. Only the placeholder stretch is removed: a second call finds a widget at index 0 and
    // puts the new content above it.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    if (QLayoutItem* stretch = layout->itemAt(0); stretch && stretch->spacerItem())
        delete layout->takeAt(0);
    // Inserting at 0 with stretch 1 gives the content all spare height and leaves the status bar
    // below it. The layout also makes the content a child of this dialog.
    layout->insertWidget(0, contenido, 1);
}

void TfFormBase::setContenidoDesplazable(QWidget* contenido)
{
    auto* area = new QScrollArea(this);
    area->setObjectName(u"sbxContenido"_s);
    area->setFrameShape(QFrame::NoFrame);
    // The content follows the size of the area, so scroll bars appear only once the area is
    // smaller than the content's minimum.
    area->setWidgetResizable(true);
    area->setWidget(contenido);
    // Remembered so that showEvent can enlarge the window to what the scrolled controls need; a
    // plain setContenido does not get this treatment.
    m_desplazable = area;
    setContenido(area);
}

// The buttons belong to padre and come back through the two reference parameters. Both are already
// connected, so a click ends the dialog with accept or reject without passing through
// EjecutaComando.
void TfFormBase::AnadeBotonesAceptarCancelar(QWidget* padre, QBoxLayout& layout, QPushButton*& acepta, QPushButton*& cancela)
{
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    acepta = new QPushButton(QStringLiteral("Aceptar"), padre);
    acepta->setObjectName(QStringLiteral("bAcepta"));
    cancela = new QPushButton(QStringLiteral("Cancelar"), padre);
    cancela->setObjectName(QStringLiteral("bCancela"));
    botones->addWidget(acepta);
    botones->addWidget(cancela);
    layout.addLayout(botones);
    connect(acepta, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
}

// Unlike in AnadeBotonesAceptarCancelar, only the closing button is connected here; the caller
// connects the one returned in acepta.
void TfFormBase::AnadeBotonesAceptarCerrar(QWidget* padre, QBoxLayout& layout, QPushButton*& acepta, QPushButton*& cierra)
{
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    acepta = new QPushButton(QStringLiteral("Aceptar"), padre);
    acepta->setObjectName(QStringLiteral("bAcepta"));
    cierra = new QPushButton(QStringLiteral("Cerrar"), padre);
    cierra->setObjectName(QStringLiteral("bCerrar"));
    botones->addWidget(acepta);
    botones->addWidget(cierra);
    layout.addLayout(botones);
    connect(cierra, &QPushButton::clicked, this, &QDialog::reject);
}

void TfFormBase::AnadeBotonesImprimirCerrar(QWidget* padre, QBoxLayout& layout, QPushButton*& imprimir, QPushButton*& cierra,
                                             std::function<void()> imprime)
{
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    imprimir = new QPushButton(QStringLiteral("Imprimir"), padre);
    imprimir->setObjectName(QStringLiteral("bImprimir"));
    cierra = new QPushButton(QStringLiteral("Cerrar"), padre);
    cierra->setObjectName(QStringLiteral("bCerrar"));
    botones->addWidget(imprimir);
    botones->addWidget(cierra);
    layout.addLayout(botones);
    // The button pointer and the command are stored in the lambda itself, because the reference
    // parameter and the function argument are gone when the click arrives.
    connect(imprimir, &QPushButton::clicked, this, [boton = imprimir, imprime = std::move(imprime)] {
        // A click sent from code reaches even a hidden button, so visibility is tested again and
        // nothing is printed then.
        if (boton->isVisible() && boton->isEnabled())
            EjecutaComando(imprime);
    });
    connect(cierra, &QPushButton::clicked, this, &QDialog::reject);
}

void TfFormBase::buildMenus()
{
    // The actions are children of the form and carry an object name, because accion finds them by
    // that name. Renaming one breaks FormCreate or ConfiguraMenuPermisos, which look them up
    // without a null test. A null menu creates the action without placing it anywhere.
    auto addAction = [this](QMenu* menu, const QString& name, const QString& caption, QIcon icon) {
        auto* a = new QAction(icon, caption, this);
        a->setObjectName(name);
        a->setToolTip(caption);
        if (menu)
            menu->addAction(a);
        return a;
    };

    m_pumBase = new QMenu(this);
    m_pumBase->setObjectName(u"pumBase"_s);
    // The entries below use the icons 2, 3 and 4, so the list must hold at least five.
    const auto& base = imlstBase();
    connect(addAction(m_pumBase, u"miGrabaPreferencias"_s, u"Grabar preferencias de la ventana"_s, base[2]), &QAction::triggered,
            this, [this] { EjecutaComando([this] { miGrabaPreferenciasClick(); }); });
    connect(addAction(m_pumBase, u"miCargaPreferencias"_s, u"Cargar preferencias de la ventana"_s, base[3]), &QAction::triggered,
            this, [this] { EjecutaComando([this] { miCargaPreferenciasClick(); }); });
    connect(addAction(m_pumBase, u"miRestauraDefecto"_s, u"Restaurar valores por defecto"_s, QIcon()), &QAction::triggered,
            this, [this] { EjecutaComando([this] { miRestauraDefectoClick(); }); });
    m_pumBase->addSeparator();
    connect(addAction(m_pumBase, u"miEstablecePermisos"_s, u"Establecer permisos de la ventana"_s, base[4]), &QAction::triggered,
            this, [this] { EjecutaComando([this] { miEstablecePermisosClick(); }); });

    // The menus receive functions instead of pointers, so that each use asks for the view or pivot
    // active at that moment.
    m_menus = new GridPopupMenus(this, [this] { return VistaActiva(); }, [this] { return PivotActiva(); });

    // The go-to actions: descendants that show shipments, pickups or delivery notes connect them.
    addAction(nullptr, u"acIrEnvio"_s, u"Ir a envío"_s, QIcon());
    addAction(nullptr, u"acIrRecogida"_s, u"Ir a recogida"_s, QIcon());
    addAction(nullptr, u"acIrAlbaran"_s, u"Ir a albarán"_s, QIcon());
}

widgets::Grid* TfFormBase::RejillaActiva() const
{
    // Null until configuraRejilla or a focus change has named a grid.
    return m_rejillaActiva.data();
}

widgets::GridTableView* TfFormBase::VistaActiva() const
{
    return m_vistaActiva.data();
}

widgets::PivotGrid* TfFormBase::PivotActiva() const
{
    return m_pivotActiva.data();
}

QList<widgets::GridTableView*> TfFormBase::VistasPreferencias() const
{
    // Keeps the order of registration and leaves out entries whose view no longer exists.
    QList<widgets::GridTableView*> out;
    for (const auto& v : m_vistas)
        if (v)
            out.append(v.data());
    return out;
}

QAction* TfFormBase::accion(const QString& nombre) const
{
    // Searches all levels below the form and returns null when no action has the name.
    return findChild<QAction*>(nombre);
}

void TfFormBase::pumRejillasPopup()
{
    m_menus->pumRejillasPopup();
}

QMenu* TfFormBase::pumRejillas() const
{
    return m_menus->pumRejillas();
}

QMenu* TfFormBase::pumPivot() const
{
    return m_menus->pumPivot();
}

QProgressBar* TfFormBase::pgbBase() const
{
    return m_sbBase->progressBar();
}

QString TfFormBase::Teclas() const
{
    return m_sbBase->teclas();
}

void TfFormBase::setTeclas(const QString& teclas)
{
    m_sbBase->setTeclas(teclas);
}

int TfFormBase::WidthPanelTeclas() const
{
    return m_sbBase->widthPanelTeclas();
}

void TfFormBase::setAyudaTeclado(const QObject* control, const QString& texto)
{
    // Only objects recorded by CargaAyudasTeclado are accepted. A help text set before that call,
    // or for a control created after it, is dropped silently.
    if (m_componentes.contains(control))
        m_ayudasTeclado.insert(control, texto);
}

QString TfFormBase::AyudaTeclado(const QObject* control) const
{
    // A control without an entry gives an empty string, which clears the key panel when it gets
    // the focus.
    return m_ayudasTeclado.value(control);
}

bool TfFormBase::TeclaPrevia(const QKeyEvent&)
{
    return false;
}

void TfFormBase::SeleccionaSiguiente(QWidget* current, bool forward, bool checkTabStop)
{
    Q_UNUSED(checkTabStop); // Qt's focus chain holds only controls that take the tab focus
    // The fallback is Qt's own version on purpose: the override of this class would search again
    // with the looser Tab rule. A null current means the control that has the focus.
    if (!enfocaSiguiente(current ? current : focusWidget(), forward, true))
        QDialog::focusNextPrevChild(forward);
}

bool TfFormBase::focusNextPrevChild(bool next)
{
    // Tab uses the default for soloCampos, so it still stops at tab bars, toolbar buttons and
    // controls marked with SoloTabuladorProperty.
    return enfocaSiguiente(focusWidget(), next) || QDialog::focusNextPrevChild(next);
}

// Tab, Enter and the arrows pass over the boxes that only show a value; Enter and the arrows
// (soloCampos) also over the buttons only Tab reaches, a page control's tab bar and a toolbar's
// buttons, and Enter goes where a field names.
bool TfFormBase::enfocaSiguiente(QWidget* from, bool forward, bool soloCampos)
{
    // Without a starting control in this window there is no chain to follow, and the caller falls
    // back to Qt.
    if (!from || from->window() != this)
        return false;
    // Decides whether a control may take the focus. One with a focus proxy is passed over, because
    // setFocus on it would land on the proxy instead.
    const auto toma = [this, soloCampos](const QWidget* w) {
        return w->window() == this && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
               && !widgets::Editor::isDisplayOnly(w)
               && !(soloCampos && (w->property(SoloTabuladorProperty).toBool() || qobject_cast<const QTabBar*>(w)
                                  || qobject_cast<const QToolBar*>(w->parentWidget())));
    };
    if (soloCampos && forward) {
        // The target a field names for Enter counts only when moving forward, and it must pass the
        // same test. If it is hidden or disabled, for instance, the normal chain is followed
        // instead.
        auto* siguiente = qobject_cast<QWidget*>(from->property(SiguienteIntroProperty).value<QObject*>());
        if (siguiente && toma(siguiente)) {
            siguiente->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    QWidget* next = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    // The focus chain is a ring, so coming back to the start means that nothing suitable was
    // found. The limit of 1000 steps bounds the search in any case.
    for (int guard = 0; next && next != from && guard < 1000; ++guard) {
        if (toma(next)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    }
    return false;
}

QString TfFormBase::nombreComponente() const
{
    // This name forms the names of the preference files, so it must be set before Crea and differ
    // between windows. Two windows that kept the base name would share one layout.
    return objectName();
}

// --- create step ---

void TfFormBase::Crea()
{
    // The second flag stops a nested call while FormCreate is still running, when m_creado is not
    // yet set.
    if (m_creado || m_creando)
        return;
    m_creando = true;
    // Resets the flag even when FormCreate throws. m_creado then stays false, and the next showing
    // tries the create step again.
    auto done = qScopeGuard([this] { m_creando = false; });
    FormCreate();
    m_creado = true;
}

void TfFormBase::ConfiguraRibbon()
{
    m_usaRibbon = false;
}

void TfFormBase::CargaAyudasTeclado()
{
    // Takes a snapshot of the objects that exist now and discards all help texts set earlier, so
    // help has to be assigned after this step.
    m_componentes.clear();
    m_ayudasTeclado.clear();
    for (const QObject* o : findChildren<QObject*>())
        m_componentes.insert(o);
    m_componentes.insert(this);
}

void TfFormBase::RegistraPreferencias()
{
    RegistraPropiedades(this, {u"Height"_s, u"Width"_s, u"Left"_s, u"Top"_s, u"WindowState"_s});
    // A grid with a tag other than 0 stays out of the saved layouts. One without an active table
    // view has nothing to register.
    for (widgets::Grid* grid : findChildren<widgets::Grid*>())
        if (grid->tag() == 0 && grid->activeTableView())
            RegistraVista(grid->activeTableView());
}

void TfFormBase::RegistraPropiedades(QObject* component, const QStringList& propiedades)
{
    m_psBase->registra(component, propiedades);
}

void TfFormBase::RegistraVista(widgets::GridTableView* vista)
{
    // Registered views are saved and restored with the window profile, and showEvent fits their
    // columns on the first showing.
    m_vistas.append(vista);
}

void TfFormBase::FormCreate()
{
    m_strContenido.clear();
    // Designed centred on the screen; the designed layout records that place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    {
        // The old value is put back rather than false, so a window created during another
        // translation does not end the outer one early. The guard also covers an exception.
        const bool previous = Retraduciendo;
        Retraduciendo = true;
        auto restore = qScopeGuard([previous] { Retraduciendo = previous; });
        widgets::WidgetTranslator::translate(this);
    }
    TraduceBarrasFormulario(this, false);
    ConfiguraRibbon();
    CargaAyudasTeclado();
    // Must come before the first profile is written, because GrabaValoresDefecto saves only what
    // is registered.
    RegistraPreferencias();

    // The folder is used as a plain prefix. For the name fFormBase the two files are fFormBase.ini
    // and fFormBase.dft in it.
    const QString carpeta = DirectorioUsuario(u"ini"_s);
    m_ficheroPreferencias = carpeta + nombreComponente() + u".ini"_s;
    m_ficheroDefecto = carpeta + nombreComponente() + u".dft"_s;
    // The designed layout has to be saved before the user's is loaded. In the reverse order the
    // .dft file would hold the user's layout, and restoring the defaults would change nothing.
    GrabaValoresDefecto();
    // Triggering the action runs the same path as the menu entry, including the fallback to the
    // default layout and the exception handling of EjecutaComando.
    if (SesionActiva.CargaPreferenciasAuto)
        accion(u"miCargaPreferencias"_s)->trigger();
    else
        CargaValoresDefecto();

    // configuraComponentes later reads this window colour back and passes it on to the panels.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondoFormulario());
    setPalette(pal);
    setAutoFillBackground(true);
    ColoreaFocoEditores(this);
    ConfiguraMenuPermisos();

    // Only the currency editors that exist at this point get the range check; one created later
    // needs the handler set where it is created.
    for (widgets::CurrencyEdit* edit : findChildren<widgets::CurrencyEdit*>())
        edit->setValidateHandler(&TfFormBase::ValidaRangoMoneda);
}

// --- show step ---

void TfFormBase::showEvent(QShowEvent* event)
{
    // Changing a window flag shows the window again; that is no new showing.
    if (!event->spontaneous() && !m_cambiandoBandera) {
        // Creation is delayed to this point so that the constructors of the descendants have
        // finished; a caller may also have run Crea earlier.
        if (!m_creado)
            Crea();
        // Wide enough for its title in the title bar, before a show step that sizes the window
        // by its own rule.
        if (!m_mostrado && !(windowFlags() & Qt::FramelessWindowHint) && this != mainForm() && !windowTitle().isEmpty()) {
            const int titulo = AnchoTituloVentana(*this);
            if (width() < titulo) {
                // Equal minimum and maximum mark a window of fixed size. A plain resize would be
                // held back by the maximum, so the fixed width itself is raised.
                if (minimumSize() == maximumSize())
                    setFixedWidth(titulo);
                else
                    resize(titulo, height());
            }
        }
        // Runs on every real showing, so a changed session format or right takes effect when a
        // window is shown again. The block after it runs once.
        FormShow();
        if (!m_mostrado) {
            m_mostrado = true;
            // As large as the scrolled controls need at least, where the screen has the room.
            if (m_desplazable && m_desplazable->widget() && minimumSize() != maximumSize()) {
                const QSize controles = m_desplazable->widget()->minimumSizeHint();
                // Negative differences are cut to 0. Controls needing 800 x 400 in an area of 700
                // x 450 give 100 x 0, so the window only gets wider.
                const QSize falta = (controles - m_desplazable->size()).expandedTo(QSize(0, 0));
                // The new size is limited to the screen but never falls below the present one:
                // width 1000 plus 300 on a screen of 1200 gives 1200, while a window already 1300
                // wide stays at 1300.
                if (falta.width() > 0 || falta.height() > 0)
                    resize((size() + falta).boundedTo(screen()->availableGeometry().size()).expandedTo(size()));
            }
            // Wide enough for the whole key help of every control.
            int ancho = 0;
            for (const QString& ayuda : std::as_const(m_ayudasTeclado))
                ancho = std::max(ancho, m_sbBase->widthFor(ayuda));
            // The minimum of the status bar enters the layout's minimum size, which the check
            // below reads through minimumSizeHint.
            m_sbBase->setMinimumWidth(ancho);
            // A window of fixed size widens to it.
            if (minimumSize() == maximumSize() && width() < minimumSizeHint().width())
                setFixedWidth(minimumSizeHint().width());
            // Without a layout of the user's, columns are as wide as caption and content need.
            // A grid still empty fits again to its first rows, which its page loads later.
            for (const auto& view : std::as_const(m_vistas))
                if (view && !m_vistasGuardadas.contains(view.data())) {
                    view->applyBestFit();
                    if (view->rowCount() == 0)
                        view->setFitOnFirstRows(true);
                }
        }
    }
    // Called last, so that Qt's own handling of the showing finds the final size and contents.
    QDialog::showEvent(event);
}

void TfFormBase::FormShow()
{
    m_sbBase->setFixedHeight(20);
    m_sbBase->setVisible(true);
    CompruebaPermisos();

    // Starts from the current formats, so that fields not set here keep their values. The result
    // is shared by all windows.
    widgets::DisplayFormats formats = widgets::displayFormats();
    formats.moneda = FormatoImporte(SesionActiva.SimboloMoneda, SesionActiva.SimboloDelante, SesionActiva.DecimalesMoneda);
    formats.porcentaje = FormatoImporte(SesionActiva.SimboloPorcentaje, false, SesionActiva.DecimalesPorcentaje);
    formats.real = FormatoImporte(SesionActiva.SimboloReal, false, SesionActiva.DecimalesReal);
    formats.realFactu = FormatoImporte(SesionActiva.SimboloReal, false, SesionActiva.DecimalesRealFactu);
    formats.monedaFactu = FormatoImporte(SesionActiva.SimboloMoneda, SesionActiva.SimboloDelante, SesionActiva.DecimalesMonedaFactu);
    formats.decimalesMoneda = SesionActiva.DecimalesMoneda;
    formats.decimalesPorcentaje = SesionActiva.DecimalesPorcentaje;
    formats.decimalesReal = SesionActiva.DecimalesReal;
    formats.decimalesRealFactu = SesionActiva.DecimalesRealFactu;
    formats.decimalesMonedaFactu = SesionActiva.DecimalesMonedaFactu;
    formats.defaultColor = OddRowColor;
    widgets::setDisplayFormats(formats);

    // Has to follow setDisplayFormats, because it reads the formats back to set up the currency
    // editors.
    configuraComponentes();

    if (windowState() & Qt::WindowMinimized) {
        RestauraVentana(this);
        raise();
        activateWindow();
    }
}

// Runs on every showing, so everything here must bear repetition; m_conectados keeps signals and
// event filters from being attached twice. The first matching type decides, and the order of the
// tests is therefore part of the logic.
void TfFormBase::configuraComponentes()
{
    const widgets::DisplayFormats& f = widgets::displayFormats();
    const QList<QIcon>& glyphs = imlstComponentes();
    // A tag outside the list gives an empty icon instead of an index past its end.
    auto glyph = [&glyphs](int tag) { return tag >= 0 && tag < glyphs.size() ? glyphs[tag] : QIcon(); };
    const QColor formColor = palette().color(QPalette::Window);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);

    for (QObject* o : findChildren<QObject*>()) {
        const int tag = tagOf(o);
        if (auto* grid = qobject_cast<widgets::Grid*>(o)) {
            configuraRejilla(grid);
        } else if (auto* pivot = qobject_cast<widgets::PivotGrid*>(o)) {
            pivot->setContextMenuPolicy(Qt::CustomContextMenu);
            if (!m_conectados.contains(pivot)) {
                m_conectados.insert(pivot);
                connect(pivot, &QWidget::customContextMenuRequested, this, [this, pivot](const QPoint& at) {
                    PivotEnter(pivot);
                    m_menus->pumPivot()->popup(pivot->mapToGlobal(at));
                });
            }
            // The last pivot found is the active one until the focus enters another.
            m_pivotActiva = pivot;
        } else if (auto* date = qobject_cast<widgets::DateEdit*>(o)) {
            // Tag 10 asks for date and time. Every other date editor is set to tag 4 and shows the
            // date alone, and a repeated showing leads to the same branch.
            if (date->tag() != 10) {
                date->setTag(4);
                date->setTimeShown(false);
                date->setEditMask(u"!99/99/00;1;_"_s);
            } else {
                date->setTimeShown(true);
                date->setEditMask(u"!99/99/00 99:99:99;1;_"_s);
            }
            date->button()->setIcon(glyph(4));
            date->setSelectAllOnEntry(false);
        } else if (auto* time = qobject_cast<widgets::TimeEdit*>(o)) {
            time->setSelectAllOnEntry(false);
            time->setWrapping(true);
            time->setDisplayFormat(u"HH:mm"_s);
        } else if (auto* currency = qobject_cast<widgets::CurrencyEdit*>(o)) {
            currency->setNullable(false);
            // Tags 9 and 10 take the Factu formats only on a bound editor; an unbound one keeps
            // the format it already has.
            const bool bound = currency->isBound();
            auto apply = [currency](const QString& format, int decimals) {
                currency->setDisplayFormat(format);
                currency->setDecimals(decimals);
            };
            // A tag without a case keeps the editor's own format and decimals, which
            // ValidaRangoMoneda then uses for the range.
            switch (currency->tag()) {
            case 0: apply(f.moneda, f.decimalesMoneda); break;
            case 1: apply(f.porcentaje, f.decimalesPorcentaje); break;
            case 2: apply(f.real, f.decimalesReal); break;
            case 9: if (bound) apply(f.monedaFactu, f.decimalesMonedaFactu); break;
            case 10: if (bound) apply(f.realFactu, f.decimalesRealFactu); break;
            default: break;
            }
        } else if (auto* edit = qobject_cast<widgets::ButtonEdit*>(o)) {
            for (int i = 0; i < edit->buttons().size(); ++i)
                if (edit->buttons()[i].tag > 0)
                    edit->setButtonIcon(i, glyph(edit->buttons()[i].tag));
        } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
            // The tag is the index of the icon. Untagged buttons keep the icon they were given.
            if (tag >= 1)
                button->setIcon(glyph(tag));
        } else if (auto* label = qobject_cast<QLabel*>(o)) {
            // A label with a tag above 100 becomes a 16 x 16 help image. The tag later selects the
            // help text in ImagenOnClick, and labels that handle their own clicks are left alone.
            if (tag > 100 && !label->property(OwnClickHandlerProperty).toBool()) {
                label->setPixmap(glyph(13).pixmap(16, 16));
                label->setFixedSize(16, 16);
                label->setCursor(Qt::PointingHandCursor);
                if (!m_conectados.contains(label)) {
                    m_conectados.insert(label);
                    label->installEventFilter(this);
                }
            }
        } else if (auto* bar = qobject_cast<QProgressBar*>(o)) {
            // A navy bar; its text black over the groove and white over the bar, readable on both.
            QPalette pal = bar->palette();
            pal.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
            pal.setColor(QPalette::HighlightedText, Qt::white);
            pal.setColor(QPalette::Text, Qt::black);
            bar->setPalette(pal);
        } else if (auto* panel = qobject_cast<QFrame*>(o);
                   panel && (panel->metaObject() == &QFrame::staticMetaObject || qobject_cast<QGroupBox*>(o))) {
            // A panel takes the form's colour only while it still shows the standard button or
            // theme background, so one with a colour of its own keeps it.
            const QColor c = panel->palette().color(QPalette::Window);
            if (c == buttonFace || (c == office11Palette().formBackground)) {
                QPalette pal = panel->palette();
                pal.setColor(QPalette::Window, formColor);
                panel->setPalette(pal);
            }
        }
    }
}

void TfFormBase::configuraRejilla(widgets::Grid* rejilla)
{
    // The menu hangs on the table views below, so the grid itself must not open one.
    rejilla->setContextMenuPolicy(Qt::NoContextMenu);
    m_rejillaActiva = rejilla;
    if (!m_conectados.contains(rejilla)) {
        m_conectados.insert(rejilla);
        connect(rejilla, &widgets::Grid::focusedViewChanged, this, &TfFormBase::RejillaVistaEnfocada);
    }
    // Covers the inactive views too. A view added after an earlier showing is picked up at the
    // next one, while those already set up are skipped.
    for (widgets::GridTableView* view : rejilla->tableViews()) {
        if (m_conectados.contains(view))
            continue;
        m_conectados.insert(view);
        // The cells of number columns are checked as the currency editors are.
        view->setCellValidateHandler([](const widgets::GridColumn& column, core::Variant& valor) {
            // The error flag is only local, because a bad cell value is corrected instead of
            // refused. Passing true for nullable lets an emptied cell stay empty.
            bool error = false;
            clampCurrency(valor, error, decimalsOfColumnTag(column.tag()), true);
        });
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            // The menu commands act on VistaActiva, so a menu opened over another view would
            // change the wrong one.
            if (view != VistaActiva())
                return;
            m_menus->pumRejillas()->popup(view->mapToGlobal(at));
        });
    }
    if (widgets::GridTableView* view = rejilla->activeTableView()) {
        m_vistaActiva = view;
        // Brings the view in line with the state of the menu action on each showing.
        view->setMultiSelect(accion(u"acSeleccionMultiple"_s)->isChecked());
        // The options are read, changed in one field and written back, which keeps the others as
        // they were.
        auto options = view->options();
        options.filterCaseInsensitive = true;
        view->setOptions(options);
    }
}

void TfFormBase::RejillaEnter(widgets::Grid* rejilla)
{
    m_rejillaActiva = rejilla;
    // A grid without an active table view leaves the previous view active.
    if (widgets::GridTableView* view = rejilla->activeTableView())
        m_vistaActiva = view;
}

void TfFormBase::RejillaVistaEnfocada(QWidget* previa, QWidget* enfocada)
{
    Q_UNUSED(previa);
    // When the focused view is of another kind, the last table view stays the active one.
    if (auto* view = qobject_cast<widgets::GridTableView*>(enfocada))
        m_vistaActiva = view;
}

void TfFormBase::PivotEnter(widgets::PivotGrid* pivot)
{
    m_pivotActiva = pivot;
}

// --- focus and key help ---

void TfFormBase::onFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    // Focus leaving the application or going to another window changes nothing here, so the last
    // key help stays visible.
    if (!now || now->window() != this)
        return;
    QString teclas;
    QWidget* control = compositeOf(now);

    // The nearest grid or pivot around the focused control becomes the active one before any menu
    // asks for it.
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<widgets::Grid*>(w)) {
            RejillaEnter(grid);
            break;
        }
        if (auto* pivot = qobject_cast<widgets::PivotGrid*>(w)) {
            PivotEnter(pivot);
            break;
        }
    }

    // While another window is the active one, the help of the control is not looked up and starts
    // empty.
    if (QApplication::activeWindow() == this || QApplication::activeWindow() == nullptr)
        teclas = AyudaTeclado(control);

    widgets::GridTableView* view = nullptr;
    bool inHeader = false;
    // Starts at the parent and climbs to the nearest table view, noting whether a header was
    // passed on the way. This tells an edit in the header from an editor in a cell.
    for (QWidget* w = now->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (qobject_cast<widgets::GridHeader*>(w))
            inHeader = true;
        if ((view = qobject_cast<widgets::GridTableView*>(w)))
            break;
    }
    if (view && view->table()) {
        // For an edit in the header the wildcard keys replace the help of the grid.
        if (inHeader && qobject_cast<QLineEdit*>(now)) {
            teclas = rsgTeclasComodin.text();
        } else if (now->parentWidget() == view->site() || now->parentWidget() == view->site()->viewport()) {
            // Inside the cells the help of the focused column replaces that of the grid, even when
            // the column has none. Without a focused column the help of the grid remains.
            if (widgets::GridColumn* column = view->focusedColumn())
                teclas = AyudaTeclado(column);
        }
    }
    setTeclas(teclas);
    m_sbBase->update();
    // Records the text the control has on receiving the focus.
    setStrContenidoFrom(this, control);
}

bool TfFormBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only the help images connected in configuraComponentes react. Returning true ends the
        // event there, so the label does not get the release.
        if (auto* label = qobject_cast<QLabel*>(watched); label && m_conectados.contains(label)) {
            ImagenOnClick(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfFormBase::ImagenOnClick(QLabel* imagen)
{
    TfInfoWin* info = TfInfoWin::instancia();
    // A tag without an entry in the help table shows no window.
    const AyudaIcono* ayuda = BuscaAyudaIcono(tagOf(imagen));
    if (!ayuda)
        return;
    info->setTitulo(ayuda->titulo.text());
    info->setMensaje(ayuda->texto.text());
    info->Muestra();
}

// --- window states ---

void TfFormBase::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || this == mainForm())
        return;
    // A minimised window stays above the others; restored or maximised it is a normal window.
    const bool minimized = windowState() & Qt::WindowMinimized;
    // The flag is changed only when it differs from the state, since each change hides the window
    // and has to show it again.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != minimized) {
        // Must be read before setWindowFlag, which hides the window. A window that was hidden
        // already is not brought up.
        const bool visible = isVisible();
        // Tells showEvent that the following show is not a new showing, so FormShow does not run
        // again. The guard clears it on every way out.
        m_cambiandoBandera = true;
        auto done = qScopeGuard([this] { m_cambiandoBandera = false; });
        setWindowFlag(Qt::WindowStaysOnTopHint, minimized);
        if (visible)
            show();
    }
}

// --- profile rights ---

void TfFormBase::setTablaPerfiles(dataset::MemTable* tabla)
{
    // The caller keeps the ownership and has to pass null before the table is destroyed.
    g_tablaPerfiles = tabla;
}

dataset::MemTable* TfFormBase::tablaPerfiles()
{
    if (g_tablaPerfiles)
        return g_tablaPerfiles;
    // Null as long as neither a table was set nor the data module exists; the callers here test
    // for it.
    return fClientDataModule ? &fClientDataModule->tbPerfiles : nullptr;
}

void TfFormBase::CompruebaPermisos()
{
    // Reset first, so that a right found at an earlier showing does not outlive a change of login
    // or database.
    m_tienePerfil = false;
    dataset::MemTable* perfiles = tablaPerfiles();
    if (SesionActiva.TipoLogin < LoginKind::Other && SesionActiva.BaseDatosActiva == u"ACTUAL"_s && !m_nomMenu.isEmpty() && perfiles
        && perfiles->isActive())
        m_tienePerfil = perfiles->locate(u"V_NOM_MENU"_s, m_nomMenu);
}

QString TfFormBase::DerechoPerfil() const
{
    dataset::MemTable* perfiles = tablaPerfiles();
    if (!m_tienePerfil || !perfiles)
        return {};
    // Reads the record on which CompruebaPermisos left the table. Another locate on this shared
    // table changes the answer.
    return perfiles->value(u"V_TIPO"_s).toString();
}

void TfFormBase::ConfiguraMenuPermisos()
{
    QAction* item = accion(u"miEstablecePermisos"_s);
    // An entry that is already disabled or hidden stays so, whatever the right of the user.
    if (!item->isEnabled() || !item->isVisible())
        return;
    if (SesionActiva.TipoLogin != LoginKind::Branch) {
        item->setVisible(false);
        return;
    }
    // Disabled until a right proves otherwise: a missing or closed table, a missing record or the
    // right SA all leave the entry visible but greyed.
    item->setEnabled(false);
    dataset::MemTable* perfiles = tablaPerfiles();
    if (!perfiles || !perfiles->isActive() || !perfiles->locate(u"V_NOM_MENU"_s, SesionActiva.NomMenuPerfiles))
        return;
    const QString right = perfiles->value(u"V_TIPO"_s).toString();
    if (right == u"SA"_s)
        return;
    // From here the right is neither missing nor SA. With NV the entry is hidden as well; with any
    // other value it can be used.
    item->setEnabled(true);
    if (right == u"NV"_s)
        item->setVisible(false);
}

// --- window profile ---

void TfFormBase::escribePerfil(const QString& fichero, bool conListas)
{
    // Starts empty and replaces the whole file, so nothing of an earlier profile survives.
    core::IniFile ini;
    m_psBase->write(ini);
    // Values of check lists go into the user's file but not into the designed defaults.
    if (conListas)
        for (widgets::CheckList* list : findChildren<widgets::CheckList*>())
            writeCheckListValues(*list, ini);
    for (const auto& view : std::as_const(m_vistas))
        if (view)
            view->saveLayout(ini);
    ini.saveAs(fichero);
}

void TfFormBase::leePerfil(const QString& fichero)
{
    // A missing file is an exception, which miCargaPreferenciasClick uses to fall back to the
    // defaults.
    if (!QFileInfo::exists(fichero))
        throw core::IoError(u"No existe el fichero %1"_s.arg(fichero));
    // A profile that is no text is set aside (with its message) and missing from then on.
    if (!LeeIniLocal(fichero, [] {}))
        throw core::IoError(u"No existe el fichero %1"_s.arg(fichero));
    const core::IniFile ini(fichero);
    m_psBase->read(ini);
    for (const auto& view : std::as_const(m_vistas)) {
        if (!view)
            continue;
        // Only a layout from the user's own file counts as saved. showEvent leaves these views
        // alone and fits the columns of the others, even though the default file restored them
        // too.
        if (fichero == m_ficheroPreferencias && view->hasLayout(ini))
            m_vistasGuardadas.insert(view.data());
        view->restoreLayout(ini);
    }
}

void TfFormBase::GrabaValoresDefecto()
{
    escribePerfil(m_ficheroDefecto, false);
}

void TfFormBase::CargaValoresDefecto()
{
    leePerfil(m_ficheroDefecto);
}

void TfFormBase::miGrabaPreferenciasClick()
{
    // Built again so that the file follows the name the window has now.
    m_ficheroPreferencias = DirectorioUsuario(u"ini"_s) + nombreComponente() + u".ini"_s;
    escribePerfil(m_ficheroPreferencias, true);
}

void TfFormBase::miCargaPreferenciasClick()
{
    // Failures of the default file are not caught here; they go on to EjecutaComando, which
    // reports them.
    try {
        leePerfil(m_ficheroPreferencias);
    } catch (const std::exception&) {
        // The user's layout is optional: whatever fails in it, the designed one applies, silently.
        CargaValoresDefecto();
    }
}

void TfFormBase::miRestauraDefectoClick()
{
    // The user's file is not touched, so with automatic loading the saved preferences return when
    // the window is created again.
    CargaValoresDefecto();
}

void TfFormBase::miEstablecePermisosClick()
{
    // Passes the same menu name under which CompruebaPermisos looks up the right.
    AbreConfPerfVentana(m_nomMenu, m_captionMenu);
}

// --- helpers ---

void TfFormBase::ValidaRangoMoneda(widgets::CurrencyEdit& editor, core::Variant& valor, bool& error)
{
    // The range depends on the editor's own decimals. configuraComponentes makes these editors not
    // nullable, so an emptied one becomes 0, unlike an emptied grid cell.
    clampCurrency(valor, error, editor.decimals(), editor.isNullable());
}

void TfFormBase::EjecutaComando(const std::function<void()>& comando)
{
    // Nothing may escape from here, since the commands run from Qt signals and exceptions must not
    // pass through Qt's event loop. An empty function ends here too, because calling it throws.
    try {
        comando();
    } catch (const EgoCampoRequerido& e) {
        // The refused field of the window the command ran in takes the focus, whatever control the
        // command focused before.
        const QPointer<QWidget> ventana = VentanaConFoco();
        // The window was noted before this call, because handling the error can move the focus.
        // The guarded pointer turns null if the window is destroyed meanwhile.
        ManejaExcepcion(e);
        EnfocaCampoRequerido(ventana, e);
    } catch (...) {
        // The exception is passed on as a pointer, so one handler can deal with any type,
        // including those not derived from std::exception.
        ManejaExcepcion(std::current_exception());
    }
}
