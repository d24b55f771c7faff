#pragma once

#include "base/appGlobales.h"
#include "platform/remoting/HttpChannel.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>
#include <memory>

namespace dataset {
class MemTable;
}
namespace remoting {
class BinMessage;
}

// The communication settings of the client data module's main channel (the server locators and
// the communication variables, kept in local files between starts) and the channels and messages
// of worker threads, cloned from the main ones. All of it works on fClientDataModule.

// The communication variables as they were last applied, with the defaults of missing rows.
struct VariablesCom {
    bool toleraFallos = true;          // "B_TOLERA_FALLOS"
    bool balancea = true;              // "B_BALANCEA"
    bool pruebaServidores = true;      // "B_PROBAR_SERVERS"
    int frecuenciaPrueba = 60000;      // "I_FRECUENCIA_PRUEBA", ms
    int frecuenciaEventos = 180000;    // "I_FRECUENCIA_EVENTOS", ms

    bool operator==(const VariablesCom& other) const = default;
};

// The change-events timer's interval (ms); set each time the variables are applied.
inline std::atomic<int> FrecuenciaEventos{180000};

// What the workstation's settings ("ini/general.ini", section "Conexion") say of the main channel:
// "SegundosSinRespuesta", the seconds a call may go without an answer before it fails as a lost
// connection (30 when missing or not a whole number above 0).
inline constexpr int SegundosSinRespuestaDefecto = 30;
int SegundosSinRespuesta();
void AplicaConfiguracionLocalCanal(remoting::HttpChannel& canal);

// The local copies: the working folder followed by "data/Servers.dmt" and "data/VarCom.dmt".
QString FicheroServidores();
QString FicheroVariablesCom();

// UI thread.
void CargaServidores();
void GuardaServidores();
void CargaVariablesCom();
void GuardaVariablesCom();
void AplicaServidores();
// Reads the variables from tbComVariables, keeps them for the worker channels and applies them.
void AplicaVariablesCom(remoting::HttpChannel& canal);
void EstableceServidor(const QString& direccion);
// The main channel; when it is another than the one returned last, it first gets its current
// locator applied, the communications service is bound to it and the login proxy made again on it.
std::shared_ptr<remoting::HttpChannel> CanalPrincipal();
void ReiniciaCanalPrincipal();
void LimpiaURLCanal();

// Any thread, on a channel of its own.
void AnadeLocalizador(remoting::HttpChannel& canal, const QString& tipo, const QString& host, bool desactivaFallo,
                      bool balancea, int puerto);
QList<remoting::ServerLocator> BarajaLocalizadores(const QList<remoting::ServerLocator>& localizadores);
void AplicaServidorActivo(remoting::HttpChannel& canal);
void AplicaVariablesCom(remoting::HttpChannel& canal, const VariablesCom& variables);
// The variables last applied to the main channel (defaults before any).
VariablesCom VariablesComAplicadas();
// Probes every locator of the channel (disabling silent ones, enabling answering ones), drops its
// connection and runs its after-probing handler.
void ReiniciaCanal(remoting::HttpChannel& canal);

// Worker threads. A new channel for the calling worker, named "tcCanal" plus a number unique in the
// process, with the main channel's settings (its no-answer limit too) and a shuffled copy of its
// locators, probing off, and the client data module's worker handlers, which read the session
// values of the snapshot the worker took when it started. SinMarca false marks it as a channel
// that gives up at the first failure; only the offline-upload worker asks for an unmarked one. The
// caller owns it.
std::shared_ptr<remoting::HttpChannel> CreaCanalHilo(bool SinMarca, const TSesion& sesion);
// A new message with the settings of the given one (the client data module's Message), registered
// under the name given (by convention "msg" plus the channel's name) until it is freed.
std::shared_ptr<remoting::BinMessage> CreaMensajeHilo(const remoting::BinMessage& mensaje, const QString& nombre);
// The last registered live message named "msg" plus the channel's name, or none.
std::shared_ptr<remoting::BinMessage> BuscaMensajeHilo(const remoting::HttpChannel& canal);

// The client data module's creation: the channel numbers start again at 0 and the registry of
// worker messages is emptied (also at program end).
void ReiniciaCanalesHilo();
