#pragma once

#include "platform/os/LocalMessageServer.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QWidget;

// The client's end of the link with the invoicing application: a local socket on which that
// application asks for a shipment ("CargaAlbMantEnv" and the 22-character shipment code), opened in
// the shipment form with the program brought to front. Messages of another user, with another
// identifier or command, or shorter than three fields are dropped without a word. UI thread.
class EnlaceFacturacion {
public:
    explicit EnlaceFacturacion(QWidget* ventanaPrincipal);

    // Serves the link, once; false when the socket cannot be made (the link stays down).
    bool Inicia();
    bool Activo() const { return m_servidor.isListening(); }
    os::LocalMessageServer& Servidor() { return m_servidor; }

    void EjecutaPeticion(const QByteArray& mensaje);
    void EjecutaCargaAlbMantEnv(const QString& Datos);

private:
    os::LocalMessageServer m_servidor;
    QPointer<QWidget> m_ventana;
};
