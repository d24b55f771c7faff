/*
 * Owns the client's HTTP channel and service proxies, and fills the memory tables through them.
 * The constructor hangs the channel's events on this object: a failed call lands in
 * canalHTTPException or canalHTTPLoginNeeded, whose retry flag says whether it is to be sent
 * again, while the send, receive and progress events keep the state those decisions read.
 * ReintentaConexion and ReconectaSesion take the same decisions for a channel and session passed
 * in, with a pause instead of a dialog. Fetches come in three forms: pages, extra filters, and
 * master-detail sets that travel in one request and are loaded table by table from one stream.
 */
#include "data/TfClientDataModule.h"

#include "data/AppComCanales.h"
#include "data/ErroresHTTP.h"
#include "data/FilteredRemoteAdapter.h"
#include "data/LoginSilencioso.h"
#include "data/ManejaTeclado.h"
#include "data/ModuleHandlers.h"
#include "data/PagedRemoteAdapter.h"
#include "data/AbridorDialogosSesion.h"
#include "data/IndicadorProgreso.h"
#include "data/TableOperations.h"
#include "base/AppCom.h"
#include "base/appStrs.h"
#include "base/gorbDevExpressStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/RemotingError.h"
#include "service/CoConsultasService.h"
#include "service/CoLoginService.h"
#include "service/CoMantenimientosService.h"
#include "service/CoReportsService.h"
#include "service/CoSincFactuService.h"
#include "service/IConsultasService.h"
#include "service/ILoginService.h"
#include "service/IMantenimientosService.h"
#include "service/IReportsService.h"
#include "service/ISincFactuService.h"
#include "service/TablaStructArray.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QWidget>

#include <cmath>
#include <cstdlib>
#include <thread>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// The text does more than inform: EsErrorConexionHTTP classifies errors by it, so both kinds of
// exception must come out as readable Unicode.
QString messageOf(const std::exception& e)
{
    if (const auto* ours = dynamic_cast<const core::Exception*>(&e))
        return ours->message();
    return QString::fromLocal8Bit(e.what());
}

bool isServNoConecta(const std::exception& e)
{
    return dynamic_cast<const EgoServNoConecta*>(&e) != nullptr;
}

// Runs f on the UI thread and waits for it.
void onUiThread(const std::function<void()>& f)
{
    // A blocking queued call made from the UI thread itself would wait for its own event loop and
    // deadlock, hence the direct call. From another thread the caller is held until f ends, so f
    // may capture the caller's locals by reference.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

// An empty field list leaves the table's fields undefined here instead of parsing an empty
// definition.
void setupTable(MemTable& table, const QString& component, const QString& logicalName, const QString& fields)
{
    table.setObjectName(component);
    table.setLogicalName(logicalName);
    if (!fields.isEmpty())
        table.setFields(dataset::FieldDefParser::parse(fields));
}

void setupLocalTable(MemTable& table, const QString& component, const QString& fields)
{
    setupTable(table, component, QString(), fields);
    // These rows are filled by the program, so opening the table must not ask a fetcher and
    // writing to it must not pile up changes to apply.
    table.setFetchEnabled(false);
    table.setLogChanges(false);
}

void showBar(QProgressBar* bar, qint64 total, qint64 transferred)
{
    if (!bar)
        return;
    // A finished transfer puts the bar back to zero rather than leaving it full; 0 of 0 counts as
    // finished too.
    if (total == transferred) {
        bar->setValue(0);
        bar->repaint();
        return;
    }
    // An unknown total of 0 shows 0 instead of dividing by it. 50 of 200 gives 25, and 199 of 200
    // gives 99.5, which rounds to 100 just before the reset to 0.
    const int percent = total == 0 ? 0 : int(std::lround(double(transferred) * 100.0 / double(total)));
    // Repainting is immediate and costs time inside the transfer, so reports that stay within the
    // same percent are dropped.
    if (bar->value() != percent) {
        bar->setValue(percent);
        bar->repaint();
    }
}

// The first request, depth first, of that table.
TablaStruct* findRequest(TablaStructArray& requests, const QString& table)
{
    // A request's details are searched before its next sibling. When two requests carry the same
    // table name the first one found wins, so later details hang under that one.
    for (int i = 0; i < requests.Count(); ++i) {
        TablaStruct* request = requests.ItemAt(i);
        if (!request)
            continue;
        if (request->strTabla == table)
            return request;
        if (TablaStructArray* details = request->arrTablasDet.peek())
            if (TablaStruct* found = findRequest(*details, table))
                return found;
    }
    return nullptr;
}

// The request's names and values, except the names given.
void splitParams(const MemTable& table, QString& addSql, remoting::StringArray& names, remoting::VariantArray& values,
                 const QStringList& skipped)
{
    // Names and values are added in pairs, so the same index in both arrays belongs to one
    // parameter. The AddSQL parameter is taken out of the arrays, and addSql keeps its previous
    // value when the table has no such parameter.
    for (const MemTable::Param& p : table.params()) {
        if (p.name == "AddSQL"_L1)
            addSql = p.value.toString();
        else if (!skipped.contains(p.name)) {
            names.AddValue(p.name);
            values.AddValue(p.value);
        }
    }
}

} // namespace

