/*
 * Runs the client's main window from login to logout. The first showing queues PrimeraMuestra,
 * which runs the modal login, then PreparaSesion, then the window profile. PreparaSesion creates
 * the data modules behind the global fcdm pointers, opens the session's tables and sets up panels,
 * menus, events and the billing link in a fixed order, since later steps read what earlier ones
 * loaded. SesionActiva carries the session's settings between these steps. Closing passes through
 * closeEvent, which asks once and lets Cierra log out and close the other windows.
 */
#include "session/TfMainClient.h"

#include "data/AppComCanales.h"
#include "data/BranchLookups.h"
#include "data/BusquedasTablas.h"
#include "data/ExceptionHandler.h"
#include "data/ModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmReports.h"
#include "data/TfcdmSincFactu.h"
#include "base/AppCom.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/gorbFormularios.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/FormStatusBar.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appFicherosLocales.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "service/LoginCodes.h"
#include "session/AlertasSesion.h"
#include "session/Arranque.h"
#include "session/Buscador.h"
#include "session/EnlaceFacturacion.h"
#include "session/EventosCambios.h"
#include "session/FinProceso.h"
#include "session/AccionesMain.h"
#include "session/MainClientMenu.h"
#include "session/PanelesEstado.h"
#include "session/TablasSesion.h"
#include "session/TablonAnuncios.h"
#include "session/TfInfComunicaciones.h"
#include "session/TfLogin.h"
#include "shipments/routines/EnviosLocales.h"

#include <QtCore/QMetaObject>
#include <QtCore/QScopeGuard>
#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// Process-wide and empty by default; EjecutaLogin tests it before calling, so an empty function
// simply means no hook.
std::function<void(TfLogin&)> g_alCrearLogin;


QString claseDe(const std::exception& e)
{
    if (const auto* c = dynamic_cast<const core::Exception*>(&e))
        return c->className();
    return u"Exception"_s;
}

QString mensajeDe(const std::exception& e)
{
    // A core exception already holds its text as a QString; for other exceptions the bytes of
    // what() are read as UTF-8.
    if (const auto* c = dynamic_cast<const core::Exception*>(&e))
        return c->message();
    return QString::fromUtf8(e.what());
}

// The text of the variable in the general variables; none when it is missing.
std::optional<QString> variableGeneral(MemTable& tabla, const QString& nombre)
{
    // The name column can be called V_NOM_VAR or V_NOM. V_NOM_VAR wins when the table has it, and
    // without a usable name or value column the result is the same as for a missing variable.
    const QString campoNombre = tabla.hasField(u"V_NOM_VAR"_s) ? u"V_NOM_VAR"_s : u"V_NOM"_s;
    if (!tabla.hasField(campoNombre) || !tabla.hasField(u"V_VALOR"_s))
        return std::nullopt;
    const std::optional<int> fila = tabla.find(campoNombre, {core::Variant(nombre)});
    if (!fila)
        return std::nullopt;
    // find counts records from 1 and valueAt from 0, hence the minus one: a variable found as
    // record 3 is read at index 2. The table's current record is not used for the reading.
    return tabla.valueAt(*fila - 1, tabla.fieldIndex(u"V_VALOR"_s)).toString();
}

// A table of the data modules by component name, the maintenance module's first.
MemTable* tablaModulos(const QString& nombre)
{
    // A module that does not exist yet counts as an empty list, so the search can run before the
    // session is set up and then returns null. Names are compared exactly.
    for (const auto& tablas : {fcdmMantenimientos ? fcdmMantenimientos->tables() : QList<MemTable*>(),
                               fcdmConsultas ? fcdmConsultas->tables() : QList<MemTable*>()})
        for (MemTable* t : tablas)
            if (t->objectName() == nombre)
                return t;
    return nullptr;
}

void abre(MemTable& tabla)
{
    // An open table is left as it is, with its rows and position; this is no refresh.
    if (!tabla.isActive())
        tabla.open();
}

} // namespace

