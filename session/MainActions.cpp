/*
 * Turns the rows of FilasAccionesMain into checkable QActions and runs them by name. A trigger
 * reaches ejecuta, where aclMainExecute refuses disabled or hidden actions and sets the main
 * window's menu identity; then abre opens the row's window or especial takes the branch for that
 * name. Windows of the registry are opened through abreCon. The host supplies tables and
 * callbacks, and disponible decides which actions can work with what it gives. While m_enLote is
 * set, changes to single actions raise no signal.
 */
#include "session/MainActions.h"

#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/WindowRegistry.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "session/AccionesMainDatos.h"
#include "session/MainClientMenu.h"

#include <QtCore/QMetaMethod>
#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace {

QString texto(const char* s)
{
    return QString::fromUtf8(s);
}

OpeningKind tipoApertura(OpeningRow row)
{
    switch (row) {
    case OpeningRow::Modal:
        return OpeningKind::Modal;
    case OpeningRow::ModalFreed:
        return OpeningKind::ModalFreed;
    default:
        return OpeningKind::Modeless;
    }
}

// Stores the pointer as QObject* whatever its class, so that a window's property receives one
// known type.
QVariant objeto(QObject* o)
{
    return QVariant::fromValue<QObject*>(o);
}

// Runs a published method of the window when it has one.
void invoca(TfFormBase& form, const char* signature, std::function<void(const QMetaMethod&)> call)
{
    // The signature must be in Qt's normalized form, as "CierraTablasEnvio(bool)", without
    // argument names or extra spaces; with no match the index is -1 and nothing is called.
    const int index = form.metaObject()->indexOfMethod(signature);
    if (index >= 0)
        call(form.metaObject()->method(index));
}

// Keys whose value is the name of a menu item: each fills two window properties through
// asignaMenu.
const QStringList MenusDePlantilla = {u"Plant"_s, u"PlantAge"_s, u"Eq"_s, u"ConfLocal"_s};

} // namespace

// With an empty host, the actions that need its callbacks or tables stay disabled.
MainActions::MainActions(TfFormBase& principal, MainClientMenu& menu) : MainActions(principal, menu, Anfitrion{})
{
}

MainActions::MainActions(TfFormBase& principal, MainClientMenu& menu, Anfitrion anfitrion)
    : QObject(&principal), m_principal(principal), m_menu(menu), m_anfitrion(std::move(anfitrion))
{
    setObjectName(u"aclMain"_s);
    for (const ActionRow& row : FilasAccionesMain) {
        const QString name = texto(row.name);
        auto* a = new QAction(texto(row.caption), this);
        a->setObjectName(name);
        a->setToolTip(texto(row.hint));
        a->setStatusTip(texto(row.hint));
        a->setCheckable(true);
        a->setProperty("AutoCheck", row.autoCheck);
        // Triggered from elsewhere (a notice, a shortcut): the steps set the check mark themselves.
        connect(a, &QAction::triggered, this, [this, a, name] {
            // A checkable QAction has already flipped its mark when triggered arrives; flipping it
            // back restores the state from before the click, then ejecuta runs.
            a->setChecked(!a->isChecked());
            ejecuta(name);
        });
        connect(a, &QAction::changed, this, [this] {
            // Enabling the cascade below raises changed again; m_enLote makes that nested call
            // return, so listeners get one signal for the whole change.
            if (m_enLote)
                return;
            // A window opened or closed (its action's mark): the cascade has windows to arrange or none.
            m_enLote = true;
            if (QAction* cascada = m_acciones.value(u"acCascada"_s))
                cascada->setEnabled(CuentaFormulariosVisibles() > 1);
            m_enLote = false;
            Q_EMIT estadoCambiado();
        });
        m_acciones.insert(name, a);
        // Holds the address of the table's own row, so FilasAccionesMain must outlive this object.
        m_filas.insert(name, &row);
    }
    actualizaDisponibles();
}

MainActions::~MainActions() = default;