TfClientDataModule::TfClientDataModule(QObject* parent)
    : QObject(parent)
    , canalHTTP(std::make_shared<remoting::HttpChannel>(u"canalHTTP"_s))
    , Message(std::make_shared<remoting::BinMessage>())
    , rsComunicaciones(u"ComunicacionesService"_s, Message, canalHTTP)
    , rdaComunicaciones(rsComunicaciones)
{
    setObjectName(u"ClientDataModule"_s);
    setupTable(tbComVariables, u"tbComVariables"_s, u"VARIABLES"_s, u"V_NOM_VAR t50 KR; V_DES_VAR t100; V_TIPO t50; V_VALOR t250"_s);
    // This table and the locators below come from the server through the shared adapter; the ones
    // set up with setupLocalTable do not.
    tbComVariables.setFetcher(&rdaComunicaciones);
    setupTable(tbComServerLocators, u"tbComServerLocators"_s, u"SERVERLOCATORS"_s,
               u"V_CANAL t4 KR; V_HOST t100 KR; I_PUERTO i KR; B_DESACTIVA_FALLO b; B_BALANCEA b"_s);
    tbComServerLocators.setFetcher(&rdaComunicaciones);
    setupLocalTable(tbPerfiles, u"tbPerfiles"_s, u"V_NOM_MENU t50; V_TIPO t2"_s);
    setupLocalTable(tbPerfilesAv, u"tbPerfilesAv"_s, u"V_NOM t15; V_VALOR t500"_s);
    setupLocalTable(tbVersion, u"tbVersion"_s, u"V_NOM_TABLA t50; RV_VERSION li; I_VER_TABLA i default \"0\""_s);
    setupLocalTable(tbUsuLogin, u"tbUsuLogin"_s,
                    u"V_COD t5; V_NOM t60; V_PASS t30; V_COD_AGE t6; V_COD_CR t6; V_TIPO t1; B_MULTIDELEGACION b0; V_ID t4; "
                    "D_ULT_SINC dt; I_CONT_ENV_ALB li default \"0\""_s);
    setupLocalTable(tbCliLogin, u"tbCliLogin"_s,
                    u"V_COD t5; V_NOM t60; V_PASS t30; V_COD_AGE t6; V_COD_CR t6; V_ID t4; D_ULT_SINC dt; "
                    "I_CONT_ENV_ALB li default \"0\""_s);
    setupLocalTable(tbDepLogin, u"tbDepLogin"_s,
                    u"V_COD t40; V_NOM t60; V_PASS t30; V_COD_CLI t5; V_COD_AGE t6; V_COD_CR t6; V_ID t4; D_ULT_SINC dt; "
                    "I_CONT_ENV_ALB li default \"0\""_s);
    fClientDataModule = this;
    m_sincronizacion = core::registerOne<SincronizacionTablasLocales*>(this);

    // DataModuleCreate
    ReiniciaCanalesHilo();
    // Starting state of the retry rules: one silent retry is available and reconnecting is
    // allowed, but a lost session is not renewed until m_renovacionPermitida is set, so until then
    // canalHTTPLoginNeeded throws.
    m_reconexionPermitida = true;
    m_renovacionPermitida = false;
    m_reintentoDisponible = true;
    m_sesionIniciada = false;
    m_respuestaRecibida = false;
    m_teclado = std::make_unique<ManejaTeclado>();
    TraduceTextosPlataforma();
    canalHTTP->setDispatchOptions({});
    canalHTTP->setProbeServers(false);
    canalHTTP->setTargetUrl(QString());
    CargaErroresHTTP();

    // The handlers hold a bare pointer to this object, which is why the destructor replaces each
    // of them with an empty one.
    canalHTTP->setExceptionHandler([this](remoting::HttpChannel& sender, const std::exception& e, bool& retry) {
        canalHTTPException(sender, e, retry);
    });
    canalHTTP->setLoginNeededHandler([this](remoting::HttpChannel& sender, const std::exception& e, bool& retry) {
        canalHTTPLoginNeeded(sender, e, retry);
    });
    canalHTTP->setAfterProbingHandler([this](remoting::HttpChannel& sender) { canalHTTPAfterProbingServers(sender); });
    canalHTTP->setProgressHandler([this](remoting::HttpChannel&, remoting::HttpChannel::Direction, qint64 total, qint64 transferred) {
        canalHTTPProgress(total, transferred);
    });
    canalHTTP->setSendStreamHandler([this](remoting::HttpChannel&) { canalHTTPSendStream(); });
    canalHTTP->setReceiveStreamHandler([this](remoting::HttpChannel&) { canalHTTPReceiveStream(); });
    canalHTTP->setSlowCallHandler(EsperaCursorMs, [this](remoting::HttpChannel&, bool lenta) { canalHTTPLlamadaLenta(lenta); });
    // Comes last so that the resets of options and target address above cannot wipe what it sets
    // on the channel.
    AplicaConfiguracionLocalCanal(*canalHTTP);
}

