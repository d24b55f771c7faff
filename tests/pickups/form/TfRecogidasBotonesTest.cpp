#include "pickups/form/TfRecogidas.h"

#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/CabeceraRecogida.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/PulsaBotones.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Every button a user can press on a loaded demo pickup, on every tab that shows, does something:
// it runs its command, opens a window or a dialog or shows a message. Each press meets a freshly
// opened form, over the pickup with three destinations and the one with incidents and actions,
// browsing them, and the latter with its editors on.
TEST(TfRecogidasEnDemo, EveryEnabledButtonOfEveryTabOfALoadedPickupDoesSomething)
{
    RecogidasEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    QStringList pulsados;
    for (const auto& caso : {std::pair{u"0000000805"_s, false}, std::pair{u"0000000806"_s, false},
                             std::pair{u"0000000806"_s, true}}) {
        const QString codigo = caso.first;
        const bool edicion = caso.second;
        SCOPED_TRACE(codigo.toStdString() + (edicion ? " editing" : " browsing"));
        pulsados += testsupport::PulsaCadaBoton<TfRecogidas>(
            [&f, codigo, edicion]() -> TfRecogidas* {
                TfRecogidas* form = f.abre(codigo, edicion);
                EXPECT_TRUE(form && form->Recogida().Cargado() && form->Recogida().Valor(u"V_COD"_s) == codigo);
                return form;
            },
            edicion ? 0 : 10);
    }
    // The buttons the form enables on these pickups so far, each pressed at least once.
    for (const QString& b : {u"bRefrescaTodo"_s, u"tbtnRefrescarRecogida"_s, u"tbtnRefrescarEstados"_s, u"tbtnCancelarRecogida"_s,
                             u"tbtnNuevaRecogida"_s, u"tbtnEditarRecogida"_s, u"tbtnCopiarRecogida"_s, u"tbtnGrabarRecogida"_s,
                             u"tbtnEditarPOD"_s})
        EXPECT_TRUE(pulsados.contains(b)) << b.toStdString() << " in " << pulsados.join(u' ').toStdString();
}
