// A shipment's incident as a branch clerk records it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget. The demo
// shipment opens from the main menu by its key, "&Incidencias" by Alt+I and "Nuevo" on its bar
// opens "Edición de incidencias de envíos": the type typed into its code or chosen in its list by
// F3, the remarks below it, F12 records it; the next-day type offers its reasons. The bad inputs:
// 2,000 characters of remarks, Esc halfway (the base question), F12 twice, the server stopped
// during F12. A regional user and an administrator record one as the clerk does; a profile that only
// reads the shipments is offered no new incident. Any message box the road does not expect and any
// English text fails it.

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "reports/incidents/TfEnviosInc.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoEnviosInc {
    PorCodigo,      // the type typed into its code
    PorF3,          // the type chosen in its list
    SiguienteDia,   // the next-day type with a reason chosen by the arrows
    ObsLargas,      // 2,000 characters of remarks: the column's 1,000 kept
    EscAMedias,     // Esc halfway: the base question, No then Yes
    F12DosVeces,    // F12 again once recorded
    ServidorParado, // the server stopped during F12
    SoloLectura,    // a profile that only reads the shipments: no new incident offered
};

struct CasoEnviosInc {
    const char* name;
    PasoEnviosInc paso;
    const char* albaran;
    // The user logging in: a branch clerk unless named.
    const char* usuario = "DEMO";
};

const QList<CasoEnviosInc> casosEnviosInc{
    {"PorCodigo", PasoEnviosInc::PorCodigo, "0000001002"},
    {"PorF3", PasoEnviosInc::PorF3, "0000001002"},
    {"SiguienteDiaConMotivo", PasoEnviosInc::SiguienteDia, "0000001002"},
    {"DosMilCaracteres", PasoEnviosInc::ObsLargas, "0000001002"},
    {"EscAMedias", PasoEnviosInc::EscAMedias, "0000001002"},
    {"F12DosVeces", PasoEnviosInc::F12DosVeces, "0000001002"},
    {"ServidorParado", PasoEnviosInc::ServidorParado, "0000001002"},
    // The other kinds of user who record a shipment's incident.
    {"Regional", PasoEnviosInc::PorCodigo, "0000001002", "CR01"},
    {"Administrador", PasoEnviosInc::PorCodigo, "0000001002", "ADM01"},
    {"PerfilSoloLectura", PasoEnviosInc::SoloLectura, "0000001002", "ESL01"},
};

// A branch clerk whose profile only reads the shipments.
const QString semillaEnviosInc = u"login\tenvsl\tkind=user\tcod=ESL01\tnom=Solo consulta\tpass=demo\tage=000001\ttipo=1\tmultidel=0\n"
                                 "right\tenvsl\tmenu=bbtnEnviosAge\ttipo=SL\n"_s;

void PrintTo(const CasoEnviosInc& caso, std::ostream* os)
{
    *os << caso.name;
}

TfEnvios* enviosIncFormulario()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

