#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The messages of the pipe link with the invoicing application: three fields joined by ";" (the
// peer identifier PipeIdentificador, a command, a payload) in single-byte text, on local sockets
// named after the pipes.

inline const QString ComandoCargaAlbMantEnv = QStringLiteral("CargaAlbMantEnv");
inline const QString ComandoCargaEnvioMantAlb = QStringLiteral("CargaEnvioMantAlb");
// The largest message the invoicing application takes.
inline constexpr qsizetype TamMaxMensajePipe = 512;

struct PeticionPipe {
    QString Identificador;
    QString Comando;
    QString Datos;
};

// The first three fields of a message (later ones ignored); none with fewer than three. The text
// ends at a zero byte.
std::optional<PeticionPipe> LeePeticionPipe(const QByteArray& mensaje);

// The local socket's name of a Windows pipe name: its last component ("VELDA_DELEGACION").
QString NombreSocketPipe(const QString& pipe);

// The shipment form's request to the invoicing application: the identifier, the command and the
// charge branch followed by the delivery note, as given.
QByteArray MensajeCargaEnvioMantAlb(const QString& ageCargo, const QString& albaran);

// Writes that request to the invoicing application's socket. When the application is not
// running, says so under "Información"; a busy or failed link ends silently. False when the
// message was not written.
bool EnviaCargaEnvioMantAlb(const QString& ageCargo, const QString& albaran);
