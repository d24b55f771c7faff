// A pickup's changes and customer-service interventions as the program shows them, by keyboard
// alone: the real program against velda-server --demo --demo-lookups, offscreen, every step a key
// to the focused widget. The demo pickup 0000000954, whose sender changed its schedule and origin,
// opens from the main menu by its code; a branch clerk reads "Horario original" and "Modificaciones
// de la recogida" and closes each by Esc, and never sees "Intervenciones AC"; nor does the
// customer-service manager (a branch login whose advanced profile has "GestSolicitudAC", the demo
// clerk), whom the arrows on the tab bar never take there; the demo customer, whose profile shows
// that tab, reaches it by Tab and the arrows on the tab bar, reads the request under follow-up and
// its resolution, opens the request by "Ver" and leaves it by Esc halfway, nothing changed. Any
// message box the road does not expect and any English text shown fails it.

#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/appPerfiles.h"
#include "pickups/windows/TfHorarioModificado.h"
#include "pickups/windows/TfRecogidasModifDest.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/PaginaIntervenciones.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/form/TfRecogidasIntervenciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class IntervencionesPaso { Viewers, Interventions, ManagerWithoutTab };

struct CasoIntervenciones {
    const char* name;
    bool cliente;
    IntervencionesPaso paso;
};

const QList<CasoIntervenciones> casosIntervenciones{
    {"SucursalLeeHorarioYModificaciones", false, IntervencionesPaso::Viewers},
    {"ClienteLeeLaIntervencionYSaleConEsc", true, IntervencionesPaso::Interventions},
    {"GestorDeAtencionAlClienteSinLaPestana", false, IntervencionesPaso::ManagerWithoutTab},
};

void PrintTo(const CasoIntervenciones& caso, std::ostream* os)
{
    *os << caso.name;
}

QString intervencionesTexto(QWidget& w, const char* nombre)
{
    if (auto* t = w.findChild<widgets::TextEdit*>(QString::fromLatin1(nombre)))
        return t->text();
    if (auto* h = w.findChild<widgets::TimeEdit*>(QString::fromLatin1(nombre)))
        return h->value().time().toString(u"hh:mm"_s);
    return u"(none)"_s;
}

// Tab until the page control's tab bar has the focus.
bool intervencionesABarra(QTabWidget& t)
{
    const auto enBarra = [&t] {
        auto* barra = qobject_cast<QTabBar*>(QApplication::focusWidget());
        return barra && barra->parentWidget() == &t;
    };
    for (int i = 0; i < 80 && !enBarra(); ++i)
        road::key(Qt::Key_Tab);
    return enBarra();
}