QAction* MainActions::accion(const QString& name) const
{
    return m_acciones.value(name);
}

QList<QAction*> MainActions::acciones() const
{
    QList<QAction*> out;
    for (const ActionRow& row : FilasAccionesMain)
        out.append(m_acciones.value(texto(row.name)));
    return out;
}

bool MainActions::autoCheck(const QString& name) const
{
    const ActionRow* row = m_filas.value(name);
    return row && row->autoCheck;
}

// Rows that open a window depend on the registry alone. Among the others, those whose branch in
// especial uses a callback or table without checking it are tested here by name, and a name with
// no test is available. A new branch that needs the host needs its test here too.
bool MainActions::disponible(const ActionRow& row) const
{
    if (row.opening != OpeningRow::None)
        return WindowRegistry::global().isRegistered(texto(row.window));
    const QString name = texto(row.name);
    if (name == u"acRectbLocales")
        return bool(m_anfitrion.ActualizaTablasLocales);
    if (name == u"acBorratbLocales")
        return bool(m_anfitrion.BorraFicherosTablasLocales);
    if (name == u"acGuardaPreferencias")
        return bool(m_anfitrion.GrabaPreferencias);
    if (name == u"acNotaPaso")
        return m_anfitrion.ImprimeNotaPaso && tabla(u"tbConsNotaPaso"_s);
    if (name == u"acAsigPerfUsuario")
        return tabla(u"tbUsuariosPerf"_s) && tabla(u"tbAccPerfilesAge"_s);
    if (name == u"acCascada")
        return CuentaFormulariosVisibles() > 1;
    if (name == u"acReconectar")
        return false;
    return true;
}

// The result is a snapshot: call it again after windows are registered or the host's tables
// change. The signal goes out once, after the last row.
void MainActions::actualizaDisponibles()
{
    m_enLote = true;
    for (const ActionRow& row : FilasAccionesMain)
        m_acciones.value(texto(row.name))->setEnabled(disponible(row));
    m_enLote = false;
    Q_EMIT estadoCambiado();
}

void MainActions::DesmarcaAcciones()
{
    m_enLote = true;
    for (QAction* a : std::as_const(m_acciones))
        a->setChecked(false);
    m_enLote = false;
    Q_EMIT estadoCambiado();
}

dataset::MemTable* MainActions::tabla(const QString& name) const
{
    return m_anfitrion.tabla ? m_anfitrion.tabla(name) : nullptr;
}

// Returns true when the action must not go on and false to let it run. On the way it stores, as
// the main window's menu identity, the first item of the current main bar that runs the action;
// when there is none, the previous identity stays.
bool MainActions::aclMainExecute(QAction* action)
{
    if (!action || !action->isEnabled() || !action->isVisible())
        return true;
    if (const std::optional<QString> item = m_menu.BuscaElementoMenu(m_menu.barraPrincipal(), action->objectName())) {
        m_principal.setNomMenu(*item);
        m_principal.setCaptionMenu(m_menu.caption(*item));
    }
    return false;
}

bool MainActions::ejecuta(const QString& name)
{
    QAction* a = accion(name);
    const ActionRow* row = m_filas.value(name);
    if (!a || !row || aclMainExecute(a))
        return false;
    TfFormBase::EjecutaComando([&] {
        if (row->marks & ActionRow::Especial)
            especial(*row, a);
        else
            abre(*row, a);
    });
    return true;
}

// With clave "Plant" and item "bbtnPlantImpExpAge" the window gets NomMenuPlant with that name and
// CaptionMenuPlant with the item's caption.
void MainActions::asignaMenu(TfFormBase& form, const QString& clave, const QString& item)
{
    form.setProperty(("NomMenu" + clave).toUtf8().constData(), item);
    form.setProperty(("CaptionMenu" + clave).toUtf8().constData(), m_menu.caption(item));
}

