/*
 * Builds the menu and button bars from EntradasMenuPrincipal and keeps their items in step with
 * the session. Clicks go to AccionesMain by action name or to a useful button's URL, and refresca
 * then recomputes the items from the bar rights, the layout in m_ocultosDisposicion, the session's
 * exclusions in m_ocultosSesion and the state of the actions. enlaza connects the actions;
 * ConfiguraMenus, once the login is known, chooses the bars, applies the profile and loads the
 * layout. Saving or reading a layout needs the bare layout on the bars, without a refresca in
 * between.
 */
#include "session/MainClientMenu.h"

#include "base/appGlobales.h"
#include "base/gorbFormularios.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/appFicherosLocales.h"
#include "framework/forms/TfConmutaForm.h"
#include "framework/forms/appPerfiles.h"
#include "platform/core/Translator.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "service/LoginCodes.h"
#include "session/AccionesMainDatos.h"
#include "session/AccionesMain.h"
#include "session/MenuPrincipalDatos.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

using namespace Qt::Literals::StringLiterals;
using widgets::BarItem;
using widgets::BarManager;

const QString MainClientMenu::BarMainAge = u"barMainAge"_s;
const QString MainClientMenu::BarBotonesAge = u"barBotonesAge"_s;
const QString MainClientMenu::BarMainCli = u"barMainCli"_s;
const QString MainClientMenu::BarBotonesCli = u"barBotonesCli"_s;

namespace {

QString textoUtf8(const char* s)
{
    return QString::fromUtf8(s);
}

// Buttons shown in a new layout; BotonesDefecto hides the other buttons of the bar.
const QStringList BotonesDefectoAge = {
    u"bbtnAnunciosB"_s,         u"bbtnClienteB"_s,          u"bbtnRepartidoresB"_s,         u"bbtnEnviosB"_s,
    u"bbtnInfEnviosAgeB"_s,     u"bbtnCambioEstadoB"_s,     u"bbtnInfAsigRepB"_s,           u"bbtnEnvTrazabilidadRepB"_s,
    u"bbtnInfRecepEnvRepB"_s,   u"bbtnLeerBultosB"_s,       u"bbtnInfTrazabilidadB"_s,      u"bbtnAuxInfB"_s,
    u"bbtnAuxIngresarB"_s,      u"bbtnAuxValidarB"_s,       u"bbtnAuxPagarB"_s,             u"bbtnInfIncidenciasB"_s,
    u"bbtnInfSobrasB"_s,        u"bbtnInfFaltasB"_s,        u"bbtnCargosB"_s,               u"bbtnInfCargosB"_s,
    u"bbtnManServEspB"_s,       u"bbtnRecogidasB"_s,        u"bbtnInfRecogidasB"_s,         u"bbtnRecFijasB"_s,
    u"bbtnInfDefectoB"_s,       u"bbtnInfUsuarioB"_s,       u"bbtnAsigPerfUsuarioB"_s,      u"bbtnConfiguracionLocalB"_s,
    u"bbtnGuardaPreferenciasAgeB"_s, u"bbtnProveedoresRepB"_s};
const QStringList BotonesDefectoCli = {u"bbtnEnviosCliB"_s, u"bbtnInfEnviosCliB"_s, u"bbtnValEnviosCliB"_s,
                                       u"bbtnPlantImpExpCliB"_s, u"bbtnGuardaPreferenciasCliB"_s};
// Items and buttons hidden for the session when the profile's PesEnvios option is off.
const QStringList SinPesEnvios = {u"bbtnInfEnviosCli"_s,    u"bbtnInfEnviosCliB"_s, u"bbtnEnvImprEtiqCli"_s,
                                  u"bbtnEnvImprEtiqCliB"_s, u"bbtnValEnviosCli"_s,  u"bbtnValEnviosCliB"_s};
const QStringList Estadisticas = {u"acEstCuadrCant"_s,  u"acInfEnviosPorAgencia"_s, u"acInfInciPorAge"_s,
                                  u"acInfEstEnvios"_s, u"acInfEstDiasEntrega"_s,   u"acEstCuadrDiasEntr"_s};

const ActionRow* filaAccion(const QString& name)
{
    for (const ActionRow& row : FilasAccionesMain)
        if (textoUtf8(row.name) == name)
            return &row;
    return nullptr;
}

} // namespace

