/*
 * Runs one alerts check on a worker thread: run guards Comprueba, which logs in on its own
 * connection, asks the server for the counts and passes them to Entrega.
 */
#include "session/THiloCompruebaAlertas.h"

#include "data/LoginSilencioso.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "service/CoMantenimientosService.h"
#include "service/IMantenimientosService.h"

#include <algorithm>

// The message is kept by reference and has to outlive the run, while the session is a copy that
// later changes cannot reach.
THiloCompruebaAlertas::THiloCompruebaAlertas(const remoting::BinMessage& principal, TSesion sesion)
    : m_principal(principal), m_sesion(std::move(sesion))
{
}

void THiloCompruebaAlertas::run()
{
    try {
        Comprueba();
    } catch (const std::exception&) {
        // The top of the worker: a failed check shows nothing, and the next tick tries again.
        CodError = -1;
    }
}

void THiloCompruebaAlertas::Comprueba()
{
    // Clears the counts of an earlier run, since a failed login returns before the call fills
    // them.
    Contador.fill(0);
    const std::optional<ConexionHilo> conexion = ConectaHilo(false, m_principal, m_sesion);
    if (!conexion)
        return;
    Contadores& c = Contador;
    const std::array<bool, 11>& s = Interruptores;
    CoMantenimientosService::Create(conexion->mensaje, conexion->canal)
        ->CompruebaAlertas(m_sesion.CodAgencia, m_sesion.CodCliente, m_sesion.CodDepartamento, m_sesion.TipoUsuario, s[0], s[1], s[2],
                           s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9],
                           c[10], c[11], c[12], c[13], c[14], c[15], CodError);
    // One count above 0 is enough to hand over the whole array, zeros included.
    if (CodError == 0 && std::any_of(c.begin(), c.end(), [](int n) { return n > 0; }) && Entrega)
        Entrega(c);
}
