/*
 * Composes, sends and parses the text messages exchanged with the invoicing application. A request
 * is built, measured and written to the socket named after the pipe, and the outcome is reduced to
 * true or false. Parsing only splits the fields; comparing the identifier is left to the caller.
 */
#include "base/MensajesPipe.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "platform/core/Cp1252.h"
#include "platform/os/LocalMessageServer.h"

std::optional<PeticionPipe> LeePeticionPipe(const QByteArray& mensaje)
{
    const qsizetype fin = mensaje.indexOf('\0');
    const QStringList campos = core::Cp1252::decode(fin < 0 ? mensaje : mensaje.left(fin)).split(u';');
    // Empty fields count: "id;cmd;" is accepted with an empty payload, "id;cmd" is not.
    if (campos.size() < 3)
        return std::nullopt;
    return PeticionPipe{campos[0], campos[1], campos[2]};
}

QString NombreSocketPipe(const QString& pipe)
{
    // A name without a backslash comes back whole.
    return pipe.section(u'\\', -1);
}

QByteArray MensajeCargaEnvioMantAlb(const QString& ageCargo, const QString& albaran)
{
    // Branch and note are joined without a separator: "001" and "12345" travel as "00112345".
    return core::Cp1252::encode(PipeIdentificador + u';' + ComandoCargaEnvioMantAlb + u';' + ageCargo + albaran);
}

bool EnviaCargaEnvioMantAlb(const QString& ageCargo, const QString& albaran)
{
    const QByteArray mensaje = MensajeCargaEnvioMantAlb(ageCargo, albaran);
    // Measured in encoded bytes; exactly 512 still goes out, and a longer message is refused
    // without a notice.
    if (mensaje.size() > TamMaxMensajePipe)
        return false;
    switch (os::sendLocalMessage(NombreSocketPipe(PipeFacturacion), mensaje, 5000)) {
    case os::LocalSendResult::Sent:
        return true;
    case os::LocalSendResult::NotListening:
        MuestraMensaje(QStringLiteral("Información"),
                       QStringLiteral("Error durante el proceso. Asegúrese de tener la aplicación de facturación abierta para poder "
                                      "cargar el envío en el mantenimiento de albaranes"),
                       MB_ICONINFORMATION, MB_OK);
        return false;
    case os::LocalSendResult::Busy:
    case os::LocalSendResult::Failed:
        return false;
    }
    return false;
}