// Starts on the agency bars, before the login is known; ConfiguraMenus picks the final ones.
MainClientMenu::MainClientMenu(QWidget* window)
    : QObject(window), m_window(window), m_principal(BarMainAge), m_barrasVisibles{BarMainAge, BarBotonesAge}
{
    setObjectName(u"MainClientMenu"_s);
    construye();
}

MainClientMenu::~MainClientMenu() = default;

void MainClientMenu::construye()
{
    m_bars = new BarManager(m_window, u"bmngMain"_s);
    m_zona = new QWidget(m_window);
    m_zona->setObjectName(u"pnBarras"_s);
    auto* layout = new QVBoxLayout(m_zona);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QList<BarItem> pendientes;
    // Items gather in pendientes and are built in batches. Sections and combos are added to their
    // menu by hand, so what precedes them must be built first: for A, Separator, B, the separator
    // flushes A and adds its section, and B follows in the next batch. This keeps the table's
    // order, and a parent must come before its children.
    const auto vuelca = [&] {
        m_bars->build(pendientes);
        pendientes.clear();
    };
    for (const MenuEntry& e : EntradasMenuPrincipal) {
        const QString name = textoUtf8(e.name);
        const QString parent = textoUtf8(e.parent);
        const QString accion = textoUtf8(e.action);
        m_tipo.insert(name, QString::number(int(e.kind)));
        if (!parent.isEmpty())
            m_hijos[parent].append(name);
        if (!accion.isEmpty())
            m_accionDe.insert(name, accion);
        BarItem item;
        item.name = name;
        item.parent = parent;
        item.caption = textoUtf8(e.caption);
        switch (e.kind) {
        case MenuEntry::Kind::Bar:
            item.kind = BarItem::Kind::Bar;
            break;
        case MenuEntry::Kind::SubMenu:
            item.kind = BarItem::Kind::SubMenu;
            break;
        case MenuEntry::Kind::Divider:
            item.kind = BarItem::Kind::Separator;
            break;
        case MenuEntry::Kind::Item:
        case MenuEntry::Kind::Button: {
            // Items and buttons take their hint from the action's row, and their caption too when
            // the entry has none, so the entry must name an existing action.
            const ActionRow* row = filaAccion(accion);
            Q_ASSERT(row);
            item.kind = BarItem::Kind::CheckButton;
            if (item.caption.isEmpty())
                item.caption = textoUtf8(row->caption);
            item.hint = textoUtf8(row->hint);
            break;
        }
        case MenuEntry::Kind::Separator:
            vuelca();
            m_bars->menu(parent)->addSection(item.caption)->setObjectName(name);
            continue;
        case MenuEntry::Kind::Combo: {
            vuelca();
            QMenu* menu = m_bars->menu(parent);
            // The combo under its caption's label, as a bar combo shows it.
            auto* campo = new QWidget(menu);
            auto* fila = new QHBoxLayout(campo);
            fila->setContentsMargins(6, 2, 6, 2);
            auto* etiqueta = new QLabel(item.caption, campo);
            auto* combo = new QComboBox(campo);
            combo->setObjectName(name);
            combo->setToolTip(item.caption);
            etiqueta->setBuddy(combo);
            campo->setFocusProxy(combo);
            fila->addWidget(etiqueta);
            fila->addWidget(combo, 1);
            // Names beginning with mncbEstilo get the style list with the second entry chosen;
            // other combos get the languages. The change handlers are connected further down, so
            // this choice triggers none of them.
            if (name.startsWith(u"mncbEstilo"_s)) {
                combo->addItems({u"Nativo"_s, u"OfficceXP"_s, u"Estándar"_s, u"Plano"_s, u"UltraPlano"_s});
                combo->setCurrentIndex(1);
            } else {
                combo->addItems(ListaIdiomas());
            }
            auto* wa = new QWidgetAction(menu);
            wa->setObjectName(name + u"Accion"_s);
            wa->setDefaultWidget(campo);
            menu->addAction(wa);
            m_combos.insert(name, combo);
            continue;
        }
        }
        pendientes.append(item);
    }
    vuelca();

    for (const QString& bar : {BarMainAge, BarBotonesAge, BarMainCli, BarBotonesCli}) {
        QToolBar* b = m_bars->bar(bar);
        b->setMovable(false);
        b->setFloatable(false);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        layout->addWidget(b);
    }

    if (QMenu* ventana = m_bars->menu(u"dxBarSubItem21"_s))
        connect(ventana, &QMenu::aboutToShow, this, [this, ventana] { ListaVentanas(*ventana); });
    if (QComboBox* estilo = combo(u"mncbEstiloAge"_s))
        connect(estilo, &QComboBox::currentIndexChanged, this, [estilo] { AplicaEstiloVisual(estilo); });
    if (QComboBox* idioma = combo(u"mncbIdiomaAge"_s))
        connect(idioma, &QComboBox::currentIndexChanged, this, [this, idioma] { CambiaIdioma(*idioma); });
    refresca();
    m_bars->setMenuBar(m_principal);
}