TfClientDataModule::~TfClientDataModule()
{
    // DataModuleDestroy: the keyboard handler goes first.
    m_teclado.reset();
    // The channel is shared and may outlive the module; a handler left in place would then run on
    // a destroyed object.
    canalHTTP->setExceptionHandler({});
    canalHTTP->setLoginNeededHandler({});
    canalHTTP->setAfterProbingHandler({});
    canalHTTP->setProgressHandler({});
    canalHTTP->setSendStreamHandler({});
    canalHTTP->setReceiveStreamHandler({});
    canalHTTP->setSlowCallHandler(0, {});
    canalHTTP->setProbeServers(false);
    // Another module may have put itself in the global pointer meanwhile, and its registration
    // must survive this one's end.
    if (fClientDataModule == this)
        fClientDataModule = nullptr;
    m_sincronizacion.withdraw();
    ReiniciaCanalesHilo();
    VaciaErroresHTTP();
}

void TfClientDataModule::CreaServicioLogin(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal)
{
    // The proxy is kept between calls, and Canal counts only when one is created: a call with a
    // different channel goes on using the old one unless Forzar is true. The other four services
    // follow the same rule.
    if (!m_login || Forzar)
        m_login = CoLoginService::Create(Message, Canal);
}

void TfClientDataModule::CreaServicioMantenimientos(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal)
{
    if (!m_mantenimientos || Forzar)
        m_mantenimientos = CoMantenimientosService::Create(Message, Canal);
}

void TfClientDataModule::CreaServicioConsultas(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal)
{
    if (!m_consultas || Forzar)
        m_consultas = CoConsultasService::Create(Message, Canal);
}

void TfClientDataModule::CreaServicioReports(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal)
{
    if (!m_reports || Forzar)
        m_reports = CoReportsService::Create(Message, Canal);
}

void TfClientDataModule::CreaServicioSincFactu(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal)
{
    if (!m_sincFactu || Forzar)
        m_sincFactu = CoSincFactuService::Create(Message, Canal);
}

// Does not return. The retry decisions call it as their last step and rely on the throw to skip
// the code after it.
void TfClientDataModule::sinConexion()
{
    throw EgoNoHayConexion::crea();
}