class EnviosIncRoad : public CaminoSesion<CasoEnviosInc> {
protected:
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.seed = semillaEnviosInc;
        s_server = new testsupport::VeldaServer(options);
    }
    // The shipment by its key from the main menu's "Envíos", then its incidents tab by Alt+I.
    TfEnvios* abre(TfMainClient& w, const QString& albaran)
    {
        if (!road::activate(w) || !testsupport::abreMenuPrincipal(u"Envíos"_s) || !testsupport::eligeEnMenu({u"Envíos"_s}))
            return nullptr;
        if (!road::waitFor([] { return enviosIncFormulario() && enviosIncFormulario()->isVisible(); }))
            return nullptr;
        TfEnvios& f = *enviosIncFormulario();
        road::activate(f);
        EXPECT_EQ(road::focusedName(), u"meCodAgeCargo"_s);
        road::type(u"000001"_s);
        if (road::focusedName() == u"meCodAgeOri")
            road::type(u"000001"_s);
        road::type(albaran);
        road::key(Qt::Key_Return);
        if (!road::waitFor([&] { return TablaConFila(fcdmMantenimientos->tbEnvios) && fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s) == albaran; }))
            return nullptr;
        road::key(Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(f.pcGeneral->currentWidget(), f.Pestana(u"tsIncidencias"_s));
        return &f;
    }
    // "Nuevo" on the incidents bar with the dialog's steps; the open incidents' question answered Yes.
    void nueva(std::function<void(TfEnviosInc&)> paso)
    {
        const dataset::MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
        bool abiertas = false;
        for (int i = 0; inc.isActive() && i < inc.recordCount(); ++i)
            abiertas = abiertas || !inc.valueAt(i, inc.fieldIndex(u"B_RESUELTA"_s)).toBool();
        if (abiertas)
            m_watch.expect(u"Existen incidencias sin resolver"_s, QMessageBox::Yes);
        road::onNextModal([paso = std::move(paso)](QWidget& w) {
            auto* d = qobject_cast<TfEnviosInc*>(&w);
            ASSERT_NE(d, nullptr) << w.metaObject()->className();
            EXPECT_EQ(d->windowTitle(), u"Edición de incidencias de envíos"_s);
            ASSERT_EQ(road::focusedName(), u"bebdCodTipoInc"_s);
            paso(*d);
        });
        ASSERT_TRUE(road::pressToolButton(u"tbtnNuevaInc"_s)) << road::focusedName().toStdString();
    }
    static void aObs() { EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"mdbObs"_s, 10)) << road::focusedName().toStdString(); }
    static int grabaciones()
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.method.endsWith(u"GrabaIncidenciaEnvio"_s);
        return n;
    }
    static bool conObs(const QString& obs)
    {
        const dataset::MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
        for (int i = 0; inc.isActive() && i < inc.recordCount(); ++i)
            if (inc.valueAt(i, inc.fieldIndex(u"T_OBS"_s)).toString() == obs)
                return true;
        return false;
    }
    void antesDeTerminar() override
    {
        if (TfEnvios* f = enviosIncFormulario())
            f->setCancelaConfirmado(true);
    }
};

} // namespace