// Applies the chosen language when at most one form is visible; otherwise puts back the last one
// applied. The first entry, or no selection, clears the translations; any other loads the language
// named by its text from the locale folder.
void MainClientMenu::CambiaIdioma(QComboBox& idioma)
{
    if (Retraduciendo)
        return;
    if (CuentaFormulariosVisibles() > 1) {
        MuestraMensaje(u"Información"_s,
                       u"Para cambiar el idioma, debe cerrar primero todos los formularios de la aplicación."_s,
                       MB_ICONINFORMATION, MB_OK);
        // Without the blocker, setting the index back would call this method again and repeat the
        // message. If m_idioma is not in the list, findText gives -1, which becomes entry 0.
        const QSignalBlocker bloqueo(&idioma);
        idioma.setCurrentIndex(qMax(0, idioma.findText(m_idioma)));
        return;
    }
    const QString locale = DirectorioAplicacion() + u"locale"_s;
    if (idioma.currentIndex() <= 0)
        core::Translator::clear();
    else
        core::Translator::setLanguage(locale, idioma.currentText());
    // The style is remembered by index, since a retranslation may change the texts. The blocker
    // below keeps its restoration from applying the style again.
    QComboBox* estilo = combo(u"mncbEstiloAge"_s);
    const int indiceEstilo = estilo ? estilo->currentIndex() : -1;
    RetraduceFormularios();
    if (estilo) {
        const QSignalBlocker bloqueo(estilo);
        estilo->setCurrentIndex(indiceEstilo);
    }
    // Stored only after the change, so that it names the language to which a refused change
    // returns.
    m_idioma = idioma.currentText();
}

// m_principal also steers refresca, which takes the buttons' rights from this bar; nothing is
// refreshed here, so the caller does it.
void MainClientMenu::setBarraPrincipal(const QString& bar)
{
    m_principal = bar;
    m_bars->setMenuBar(bar);
}

QComboBox* MainClientMenu::combo(const QString& name) const
{
    return m_combos.value(name);
}