TfMainClient::TfMainClient(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fMainClient"_s);
    setWindowTitle(NombreProducto);
    setWindowFlags(Qt::Window);
    // The screen's work area until a window profile says otherwise.
    setGeometry(GeometriaInicial(QGuiApplication::primaryScreen()->availableGeometry()));

    pnCentral = new QWidget(this);
    pnCentral->setObjectName(u"pnCentral"_s);
    auto* layout = new QVBoxLayout(pnCentral);
    imLogoAgencia = new QLabel(pnCentral);
    imLogoAgencia->setObjectName(u"imLogoAgencia"_s);
    imLogoAgencia->setAlignment(Qt::AlignCenter);
    imLogoAgencia->setText(u"<h1>Velda</h1><p>Agencias</p>"_s);
    imLogoAgencia->setVisible(false);
    imLogoCliente = new QLabel(pnCentral);
    imLogoCliente->setObjectName(u"imLogoCliente"_s);
    imLogoCliente->setAlignment(Qt::AlignCenter);
    imLogoCliente->setText(u"<h1>Velda</h1><p>Clientes</p>"_s);
    imLogoCliente->setVisible(false);
    bInformes = new QPushButton(u"Informes"_s, pnCentral);
    bInformes->setObjectName(u"bInformes"_s);
    bInformes->setVisible(false);
    layout->addStretch();
    layout->addWidget(imLogoAgencia);
    layout->addWidget(imLogoCliente);
    layout->addWidget(bInformes, 0, Qt::AlignCenter);
    layout->addStretch();
    auto* cuerpo = new QSplitter(this);
    cuerpo->addWidget(pnCentral);
    auto* columna = new QWidget(cuerpo);
    columna->setObjectName(u"pnDerecha"_s);
    auto* capas = new QVBoxLayout(columna);
    m_buscador = new Buscador(columna);
    m_tablon = new TablonAnuncios(columna);
    capas->addWidget(m_buscador);
    capas->addWidget(m_tablon);
    cuerpo->setStretchFactor(0, 1);
    cuerpo->setStretchFactor(1, 0);
    // 724 and 300 add up to the designed width of 1024. With stretch factors 1 and 0, extra width
    // on a larger screen goes to the central panel and not to the right-hand column.
    cuerpo->setSizes({724, 300});
    setContenido(cuerpo);
    m_menu = new MainClientMenu(this);
    // The bars go in at index 0, above the content set just before. The cast relies on the base
    // form's layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(this->layout())->insertWidget(0, m_menu->zonaBarras());
    // The actions reach the session through these callbacks. They are built here, long before
    // PreparaSesion creates m_tablas, so each callback that uses the tables checks the pointer
    // when it is called; before the set-up the two that return a result give false.
    AccionesMain::Anfitrion anfitrion;
    anfitrion.tabla = &tablaModulos;
    // The session tables exist from the post-login set-up on.
    anfitrion.ActualizaTablasLocales = [this] { return m_tablas && m_tablas->ActualizaTablasLocales(); };
    anfitrion.BorraFicherosTablasLocales = [this] { return m_tablas && m_tablas->BorraFicherosTablasLocales(); };
    anfitrion.CambiaBaseDatos = [this] {
        if (m_tablas)
            m_tablas->CambiaBaseDatos();
    };
    // Saves the window's profile and then the menu layout, which is kept apart by login kind: a
    // branch login saves under "Age", any other kind under "Cli".
    anfitrion.GrabaPreferencias = [this] {
        miGrabaPreferenciasClick();
        m_menu->GrabaDisposicionMenu(u".ini"_s, SesionActiva.TipoLogin == LoginKind::Branch ? u"Age"_s : u"Cli"_s);
    };
    anfitrion.BuscaConfUsuario = &m_buscaConfUsuario;
    // The menu must exist before the actions, which take a reference to it; enlaza then gives the
    // menu its way back to the actions. The address of m_buscaConfUsuario is handed over, so the
    // flag is shared with the actions and not copied.
    m_acciones = new AccionesMain(*this, *m_menu, std::move(anfitrion));
    m_menu->enlaza(*m_acciones);
    connect(bInformes, &QPushButton::clicked, this, [this] { m_acciones->ejecuta(u"acInformes"_s); });
    // The channel is fetched at the moment of the click, so the window gets the main channel in
    // use then and not the one present at construction.
    TfInfComunicaciones::AbreAlPulsar(pgbBase(), [] { return CanalPrincipal().get(); });
    m_paneles = std::make_unique<PanelesEstado>(*sbBase());
    m_eventos = new EventosCambios(this);
    m_alertas = new AlertasSesion(this);
    fMainClient = this;
    setMainForm(this);
}

