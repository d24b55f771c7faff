// The pickup incidents report as a clerk keeps it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen. "Recogidas" > "Informe de incidencias" opens the
// report with the alert filter preset and run: the last incident of each pickup with its last
// unsolved action of the alert types this week. At the central branch "Marcar como solucionado"
// solves the first row's incident: the message, and its row gone from the list read again; "Ir a
// recogida" opens the pickup. Another branch lists its own and never sees the button. Any message
// box the road does not expect and any English text fail it.
#include "data/TfcdmConsultas.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "reports/incidents/pickups/TfInfInciRecogidas.h"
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

struct CasoCaminoIncRec {
    const char* name;
    const char* usuario;
    bool central;      // the central branch: the button shows
    const char* filas; // the demo's pickups listed, "pickup action"
    const char* despues;
};

const CasoCaminoIncRec casosCaminoIncRec[] = {
    {"OtraSucursal", "NOR01", false, "0982 RCIT", nullptr},
    {"CentralSoluciona", "DEMO", true, "0981 RCIT,0982 RCIT", "0982 RCIT"},
};

void PrintTo(const CasoCaminoIncRec& caso, std::ostream* os)
{
    *os << caso.name;
}

QString filasCaminoIncRec(dataset::MemTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        if (t.value(u"V_COD"_s).toString().startsWith(u"000000098"_s))
            out.append(t.value(u"V_COD"_s).toString().right(4) + u' ' + t.value(u"V_COD_TIPO_ACTU"_s).toString());
    return out.join(u',');
}

class IncidenciasRecogidasRoad : public CaminoSesion<CasoCaminoIncRec> {
protected:
    static void dibuja(QWidget& ventana, const QString& nombre)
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
        for (const char* clase : {"TfInfInciRecogidas", "TfRecogidas"})
            if (QWidget* f = RegistroVentanas::global().instancia(QString::fromLatin1(clase)))
                f->close();
    }
};

} // namespace

TEST_P(IncidenciasRecogidasRoad, TheAlertFilterListsTheUnsolvedActionsAndTheCentralBranchSolvesThem)
{
    const CasoCaminoIncRec& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfInciRecogidas>(*w, u"Recogidas"_s, {u"Informe de incidencias"_s}, u"TfInfInciRecogidas"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f->windowTitle(), u"Informe de incidencias de recogidas"_s);
    dataset::MemTable& tabla = f->Tabla();
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(filasCaminoIncRec(tabla), QString::fromLatin1(caso.filas));
    QAction* solucionado = f->Otros().action(u"bbtnSolucionado"_s);
    EXPECT_EQ(solucionado->isVisible(), caso.central);

    if (caso.despues) {
        dibuja(*f, u"pickup-incidents-report.png"_s);
        EXPECT_TRUE(solucionado->isEnabled()) << "the demo user's profile gives LE";
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        m_watch.expect(u"Actuaciones marcadas como solucionadas correctamente"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && filasCaminoIncRec(tabla) == QString::fromLatin1(caso.despues); }))
            << filasCaminoIncRec(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
        // "Ir a recogida" opens the pickup of the current row.
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::pressToolButton(u"bbtnRecogidas"_s, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return RegistroVentanas::global().instancia(u"TfRecogidas"_s) != nullptr; }))
            << m_watch.problems().join(u'\n').toStdString();
    }
    cierraVentana(*f, u"TfInfInciRecogidas"_s, u"acInfInciRecogidas"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, IncidenciasRecogidasRoad, ::testing::ValuesIn(casosCaminoIncRec),
                         [](const ::testing::TestParamInfo<CasoCaminoIncRec>& info) { return std::string(info.param.name); });