// Call it once for each menu: a second call would connect the clicks again and handle each of them
// twice.
void MainClientMenu::enlaza(AccionesMain& acciones)
{
    m_acciones = &acciones;
    connect(m_bars, &BarManager::triggered, this, [this](const QString& name) {
        // Useful buttons have no entry in m_accionDe, so an empty action sends the click to
        // abreBotonUtil. A click on a check button flips its own mark, and the refresh that
        // follows sets it back to the state of the action.
        const QString accion = accionDe(name);
        if (!accion.isEmpty() && m_acciones)
            m_acciones->ejecuta(accion);
        else
            abreBotonUtil(name);
        refresca();
    });
    connect(&acciones, &AccionesMain::estadoCambiado, this, &MainClientMenu::refresca);
    refresca();
}

// Searches depth first in the table's order and returns the first item that runs the action, so an
// action found in two submenus yields the earlier item.
std::optional<QString> MainClientMenu::BuscaElementoMenu(const QString& bar, const QString& action) const
{
    for (const QString& hijo : m_hijos.value(bar)) {
        const int kind = m_tipo.value(hijo).toInt();
        if (kind == int(MenuEntry::Kind::SubMenu)) {
            if (std::optional<QString> found = BuscaElementoMenu(hijo, action))
                return found;
        } else if (m_accionDe.value(hijo) == action) {
            return hijo;
        }
    }
    return std::nullopt;
}

QString MainClientMenu::caption(const QString& item) const
{
    QAction* a = m_bars->action(item);
    return a ? a->text() : QString();
}

QString MainClientMenu::accionDe(const QString& item) const
{
    return m_accionDe.value(item);
}

QStringList MainClientMenu::elementos(const QString& bar) const
{
    return m_hijos.value(bar);
}

// Recomputes the bar items from scratch, so it can follow any change. It only reads the
// AccionesMain actions and changes the bar items, which keeps estadoCambiado from calling it in a
// circle.
void MainClientMenu::refresca()
{
    // A button has the right of the main-menu item that runs the same action.
    QHash<QString, QString> enlazados;
    const std::function<void(const QString&)> recorre = [&](const QString& padre) {
        for (const QString& hijo : m_hijos.value(padre)) {
            if (m_tipo.value(hijo).toInt() == int(MenuEntry::Kind::SubMenu))
                recorre(hijo);
            else if (const QString accion = m_accionDe.value(hijo); !accion.isEmpty() && !enlazados.contains(accion))
                enlazados.insert(accion, hijo);
        }
    };
    recorre(m_principal);
    for (QAction* item : m_bars->commandActions()) {
        const QString name = item->objectName();
        const QString accion = m_accionDe.value(name);
        const bool boton = m_tipo.value(name).toInt() == int(MenuEntry::Kind::Button);
        const BarManager::Access access = m_bars->access(boton && enlazados.contains(accion) ? enlazados.value(accion) : name);
        QAction* a = m_acciones && !accion.isEmpty() ? m_acciones->accion(accion) : nullptr;
        // Rights, layout, session and the action itself must all agree to show the item; one
        // refusal hides it. A button with no matching item in the main bar is judged by its own
        // right.
        const bool visible = access != BarManager::Access::Hidden && !m_ocultosDisposicion.contains(name)
                          && !m_ocultosSesion.contains(name) && (!a || a->isVisible());
        item->setVisible(visible);
        item->setEnabled(access == BarManager::Access::Enabled && (!a || a->isEnabled()));
        // The check mark tells an open window; a closed one draws no empty box.
        if (a) {
            item->setCheckable(a->isChecked());
            item->setChecked(a->isChecked());
        }
    }
    // A divider shows between two groups that each show a button.
    for (const QString& bar : {BarBotonesAge, BarBotonesCli}) {
        // pendiente is the last divider passed since the last visible button. With A, divider 1, a
        // hidden B, divider 2 and C, both dividers are hidden first, and C then shows divider 2
        // alone. A divider before the first visible button or after the last stays hidden.
        QAction* pendiente = nullptr;
        bool antes = false;
        for (const QString& name : m_hijos.value(bar)) {
            if (m_tipo.value(name).toInt() == int(MenuEntry::Kind::Divider)) {
                pendiente = findDivider(bar, name);
                if (pendiente)
                    pendiente->setVisible(false);
                continue;
            }
            QAction* a = m_bars->action(name);
            if (!a || !a->isVisible())
                continue;
            if (pendiente && antes)
                pendiente->setVisible(true);
            pendiente = nullptr;
            antes = true;
        }
    }
    QStringList ocultas;
    for (QToolBar* bar : m_bars->bars())
        if (!m_barrasVisibles.contains(bar->objectName()))
            ocultas.append(bar->objectName());
    m_bars->hideEmptyMenus(ocultas);
    // Comes after hideEmptyMenus, so that a submenu excluded for the session stays hidden even
    // with visible items in it. Names that have no menu are skipped.
    for (const QString& sub : std::as_const(m_ocultosSesion))
        if (QMenu* m = m_bars->menu(sub))
            m->menuAction()->setVisible(false);
    for (QToolBar* bar : m_bars->bars())
        bar->setVisible(m_barrasVisibles.contains(bar->objectName()));
}