TfMainClient::~TfMainClient()
{
    // A global is cleared only when it points to the module this window owns; one that was already
    // there before PreparaSesion belongs to someone else and stays. The modules themselves are
    // destroyed after this body, with the members, so no global is left pointing to a deleted
    // module.
    if (fcdmConsultas == m_consultas.get())
        fcdmConsultas = nullptr;
    if (fcdmMantenimientos == m_mantenimientos.get())
        fcdmMantenimientos = nullptr;
    if (fcdmReports == m_reports.get())
        fcdmReports = nullptr;
    if (fcdmSincFactu == m_sincFactu.get())
        fcdmSincFactu = nullptr;
    if (fMainClient == this)
        fMainClient = nullptr;
    if (mainForm() == this)
        setMainForm(nullptr);
}

QRect TfMainClient::GeometriaInicial(const QRect& areaPantalla)
{
    // Both dimensions must fit. A work area of 1920×1040 is used whole; one of 1366×680 is too
    // low, so the window opens at its top left corner with 1024×700 and reaches 20 pixels below
    // it.
    const QSize diseno(1024, 700);
    if (areaPantalla.width() >= diseno.width() && areaPantalla.height() >= diseno.height())
        return areaPantalla;
    return QRect(areaPantalla.topLeft(), diseno);
}

void TfMainClient::setAlCrearLogin(std::function<void(TfLogin&)> hook)
{
    g_alCrearLogin = std::move(hook);
}

void TfMainClient::CompruebaPermisos()
{
}

void TfMainClient::FormCreate()
{
    QApplication::setApplicationDisplayName(NombreProducto);
    SesionActiva.FormulariosSinEsc = {u"fEnvios"_s,          u"fRecogidas"_s, u"fRecFijas"_s,     u"fCargos"_s,     u"fReconexion"_s,
                         u"fReconexionCanal"_s, u"fLogin"_s,     u"fLoginSimple"_s, u"fAlbaranes"_s, u"fServicios"_s};
    TfFormBase::FormCreate();
    // After the base has saved the profile in the login's folder: the next start, which loads
    // the profile before any login, finds it in the working folder's.
    connect(accion(u"miGrabaPreferencias"_s), &QAction::triggered, this, [this] {
        // Qt calls the slots of a signal in the order they were connected, so this copy must be
        // connected after the slot that saves; otherwise it would copy the previous profile.
        CopiaFichero(FicheroPreferencias(), DirectorioAplicacion() + u"ini/"_s + objectName() + u".ini"_s);
    });
}

void TfMainClient::FormShow()
{
    TfFormBase::FormShow();
    // The flag is cleared before the call is queued, so showing the window again, after being
    // hidden for instance, does not start a second login. The queued call lets this show event
    // finish first; the modal login would otherwise run its own event loop inside it.
    if (m_primeraMuestra) {
        m_primeraMuestra = false;
        QMetaObject::invokeMethod(this, &TfMainClient::PrimeraMuestra, Qt::QueuedConnection);
    }
}

void TfMainClient::PrimeraMuestra()
{
    try {
        // A cancelled login closes the window. The session is not marked as started until
        // PreparaSesion, and closeEvent asks for confirmation only after that.
        if (!EjecutaLogin()) {
            close();
            return;
        }
        if (!PreparaSesion())
            return;
        // The profile comes after the set-up because its folder depends on the login. Alerts are
        // read only for login kinds below Other, while the local configuration is read for all
        // kinds.
        CargaPerfilSesion();
        if (SesionActiva.TipoLogin < LoginKind::Other)
            m_alertas->LeeAlertas();
        LeeConfiguracionLocal();
    } catch (const EgoCambioVersion& e) {
        // As everywhere: the message, then the restart that brings the new version.
        ManejaExcepcion(e);
    } catch (const std::exception& e) {
        // Shows the class before the text: a std::runtime_error("no data") appears as "Exception:
        // no data", a core exception under its own class name. The handler for EgoCambioVersion
        // has to stay ahead of this general one, or a version change would end here as an error.
        MuestraMensaje(u"Información"_s, claseDe(e) + u": "_s + mensajeDe(e), MB_ICONINFORMATION, MB_OK);
        FinProceso(SalidaError);
    }
}

