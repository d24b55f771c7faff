#include "data/AppComCanales.h"

#include "data/TfClientDataModule.h"
#include "base/FicherosLocales.h"
#include "base/gorbSistema.h"
#include "platform/core/IniFile.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <mutex>
#include <vector>

using dataset::MemTable;
using remoting::HttpChannel;
using namespace Qt::Literals::StringLiterals;

namespace {

TfClientDataModule& modulo()
{
    Q_ASSERT(fClientDataModule);
    return *fClientDataModule;
}

// Worker channels and messages, shared by every worker thread.
struct Hilos {
    std::mutex mutex;
    quint64 numeroCanal = 0;
    struct Entrada {
        std::weak_ptr<remoting::BinMessage> mensaje;
        QString nombre;
    };
    std::vector<Entrada> mensajes;
    VariablesCom variables;
};

Hilos& hilos()
{
    static Hilos h;
    return h;
}

void creaCarpeta(const QString& fichero)
{
    const QString carpeta = QFileInfo(fichero).absolutePath();
    if (!QDir().mkpath(carpeta))
        throw core::IoError(u"Cannot create the folder \"%1\""_s.arg(carpeta));
}

// Loads the table from its file, or opens it empty when there is none or it cannot be read (it is
// then set aside with a message: the server gives it again after the login).
void cargaFichero(MemTable& table, const QString& fichero)
{
    table.close();
    if (QFileInfo::exists(fichero) && LeeFicheroLocal(fichero, [&] { dataset::TableStream::loadFile(table, fichero); }))
        return;
    if (table.isActive())
        table.close();
    const bool fetch = table.fetchEnabled();
    table.setFetchEnabled(false);
    table.open();
    table.setFetchEnabled(fetch);
}

// On when the value is exactly "1".
bool flag(const QString& value)
{
    return value == "1"_L1;
}

int integer(const QString& value, int fallback)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? n : fallback;
}

VariablesCom leeVariables(const MemTable& table)
{
    VariablesCom v;
    if (!table.isActive())
        return v;
    const int valor = table.fieldIndex(u"V_VALOR"_s);
    const auto value = [&table, valor](const QString& name) -> std::optional<QString> {
        const std::optional<int> row = table.find(u"V_NOM_VAR"_s, {core::Variant(name)});
        if (!row)
            return std::nullopt;
        const core::Variant v = table.valueAt(*row - 1, valor);
        return v.toString();
    };
    if (const auto s = value(u"B_TOLERA_FALLOS"_s))
        v.toleraFallos = flag(*s);
    if (const auto s = value(u"B_BALANCEA"_s))
        v.balancea = flag(*s);
    if (const auto s = value(u"B_PROBAR_SERVERS"_s))
        v.pruebaServidores = flag(*s);
    if (const auto s = value(u"I_FRECUENCIA_PRUEBA"_s))
        v.frecuenciaPrueba = integer(*s, 60000);
    if (const auto s = value(u"I_FRECUENCIA_EVENTOS"_s))
        v.frecuenciaEventos = integer(*s, 180000);
    return v;
}

} // namespace

int SegundosSinRespuesta()
{
    const QString fichero = FicheroConfiguracionLocal();
    if (!QFileInfo::exists(fichero))
        return SegundosSinRespuestaDefecto;
    bool ok = false;
    const int segundos = core::IniFile(fichero).readString(u"Conexion"_s, u"SegundosSinRespuesta"_s).trimmed().toInt(&ok);
    return ok && segundos > 0 ? segundos : SegundosSinRespuestaDefecto;
}

void AplicaConfiguracionLocalCanal(HttpChannel& canal)
{
    canal.setNoAnswerTimeoutMs(SegundosSinRespuesta() * 1000);
}

QString FicheroServidores()
{
    return DirectorioAplicacion() + u"data/Servers.dmt"_s;
}

QString FicheroVariablesCom()
{
    return DirectorioAplicacion() + u"data/VarCom.dmt"_s;
}

void CargaServidores()
{
    cargaFichero(modulo().tbComServerLocators, FicheroServidores());
    AplicaServidores();
}

void GuardaServidores()
{
    MemTable& table = modulo().tbComServerLocators;
    table.close();
    table.open();
    const QString fichero = FicheroServidores();
    creaCarpeta(fichero);
    dataset::TableStream::saveFile(table, fichero);
    AplicaServidores();
    table.close();
}