// Rewrites the window entries each time the menu is about to show. They are recognised by the
// ventanaAbierta property, which the entries added here carry; actions without it stay.
void MainClientMenu::ListaVentanas(QMenu& menu)
{
    static const char* const Abierta = "ventanaAbierta";
    for (QAction* a : menu.actions())
        if (a->property(Abierta).toBool())
            delete a;
    QWidgetList abiertas;
    for (QWidget* w : FormulariosPorActivacion()) {
        const Qt::WindowType tipo = w->windowType();
        // Lets through titled windows and dialogs other than the main one; tool windows and popups
        // have other types.
        if (w != m_window && w->isVisible() && (tipo == Qt::Window || tipo == Qt::Dialog) && !w->windowTitle().isEmpty())
            abiertas.append(w);
    }
    if (abiertas.isEmpty())
        return;
    menu.addSeparator()->setProperty(Abierta, true);
    for (QWidget* w : std::as_const(abiertas)) {
        QAction* a = menu.addAction(w->windowTitle());
        a->setProperty(Abierta, true);
        a->setCheckable(true);
        a->setChecked(w == abiertas.first());
        // w is the connection's context, so the connection goes when that window is destroyed.
        connect(a, &QAction::triggered, w, [w] {
            if (w->isMinimized())
                w->showNormal();
            w->raise();
            w->activateWindow();
        });
    }
}

QAction* MainClientMenu::findDivider(const QString& bar, const QString& name) const
{
    for (QAction* a : m_bars->bar(bar)->actions())
        if (a->isSeparator() && a->objectName() == name)
            return a;
    return nullptr;
}