void TfClientDataModule::avisaServidorSinBaseDatos(const std::exception& error)
{
    // Read once, before the message: the event loop runs while the message is open and the session
    // may change, yet the text shown and the decision to end the process must agree.
    const bool conSesion = m_sesionIniciada;
    const QString text = rsServNoConecta.text() + u'\n' + (conSesion ? rsSeCerraraAplicacion.text() : rsIntenteloMasTarde.text()) +
                         u"\n\n"_s + messageOf(error);
    onUiThread([&] { MuestraMensaje(rsgInformacion, text, MB_ICONINFORMATION, MB_OK); });
    if (conSesion)
        FinProceso(0);
}

// While one of these lives, a request that may have reached the server is not repeated. Guards can
// nest: the counter goes 0, 1, 2 and back, and each guard restores the channel setting it found,
// so the inner one leaves sending once in force for the outer one.
TfClientDataModule::SinReenvio::SinReenvio(TfClientDataModule& modulo)
    : m_modulo(modulo)
{
    ++m_modulo.m_sinReenvio;
    if (m_modulo.canalHTTP) {
        m_unaVez = m_modulo.canalHTTP->sendsOnce();
        m_modulo.canalHTTP->setSendsOnce(true);
    }
}

TfClientDataModule::SinReenvio::~SinReenvio()
{
    --m_modulo.m_sinReenvio;
    if (m_modulo.canalHTTP)
        m_modulo.canalHTTP->setSendsOnce(m_unaVez);
}

// Answers true when in doubt. Only an error that is no connection failure, or a ConnectionError
// stating that no connection was made, gives false; a connection failure reported by another
// exception class counts as possibly delivered.
bool TfClientDataModule::PeticionPudoLlegar(const std::exception& error)
{
    if (!EsErrorConexionHTTP(messageOf(error)))
        return false;
    const auto* conexion = dynamic_cast<const remoting::ConnectionError*>(&error);
    return !conexion || !conexion->noConnection();
}

// The steps go from the least to the most intrusive. With a session open, a first failure resets
// the channel and retries silently; if that retry fails before any reply, another server is tried,
// and then the reconnection dialog. Errors that are neither a connection failure nor a missing
// database leave at once with retry false and the state untouched.
void TfClientDataModule::canalHTTPException(remoting::HttpChannel& sender, const std::exception& error, bool& retry)
{
    retry = false;
    const bool sinBaseDatos = isServNoConecta(error);
    if (!sinBaseDatos && !EsErrorConexionHTTP(messageOf(error)))
        return;
    if (sinBaseDatos) {
        avisaServidorSinBaseDatos(error);
        return;
    }
    // A request that surely never left may still go on to the retries below, even under
    // SinReenvio.
    if (m_sinReenvio > 0 && PeticionPudoLlegar(error))
        return;
    // A reply that began to arrive may have been acted on by the server: it is never sent again.
    if (m_respuestaRecibida) {
        m_reintentoDisponible = true;
        return;
    }
    if (m_reintentoDisponible) {
        m_reintentoDisponible = false;
        // The channel is reset before the retry is granted, so that the second attempt does not
        // run on the connection that has just failed.
        ReiniciaCanalPrincipal();
        retry = true;
        return;
    }
    // Set again before the exits that throw, so that the next failing call starts with its own
    // silent retry.
    m_reintentoDisponible = true;
    if (!m_reconexionPermitida)
        sinConexion();
    // Without a session neither other servers nor the dialog are tried. The message appears for
    // the main channel only; a failure on another channel just throws.
    if (!m_sesionIniciada) {
        if (&sender == canalHTTP.get())
            MuestraMensaje(rsgInformacion, rsErrorCanalHTTP.text() + u'\n' + rsIntenteloMasTarde.text(), MB_ICONINFORMATION, MB_OK);
        sinConexion();
    }
    if (QuedanServidores(sender)) {
        retry = true;
        return;
    }
    if (!MuestraReconexion())
        sinConexion();
    // Read after the dialog, so it sees the session as the dialog left it. For the kinds from
    // Other on, the call is not repeated even though the reconnection succeeded, and nothing is
    // thrown here.
    retry = SesionActiva.TipoLogin < LoginKind::Other;
}