// Reads a list such as "Modo=Uno;Activo=True;Plant=bbtnX": the first sets the string Modo, the
// second the boolean Activo, and the third goes to asignaMenu. Only the exact words True and False
// become booleans.
void MainActions::asignaPropiedades(TfFormBase& form, const ActionRow& row)
{
    const QString props = texto(row.properties);
    if (props.isEmpty())
        return;
    for (const QString& p : props.split(u';')) {
        // Cuts at the first '=', so a value may hold further ones. Each entry needs its own '=':
        // without it, key and value would both be the whole entry.
        const qsizetype eq = p.indexOf(u'=');
        const QString key = p.left(eq);
        const QString value = p.mid(eq + 1);
        if (MenusDePlantilla.contains(key))
            asignaMenu(form, key, value);
        else if (value == u"True" || value == u"False")
            form.setProperty(key.toUtf8().constData(), value == u"True");
        else
            form.setProperty(key.toUtf8().constData(), value);
    }
}

void MainActions::abre(const ActionRow& row, QAction* action)
{
    abreCon(row, action, {}, {});
}

// Builds the Opening from the row, the action and the main window's current menu identity. prepara
// works on the form after the row's properties and so can override them; ajusta works on the
// filled Opening just before it is opened. Returns what the registry's open returns.
int MainActions::abreCon(const ActionRow& row, QAction* action, const std::function<void(TfFormBase&)>& prepara,
                         const std::function<void(WindowRegistry::Opening&)>& ajusta)
{
    WindowRegistry::Opening o;
    o.windowClass = texto(row.window);
    o.instanceName = texto(row.instance);
    o.kind = tipoApertura(row.opening);
    o.action = (row.marks & ActionRow::Sinmarca) ? nullptr : action;
    o.copyMenuIdentity = !(row.marks & ActionRow::Sinmenu);
    o.nomMenu = m_principal.NomMenu();
    o.captionMenu = m_principal.CaptionMenu();
    // Holds prepara by reference, so it can run only while abreCon has not returned.
    o.prepare = [this, &row, &prepara](TfFormBase& form) {
        asignaPropiedades(form, row);
        if (prepara)
            prepara(form);
    };
    if (ajusta)
        ajusta(o);
    const int result = WindowRegistry::global().open(o);
    // A Sinmarca row passes no action to the registry unless ajusta sets one, so its own mark is
    // cleared here.
    if (row.marks & ActionRow::Sinmarca)
        action->setChecked(false);
    return result;
}

