#include "pickups/form/TfRecogidas.h"

#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/form/AperturaRecogidas.h"
#include "pickups/form/CabeceraRecogida.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/PulsaBotones.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The pickup form of the demo's branch user DEMO on the demo server with its lookups, opened
// through the opener as the main window's "Recogidas" opens it.
struct RecogidasEnDemo {
    RecogidasEnDemo()
    {
        acRecogidas.setObjectName(u"acRecogidas"_s);
        acRecogidas.setCheckable(true);
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) { return n == u"acRecogidas" ? &acRecogidas : nullptr; },
                                                       [](const QString&) { return u"Recogidas"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraRecogidas();
        dataset::MemTable& perfiles = s.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnRecogidas"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        TfFormBase::setTablaPerfiles(&perfiles);
    }
    ~RecogidasEnDemo()
    {
        delete formulario();
        TfFormBase::setTablaPerfiles(nullptr);
        registros = {};
    }
    static TfRecogidas* formulario() { return AperturaRecogidas::Instancia(moaRecRecogida); }
    // Freshly opened on the pickup, browsing it or with its editors switched on.
    TfRecogidas* abre(const QString& codigo, bool edicion)
    {
        delete formulario();
        AbreRecogidas(codigo, moaRecRecogida, u"tsRecogida"_s, 0);
        TfRecogidas* form = formulario();
        if (form && edicion)
            form->HabilitaEdicion(true);
        return form;
    }

    testsupport::OnDemoServer s{QString(), true};
    QWidget principal;
    QAction acRecogidas;
    core::Registration acceso;
    core::Registrations registros;
};

} // namespace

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
    for (const QString& b : {u"bRefrescaTodo"_s, u"tbtnRefrescarRecogida"_s, u"tbtnRefrescarEstados"_s, u"tbtnCancelarRecogida"_s})
        EXPECT_TRUE(pulsados.contains(b)) << b.toStdString() << " in " << pulsados.join(u' ').toStdString();
}