// Two different refusals: when renewal is not allowed it throws, but when the login dialog is
// refused or cannot open it returns normally with retry false.
void TfClientDataModule::canalHTTPLoginNeeded(remoting::HttpChannel&, const std::exception&, bool& retry)
{
    retry = false;
    if (!m_renovacionPermitida)
        sinConexion();
    retry = MuestraLoginSimple();
}

void TfClientDataModule::canalHTTPAfterProbingServers(remoting::HttpChannel& sender)
{
    AplicaServidorActivo(sender);
}

void TfClientDataModule::canalHTTPProgress(qint64 total, qint64 transferred)
{
    QWidget* active = QApplication::activeWindow();
    if (!active)
        return;
    // The shared bar has preference; the active window's own bar, found by its object name, is the
    // fallback. Without an active window neither is touched.
    const BarraProgresoCompartida shared = core::registered<BarraProgresoCompartida>();
    QProgressBar* bar = shared.barra ? shared.barra() : nullptr;
    if (!bar)
        bar = active->findChild<QProgressBar*>(u"pgbBase"_s);
    showBar(bar, total, transferred);
}

void TfClientDataModule::canalHTTPSendStream()
{
    // Cleared at each send, so that the mark speaks of the request under way and not of an earlier
    // reply.
    m_respuestaRecibida = false;
}

void TfClientDataModule::canalHTTPReceiveStream()
{
    m_respuestaRecibida = true;
    // The server is answering, so a later failure is a new one and deserves its silent retry
    // again.
    m_reintentoDisponible = true;
}

