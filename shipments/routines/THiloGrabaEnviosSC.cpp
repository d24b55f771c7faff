/*
 * Uploads the offline shipments on a worker thread. Graba does the work in strict order (channel,
 * message, login, version check, upload) and run turns its ending, normal or thrown, into Estado,
 * m_error and Terminado.
 */
#include "shipments/routines/THiloGrabaEnviosSC.h"

#include "data/AppComCanales.h"
#include "data/LoginSilencioso.h"
#include "base/AppCom.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "service/CoLoginService.h"
#include "service/CoMantenimientosService.h"
#include "service/ILoginService.h"
#include "service/IMantenimientosService.h"

THiloGrabaEnviosSC::THiloGrabaEnviosSC(const remoting::BinMessage& principal, TSesion sesion)
    : m_principal(principal), m_sesion(std::move(sesion))
{
}

QString THiloGrabaEnviosSC::IdSesion() const
{
    // The acquire pairs with the release store in Graba: whoever sees the flag true also sees the
    // finished string, which is not written again in that run.
    return m_conSesion.load(std::memory_order_acquire) ? m_idSesion : QString();
}

void THiloGrabaEnviosSC::run()
{
    Terminado = false;
    Resultado estado = Resultado::Fallo;
    try {
        Graba();
        // Graba has left SinLogin or Grabado here.
        estado = Estado.load();
    } catch (const EgoCambioVersion&) {
        m_error = std::current_exception();
        estado = Resultado::CambioVersion;
    } catch (...) {
        // The top of the worker: the starter tells the user and keeps the shipments.
        m_error = std::current_exception();
    }
    Estado = estado;
    // Set last, so that a thread seeing it true finds the final Estado.
    Terminado = true;
}

void THiloGrabaEnviosSC::Graba()
{
    const std::shared_ptr<remoting::HttpChannel> canal = CreaCanalHilo(true, m_sesion);
    const std::shared_ptr<remoting::BinMessage> mensaje = CreaMensajeHilo(m_principal, QStringLiteral("msg") + canal->name());
    QString version;
    if (!LoginSilencioso(*CoLoginService::Create(mensaje, canal), m_sesion, version).value_or(false)) {
        Estado = Resultado::SinLogin;
        return;
    }
    // Checked before the id is published, so IdSesion stays empty on a version mismatch.
    if (version != VersionPrograma)
        throw EgoCambioVersion::crea();
    m_idSesion = mensaje->clientId().mid(1, 36);
    m_conSesion.store(true, std::memory_order_release);
    // Without a table an empty array is still sent.
    const QByteArray envios = TablaEnvios ? dataset::TableStream::write(*TablaEnvios, {}) : QByteArray();
    CoMantenimientosService::Create(mensaje, canal)->GrabaEnviosSC(envios, IdLogin);
    Estado = Resultado::Grabado;
}