// Fits the bars to the login: Branch gets the agency bars, the other kinds the customer bars. In
// both cases the profile is applied, a .dft layout with nothing hidden is saved and then the
// session's layout is loaded. A profile option changes its SesionActiva field only when it has a
// value; without one the field stays as it was.
void MainClientMenu::ConfiguraMenus(AccionesMain& acciones, const dataset::MemTable& perfiles, const dataset::MemTable* perfilesAv,
                                    const std::function<dataset::MemTable*(const QString&)>& tabla)
{
    const auto busca = [&tabla](const QString& name) { return tabla ? tabla(name) : nullptr; };
    const auto reabre = [](dataset::MemTable* t) {
        if (!t)
            return;
        if (t->isActive())
            t->close();
        t->open();
    };
    m_ocultosSesion.clear();
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        m_barrasVisibles = {BarMainAge, BarBotonesAge};
        setBarraPrincipal(BarMainAge);
        TablaPerfilesVentana = busca(u"tbConsPerfAge"_s);
        SesionActiva.NomMenuPerfiles = u"bbtnPerfilesAge"_s;
        SesionActiva.CaptionMenuPerfiles = caption(SesionActiva.NomMenuPerfiles);
        AplicaPerfilBarra(*m_bars, perfiles);
        // Emptied before saving, so that the .dft layout shows every command item.
        // CargaBarrasSesion loads that file when CargaPreferenciasAuto is off.
        m_ocultosDisposicion.clear();
        GrabaDisposicionMenu(u".dft"_s, u"Age"_s);
        CargaBarrasSesion(u"Age"_s);
        const bool admin = SesionActiva.TipoUsuario == contract::UserType::Admin;
        acciones.accion(u"acInfProduccion"_s)->setVisible(admin);
        const bool estadisticas = admin || SesionActiva.TipoUsuario == contract::UserType::RegionalAdmin;
        for (const QString& a : Estadisticas)
            acciones.accion(a)->setVisible(estadisticas);
        if (!estadisticas)
            m_ocultosSesion.insert(u"bsiEstadisticas"_s);
        if (admin)
            if (const std::optional<bool> v = OpcionPerfilAv(perfilesAv, u"ModPesosSorter"_s))
                SesionActiva.ModPesosSorter = *v;
        if (const std::optional<bool> v = OpcionPerfilAv(perfilesAv, u"GestSolicitudAC"_s))
            SesionActiva.GestSolicitudAC = *v;
        reabre(busca(u"tbConsBancosAge"_s));
    } else {
        m_barrasVisibles = {BarMainCli, BarBotonesCli};
        setBarraPrincipal(BarMainCli);
        AplicaPerfilBarra(*m_bars, perfiles);
        // Only an explicit false hides these; a missing option leaves them shown.
        if (const std::optional<bool> v = OpcionPerfilAv(perfilesAv, u"PesEnvios"_s); v && !*v)
            for (const QString& name : SinPesEnvios)
                m_ocultosSesion.insert(name);
        m_ocultosDisposicion.clear();
        GrabaDisposicionMenu(u".dft"_s, u"Cli"_s);
        CargaBarrasSesion(u"Cli"_s);
        if (dataset::MemTable* mod = busca(u"tbConsVarGenCliModBulImprEtiquetaRef"_s)) {
            mod->close();
            mod->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            mod->setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
            mod->open();
            // The answer is whether a row exists for this agency and customer, not what it holds.
            SesionActiva.ModificaBultosEtiquetaRef = mod->recordCount() > 0;
        }
        if (const std::optional<bool> v = OpcionPerfilAv(perfilesAv, u"DenegarModEnv"_s))
            SesionActiva.DenegarModEnv = *v;
    }
    refresca();
}

// Sets the layout of both button bars at once, whatever the login. Menu items hidden by the layout
// keep their state, since only buttons outside the default list are added.
void MainClientMenu::BotonesDefecto()
{
    for (const auto& [bar, defecto] : {std::pair{BarBotonesAge, &BotonesDefectoAge}, std::pair{BarBotonesCli, &BotonesDefectoCli}}) {
        for (const QString& name : m_hijos.value(bar))
            if (m_tipo.value(name).toInt() == int(MenuEntry::Kind::Button) && !defecto->contains(name))
                m_ocultosDisposicion.insert(name);
        for (const QString& name : *defecto)
            m_ocultosDisposicion.remove(name);
    }
    refresca();
}

// Sets visibility by the layout alone, leaving out rights and session, so that a layout saved next
// does not take them in. A refresca must follow later to bring them back.
void MainClientMenu::aplicaDisposicion()
{
    for (QAction* item : m_bars->commandActions())
        item->setVisible(!m_ocultosDisposicion.contains(item->objectName()));
}

// The reverse of aplicaDisposicion: whatever is invisible now counts as hidden by the layout. It
// must run before refresca, or items hidden by rights would become part of the layout.
void MainClientMenu::leeDisposicion()
{
    m_ocultosDisposicion.clear();
    for (QAction* item : m_bars->commandActions())
        if (!item->isVisible())
            m_ocultosDisposicion.insert(item->objectName());
}

void MainClientMenu::GrabaDisposicionMenu(const QString& extension, const QString& sufijo)
{
    aplicaDisposicion();
    GuardaBarras(*m_bars, m_bars->objectName() + sufijo, extension);
    refresca();
}