void CargaVariablesCom()
{
    MemTable& table = modulo().tbComVariables;
    cargaFichero(table, FicheroVariablesCom());
    AplicaVariablesCom(*modulo().canalHTTP);
    table.close();
}

void GuardaVariablesCom()
{
    MemTable& table = modulo().tbComVariables;
    table.close();
    table.open();
    const QString fichero = FicheroVariablesCom();
    creaCarpeta(fichero);
    dataset::TableStream::saveFile(table, fichero);
    AplicaVariablesCom(*modulo().canalHTTP);
}

void AplicaServidores()
{
    MemTable& table = modulo().tbComServerLocators;
    if (!table.isActive() || table.isEmpty())
        return;
    HttpChannel& canal = *modulo().canalHTTP;
    canal.setServerLocators({});
    for (int row = 0; row < table.recordCount(); ++row) {
        const auto value = [&](const char* field) { return table.valueAt(row, table.fieldIndex(QLatin1String(field))); };
        if (value("V_CANAL").toString() != "HTTP"_L1)
            continue;
        AnadeLocalizador(canal, u"HTTP"_s, value("V_HOST").toString(), value("B_DESACTIVA_FALLO").toBool(), value("B_BALANCEA").toBool(),
                         value("I_PUERTO").toInt());
    }
    canal.setServerLocators(BarajaLocalizadores(canal.serverLocators()));
    if (!canal.serverLocators().isEmpty()) {
        canal.setCurrentLocatorIndex(0);
        AplicaServidorActivo(canal);
    }
}

void AnadeLocalizador(HttpChannel& canal, const QString&, const QString& host, bool desactivaFallo, bool balancea, int puerto)
{
    QList<remoting::ServerLocator> locators = canal.serverLocators();
    const int current = canal.currentLocatorIndex();
    remoting::ServerLocator locator;
    locator.host = host + u"/bin"_s;
    locator.port = puerto;
    locator.enabled = true;
    locator.disableOnFailure = desactivaFallo;
    locator.loadBalance = balancea;
    locators.append(locator);
    canal.setServerLocators(locators);
    canal.setCurrentLocatorIndex(current);
}

QList<remoting::ServerLocator> BarajaLocalizadores(const QList<remoting::ServerLocator>& localizadores)
{
    QList<remoting::ServerLocator> copia;
    for (const remoting::ServerLocator& l : localizadores) {
        remoting::ServerLocator c;
        c.host = l.host;
        c.port = l.port;
        c.enabled = l.enabled;
        c.disableOnFailure = l.disableOnFailure;
        c.loadBalance = l.loadBalance;
        copia.append(c);
    }
    std::shuffle(copia.begin(), copia.end(), *QRandomGenerator::global());
    return copia;
}

void AplicaServidorActivo(HttpChannel& canal)
{
    const QList<remoting::ServerLocator> locators = canal.serverLocators();
    if (canal.currentLocatorIndex() < 0 && !locators.isEmpty())
        canal.setCurrentLocatorIndex(0);
    const std::optional<remoting::ServerLocator> current = canal.currentLocator();
    if (current && canal.targetUrl() != current->host)
        canal.setTargetUrl(current->host);
}

void AplicaVariablesCom(HttpChannel& canal)
{
    const VariablesCom variables = leeVariables(modulo().tbComVariables);
    {
        std::lock_guard lock(hilos().mutex);
        hilos().variables = variables;
    }
    AplicaVariablesCom(canal, variables);
}

void AplicaVariablesCom(HttpChannel& canal, const VariablesCom& variables)
{
    FrecuenciaEventos = variables.frecuenciaEventos;
    HttpChannel::DispatchOptions options;
    options.setFlag(HttpChannel::DispatchOption::FaultTolerant, variables.toleraFallos);
    options.setFlag(HttpChannel::DispatchOption::LoadBalanced, variables.balancea);
    canal.setDispatchOptions(options);
    canal.setProbeServers(false);
    canal.setProbeFrequencyMs(variables.frecuenciaPrueba);
    canal.setProbeServers(variables.pruebaServidores);
}

VariablesCom VariablesComAplicadas()
{
    std::lock_guard lock(hilos().mutex);
    return hilos().variables;
}

void EstableceServidor(const QString& direccion)
{
    HttpChannel& canal = *modulo().canalHTTP;
    remoting::ServerLocator locator;
    locator.host = direccion + u"/bin"_s;
    locator.enabled = true;
    locator.disableOnFailure = true;
    locator.loadBalance = true;
    canal.setServerLocators({locator});
    canal.setCurrentLocatorIndex(0);
    AplicaServidorActivo(canal);
}

