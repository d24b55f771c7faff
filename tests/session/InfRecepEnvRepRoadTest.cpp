// The reception of what the couriers bring back, as a branch clerk keeps it by keyboard alone: the
// real program against velda-server --demo --demo-lookups, offscreen, every step a key sent to the
// focused widget. "Recepción envíos repartidores" opens from the main menu under "Reparto"; F5
// lists the day's shipments the couriers took out and nobody received, and "Imprimir" prints them
// from the demo's template to PDF, read back; the charge agency is typed
// short (padded as it is left, the origin hidden by the short codes), Enter moves to the delivery
// note, and Enter there receives the shipment on the server, which leaves the list of shipments
// not received; the code edits are emptied and the charge agency focused again. A code that is not
// in the list sends nothing and says nothing. Table driven over the branch user and the
// administrator and the bad inputs that matter. Any message box the road does not expect and any
// English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "distribution/closing/TfInfRecepEnvRep.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoRecep {
    const char* name;
    const char* usuario;
    const char* cargo;   // the charge agency as typed
    const char* albaran; // the delivery note as typed
    // The shipment received and gone from the list; none: nothing is sent.
    const char* recibido;
};

const CasoRecep casosRecep[] = {
    {"Sucursal", "DEMO", "1", "951", "0000000951"},
    {"Administrador", "ADM01", "1", "953", "0000000953"},
    {"EnvioDesconocido", "DEMO", "1", "999", nullptr},
    {"EnvioDeOtraAgencia", "DEMO", "2", "921", nullptr},
    {"LetrasEnElCodigo", "DEMO", "1", "9A9B9", nullptr},
    {"VeinteCaracteres", "DEMO", "1", "99999999990000000912", nullptr},
};

void PrintTo(const CasoRecep& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfRecepEnvRep* recepcion()
{
    return qobject_cast<TfInfRecepEnvRep*>(RegistroVentanas::global().instancia(u"TfInfRecepEnvRep"_s));
}

class InfRecepEnvRepRoad : public CaminoSesion<CasoRecep> {
protected:
    QStringList recepciones() const
    {
        QStringList out;
        for (const auto& e : s_server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_RECEP_ENV_REP;"))
                out.append(e.detail);
        return out;
    }
    void antesDeTerminar() override
    {
        if (TfInfRecepEnvRep* f = recepcion())
            f->close();
    }
};

bool enLista(dataset::MemTable& tabla, const QString& albaran)
{
    return tabla.isActive() && tabla.locate(u"V_ALBARAN"_s, core::Variant(albaran));
}

} // namespace

TEST_P(InfRecepEnvRepRoad, AClerkListsTheDaysShipmentsAndReceivesOneByItsCode)
{
    const CasoRecep& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfRecepEnvRep"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Recepción envíos repartidores"_s}));
    ASSERT_TRUE(road::waitFor([] { return recepcion() && recepcion()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfInfRecepEnvRep& f = *recepcion();
    EXPECT_TRUE(accion->isChecked());
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfRecepEnvRep;

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    const int filas = tabla.recordCount();
    std::optional<QString> impreso;
    if (caso.recibido) {
        ASSERT_TRUE(enLista(tabla, QString::fromLatin1(caso.recibido))) << "taken out today, not received";
        // The list printed from the demo's template, read back.
        ASSERT_TRUE(road::activate(f));
        impreso = testsupport::textoImpreso(m_dir.file(u"recepcion.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    }

    ASSERT_TRUE(road::activate(f));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meCodAgeCargo"_s, 80));
    road::type(QString::fromLatin1(caso.cargo));
    road::key(Qt::Key_Return);
    EXPECT_EQ(road::focusedName(), u"meAlbaran"_s) << "the origin is hidden by the short codes";
    EXPECT_EQ(f.Codigo().meCodAgeCargo()->text(), QString::fromLatin1(caso.cargo).rightJustified(6, u'0'));
    const qsizetype antes = recepciones().size();
    road::type(QString::fromLatin1(caso.albaran));
    // The edit takes digits alone, ten at most.
    EXPECT_LE(f.Codigo().meAlbaran()->text().size(), 10);
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();

    const QStringList enviadas = recepciones().mid(antes);
    if (caso.recibido) {
        ASSERT_EQ(enviadas.size(), 1);
        EXPECT_TRUE(enviadas.front().startsWith(
            u"PA_RECEP_ENV_REP;vAgeCar=String:000001;vAgeOri=String:;vAlbaran=String:%1;"_s.arg(QString::fromLatin1(caso.recibido))))
            << enviadas.front().toStdString();
        EXPECT_TRUE(enviadas.front().contains(u"vCodEst=String:ENT;vCodUsuGraba=String:%1;"_s.arg(QString::fromLatin1(caso.usuario))))
            << enviadas.front().toStdString();
        EXPECT_FALSE(enLista(tabla, QString::fromLatin1(caso.recibido))) << "received, it leaves the list of shipments not received";
        EXPECT_EQ(tabla.recordCount(), filas - 1);
    } else {
        EXPECT_TRUE(enviadas.isEmpty()) << enviadas.join(u'\n').toStdString();
        EXPECT_EQ(tabla.recordCount(), filas);
    }
    EXPECT_TRUE(f.Codigo().meAlbaran()->text().isEmpty());
    EXPECT_TRUE(f.Codigo().meCodAgeCargo()->text().isEmpty());
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(road::focusedName(), u"meCodAgeCargo"_s);

    // Esc frees the window: what the print is checked against is read first.
    const QString desde = f.Modelo().TextoDesde();
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return recepcion() == nullptr || !recepcion()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!caso.recibido)
        return;
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(impreso->contains(u"Recepción de envíos por repartidor"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Fecha entrega"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(desde)) << "the range printed\n" << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(QString::fromLatin1(caso.recibido))) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Total: %1 envío/s"_s.arg(filas))) << impreso->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfRecepEnvRepRoad, ::testing::ValuesIn(casosRecep),
                         [](const ::testing::TestParamInfo<CasoRecep>& info) { return std::string(info.param.name); });
