#pragma once

#include "data/AlmacenTablasLocales.h"
#include "data/SincronizacionTablasLocales.h"
#include "data/RemoteDataAdapter.h"
#include "data/RemoteService.h"
#include "data/ServiceKind.h"
#include "base/appGlobales.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/HttpChannel.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class IConsultasService;
class ILoginService;
class IMantenimientosService;
class IReportsService;
class ISincFactuService;
class ManejaTeclado;
class IndicadorProgreso;
class RemoteCommand;

namespace remoting {
class BinMessage;
class TransportChannel;
} // namespace remoting

// One entry of a multi-table fetch: the table to fill, the table whose request it hangs under (or
// none) and the query fragment sent with it. EnSitio: an open table in browse state takes the
// rows in place (MemTable::refresh), its views reset once and not at all for the same rows;
// otherwise the table is closed and filled anew.
struct TMaestroDetalle {
    dataset::MemTable* Tabla = nullptr;
    dataset::MemTable* Maestro = nullptr;
    QString AddSQL;
    bool EnSitio = false;
};

// The client data module: the client's side of every server call. It owns the main channel
// canalHTTP, the shared message Message and the proxies of the five services the forms call, and
// decides what happens when a call fails: one quiet retry on a reset channel, failover to another
// server locator, the reconnection dialog, the short login, or "No hay conexión". Worker channels
// (CreaCanalHilo) get its worker handlers, which follow the same rules without dialogs. The
// channel, message and proxies belong to the UI thread; the worker handlers run on the worker's
// thread and only read the flags.
class TfClientDataModule : public QObject, public SincronizacionTablasLocales {
    Q_OBJECT

public:
    // Runs the creation steps and becomes fClientDataModule.
    explicit TfClientDataModule(QObject* parent = nullptr);
    ~TfClientDataModule() override;

    // Components
    const std::shared_ptr<remoting::HttpChannel> canalHTTP;
    const std::shared_ptr<remoting::BinMessage> Message;
    RemoteService rsComunicaciones;
    RemoteDataAdapter rdaComunicaciones;
    dataset::MemTable tbComVariables;
    dataset::MemTable tbComServerLocators;
    dataset::MemTable tbPerfiles;
    dataset::MemTable tbPerfilesAv;
    dataset::MemTable tbVersion;
    dataset::MemTable tbUsuLogin;
    dataset::MemTable tbCliLogin;
    dataset::MemTable tbDepLogin;

    // The proxies, each made on the shared message and the given channel (the main one, as
    // CanalPrincipal returns it) when missing or when forced.
    void CreaServicioLogin(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal);
    void CreaServicioMantenimientos(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal);
    void CreaServicioConsultas(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal);
    void CreaServicioReports(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal);
    void CreaServicioSincFactu(bool Forzar, const std::shared_ptr<remoting::TransportChannel>& Canal);
    const std::shared_ptr<ILoginService>& ServicioLogin() const { return m_login; }
    const std::shared_ptr<IMantenimientosService>& ServicioMantenimientos() const { return m_mantenimientos; }
    const std::shared_ptr<IConsultasService>& ServicioConsultas() const { return m_consultas; }
    const std::shared_ptr<IReportsService>& ServicioReports() const { return m_reports; }
    const std::shared_ptr<ISincFactuService>& ServicioSincFactu() const { return m_sincFactu; }

    // State, written on the UI thread. SesionIniciada and RenovacionPermitida are set by the
    // post-login set-up; closing the main window clears ReconexionPermitida and RenovacionPermitida.
    bool SesionIniciada() const { return m_sesionIniciada; }
    void setSesionIniciada(bool on) { m_sesionIniciada = on; }
    bool RenovacionPermitida() const { return m_renovacionPermitida; }
    void setRenovacionPermitida(bool on) { m_renovacionPermitida = on; }
    bool ReconexionPermitida() const { return m_reconexionPermitida; }
    void setReconexionPermitida(bool on) { m_reconexionPermitida = on; }
    bool ReintentoDisponible() const { return m_reintentoDisponible; }
    bool RespuestaRecibida() const { return m_respuestaRecibida; }
    // While one lives, a call that is not to run twice (a shipment save) leaves the main channel at
    // most once (HttpChannel::sendsOnce) and is not sent again after a failure that may have come after its
    // request left (anything but no connection at all): the failure reaches the caller, who cannot
    // know whether the server acted.
    class SinReenvio {
    public:
        explicit SinReenvio(TfClientDataModule& modulo);
        ~SinReenvio();
        SinReenvio(const SinReenvio&) = delete;
        SinReenvio& operator=(const SinReenvio&) = delete;

