/*
 * Checks PermiteComando against a table of sessions and request rows, asking for all four commands
 * in each case. The answer depends on the write right, the manager profile, whether the row's
 * charge agency is the session's, and the row's state. Every case also repeats the four commands
 * with no row at all.
 */
#include "reports/requests/PermisosSolicitudesAC.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace solicitudes;

// Each command by right, profile, agency and state: only a manager reads, takes back and applies;
// anyone with "LE" finishes an unfinished request of its own charge agency; nothing without a row.
TEST(PermisosSolicitudesAC, EachCommandByLoginAgencyAndState)
{
    // The session's agency is 000001 throughout, so cargo alone decides between own and other
    // agency. For a manager with write access, state "R" swaps finishing for taking back, while
    // reading and applying stay allowed in every state listed, even on a row already read.
    const struct {
        const char* caso;
        bool escritura;
        bool gestor;
        const char16_t* cargo;
        const char16_t* estado;
        bool leida, realizada, desmarcar, aplicar;
    } casos[] = {
        {"manager, other agency, unread", true, true, u"000002", u"A", true, true, false, true},
        {"manager, read", true, true, u"000002", u"L", true, true, false, true},
        {"manager, in management", true, true, u"000001", u"P", true, true, false, true},
        {"manager, finished", true, true, u"000002", u"R", true, false, true, true},
        {"branch, own agency, unread", true, false, u"000001", u"A", false, true, false, false},
        {"branch, own agency, finished", true, false, u"000001", u"R", false, false, false, false},
        {"branch, other agency", true, false, u"000002", u"L", false, false, false, false},
        {"read-only manager", false, true, u"000001", u"A", false, false, false, false},
        {"read-only branch, own", false, false, u"000001", u"A", false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Without the write right everything is refused, including to a manager on a row of the
        // same agency.
        const PermisosSesionSolicitudes sesion{c.escritura, c.gestor, u"000001"_s};
        const FilaSolicitudAC fila{QString::fromUtf16(c.cargo), QString::fromUtf16(c.estado)};
        EXPECT_EQ(PermiteComando(ComandoSolicitudAC::MarcarLeida, sesion, fila), c.leida);
        EXPECT_EQ(PermiteComando(ComandoSolicitudAC::MarcarRealizada, sesion, fila), c.realizada);
        EXPECT_EQ(PermiteComando(ComandoSolicitudAC::DesmarcarRealizada, sesion, fila), c.desmarcar);
        EXPECT_EQ(PermiteComando(ComandoSolicitudAC::Aplicar, sesion, fila), c.aplicar);
        // An absent row must be refused even to a manager with write access, whatever the command.
        for (const auto comando : {ComandoSolicitudAC::MarcarLeida, ComandoSolicitudAC::MarcarRealizada, ComandoSolicitudAC::DesmarcarRealizada,
                                   ComandoSolicitudAC::Aplicar})
            EXPECT_FALSE(PermiteComando(comando, sesion, std::nullopt));
    }
}