std::shared_ptr<HttpChannel> CanalPrincipal()
{
    TfClientDataModule& m = modulo();
    const std::shared_ptr<HttpChannel>& canal = m.canalHTTP;
    if (m.CanalActual != canal.get()) {
        AplicaServidorActivo(*canal);
        m.rsComunicaciones.setChannel(canal);
        m.CreaServicioLogin(true, canal);
        m.CanalActual = canal.get();
    }
    return canal;
}

void ReiniciaCanal(HttpChannel& canal)
{
    canal.probeAllServers();
}

void ReiniciaCanalPrincipal()
{
    ReiniciaCanal(*modulo().canalHTTP);
}

void LimpiaURLCanal()
{
    modulo().canalHTTP->setTargetUrl(QString());
}

std::shared_ptr<HttpChannel> CreaCanalHilo(bool SinMarca, const TSesion& sesion)
{
    TfClientDataModule& m = modulo();
    const HttpChannel& principal = *m.canalHTTP;
    auto canal = std::make_shared<HttpChannel>();
    canal->setTimeoutMs(principal.timeoutMs());
    // A server that stops answering ends the worker's call as it ends the main channel's.
    canal->setNoAnswerTimeoutMs(principal.noAnswerTimeoutMs());
    canal->setUserAgent(principal.userAgent());
    canal->setCaFile(principal.caFile());
    quint64 numero = 0;
    VariablesCom variables;
    {
        std::lock_guard lock(hilos().mutex);
        numero = hilos().numeroCanal++;
        variables = hilos().variables;
    }
    canal->setName(u"tcCanal"_s + QString::number(numero));
    canal->setDispatchOptions(principal.dispatchOptions());
    canal->setEncryption(principal.encryption());
    canal->setEncryptionApplied(principal.encryptionApplied());
    canal->setServerLocators(BarajaLocalizadores(principal.serverLocators()));
    if (!canal->serverLocators().isEmpty()) {
        canal->setCurrentLocatorIndex(0);
        AplicaServidorActivo(*canal);
    }
    AplicaVariablesCom(*canal, variables);
    canal->setProbeServers(false);

    canal->setAfterProbingHandler(principal.afterProbingHandler());
    TfClientDataModule* module = &m;
    canal->setExceptionHandler([module, sesion](HttpChannel& sender, const std::exception& e, bool& retry) {
        module->ReintentaConexion(sender, e, retry, sesion);
    });
    canal->setLoginNeededHandler([module, sesion](HttpChannel& sender, const std::exception&, bool& retry) {
        module->ReconectaSesion(sender, retry, sesion);
    });
    canal->setProgressHandler([module](HttpChannel&, HttpChannel::Direction, qint64 total, qint64 transferred) {
        module->ProgresoHilo(total, transferred);
    });
    ReiniciaCanal(*canal);
    AplicaServidorActivo(*canal);
    canal->setGivesUp(!SinMarca);
    return canal;
}

std::shared_ptr<remoting::BinMessage> CreaMensajeHilo(const remoting::BinMessage& mensaje, const QString& nombre)
{
    auto nuevo = std::make_shared<remoting::BinMessage>(mensaje.classRegistry(), mensaje.exceptionRegistry());
    std::lock_guard lock(hilos().mutex);
    auto& mensajes = hilos().mensajes;
    const auto libre = std::find_if(mensajes.begin(), mensajes.end(), [](const Hilos::Entrada& e) { return e.mensaje.expired(); });
    if (libre != mensajes.end())
        *libre = {nuevo, nombre};
    else
        mensajes.push_back({nuevo, nombre});
    return nuevo;
}

std::shared_ptr<remoting::BinMessage> BuscaMensajeHilo(const HttpChannel& canal)
{
    const QString nombre = u"msg"_s + canal.name();
    std::lock_guard lock(hilos().mutex);
    std::shared_ptr<remoting::BinMessage> found;
    for (const Hilos::Entrada& e : hilos().mensajes)
        if (e.nombre == nombre)
            if (auto m = e.mensaje.lock())
                found = std::move(m);
    return found;
}

void ReiniciaCanalesHilo()
{
    std::lock_guard lock(hilos().mutex);
    hilos().numeroCanal = 0;
    hilos().mensajes.clear();
    hilos().variables = VariablesCom();
}