    private:
        TfClientDataModule& m_modulo;
        bool m_unaVez = false;
    };
    // A failure of the transport after which the request may have reached the server (a server
    // exception is none: the server refused the call).
    static bool PeticionPudoLlegar(const std::exception& error);

    // The main channel's handlers.
    void canalHTTPException(remoting::HttpChannel& sender, const std::exception& error, bool& retry);
    void canalHTTPLoginNeeded(remoting::HttpChannel& sender, const std::exception& error, bool& retry);
    void canalHTTPAfterProbingServers(remoting::HttpChannel& sender);
    void canalHTTPProgress(qint64 total, qint64 transferred);
    void canalHTTPSendStream();
    void canalHTTPReceiveStream();
    // A call of the main channel that lasts EsperaCursorMs shows the wait cursor until it ends.
    static constexpr int EsperaCursorMs = 500;
    void canalHTTPLlamadaLenta(bool lenta);
    // The handlers of worker channels, on the worker's thread, with the worker's session snapshot.
    void ReintentaConexion(remoting::HttpChannel& canal, const std::exception& error, bool& retry, const TSesion& sesion);
    void ReconectaSesion(remoting::HttpChannel& canal, bool& retry, const TSesion& sesion);
    void ProgresoHilo(qint64 total, qint64 transferred);
    // False when the window is open already or no session layer registered its dialogs.
    bool MuestraReconexion();
    bool MuestraLoginSimple();
    // Resets the main channel and moves the failed call to an enabled locator it has not tried yet;
    // false when none is left (one pass over the locators per call).
    bool QuedanServidores(remoting::HttpChannel& sender);

    // Paged, filtered and multi-table fetches.
    static constexpr int TamPagina = 50;
    void PrimeraPagina(dataset::MemTable& table);
    // At the end of the rows, the next page (the table's after-scroll step).
    void SiguientePagina(dataset::MemTable& table);
    // The next page wherever the current row is, which stays current: for a view that shows the
    // last row fetched without its focus there. Nothing while a fetch runs or a row is edited.
    void TraeSiguientePagina(dataset::MemTable& table);
    void PreparaPaginacion(dataset::MemTable& table);
    void PreparaAddSQL(dataset::MemTable& table);
    void PreparaAddSQLAlAbrir(dataset::MemTable& table);
    // Fills the entries' tables from one "GetDataTablas" call of the service (0, 1, 2 or 6). An
    // entry whose master has no request among the earlier ones, or another service, is refused
    // before any call (dataset::DatasetError).
    void TraeMaestroDetalle(const QList<TMaestroDetalle>& entries, ServiceKind service);
    // PorEnvio: through "GetDataTablasEnviosDetCargoAlbaran" (services 0 and 1 only).
    void TraeMaestroDetalleAddSQL(const QList<TMaestroDetalle>& entries, bool PorEnvio, ServiceKind service);

