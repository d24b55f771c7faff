// The quick courier assignment as a branch clerk keeps it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused
// widget. "Asignación rápida repartidor" opens from the main menu under "Reparto"; the courier is
// typed once and looked up as it is left; each label is typed as a scanner does (the text, then
// Enter) and goes to the server as a courier reading, the field emptied for the next one. A label
// the window or the server refuses shows its text in the error window, which Esc closes. Table
// driven over the branch user and the administrator and the bad inputs that matter. Any message
// box the road does not expect and any English text shown fails it.

#include "distribution/assignment/TfEnvTrazabilidadRep.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "shipments/routines/TfEnvError.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/VeldaServer.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoTrazaRep {
    const char* name;
    const char* usuario;
    const char* etiqueta;
    // The error window's text; none: the reading is taken.
    const char* error;
    // Whether the reading reaches the server.
    bool enviada;
};

const CasoTrazaRep casosTrazaRep[] = {
    {"Sucursal", "DEMO", "000001000000091100228001", nullptr, true},
    {"Administrador", "ADM01", "000001000000091300128001", nullptr, true},
    {"VeinteCaracteres", "DEMO", "00000100000009110022", "El número de dígitos es incorrecto. Debe indicar 24 dígitos.", false},
    {"EnvioDesconocido", "DEMO", "000001000000099900128001", "El envío no existe", true},
    {"EtiquetaDeOtraAgencia", "DEMO", "000002000000092100128001", "El envío no existe", true},
    {"LetrasEnLaEtiqueta", "DEMO", "00000100000009ABC0228001", "El envío no existe", true},
};

void PrintTo(const CasoTrazaRep& caso, std::ostream* os)
{
    *os << caso.name;
}

TfEnvTrazabilidadRep* asignacionRapida()
{
    return qobject_cast<TfEnvTrazabilidadRep*>(RegistroVentanas::global().instancia(u"TfEnvTrazabilidadRep"_s));
}

class EnvTrazabilidadRepRoad : public CaminoSesion<CasoTrazaRep> {
protected:
    QStringList lecturas() const
    {
        QStringList out;
        for (const auto& e : s_server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_LECTURA_REP;"))
                out.append(e.detail);
        return out;
    }
    void antesDeTerminar() override
    {
        if (TfEnvTrazabilidadRep* f = asignacionRapida())
            f->close();
    }
};

} // namespace

TEST_P(EnvTrazabilidadRepRoad, AClerkTypesTheCourierOnceAndScansEachLabel)
{
    const CasoTrazaRep& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acEnvTrazabilidadRep"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Asignación rápida repartidor"_s}));
    ASSERT_TRUE(road::waitFor([] { return asignacionRapida() && asignacionRapida()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfEnvTrazabilidadRep& f = *asignacionRapida();
    EXPECT_TRUE(accion->isChecked());
    ASSERT_TRUE(road::activate(f));

    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodRep"_s, 20));
    road::type(u"REP01"_s);
    road::key(Qt::Key_Tab);
    EXPECT_EQ(f.edCodRep->text(), u"Repartidor Uno"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meEnvio"_s, 20));
    EXPECT_TRUE(f.meEnvio->isEnabled());

    const qsizetype antes = lecturas().size();
    auto vista = std::make_shared<QString>();
    if (caso.error)
        road::onNextModal([vista](QWidget& modal) {
            if (auto* error = qobject_cast<TfEnvError*>(&modal))
                *vista = error->lbError->text();
            road::key(Qt::Key_Escape);
        });
    road::type(QString::fromLatin1(caso.etiqueta));
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(*vista, caso.error ? QString::fromUtf8(caso.error) : QString());
    const QStringList enviadas = lecturas().mid(antes);
    ASSERT_EQ(enviadas.size(), caso.enviada ? 1 : 0);
    if (caso.enviada) {
        const QString etiqueta = QString::fromLatin1(caso.etiqueta);
        EXPECT_TRUE(enviadas.front().startsWith(u"PA_LECTURA_REP;vAgeCar=String:%1;vAgeOri=String:;vAlbaran=String:%2;vBulto=String:001;"
                                                "vAgeDes=String:000001;vCodRep=String:REP01;vCodUsuAlta=String:%3;"_s
                                                    .arg(etiqueta.left(6), etiqueta.mid(6, 10), QString::fromLatin1(caso.usuario))))
            << enviadas.front().toStdString();
    }
    EXPECT_TRUE(f.meEnvio->text().isEmpty());
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(road::focusedName(), u"meEnvio"_s);

    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return asignacionRapida() == nullptr || !asignacionRapida()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, EnvTrazabilidadRepRoad, ::testing::ValuesIn(casosTrazaRep),
                         [](const ::testing::TestParamInfo<CasoTrazaRep>& info) { return std::string(info.param.name); });