// Chooses the branch by action name; a name without one does nothing. Branches that use a table or
// callback untested rely on disponible, since ejecuta refuses a disabled action.
void MainActions::especial(const ActionRow& row, QAction* a)
{
    const QString name = texto(row.name);
    WindowRegistry& registro = WindowRegistry::global();

    if (name == u"acEnvios") {
        TfFormBase* actual = registro.instance(u"TfEnvios"_s);
        // Read before the opening, which can make the window visible. A window already showing is
        // left as it is; otherwise the form gets the moaEnvio mode and the two method calls below.
        const bool fuera = !actual || !actual->isVisible();
        abreCon(
            row, a,
            [fuera](TfFormBase& form) {
                if (!fuera)
                    return;
                form.setProperty("ModoApertura", u"moaEnvio"_s);
                invoca(form, "CierraTablasEnvio(bool)", [&form](const QMetaMethod& m) { m.invoke(&form, Q_ARG(bool, true)); });
                invoca(form, "ActualizaIconosAvisos()", [&form](const QMetaMethod& m) { m.invoke(&form); });
            },
            [fuera](WindowRegistry::Opening& o) { o.copyMenuIdentity = fuera && SesionActiva.TipoLogin < LoginKind::Other; });
    } else if (name == u"acInfAlertaEnvNoEntr") {
        // Destroys the existing window so that the opening does not meet it; deleting a null
        // pointer does nothing. The mark goes to acInfEnvios and the identity is that of
        // bbtnInfEnviosAge, not of this action.
        delete registro.instance(u"TfInfEnvios"_s);
        const QString item = u"bbtnInfEnviosAge"_s;
        abreCon(row, a, {}, [this, &item](WindowRegistry::Opening& o) {
            o.action = accion(u"acInfEnvios"_s);
            o.nomMenu = item;
            o.captionMenu = m_menu.caption(item);
        });
    } else if (name == u"acRectbLocales") {
        if (SesionActiva.BaseDatosActiva != u"ACTUAL" || SesionActiva.CodAgencia != SesionActiva.CodAgenciaLogin) {
            MuestraMensaje(u"Información"_s,
                           u"No se pueden recargar las tablas locales si se está conectado a una liquidación cerrada o si se ha hecho un cambio multidelegación"_s,
                           MB_ICONINFORMATION, MB_OK);
            return;
        }
        if (m_anfitrion.ActualizaTablasLocales())
            MuestraMensaje(u"Información"_s, u"Proceso finalizado"_s, MB_ICONINFORMATION, MB_OK);
    } else if (name == u"acBorratbLocales") {
        if (m_anfitrion.BorraFicherosTablasLocales())
            MuestraMensaje(u"Información"_s, u"Proceso finalizado"_s, MB_ICONINFORMATION, MB_OK);
    } else if (name == u"acAccHistoricoAge" || name == u"acAccHistoricoCli") {
        // Taken before the window opens, so the callback runs only if the active database is
        // another one once abreCon returns.
        const QString antes = SesionActiva.BaseDatosActiva;
        abreCon(row, a, [this](TfFormBase& form) { form.setProperty("TablaSisLiq", objeto(tabla(u"tbConsSisLiquidaciones"_s))); }, {});
        if (SesionActiva.BaseDatosActiva != antes && m_anfitrion.CambiaBaseDatos)
            m_anfitrion.CambiaBaseDatos();
    } else if (name == u"acAsigPerfUsuario") {
        a->setChecked(true);
        dataset::MemTable* usuarios = tabla(u"tbUsuariosPerf"_s);
        if (AbreAsigPerfUsuario(*usuarios, *tabla(u"tbAccPerfilesAge"_s), m_principal.NomMenu(), m_principal.CaptionMenu())) {
            usuarios->close();
            usuarios->open();
        }
        a->setChecked(false);
    } else if (name == u"acPerfilesAge" || name == u"acPerfilesCli") {
        const bool age = name == u"acPerfilesAge";
        if (dataset::MemTable* perfiles = tabla(age ? u"tbAccPerfilesAge"_s : u"tbAccPerfilesCli"_s)) {
            const std::optional<core::Variant> actual = perfiles->param(u"V_COD_AGE"_s);
            // An unset parameter counts as another agency. For the same agency the table is left
            // alone with its rows; for another it is closed, so the previous agency's rows do not
            // stay loaded.
            if (!actual || actual->toString() != SesionActiva.CodAgencia) {
                perfiles->close();
                perfiles->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            }
        }
        abreCon(row, a, [this, age](TfFormBase& form) {
            form.setProperty("MenuPrincipal", objeto(m_menu.bmngMain().bar(age ? MainClientMenu::BarMainAge : MainClientMenu::BarMainCli)));
            form.setProperty("MenuExcepciones", m_menu.ExcepcionesMenu());
        }, {});
    } else if (name == u"acPlantImpAge" || name == u"acPlantImpExpAge" || name == u"acPlantImpExpCli") {
        const bool impAge = name == u"acPlantImpAge";
        dataset::MemTable* plantillas = tabla(impAge ? u"tbPlantImpAge"_s : u"tbPlantImpExp"_s);
        dataset::MemTable* campos = tabla(impAge ? u"tbPlantImpAgeCampos"_s : u"tbPlantImpExpCampos"_s);
        if (plantillas) {
            plantillas->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            // V_AP and the identity parameters go together: CLIENT with the user, CLIFIN with the
            // customer, DEPFIN with customer and department. Any other login kind on
            // acPlantImpExpCli sets the agency alone.
            if (name != u"acPlantImpExpCli") {
                plantillas->setParam(u"V_COD_USU"_s, SesionActiva.CodUsuario);
                plantillas->setParam(u"V_AP"_s, u"CLIENT"_s);
            } else if (SesionActiva.TipoLogin == LoginKind::Customer) {
                plantillas->setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
                plantillas->setParam(u"V_AP"_s, u"CLIFIN"_s);
            } else if (SesionActiva.TipoLogin == LoginKind::Department) {
                plantillas->setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
                plantillas->setParam(u"V_COD_CLI_DEP"_s, SesionActiva.CodDepartamento);
                plantillas->setParam(u"V_AP"_s, u"DEPFIN"_s);
            }
        }
        // Copies the two pointers; a table the host does not have reaches the window as a null
        // object.
        abreCon(row, a, [=](TfFormBase& form) {
            form.setProperty("ImpAge", impAge);
            form.setProperty("Plantillas", objeto(plantillas));
            form.setProperty("PlantCampos", objeto(campos));
        }, {});
    } else if (name == u"acTarifasRep" || name == u"acTarifasRepExcCli") {
        if (dataset::MemTable* t = tabla(name == u"acTarifasRep" ? u"tbTarifasRep"_s : u"tbTarifasRepExcCli"_s))
            t->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        abre(row, a);
    } else if (name == u"acNotaPaso") {
        a->setChecked(true);
        dataset::MemTable* nota = tabla(u"tbConsNotaPaso"_s);
        // Closed and opened around the new parameter, so that the callback finds the rows read for
        // the current agency.
        nota->close();
        nota->setParam(u"V_COD_AGE_DES"_s, SesionActiva.CodAgencia);
        nota->open();
        m_anfitrion.ImprimeNotaPaso();
        a->setChecked(false);
    } else if (name == u"acConfUsuario") {
        // Points at a flag of the host, or is null. The window gets its value and an accepted
        // dialog clears it, so later openings get false until the flag is set again.
        bool* busca = m_anfitrion.BuscaConfUsuario;
        const int result = abreCon(row, a, [busca](TfFormBase& form) { form.setProperty("BuscaRegShow", busca && *busca); }, {});
        if (result == QDialog::Accepted && busca)
            *busca = false;
    } else if (name == u"acConfiguracionLocal") {
        // Set before abre, so that the window finds it set while it opens.
        SesionActiva.ConfLocalDesdeMenu = true;
        abre(row, a);
    } else if (name == u"acImpEnvios" || name == u"acImpExtCli") {
        const QString hint = texto(row.hint);
        abreCon(row, a, [hint](TfFormBase& form) { form.setWindowTitle(hint); }, {});
    } else if (name == u"acExpEnvios") {
        abreCon(row, a, [](TfFormBase& form) {
            form.setProperty("NomOpcion", SesionActiva.CodCliente.isEmpty() ? u"ExpEnvios"_s : u"ExpEnviosCli"_s);
        }, {});
    } else if (name == u"acImpRecogidas") {
        abreCon(row, a, [this](TfFormBase& form) {
            asignaMenu(form, u"Plant"_s, SesionActiva.TipoLogin != LoginKind::Branch ? u"bbtnPlantImpExpCli"_s : u"bbtnPlantImpExpAge"_s);
        }, {});
    } else if (name == u"acInformes") {
        // These override what abreCon took from the row, since ajusta runs last: the action gets
        // no mark and the window no menu identity.
        abreCon(row, a, {}, [](WindowRegistry::Opening& o) {
            o.action = nullptr;
            o.copyMenuIdentity = false;
        });
    } else if (name == u"acInformesLiq") {
        abreCon(row, a, [a](TfFormBase& form) { form.setProperty("Action", objeto(a)); }, {});
    } else if (name == u"acCascada") {
        CascadaVentanas();
    } else if (name == u"acGuardaPreferencias") {
        m_anfitrion.GrabaPreferencias();
    }
    // acReconectar does nothing.
}