void TfClientDataModule::canalHTTPLlamadaLenta(bool lenta)
{
    // Qt stacks override cursors, so each set needs exactly one restore. Ignoring a repeated state
    // keeps them paired; without a GUI application there is no cursor to change and the signal is
    // not sent either.
    if (lenta == m_cursorEspera || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    m_cursorEspera = lenta;
    if (lenta)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    Q_EMIT CursorEspera(lenta);
}

void TfClientDataModule::SincronizaTablasLocales(MemTable& table, ServiceKind service)
{
    SincronizaTablasLocales({&table}, service, false, false, core::DateTime::now());
}

void TfClientDataModule::PreparaIndicesCP()
{
    if (const PostalCodeIndexes indices = core::registered<PostalCodeIndexes>(); indices.prepare)
        indices.prepare();
}

IndicadorProgreso* TfClientDataModule::Progreso()
{
    return core::registered<IndicadorProgreso*>();
}

QList<MemTable*> TfClientDataModule::TablasModulo(ServiceKind servicio)
{
    const std::optional<ModuleTables> tablas = core::Registry<ModuleTables>::global().find(moduleTablesKey(servicio));
    return tablas && tablas->tables ? tablas->tables() : QList<MemTable*>();
}

RemoteCommand* TfClientDataModule::ComandoRemoto()
{
    return core::registered<ModuleCommand>().command;
}

// Can return when a registered callback does, so callers must not count on the process being gone.
// Without a callback, _Exit ends it at once: no destructors, no exit handlers and no flushing of
// open files.
void TfClientDataModule::FinProceso(int code)
{
    if (const ProcessEnd fin = core::registered<ProcessEnd>(); fin.end) {
        fin.end(code);
        return;
    }
    std::_Exit(code);
}

// The main channel is reset before the sender moves to another server, also when the sender is a
// different channel. The answer becomes the retry decision of canalHTTPException.
bool TfClientDataModule::QuedanServidores(remoting::HttpChannel& sender)
{
    ReiniciaCanalPrincipal();
    return sender.failOver();
}

bool TfClientDataModule::MuestraReconexion()
{
    AbridorDialogosSesion* dialogs = core::registered<AbridorDialogosSesion*>();
    // The dialog may make calls of its own, and one that fails comes back here. Answering false
    // turns that inner failure into an exception instead of a second dialog on top of the first;
    // the scope guard lifts the mark even if the dialog throws.
    if (m_reconexionAbierta || !dialogs)
        return false;
    m_reconexionAbierta = true;
    const auto closed = qScopeGuard([this] { m_reconexionAbierta = false; });
    return dialogs->MuestraReconexion();
}

bool TfClientDataModule::MuestraLoginSimple()
{
    AbridorDialogosSesion* dialogs = core::registered<AbridorDialogosSesion*>();
    // This mark is separate from the reconnection one, so a connection lost during the login can
    // still open the reconnection dialog.
    if (m_loginSimpleAbierto || !dialogs)
        return false;
    m_loginSimpleAbierto = true;
    const auto closed = qScopeGuard([this] { m_loginSimpleAbierto = false; });
    return dialogs->MuestraLoginSimple();
}

// Nothing here counts attempts: the calls are repeated, one pause apart, until the channel gives
// up or reconnecting is no longer allowed. The pause blocks the calling thread.
void TfClientDataModule::ReintentaConexion(remoting::HttpChannel& canal, const std::exception& error, bool& retry,
                                           const TSesion& sesion)
{
    retry = false;
    const bool sinBaseDatos = isServNoConecta(error);
    if (!sinBaseDatos && !EsErrorConexionHTTP(messageOf(error)))
        return;
    // A channel that is giving up shows no notice; it falls through and ends in sinConexion,
    // because givesUp also rules out the retry below.
    if (sinBaseDatos && !canal.givesUp()) {
        avisaServidorSinBaseDatos(error);
        return;
    }
    ReiniciaCanal(canal);
    retry = m_reconexionPermitida && sesion.TipoLogin < LoginKind::Other && !canal.givesUp();
    if (!retry)
        sinConexion();
    std::this_thread::sleep_for(EsperaReintento());
}

void TfClientDataModule::ReconectaSesion(remoting::HttpChannel& canal, bool& retry, const TSesion& sesion)
{
    retry = false;
    // The message already used for this channel carries the session to renew, so a new one is made
    // only when there is none.
    std::shared_ptr<remoting::BinMessage> mensaje = BuscaMensajeHilo(canal);
    if (!mensaje) {
        mensaje = CreaMensajeHilo(*Message, u"msg"_s + canal.name());
        // The session renewed must be the one of the call that lost it.
        if (const remoting::BinMessage* failing = canal.dispatchingMessage())
            mensaje->setClientId(QUuid::fromString(failing->clientId()));
    }
    // The worker owns its channel; the proxy only borrows it.
    const std::shared_ptr<remoting::TransportChannel> channel(std::shared_ptr<void>(), &canal);
    QString version;
    // Three outcomes: no value when no login took place, false when it was refused, true when it
    // was accepted. The version is compared in the last two, so a refused login with another
    // version throws EgoCambioVersion; with the same version it ends in sinConexion, as no value
    // does.
    const std::optional<bool> login = LoginSilencioso(*CoLoginService::Create(mensaje, channel), sesion, version);
    const bool ok = login.value_or(false);
    const bool conLogin = login.has_value();
    // Without a login there is no server version to compare.
    if (conLogin && version != VersionPrograma)
        throw EgoCambioVersion::crea();
    retry = m_renovacionPermitida && ok && !canal.givesUp();
    mensaje.reset();
    if (!retry)
        sinConexion();
    std::this_thread::sleep_for(EsperaReintento());
}

void TfClientDataModule::ProgresoHilo(qint64 total, qint64 transferred)
{
    // Queued to the module, which lives on the UI thread: dropped if the module is gone first.
    QMetaObject::invokeMethod(
        this,
        [total, transferred] {
            // Runs later, when the caller's frame may be gone, hence the captures by value. Only
            // the shared bar is used; there is no fallback to the active window's.
            if (const BarraProgresoCompartida shared = core::registered<BarraProgresoCompartida>(); shared.barra)
                showBar(shared.barra(), total, transferred);
        },
        Qt::QueuedConnection);
}

// Paged, filtered and multi-table fetches

void TfClientDataModule::PrimeraPagina(MemTable& table)
{
    // The table's tag holds its page number, counted from 0, so no other use may be made of the
    // tag of a paged table. This only prepares the request; the caller still has to open or fetch.
    table.setTag(0);
    PreparaPaginacion(table);
}

void TfClientDataModule::SiguientePagina(MemTable& table)
{
    if (table.eof())
        TraeSiguientePagina(table);
}

void TfClientDataModule::TraeSiguientePagina(MemTable& table)
{
    auto* adapter = dynamic_cast<PagedRemoteAdapter*>(dataset::TableAdapter::of(table));
    // A fetch under way must not be entered again, and a reload would replace the rows under an
    // edit in progress. A table without a paged adapter is ignored here, while PreparaPaginacion
    // throws for it.
    if (!adapter || adapter->isFetching() || table.state() != MemTable::State::Browse)
        return;
    // A page that came short was the last: asking again would only repeat the request.
    if (table.recordCount() < qint64(TamPagina) * (table.tag() + 1))
        return;
    // The answer begins with the rows held, so the row's place is the same; a bookmark would not
    // survive the reload.
    const int position = table.recNo();
    // Supposing pages of 100: 100 rows with tag 0 may have more behind them, so tag 1 is asked
    // for. If 150 rows come back, 150 is under 200 and the next call stops; with exactly 200, one
    // more request is made to learn that nothing is left.
    table.setTag(table.tag() + 1);
    PreparaPaginacion(table);
    adapter->fetch(table);
    table.setRecNo(position);
}

void TfClientDataModule::PreparaPaginacion(MemTable& table)
{
    auto* adapter = dynamic_cast<PagedRemoteAdapter*>(dataset::TableAdapter::of(table));
    if (!adapter)
        throw dataset::DatasetError(u"The table %1 has no paged adapter"_s.arg(table.objectName()));
    PagedRemoteAdapter::Request request;
    request.Tabla = table.logicalName();
    request.NReg = TamPagina;
    request.NPag = table.tag();
    // The page size and number already travel in NReg and NPag, so parameters with those names are
    // left out rather than sent twice.
    splitParams(table, request.AddSQL, request.NomParams, request.ValorParams, {u"NReg"_s, u"NPag"_s});
    // The whole request is replaced, so that no filter or parameter of an earlier fetch remains in
    // it.
    adapter->request() = std::move(request);
}

void TfClientDataModule::PreparaAddSQL(MemTable& table)
{
    auto* adapter = dynamic_cast<FilteredRemoteAdapter*>(dataset::TableAdapter::of(table));
    if (!adapter)
        throw dataset::DatasetError(u"The table %1 has no extra-filter adapter"_s.arg(table.objectName()));
    FilteredRemoteAdapter::Request request;
    request.Tabla = table.logicalName();
    splitParams(table, request.AddSQL, request.NomParams, request.ValorParams, {});
    adapter->request() = std::move(request);
}

void TfClientDataModule::PreparaAddSQLAlAbrir(MemTable& table)
{
    PreparaAddSQL(table);
}

namespace {

// An entry whose open table takes the fetched rows in place.
bool enSitio(const TMaestroDetalle& entry)
{
    // Looks at the table as it is now, so the answer for one entry can differ between two calls.
    // An entry marked EnSitio whose table is closed or being edited is treated like any other.
    return entry.EnSitio && entry.Tabla->isActive() && entry.Tabla->state() == MemTable::State::Browse;
}

} // namespace

void TfClientDataModule::TraeMaestroDetalle(const QList<TMaestroDetalle>& entries, ServiceKind service)
{
    TraeMaestroDetalleAddSQL(entries, false, service);
}

void TfClientDataModule::TraeMaestroDetalleAddSQL(const QList<TMaestroDetalle>& entries, bool PorEnvio, ServiceKind service)
{
    // Fetching by shipment exists for two services only: ReportsService with PorEnvio true is
    // refused here, before any table is closed. The default branch of the switch below is
    // therefore left with SincFactuService alone.
    const bool known = service == ServiceKind::MantenimientosService || service == ServiceKind::ConsultasService ||
                       (!PorEnvio && (service == ServiceKind::ReportsService || service == ServiceKind::SincFactuService));
    if (!known)
        throw dataset::DatasetError(u"No multi-table fetch through the service %1"_s.arg(int(service)));
    // A master must come before its details: A followed by B under A passes, while B first throws.
    // The whole list is checked before any table is touched, and this is what lets the next loop
    // use the result of findRequest without testing it.
    QStringList requested;
    for (const TMaestroDetalle& entry : entries) {
        Q_ASSERT(entry.Tabla);
        if (entry.Maestro && !requested.contains(entry.Maestro->logicalName()))
            throw dataset::DatasetError(u"The table %1 has no request of its master %2 to hang under"_s.arg(
                entry.Tabla->objectName(), entry.Maestro->logicalName()));
        requested.append(entry.Tabla->logicalName());
    }

    const std::shared_ptr<remoting::HttpChannel> canal = CanalPrincipal();
    std::optional<TablaStructArray> top = TablaStructArray();
    for (const TMaestroDetalle& entry : entries) {
        TablaStruct& request = entry.Maestro ? findRequest(*top, entry.Maestro->logicalName())->arrTablasDet->AddNew() : top->AddNew();
        // Closed before the call, so these tables stay closed if it fails, while the ones filled
        // in place still show their old rows.
        if (entry.Tabla->isActive() && !enSitio(entry))
            entry.Tabla->close();
        // Must be set before the next entry is handled, since findRequest looks masters up by this
        // name.
        request.strTabla = entry.Tabla->logicalName();
        // Parameters go as they are, with no special treatment of one called AddSQL; the extra
        // filter comes from the entry.
        for (const MemTable::Param& p : entry.Tabla->params()) {
            request.arrParams->AddValue(p.name);
            request.arrValores->AddValue(p.value);
        }
        request.strAddSQL = entry.AddSQL;
    }

    std::optional<QByteArray> stream;
    switch (service) {
    case ServiceKind::MantenimientosService:
        CreaServicioMantenimientos(false, canal);
        stream = PorEnvio ? m_mantenimientos->GetDataTablasEnviosDetCargoAlbaran(top) : m_mantenimientos->GetDataTablas(top);
        break;
    case ServiceKind::ConsultasService:
        CreaServicioConsultas(false, canal);
        stream = PorEnvio ? m_consultas->GetDataTablasEnviosDetCargoAlbaran(top) : m_consultas->GetDataTablas(top);
        break;
    case ServiceKind::ReportsService:
        CreaServicioReports(false, canal);
        stream = m_reports->GetDataTablas(top);
        break;
    default:
        CreaServicioSincFactu(false, canal);
        stream = m_sincFactu->GetDataTablas(top);
        break;
    }
    if (!stream)
        throw dataset::DatasetError(u"The server sent no tables"_s);
    const dataset::TableStream tables(*stream);

    for (const TMaestroDetalle& entry : entries) {
        MemTable& table = *entry.Tabla;
        // Asked again after the call: the dialogs of a retry run an event loop, and the table may
        // have been closed, opened or put in edit meanwhile.
        const bool inPlace = enSitio(entry);
        if (table.isActive() && !inPlace)
            table.close();
        const int position = inPlace ? table.recNo() : 0;
        // With fetching on, opening the table would send a request of its own. The guard turns it
        // on again even when the load throws.
        table.setFetchEnabled(false);
        const auto fetchOn = qScopeGuard([&table] { table.setFetchEnabled(true); });
        if (tables.contains(table.logicalName())) {
            // Loaded values are not the user's changes, so the field handlers are taken off and
            // put back by the guard, also after an error.
            const TCamposEventosArray eventos = GuardaEventosCampos(table);
            for (const TCamposEventos& e : eventos)
                table.setFieldChangeHandler(e.fieldName, {});
            const auto restore = qScopeGuard([&table, &eventos] { RestauraEventosCampos(table, eventos); });
            // Compared after the load to tell whether the rows were replaced. If they were, a
            // cursor on row 7 returns there when 20 rows arrive, but stays where the load left it
            // when only 5 do; row 1 needs no move.
            const quint64 before = inPlace ? table.bookmark().generation : 0;
            tables.load(table, table.logicalName());
            // New rows take the cursor back to where it was.
            if (inPlace && table.bookmark().generation != before && position > 1 && position <= table.recordCount())
                table.setRecNo(position);
        } else if (inPlace) {
            // Not among the tables sent: as a closed table opened without rows.
            table.close();
            table.open();
        } else {
            // A table the reply leaves out still ends open, and without rows, because fetching is
            // off.
            table.open();
        }
    }
}
