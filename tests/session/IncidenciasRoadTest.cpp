// The incidents report as a clerk keeps it by keyboard alone: the real program against velda-server
// --demo --demo-lookups, offscreen. "Incidencias" > "Informe" opens the report with the alert filter
// preset and run: the demo's actions of the alert types recorded this week and unsolved. At the
// central branch "Marcar como solucionado" solves the listed row's incident: the message, and the
// row gone from the list read again; another branch lists none of the demo branch's incidents and
// never sees the button. Any message box the road does not expect and any English text fail it.
#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "reports/incidents/report/TfInfIncidencias.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoCaminoIncidencias {
    const char* name;
    const char* usuario;
    bool central;       // the central branch: the button shows
    const char* filas;  // the demo's incidents listed, "note action"
    bool soluciona;
};

const CasoCaminoIncidencias casosCaminoIncidencias[] = {
    {"OtraSucursal", "NOR01", false, "", false},
    {"CentralSoluciona", "DEMO", true, "0976 NEN", true},
};

void PrintTo(const CasoCaminoIncidencias& caso, std::ostream* os)
{
    *os << caso.name;
}

QString filasCaminoIncidencias(dataset::MemTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        if (t.value(u"V_ALBARAN"_s).toString().startsWith(u"000000097"_s))
            out.append(t.value(u"V_ALBARAN"_s).toString().right(4) + u' ' + t.value(u"V_COD_TIPO_ACTU"_s).toString());
    return out.join(u',');
}

class IncidenciasRoad : public CaminoSesion<CasoCaminoIncidencias> {
protected:
    // The window drawn for scripts/screenshots.sh, when it asks.
    static void dibujaIncidencias(QWidget& ventana, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
        if (carpeta.isEmpty())
            return;
        QTest::qWait(300);
        const QRect r = ventana.frameGeometry();
        EXPECT_TRUE(ventana.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u'/' + nombre));
    }
    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfInfIncidencias"_s))
            f->close();
    }
};

} // namespace

TEST_P(IncidenciasRoad, TheAlertFilterListsTheUnsolvedActionsAndTheCentralBranchSolvesThem)
{
    const CasoCaminoIncidencias& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfIncidencias>(*w, u"Incidencias"_s, {u"Informe"_s}, u"TfInfIncidencias"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f->windowTitle(), u"Informe de incidencias"_s);
    dataset::MemTable& tabla = f->Tabla();
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(filasCaminoIncidencias(tabla), QString::fromLatin1(caso.filas));
    QAction* solucionado = f->Otros().action(u"bbtnSolucionado"_s);
    EXPECT_EQ(solucionado->isVisible(), caso.central);

    if (caso.soluciona) {
        dibujaIncidencias(*f, u"incidents-report.png"_s);
        EXPECT_TRUE(solucionado->isEnabled()) << "the demo user's profile gives LE";
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        m_watch.expect(u"Actuaciones marcadas como solucionadas correctamente"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && filasCaminoIncidencias(tabla).isEmpty(); }))
            << filasCaminoIncidencias(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
    }
    cierraVentana(*f, u"TfInfIncidencias"_s, u"acInfIncidencias"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, IncidenciasRoad, ::testing::ValuesIn(casosCaminoIncidencias),
                         [](const ::testing::TestParamInfo<CasoCaminoIncidencias>& info) { return std::string(info.param.name); });
