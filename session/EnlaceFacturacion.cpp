/*
 * Takes messages from a local socket, checks their identifier and command, cuts the shipment code
 * into its three fields and opens that shipment. The handler is set in the constructor, before
 * Inicia can start listening, so no message arrives without one.
 */
#include "session/EnlaceFacturacion.h"

#include "base/MensajesPipe.h"
#include "base/appGlobales.h"
#include "framework/forms/AbridorEnvios.h"

#include <QtWidgets/QWidget>

EnlaceFacturacion::EnlaceFacturacion(QWidget* ventanaPrincipal) : m_ventana(ventanaPrincipal)
{
    m_servidor.setHandler([this](const QByteArray& mensaje) { EjecutaPeticion(mensaje); });
}

bool EnlaceFacturacion::Inicia()
{
    return m_servidor.isListening() || m_servidor.listen(NombreSocketPipe(PipeDelegacion));
}

void EnlaceFacturacion::EjecutaPeticion(const QByteArray& mensaje)
{
    const std::optional<PeticionPipe> peticion = LeePeticionPipe(mensaje);
    if (!peticion || peticion->Identificador != PipeIdentificador || peticion->Comando != ComandoCargaAlbMantEnv)
        return;
    EjecutaCargaAlbMantEnv(peticion->Datos);
}

void EnlaceFacturacion::EjecutaCargaAlbMantEnv(const QString& Datos)
{
    // Fixed positions: "000001000002ABC1234567" gives "000001", "000002" and "ABC1234567". Text
    // that ends early leaves a field empty and the request is dropped.
    const QString ageCargo = Datos.mid(0, 6);
    const QString ageOri = Datos.mid(6, 6);
    const QString albaran = Datos.mid(12, 10);
    if (ageCargo.trimmed().isEmpty() || ageOri.trimmed().isEmpty() || albaran.trimmed().isEmpty())
        return;
    AbreEnvio(ageCargo, ageOri, albaran, TModoApertura::moaEnvio, QStringLiteral("tsEnvio"));
    if (m_ventana) {
        if (m_ventana->isMinimized())
            m_ventana->showNormal();
        m_ventana->raise();
        m_ventana->activateWindow();
    }
    // Raised after the main window, so that the form ends up in front of it.
    if (const AbridorEnvios* abridor = core::registered<AbridorEnvios*>()) {
        if (QWidget* envios = abridor->FormularioEnvios()) {
            envios->raise();
            envios->activateWindow();
        }
    }
}