bool TfMainClient::EjecutaLogin()
{
    // The unique_ptr deletes the dialog on return although it also has a parent; a QObject deleted
    // this way removes itself from its parent, so it is not deleted twice. The hook runs after
    // Modo is set and can therefore still change it.
    const std::unique_ptr<TfLogin> login(TfFormBase::Nuevo<TfLogin>(this));
    login->Modo = TfLogin::TModo::moCliente;
    if (g_alCrearLogin)
        g_alCrearLogin(*login);
    return login->exec() == QDialog::Accepted;
}

bool TfMainClient::PreparaSesion()
{
    TfClientDataModule& modulo = *fClientDataModule;
    // Checked before anything is created or marked as started, so a duplicate session leaves
    // nothing to undo.
    if (CompruebaSesionUnica()) {
        MuestraMensaje(u"Información"_s, TextoSesionUnica(), MB_ICONINFORMATION, MB_OK);
        FinProceso(SalidaSesionDuplicada);
        return false;
    }
    imLogoAgencia->setVisible(true);
    imLogoCliente->setVisible(false);
    // From here on closing the window asks first, and Cierra logs out.
    modulo.setSesionIniciada(true);
    modulo.setRenovacionPermitida(true);

    // Each module is created only when its global is still null, and only then does this window
    // own it. The maintenance module comes first because the query module takes a reference to it.
    if (!fcdmMantenimientos) {
        m_mantenimientos = std::make_unique<TfcdmMantenimientos>(modulo);
        fcdmMantenimientos = m_mantenimientos.get();
    }
    if (!fcdmConsultas) {
        m_consultas = std::make_unique<TfcdmConsultas>(modulo, *fcdmMantenimientos);
        fcdmConsultas = m_consultas.get();
    }
    // Its creation registers its tables with the client data module.
    if (!fcdmReports) {
        m_reports = std::make_unique<TfcdmReports>(modulo);
        fcdmReports = m_reports.get();
    }
    if (!fcdmSincFactu) {
        m_sincFactu = std::make_unique<TfcdmSincFactu>(modulo);
        fcdmSincFactu = m_sincFactu.get();
    }
    // The previous registrations are replaced before new ones are added, so running the set-up
    // again does not pile them up. The lambdas read the globals when they are called, so they need
    // the modules to be alive at that time.
    m_registrosModulos = core::Registrations();
    core::Registry<ModuleTables>& tablasModulo = core::Registry<ModuleTables>::global();
    m_registrosModulos += tablasModulo.add(moduleTablesKey(ServiceKind::MantenimientosService), {[] { return fcdmMantenimientos->tables(); }});
    m_registrosModulos += tablasModulo.add(moduleTablesKey(ServiceKind::ConsultasService), {[] { return fcdmConsultas->tables(); }});
    m_registrosModulos += tablasModulo.add(moduleTablesKey(ServiceKind::SincFactuService), {[] { return fcdmSincFactu->tables(); }});
    m_registrosModulos += core::registerOne(PostalCodeIndexes{[] { fcdmConsultas->PreparaIndicesCP(); }});
    m_registrosModulos += core::registerOne(ModuleCommand{&fcdmMantenimientos->rcRemoteCommand});
    AsignaBusquedasTablas(*fcdmMantenimientos, *fcdmConsultas, fcdmSincFactu);
    // Built once and kept. The callbacks let the tables close forms, stop and start the timers of
    // events and alerts, and change the branch panel without knowing this window. They must be in
    // place before ActualizaTablasLocales is called below.
    if (!m_tablas) {
        m_tablas = std::make_unique<TablasSesion>(modulo, *fcdmMantenimientos, *fcdmConsultas);
        TablasSesion::Ventana ventana;
        ventana.cierraFormularios = [] { CierraFormularios({}); };
        ventana.cargaConfUsuario = [] { CargaConfUsuario(fcdmMantenimientos->tbConfUsuario); };
        ventana.muestraTablon = [this](bool visible) { m_tablon->setVisible(visible); };
        ventana.activaTemporizadores = [this](bool activos) {
            m_eventos->Activa(activos);
            m_alertas->Activa(activos);
        };
        ventana.panelAgencia = [this](const QString& texto) { m_paneles->setTextoAgencia(texto); };
        m_tablas->setVentana(std::move(ventana));
        m_tablas->setEnviosLocales(&GrabaEnviosLocales, &BorraEnviosLocales);
    }

    if (SesionActiva.TipoLogin < LoginKind::Other) {
        setWindowTitle(NombreProducto);
        GuardaServidores();
        GuardaVariablesCom();
        abre(fcdmConsultas->tbConsUsuarios);
        modulo.GrabaLoginLocal();
    }
    // The service is created on the main channel before its first use on the next lines.
    // AsignaVariablesSistema fills m_variablesSistema, which is read further down for the version
    // of the events.
    modulo.CreaServicioConsultas(false, CanalPrincipal());
    if (SesionActiva.TipoLogin < LoginKind::Other)
        modulo.ServicioConsultas()->AsignaVariablesSistema(m_variablesSistema);

    // The local tables are prepared before they are updated. A failed update stops the set-up
    // here: no menus, panels or events are created, and PrimeraMuestra skips the profile.
    m_tablas->PreparaTablasLocales();
    if (!m_tablas->ActualizaTablasLocales())
        return false;

    if (SesionActiva.TipoLogin < LoginKind::Other) {
        m_botonesEnlace.clear();
        MemTable& conf = fcdmMantenimientos->tbConfUsuario;
        CargaConfUsuario(conf);
        modulo.CreaServicioMantenimientos(false, CanalPrincipal());
        bool avanzado = false;
        modulo.ServicioMantenimientos()->UsuAdminAvanzado(avanzado);
        SesionActiva.AdminAvanzado = avanzado;
        // The stored login is deleted first and written again only if the user's RecDatosAcc
        // setting says so. "True" or "TRUE" keeps it; "1", another text or a missing row leaves it
        // deleted. CargaConfUsuario must have run before, as the setting is read from its table.
        BorraLoginIni();
        if (conf.isActive() && conf.hasField(u"V_NOM"_s)) {
            const std::optional<int> fila = conf.find(u"V_NOM"_s, {core::Variant(u"RecDatosAcc"_s)});
            if (fila && conf.valueAt(*fila - 1, conf.fieldIndex(u"V_VALOR"_s)).toString().compare(u"True"_s, Qt::CaseInsensitive) == 0)
                GuardaLoginIni();
        }
        for (MemTable* t : {&fcdmConsultas->tbConsVarGenAgeDesDoc, &fcdmConsultas->tbConsVarGenAgeRepIngresos,
                            &fcdmConsultas->tbConsVarGenTipoInciAusente})
            RefrescaTabla(*t);
    }

    MemTable& agencias = fcdmConsultas->tbConsAgencias;
    abre(agencias);
    // locate moves to the session's branch, so the value read next is from that row. When the
    // branch is not found, AgenciaCanaliza keeps its earlier value.
    if (agencias.locate(u"V_COD"_s, core::Variant(SesionActiva.CodAgencia)) && agencias.hasField(u"B_CANALIZA"_s))
        SesionActiva.AgenciaCanaliza = agencias.value(u"B_CANALIZA"_s).toBool();
    MemTable& clientes = fcdmMantenimientos->tbClientes;
    // Assigned in every case, so nothing remains from an earlier session: a branch login gives
    // false whatever the table holds. The field is read from the current customer record, and only
    // after the table is known to be open and not empty.
    SesionActiva.PermiteEnvioInt = (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
                                   && clientes.isActive() && !clientes.isEmpty() && clientes.hasField(u"B_PERMITE_ENV_INT"_s)
                                   && clientes.value(u"B_PERMITE_ENV_INT"_s).toBool();

    MemTable& variables = fcdmConsultas->tbConsVarGen;
    abre(variables);
    if (const std::optional<QString> moneda = variableGeneral(variables, u"CodMoneda"_s))
        CargaDatosMoneda(*moneda, fcdmConsultas->tbConsMonedas);
    // A missing variable leaves the setting as it was. A text that is not a number gives 0, as
    // toInt does: "3" sets 3, "abc" sets 0.
    if (const std::optional<QString> v = variableGeneral(variables, u"TamMinBusqAsist"_s))
        SesionActiva.TamMinBusqAsist = v->toInt();
    if (const std::optional<QString> v = variableGeneral(variables, u"TamMinCodPostal"_s))
        SesionActiva.TamMinCodPostal = v->toInt();

    CreaPanelesEstado();

    ConfiguraMenusSesion();
    bInformes->setVisible(ModoDesarrollo);
    // Switched on only after the menus have been set up. The actions see the change at once
    // through the address they received in the constructor.
    m_buscaConfUsuario = true;
    CargaTitulosCamposEnvio(fcdmMantenimientos->tbPrefEnvios);
    CargaTitulosCamposRecogida(fcdmMantenimientos->tbPrefRecogidas);
    if (SesionActiva.TipoLogin < LoginKind::Other && m_variablesSistema) {
        for (int i = 0; i < m_variablesSistema->Count(); ++i) {
            const VariablesGeneralesStruct* v = m_variablesSistema->ItemAt(i);
            if (v && v->strNombre == u"VersionEventos") {
                bool ok = false;
                // Read as a 64-bit number and before ArmaEventos is called below. A text that does
                // not convert, such as "12a", leaves VersionEventos unchanged.
                const qint64 version = v->vValor.toString().toLongLong(&ok);
                if (ok)
                    SesionActiva.VersionEventos = version;
            }
        }
    }
    // The bulletin board opens only for a branch login that works on the current database.
    if (SesionActiva.TipoLogin == LoginKind::Branch && SesionActiva.BaseDatosActiva == u"ACTUAL"_s)
        m_tablon->Abre();
    if (SesionActiva.TipoLogin < LoginKind::Other)
        m_eventos->ArmaEventos();
    if (!m_enlaceFacturacion)
        m_enlaceFacturacion = std::make_unique<EnlaceFacturacion>(this);
    // The link is created once, but Inicia runs at each set-up.
    m_enlaceFacturacion->Inicia();
    return true;
}

void TfMainClient::ConfiguraMenusSesion()
{
    // Every change of an entry on a shown bar lays the window out again at once: the bars are
    // laid out once, when they show again.
    QWidget* zona = m_menu->zonaBarras();
    // The bars stay visible when the focus is inside them, since hiding a widget takes the focus
    // away from it. With no focus widget at all, isAncestorOf gives false and they are hidden.
    const bool oculta = zona->isVisible() && !zona->isAncestorOf(QApplication::focusWidget());
    if (oculta)
        zona->hide();
    // The guard shows the bars again on every way out, an exception included, and only if they
    // were hidden here.
    const auto muestra = qScopeGuard([zona, oculta] {
        if (oculta)
            zona->show();
    });
    {
        // The menus are refreshed as a whole at the end, not at each change of an action.
        const QSignalBlocker lote(m_acciones);
        // Availability is worked out before ConfiguraMenus passes over the actions with the
        // profile. The inner block ends the signal blocking before the link buttons are created.
        m_acciones->actualizaDisponibles();
        if (MemTable* perfiles = tablaPerfiles())
            m_menu->ConfiguraMenus(*m_acciones, *perfiles, &fClientDataModule->tbPerfilesAv, &tablaModulos);
    }
    m_menu->CreaBotonesUtiles(fcdmConsultas->tbConsVarGenBotonesUtiles);
}

void TfMainClient::CreaPanelesEstado()
{
    // A click on the panel takes the same path as Ctrl+D in TeclaPrevia.
    m_paneles->Crea(fcdmConsultas->tbConsAgencias, [this] { EjecutaComando([this] { CambiaAgencia(); }); });
}

int TfMainClient::PanelSesion() const
{
    return m_paneles->Sesion();
}

int TfMainClient::PanelAgencia() const
{
    return m_paneles->Agencia();
}

int TfMainClient::PanelCambioAgencia() const
{
    return m_paneles->CambioAgencia();
}

void TfMainClient::CargaPerfilSesion()
{
    const QString ini = DirectorioUsuario(u"ini"_s) + objectName() + u".ini"_s;
    const QString dft = DirectorioUsuario(u"ini"_s) + objectName() + u".dft"_s;
    const QString comun = DirectorioAplicacion() + u"ini/"_s + objectName();
    setFicherosPreferencias(ini, dft);
    // The common defaults are copied to the login's folder before loading, so CargaValoresDefecto
    // works with the current ones. For this window, "ini/fMainClient.dft" of the working folder
    // becomes fMainClient.dft in the user's folder.
    CopiaFichero(comun + u".dft"_s, dft);
    if (SesionActiva.CargaPreferenciasAuto)
        miCargaPreferenciasClick();
    else
        CargaValoresDefecto();
    // The way back: the login's profile becomes the common one, which the next start reads before
    // it knows who logs in.
    CopiaFichero(ini, comun + u".ini"_s);
}

void TfMainClient::closeEvent(QCloseEvent* event)
{
    // Any answer but yes ignores the event and the window stays open. m_cerrando is set before
    // Cierra runs, so a close or reject that arrives during or after the clean-up goes straight to
    // the base, without a second question or logout.
    if (!m_cerrando) {
        if (fClientDataModule && fClientDataModule->SesionIniciada()
            && MuestraMensaje(u"Confirmación"_s, u"¿Está seguro de que desea cerrar la aplicación?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES) {
            event->ignore();
            return;
        }
        m_cerrando = true;
        Cierra();
    }
    TfFormBase::closeEvent(event);
}

void TfMainClient::reject()
{
    // Esc and the window's close both go through the close query.
    if (!m_cerrando) {
        close();
        return;
    }
    TfFormBase::reject();
}

void TfMainClient::Cierra()
{
    TfClientDataModule* modulo = fClientDataModule;
    try {
        if (modulo && modulo->SesionIniciada() && SesionActiva.TipoLogin < LoginKind::Other) {
            // Reconnection and renewal are switched off before the logout is sent, so that they
            // stay out of the way while the program closes.
            modulo->setReconexionPermitida(false);
            modulo->setRenovacionPermitida(false);
            modulo->CreaServicioMantenimientos(false, CanalPrincipal());
            modulo->ServicioMantenimientos()->Logout(NombreEquipo(), DireccionIPLocal());
        }
    } catch (const std::exception&) {
        // A failed logout does not keep the program open.
    }
    // Outside the try block, so the windows are closed also when the logout failed or was not
    // needed.
    CierraFormularios({});
    // The windows kept hidden between openings end with the session too.
    RegistroVentanas::global().liberaVentanas();
}

bool TfMainClient::TeclaPrevia(const QKeyEvent& key)
{
    const bool tipoPermitido = SesionActiva.TipoUsuarioLogin == contract::UserType::Branch
                               || SesionActiva.TipoUsuarioLogin == contract::UserType::RegionalAdmin
                               || SesionActiva.TipoUsuarioLogin == contract::UserType::Admin;
    // The modifiers must be exactly Ctrl: Ctrl+Shift+D is not taken. The session must also have
    // several delegations and a user of one of the three types above; otherwise the key goes on to
    // its usual handling.
    if (key.key() != Qt::Key_D || key.modifiers() != Qt::ControlModifier || !SesionActiva.MultiDelegacion || !tipoPermitido)
        return false;
    EjecutaComando([this] { CambiaAgencia(); });
    return true;
}

void TfMainClient::keyPressEvent(QKeyEvent* event)
{
    if (!TeclaPrevia(*event))
        TfFormBase::keyPressEvent(event);
}

void TfMainClient::CambiaAgencia()
{
    // Before the set-up there are no session tables and the call does nothing.
    if (m_tablas)
        m_tablas->CambiaAgencia();
}