TEST_P(EnviosIncRoad, AClerkRecordsAShipmentsIncidentByKeys)
{
    const CasoEnviosInc& caso = GetParam();
    if (caso.paso == PasoEnviosInc::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfEnvios* abierto = abre(*w, QString::fromLatin1(caso.albaran));
    ASSERT_NE(abierto, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfEnvios& f = *abierto;
    dataset::MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    const int antes = inc.recordCount();
    const int llamadas = grabaciones();
    // Each user's remarks of their own: the server is the suite's.
    const QString usuario = QString::fromLatin1(caso.usuario);
    const QString obs = u"Nadie en el local a mediodía"_s + (usuario == u"DEMO" ? QString() : u" ("_s + usuario + u')');

    switch (caso.paso) {
    case PasoEnviosInc::PorCodigo:
    case PasoEnviosInc::F12DosVeces:
        nueva([&](TfEnviosInc&) {
            road::type(u"AUS"_s);
            aObs();
            road::type(obs);
            road::key(Qt::Key_F12);
        });
        if (caso.paso == PasoEnviosInc::F12DosVeces)
            road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&] { return conObs(obs); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(grabaciones(), llamadas + 1) << "recorded once";
        break;
    case PasoEnviosInc::PorF3:
        nueva([&](TfEnviosInc& d) {
            road::onNextModal([](QWidget& lista) {
                EXPECT_EQ(lista.windowTitle(), u"Consulta de tipos de incidencias"_s);
                const dataset::MemTable& tipos = fcdmConsultas->tbConsTipoInc;
                for (int i = 0; i < 20 && tipos.value(u"V_COD"_s).toString() != u"ROT"; ++i)
                    road::key(Qt::Key_Up);
                for (int i = 0; i < 40 && tipos.value(u"V_COD"_s).toString() != u"ROT"; ++i)
                    road::key(Qt::Key_Down);
                road::key(Qt::Key_Return);
            });
            road::key(Qt::Key_F3);
            ASSERT_TRUE(road::activate(d));
            EXPECT_EQ(d.bebdCodTipoInc->text(), u"ROT"_s);
            EXPECT_EQ(d.cdbeDesTipoInc->text(), u"Bulto roto en destino"_s);
            aObs();
            road::type(obs);
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::waitFor([&] { return conObs(obs); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(inc.value(u"V_COD_TIPO_INC"_s).toString(), u"ROT"_s);
        break;
    case PasoEnviosInc::SiguienteDia: {
        QString motivo;
        nueva([&](TfEnviosInc& d) {
            road::type(u"SIGD"_s);
            road::key(Qt::Key_Tab);
            EXPECT_TRUE(d.rgdbMotivos->isVisible());
            EXPECT_FALSE(d.mdbObs->isEnabled()) << "the reason is the remark";
            const auto enMotivos = [&d] { return d.rgdbMotivos->isAncestorOf(QApplication::focusWidget()); };
            for (int i = 0; i < 10 && !enMotivos(); ++i)
                road::key(Qt::Key_Tab);
            EXPECT_TRUE(enMotivos()) << road::focusedName().toStdString();
            road::key(Qt::Key_Down);
            motivo = d.mdbObs->toPlainText();
            EXPECT_TRUE(road::saveScreenshot(d, u"shipment-incident.png"_s));
            road::key(Qt::Key_F12);
        });
        ASSERT_FALSE(motivo.isEmpty());
        ASSERT_TRUE(road::waitFor([&] { return conObs(motivo); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(inc.value(u"V_COD_TIPO_INC"_s).toString(), u"SIGD"_s);
        break;
    }
    case PasoEnviosInc::ObsLargas:
        nueva([&](TfEnviosInc&) {
            road::type(u"DIR"_s);
            aObs();
            road::type(QString(2000, u'a'));
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::waitFor([&] { return conObs(QString(TfEnviosInc::MaxObs, u'a')); })) << m_watch.problems().join(u'\n').toStdString();
        break;
    case PasoEnviosInc::EscAMedias:
        nueva([&](TfEnviosInc& d) {
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::No);
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
            road::type(u"AUS"_s);
            aObs();
            road::type(obs);
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible()) << "No keeps it all";
            EXPECT_EQ(d.mdbObs->toPlainText(), obs);
            ASSERT_TRUE(road::activate(d));
            road::key(Qt::Key_Escape);
        });
        EXPECT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_EQ(grabaciones(), llamadas);
        EXPECT_EQ(inc.recordCount(), antes);
        break;
    case PasoEnviosInc::ServidorParado:
        nueva([&](TfEnviosInc& d) {
            m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
            road::type(u"AUS"_s);
            aObs();
            road::type(obs);
            road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open with what was typed";
            EXPECT_EQ(d.mdbObs->toPlainText(), obs);
            ASSERT_TRUE(road::activate(d));
            road::key(Qt::Key_Escape);
        });
        EXPECT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_EQ(inc.recordCount(), antes) << "no row shown as recorded";
        EXPECT_FALSE(inc.hasChanges());
        break;
    case PasoEnviosInc::SoloLectura:
        // The incidents bar offers no "Nuevo": no dialog opens and nothing is sent.
        ASSERT_NE(f.findChild<QAction*>(u"tbtnNuevaInc"_s), nullptr);
        EXPECT_FALSE(f.findChild<QAction*>(u"tbtnNuevaInc"_s)->isEnabled());
        EXPECT_FALSE(road::pressToolButton(u"tbtnNuevaInc"_s));
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_EQ(grabaciones(), llamadas) << "nothing sent";
        EXPECT_EQ(inc.recordCount(), antes);
        break;
    }
    ASSERT_TRUE(road::activate(f));
    m_watch.check();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, EnviosIncRoad, ::testing::ValuesIn(casosEnviosInc),
                         [](const ::testing::TestParamInfo<CasoEnviosInc>& info) { return std::string(info.param.name); });
