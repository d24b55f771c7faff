// The cancelled shipments as a clerk lists them by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused widget.
// "Envíos", "Anulados" opens the report empty; F5 lists today's cancelled shipments of the demo
// branch and "Imprimir" previews them with the date range; "Borrar" asks first and deletes the
// current row on the server, the list fetched again, or, declined, deletes nothing; a profile that
// only looks ("SL") lists them with "Borrar" disabled. Any message box the road does not
// expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "reports/shipments/cancelled/TfInfEnviosAnul.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoEnviosAnul { ListaEImprime, SinTipoServicio, BorraUno, NoALaPregunta, SoloLectura };

struct CasoEnviosAnul {
    const char* name;
    PasoEnviosAnul paso;
    const char* usuario = "DEMO";
};

const CasoEnviosAnul casosEnviosAnul[] = {
    {"ListaEImprime", PasoEnviosAnul::ListaEImprime},
    {"SinTipoServicio", PasoEnviosAnul::SinTipoServicio},
    {"BorraUno", PasoEnviosAnul::BorraUno},
    {"NoALaPregunta", PasoEnviosAnul::NoALaPregunta},
    // A profile that only looks ("SL"): the list, and "Borrar" disabled.
    {"SoloLectura", PasoEnviosAnul::SoloLectura, "CON01"},
};

void PrintTo(const CasoEnviosAnul& caso, std::ostream* os)
{
    *os << caso.name;
}

class EnviosAnulRoad : public CaminoSesion<CasoEnviosAnul> {
protected:
    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfInfEnviosAnul"_s))
            f->close();
    }

    // The window as shown, into VELDA_SCREENSHOTS_DIR when it is set.
    static void guardaCaptura(QWidget& f, const QString& fichero)
    {
        const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
        if (carpeta.isEmpty())
            return;
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u'/' + fichero));
    }
};

} // namespace

TEST_P(EnviosAnulRoad, AClerkListsTheCancelledShipmentsByKeys)
{
    const CasoEnviosAnul& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfEnviosAnul>(*w, u"Envíos"_s, {u"Anulados"_s}, u"TfInfEnviosAnul"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acInfEnviosAnul"_s)->isChecked());
    dataset::MemTable& t = fcdmConsultas->tbInfEnviosAnul;
    EXPECT_FALSE(t.isActive()) << "it opens empty";

    switch (caso.paso) {
    case PasoEnviosAnul::ListaEImprime: {
        road::key(Qt::Key_F5);
        EXPECT_TRUE(road::waitFor([&t] { return t.isActive() && t.recordCount() == 3; })) << "today's three of the demo branch";
        guardaCaptura(*f, u"cancelled-shipments.png"_s);
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"anulados.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        if (impreso)
            testsupport::esperaEnTexto(*impreso,
                                       {u"Informe de envíos anulados"_s, u"Fecha tránsito"_s, QDate::currentDate().toString(u"dd/MM/yy"_s),
                                        u"0000001031"_s, u"0000001032"_s, u"0000001033"_s},
                                       {u"0000002031"_s});
        break;
    }
    case PasoEnviosAnul::SinTipoServicio: {
        // "Tipo &servicio" by its accelerator, its "Todos" unticked by Space: F5 refuses the run.
        road::key(Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(road::focusedName() == u"chbTipoServicio" || road::keyUntil(Qt::Key_Tab, u"chbTipoServicio"_s, 30))
            << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos un tipo de servicio"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the list's message showed";
        EXPECT_FALSE(t.isActive()) << "nothing fetched";
        break;
    }
    case PasoEnviosAnul::SoloLectura: {
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&t] { return t.isActive() && t.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
        const int antes = t.recordCount();
        QAction* borrar = f->findChild<QAction*>(u"bbtnBorrar"_s);
        ASSERT_NE(borrar, nullptr);
        EXPECT_FALSE(borrar->isEnabled()) << "\"SL\" deletes nothing";
        EXPECT_FALSE(road::pressToolButton(u"bbtnBorrar"_s, 400));
        EXPECT_TRUE(m_watch.boxes().isEmpty()) << m_watch.boxes().join(u'\n').toStdString();
        road::key(Qt::Key_F5);
        EXPECT_TRUE(road::waitFor([&t, antes] { return t.isActive() && t.recordCount() == antes; })) << "nothing deleted";
        break;
    }
    case PasoEnviosAnul::BorraUno:
    case PasoEnviosAnul::NoALaPregunta: {
        road::key(Qt::Key_F5);
        // The suite's server keeps what an earlier case deleted.
        ASSERT_TRUE(road::waitFor([&t] { return t.isActive() && t.recordCount() > 0; }));
        const int antes = t.recordCount();
        const bool borra = caso.paso == PasoEnviosAnul::BorraUno;
        // The question's escape button is its "No", as Esc gives it.
        m_watch.expect(u"¿Desea eliminar el registro activo?"_s, borra ? QMessageBox::Yes : QMessageBox::No);
        EXPECT_TRUE(road::pressToolButton(u"bbtnBorrar"_s, 400)) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << "the question showed";
        EXPECT_TRUE(m_watch.boxes().contains(u"Confirmación|¿Desea eliminar el registro activo?"_s)) << m_watch.boxes().join(u'\n').toStdString();
        const int despues = borra ? antes - 1 : antes;
        EXPECT_TRUE(road::waitFor([&t, despues] { return t.isActive() && t.recordCount() == despues; }))
            << "the list as the server keeps it: " << t.recordCount();
        road::key(Qt::Key_F5);
        EXPECT_TRUE(road::waitFor([&t, despues] { return t.isActive() && t.recordCount() == despues; })) << "the server's too";
        break;
    }
    }
    cierraVentana(*f, u"TfInfEnviosAnul"_s, u"acInfEnviosAnul"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, EnviosAnulRoad, ::testing::ValuesIn(casosEnviosAnul),
                         [](const ::testing::TestParamInfo<CasoEnviosAnul>& info) { return std::string(info.param.name); });