class PickupFollowIntervenciones : public CaminoSesion<CasoIntervenciones> {
protected:
    TfMainClient* arranca(bool cliente)
    {
        if (!cliente)
            return arrancaPorTeclado();
        setDirectorioAplicacion(m_dir.path());
        entraComoCliente(u"000001"_s, QString(), u"00001"_s);
        Arranca();
        if (!fMainClient)
            return nullptr;
        TfMainClient* w = fMainClient;
        const bool visible = road::waitFor([w] { return w->isVisible() && w->BuscaConfUsuario(); }, 60000);
        EXPECT_TRUE(visible) << m_watch.problems().join(u'\n').toStdString();
        return visible ? w : nullptr;
    }
    // Esc closes the form.
    void cierra(TfRecogidas& f)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    }

    void leeVisores(TfRecogidas& f)
    {
        // "Horario original" beside the header's indicator, by Tab and Space; Esc closes it.
        ASSERT_TRUE(f.Cabecera().bHorarioMod->isVisible()) << "the demo pickup's schedule was changed";
        bool horario = false;
        road::onNextModal([&horario](QWidget& w) {
            horario = qobject_cast<TfHorarioModificado*>(&w) != nullptr;
            EXPECT_EQ(w.windowTitle(), u"Horario original"_s);
            EXPECT_EQ(intervencionesTexto(w, "cdbteHoraRecIniOri") + u'-' + intervencionesTexto(w, "cdbteHoraRecFinOri") + u' '
                          + intervencionesTexto(w, "cdbteHoraRecIniTardeOri") + u'-' + intervencionesTexto(w, "cdbteHoraRecFinTardeOri"),
                      u"09:00-10:30 16:00-18:00"_s);
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bHorarioMod"_s, 80));
        road::key(Qt::Key_Space);
        EXPECT_TRUE(road::waitFor([&horario] { return horario && !QApplication::activeModalWidget(); }));

        // "Modificaciones de la recogida" on the pickup's toolbar.
        ASSERT_TRUE(road::activate(f));
        bool modificaciones = false;
        road::onNextModal([&modificaciones](QWidget& w) {
            modificaciones = qobject_cast<TfRecogidasModifDest*>(&w) != nullptr;
            EXPECT_EQ(w.windowTitle(), u"Modificaciones de la recogida"_s);
            EXPECT_EQ(intervencionesTexto(w, "cdbeDirOriOriginal"), u"Calle de la Industria"_s);
            EXPECT_EQ(intervencionesTexto(w, "cdbePersContactoModRem"), u"Pedro Gil"_s);
            EXPECT_EQ(intervencionesTexto(w, "cdbeCpOriModRem"), u"28002"_s);
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::pressToolButton(u"tbtnModifDest"_s)) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([&modificaciones] { return modificaciones && !QApplication::activeModalWidget(); }));
        // A clerk never sees the interventions.
        const int pestana = f.Pestanas().indexOf(&f.Intervenciones());
        EXPECT_FALSE(f.Pestanas().isTabVisible(pestana));
    }

    // The manager's profile switch holds, and still no key reaches the tab: Tab to the tab bar,
    // the arrows across every tab.
    void gestorSinPestana(TfRecogidas& f)
    {
        EXPECT_EQ(OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"GestSolicitudAC"_s), std::optional(true));
        EXPECT_TRUE(SesionActiva.GestSolicitudAC);
        QTabWidget& t = f.Pestanas();
        EXPECT_FALSE(t.isTabVisible(t.indexOf(&f.Intervenciones())));
        ASSERT_TRUE(intervencionesABarra(t));
        QSet<QWidget*> vistas{t.currentWidget()};
        for (int i = 0; i < t.count(); ++i) {
            road::key(Qt::Key_Right);
            vistas.insert(t.currentWidget());
        }
        EXPECT_GT(vistas.size(), 3) << "the arrows walk the tabs";
        EXPECT_FALSE(vistas.contains(&f.Intervenciones()));
    }

    void leeIntervenciones(TfRecogidas& f)
    {
        QTabWidget& t = f.Pestanas();
        ASSERT_TRUE(t.isTabVisible(t.indexOf(&f.Intervenciones()))) << "the customer's profile shows the tab";
        // Its caption has no letter: Tab to the tab bar, the arrows to the tab (Ctrl+Tab switches windows).
        ASSERT_TRUE(intervencionesABarra(t));
        for (int i = 0; i < t.count() && t.currentWidget() != &f.Intervenciones(); ++i)
            road::key(Qt::Key_Right);
        ASSERT_EQ(t.currentWidget(), &f.Intervenciones());
        dataset::MemTable* intervenciones = f.Recogida().Tabla(FuenteRecogida::Intervenciones);
        ASSERT_TRUE(intervenciones);
        ASSERT_TRUE(road::waitFor([intervenciones] { return intervenciones->isActive() && intervenciones->recordCount() == 1; }));
        EXPECT_EQ(intervenciones->value(u"V_ESTADO"_s).toString(), u"S"_s);
        EXPECT_EQ(f.Recogida().Tabla(FuenteRecogida::IntervResoluciones)->recordCount(), 1);
        // A customer only looks.
        for (const char16_t* b : {recogidas::PaginaIntervenciones::Nueva, recogidas::PaginaIntervenciones::Borrar, recogidas::PaginaIntervenciones::Realizada,
                                  recogidas::PaginaIntervenciones::Seguimiento, recogidas::PaginaIntervenciones::NuevaResolucion,
                                  recogidas::PaginaIntervenciones::BorrarResolucion})
            EXPECT_FALSE(f.Comandos().disponible(QString::fromUtf16(b))) << QString::fromUtf16(b).toStdString();

        // "Ver" opens the request read-only; Esc leaves it halfway through a change.
        bool vista = false;
        road::onNextModal([&vista](QWidget& w) {
            auto* d = qobject_cast<TfRecogidasIntervenciones*>(&w);
            vista = d != nullptr;
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), u"Solicitud de intervención"_s);
            EXPECT_EQ(d->memObs->toPlainText(), u"El cliente pide que se recoja hoy"_s);
            EXPECT_FALSE(d->bAcepta->isEnabled());
            EXPECT_FALSE(d->pnDatosIntervencion->isEnabled());
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIntervenciones::Editar))) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([&vista] { return vista && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(intervenciones->state(), dataset::MemTable::State::Browse);
        EXPECT_FALSE(intervenciones->hasChanges());
        EXPECT_EQ(intervenciones->value(u"V_ESTADO"_s).toString(), u"S"_s);
    }
};

} // namespace

TEST_P(PickupFollowIntervenciones, ThePickupsChangesAndInterventionsReadByKeys)
{
    const CasoIntervenciones& caso = GetParam();
    TfMainClient* principal = arranca(caso.cliente);
    ASSERT_NE(principal, nullptr);
    TfRecogidas* abierto = AbreRecogidaPorCodigo(*principal, u"954"_s, m_watch);
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    ASSERT_EQ(f.Recogida().Clave(), u"0000000954"_s);
    switch (caso.paso) {
    case IntervencionesPaso::Viewers: leeVisores(f); break;
    case IntervencionesPaso::Interventions: leeIntervenciones(f); break;
    case IntervencionesPaso::ManagerWithoutTab: gestorSinPestana(f); break;
    }
    cierra(f);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupFollowIntervenciones, ::testing::ValuesIn(casosIntervenciones),
                         [](const ::testing::TestParamInfo<CasoIntervenciones>& info) { return std::string(info.param.name); });