    // Local table cache and local login rows (AlmacenTablasLocales). Fecha is the caller's clock.
    void SincronizaTablasLocales(const QList<dataset::MemTable*>& tablas, ServiceKind servicio, bool SinProgreso, bool ControlFecha,
                                 core::DateTime Fecha)
    {
        m_almacen.SincronizaTablasLocales(tablas, servicio, SinProgreso, ControlFecha, Fecha);
    }
    void SincronizaTablasGuid(dataset::MemTable& local, dataset::MemTable* cambios, dataset::MemTable* borrados, bool SinProgreso)
    {
        m_almacen.SincronizaTablasGuid(local, cambios, borrados, SinProgreso);
    }
    void RefrescaTablasLocales(const QStringList& nombres, const QString& servicio) { m_almacen.RefrescaTablasLocales(nombres, servicio); }
    static void BorraTablasLocales(const QList<dataset::MemTable*>& tablas) { AlmacenTablasLocales::BorraTablasLocales(tablas); }
    static void VaciaTablas(const QList<dataset::MemTable*>& tablas) { AlmacenTablasLocales::VaciaTablas(tablas); }
    static core::DateTime FechaUltimaSincronizacion(const QString& carpeta) { return AlmacenTablasLocales::FechaUltimaSincronizacion(carpeta); }
    static void EscribeUltimaSincronizacion(const QString& carpeta, core::DateTime fecha)
    {
        AlmacenTablasLocales::EscribeUltimaSincronizacion(carpeta, fecha);
    }
    static int VersionEstructura(const QString& componente) { return AlmacenTablasLocales::VersionEstructura(componente); }
    void CargaLoginLocal() { m_almacen.CargaLoginLocal(); }
    void GrabaLoginLocal() { m_almacen.GrabaLoginLocal(); }
    QString IdentificadorLogin() { return m_almacen.IdentificadorLogin(); }
    TIdentificadorLogin NuevoIdentificador(core::DateTime Fecha) { return m_almacen.NuevoIdentificador(Fecha); }
    void RenuevaIdentificador(core::DateTime Fecha) { m_almacen.RenuevaIdentificador(Fecha); }

    // SincronizacionTablasLocales: the refresh of one cached table, and the postal-code indexes
    // after it.
    void SincronizaTablasLocales(dataset::MemTable& table, ServiceKind service) override;
    void PreparaIndicesCP() override;

    // What the higher layers and the data modules registered (ModuleHandlers.h), none by default:
    // the shared progress window (without one no progress is shown),
    static IndicadorProgreso* Progreso();
    // the memory tables of the data module of a service (0, 1 or 2), the maintenance module's command.
    static QList<dataset::MemTable*> TablasModulo(ServiceKind servicio);
    static RemoteCommand* ComandoRemoto();
    // Ends the process at once (exit code 0 where it must); a registered ProcessEnd replaces the exit.
    static void FinProceso(int code);
    // The workers' wait before a retry: 10,000 ms.
    std::chrono::milliseconds EsperaReintento() const { return m_esperaReintento.load(); }
    void setEsperaReintento(std::chrono::milliseconds wait) { m_esperaReintento = wait; }

Q_SIGNALS:
    // The wait cursor of a slow call of the main channel went on or off.
    void CursorEspera(bool activo);

public:
    // The lookups module's bulletin board, as RefrescaTablon found it last.
    dataset::MemTable* tbTablonAnun = nullptr;

    // The channel CanalPrincipal returned last.
    remoting::HttpChannel* CanalActual = nullptr;

private:
    // The message of a server that cannot reach its database, on the UI thread; after login the
    // process then ends.
    void avisaServidorSinBaseDatos(const std::exception& error);
    [[noreturn]] static void sinConexion();

    std::shared_ptr<ILoginService> m_login;
    std::shared_ptr<IMantenimientosService> m_mantenimientos;
    std::shared_ptr<IConsultasService> m_consultas;
    std::shared_ptr<IReportsService> m_reports;
    std::shared_ptr<ISincFactuService> m_sincFactu;

    std::atomic<bool> m_sesionIniciada{false};
    std::atomic<bool> m_renovacionPermitida{false};
    std::atomic<bool> m_reconexionPermitida{true};
    bool m_reintentoDisponible = true;
    bool m_respuestaRecibida = false;
    int m_sinReenvio = 0;
    bool m_reconexionAbierta = false;
    bool m_loginSimpleAbierto = false;
    bool m_cursorEspera = false;

    std::unique_ptr<ManejaTeclado> m_teclado;
    AlmacenTablasLocales m_almacen{*this};
    core::Registration m_sincronizacion;
    std::atomic<std::chrono::milliseconds> m_esperaReintento{std::chrono::milliseconds(10000)};
};

// The client data module, created at start right after the main window.
inline TfClientDataModule* fClientDataModule = nullptr;