// With CargaPreferenciasAuto the .ini layout is loaded, and written from the default buttons if it
// cannot be. Without it the .ini is only created when missing, and the .dft layout is the one
// shown.
void MainClientMenu::CargaBarrasSesion(const QString& sufijo)
{
    const QString nombre = m_bars->objectName() + sufijo;
    try {
        aplicaDisposicion();
        if (!SesionActiva.CargaPreferenciasAuto) {
            if (!QFileInfo::exists(DirectorioUsuario(u"ini"_s) + nombre + u".ini"_s)) {
                BotonesDefecto();
                GrabaDisposicionMenu(u".ini"_s, sufijo);
                aplicaDisposicion();
            }
            CargaBarras(*m_bars, nombre, u".dft"_s);
        } else if (!CargaBarras(*m_bars, nombre, u".ini"_s)) {
            BotonesDefecto();
            GrabaDisposicionMenu(u".ini"_s, sufijo);
            // GrabaDisposicionMenu ended with a refresca, which mixed rights and session into the
            // visibility; this puts back the bare layout for leeDisposicion to read.
            aplicaDisposicion();
        }
        leeDisposicion();
    } catch (const std::exception&) {
        // A layout that cannot be read or written leaves the bars as they are.
    }
    refresca();
}

// Adds a button for each row that fits the login kind: Branch leaves out rows with V_APLICABLE
// 'C', the other kinds rows with 'A'. The table is kept, with its filter, for abreBotonUtil.
void MainClientMenu::CreaBotonesUtiles(dataset::MemTable& botones)
{
    m_botonesUtiles = &botones;
    if (!botones.isActive())
        botones.open();
    botones.setFilter(SesionActiva.TipoLogin == LoginKind::Branch ? u"V_APLICABLE <> 'C'"_s : u"V_APLICABLE <> 'A'"_s);
    botones.setFiltered(true);
    const QString padre = SesionActiva.TipoLogin == LoginKind::Branch ? u"bsiUtilesAge"_s : u"bsiUtilesCli"_s;
    QList<std::pair<QString, QByteArray>> iconos;
    QList<BarItem> items;
    for (botones.first(); !botones.eof(); botones.next()) {
        BarItem item;
        item.name = u"bbtnBoton"_s + botones.value(u"I_ID"_s).toString();
        // A row with I_ID 7 is named bbtnBoton7; a name already in the bars is passed over, so a
        // repeated call adds only new rows.
        if (m_bars->action(item.name))
            continue;
        item.kind = BarItem::Kind::Button;
        item.parent = padre;
        item.caption = botones.value(u"V_DES"_s).toString();
        item.hint = item.caption;
        items.append(item);
        iconos.append({item.name, botones.value(u"IM_ICONO"_s).toBytes()});
        m_excepciones.append(item.name);
    }
    m_bars->build(items);
    // Icons come after build, which makes the actions. Empty or unreadable image data leaves the
    // button without an icon.
    for (const auto& [name, png] : iconos) {
        QPixmap pixmap;
        if (!png.isEmpty() && pixmap.loadFromData(png))
            m_bars->action(name)->setIcon(QIcon(pixmap));
    }
    refresca();
}

// Finds the row whose I_ID gives the button's name, announces its URL with urlPedida and then
// opens it. The search moves the table's cursor, and a name without a row does nothing.
void MainClientMenu::abreBotonUtil(const QString& name)
{
    dataset::MemTable* botones = m_botonesUtiles;
    if (!botones || !botones->isActive())
        return;
    for (botones->first(); !botones->eof(); botones->next()) {
        if (u"bbtnBoton"_s + botones->value(u"I_ID"_s).toString() == name) {
            const QString url = botones->value(u"V_URL"_s).toString();
            Q_EMIT urlPedida(url);
            AbreURL(url);
            return;
        }
    }
}
