// The pickup incidents report as a clerk keeps it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen. "Recogidas" > "Informe de incidencias" opens the
// report with the alert filter preset and run: the last incident of each pickup with its last
// unsolved action of the alert types this week. At the central branch "Marcar como solucionado"
// solves the first row's incident: the message, and its row gone from the list read again; "Ir a
// recogida" opens the pickup. The row is marked with Space in "Selección Múltiple"; nothing marked
// gives "Debe seleccionar al menos un registro" and sends nothing. Another branch lists its own and
// never sees the button; a profile giving "SL" sees it disabled. Any message box the road does not
// expect and any English text fail it.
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
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoIncRec {
    Lista,       // the rows listed; the button hidden or disabled sends nothing
    Soluciona,   // Space marks the first row: solved, gone from the rows read again; "Ir a recogida"
    NadaMarcado, // an unknown customer in "Lista", no rows to mark: "Debe seleccionar al menos un registro"
};

struct CasoCaminoIncRec {
    const char* name;
    PasoIncRec paso;
    const char* usuario;
    bool central;      // the central branch: the button shows
    bool escritura;    // the profile gives "LE": the button is enabled
    const char* filas; // the demo's pickups listed, "pickup action"
    const char* despues;
};

const CasoCaminoIncRec casosCaminoIncRec[] = {
    {"OtraSucursal", PasoIncRec::Lista, "NOR01", false, true, "0982 RCIT", nullptr},
    {"PerfilSoloLectura", PasoIncRec::Lista, "CON01", true, false, "0981 RCIT,0982 RCIT", nullptr},
    {"NadaMarcado", PasoIncRec::NadaMarcado, "DEMO", true, true, "0981 RCIT,0982 RCIT", ""},
    {"CentralSoluciona", PasoIncRec::Soluciona, "DEMO", true, true, "0981 RCIT,0982 RCIT", "0982 RCIT"},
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
    static int solucionados()
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.method.endsWith(u"MarcaActuacionesSolucionadasRecogida"_s) ? 1 : 0;
        return n;
    }
    // "Selección Múltiple" in the menu of the bar's "Rejilla", by keys.
    static bool seleccionMultiple(QWidget& f)
    {
        auto elegida = std::make_shared<bool>(false);
        auto* menu = new QTimer(&f);
        QObject::connect(menu, &QTimer::timeout, menu, [menu, elegida] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m || !m->isVisible())
                return;
            menu->stop();
            menu->deleteLater();
            const auto enEntrada = [m] { return m->activeAction() && m->activeAction()->text().remove(u'&') == u"Selección Múltiple"; };
            for (int i = 0; i < 20 && !enEntrada(); ++i)
                QTest::keyClick(m, Qt::Key_Down);
            *elegida = enEntrada();
            QTest::keyClick(m, *elegida ? Qt::Key_Return : Qt::Key_Escape);
        });
        menu->start(0);
        return road::pressToolButton(u"bbtnRejilla"_s, 300) && road::waitFor([&] { return *elegida; });
    }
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

    const int antes = solucionados();
    if (!caso.central || !caso.escritura) {
        // Hidden or disabled: no key reaches it and nothing is sent.
        if (caso.central) {
            EXPECT_FALSE(solucionado->isEnabled());
        }
        ASSERT_TRUE(road::activate(*f));
        EXPECT_FALSE(road::pressToolButton(u"bbtnSolucionado"_s, 300));
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_EQ(solucionados(), antes);
    } else {
        if (caso.paso == PasoIncRec::Soluciona)
            dibuja(*f, u"pickup-incidents-report.png"_s);
        EXPECT_TRUE(solucionado->isEnabled()) << "the demo user's profile gives LE";
        if (caso.paso == PasoIncRec::NadaMarcado) {
            // "Lista" with a customer that does not exist: nothing listed, nothing to mark.
            ASSERT_TRUE(road::activate(*f));
            road::key(Qt::Key_C, Qt::AltModifier);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCli"_s, 80)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliLista"_s, 10)) << road::focusedName().toStdString();
            road::type(u"99999"_s);
            road::key(Qt::Key_F5);
            ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.isEmpty(); }))
                << filasCaminoIncRec(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
            m_watch.expect(u"Debe seleccionar al menos un registro"_s, QMessageBox::Ok);
            ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
                << m_watch.problems().join(u'\n').toStdString();
            EXPECT_EQ(solucionados(), antes) << "nothing sent";
        } else {
            ASSERT_TRUE(road::activate(*f));
            ASSERT_TRUE(seleccionMultiple(*f)) << road::focusedName().toStdString();
            ASSERT_TRUE(f->grdInfBase()->multiSelect());
            ASSERT_TRUE(road::activate(*f));
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
            // Read again in "Selección Múltiple".
            road::key(Qt::Key_F5);
            ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && filasCaminoIncRec(tabla) == QString::fromLatin1(caso.filas); }))
                << m_watch.problems().join(u'\n').toStdString();
            // Ctrl with the arrows moves keeping the marks; Space marks the first row alone.
            road::key(Qt::Key_Home, Qt::ControlModifier);
            road::key(Qt::Key_Space);
            ASSERT_EQ(f->grdInfBase()->selectedRows(), QList<int>{0});
            m_watch.expect(u"Actuaciones marcadas como solucionadas correctamente"_s, QMessageBox::Ok);
            ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && filasCaminoIncRec(tabla) == QString::fromLatin1(caso.despues); }))
                << filasCaminoIncRec(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
            EXPECT_EQ(solucionados(), antes + 1);
            // "Ir a recogida" opens the pickup of the current row.
            ASSERT_TRUE(road::activate(*f));
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
            ASSERT_TRUE(road::pressToolButton(u"bbtnRecogidas"_s, 300)) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([] { return RegistroVentanas::global().instancia(u"TfRecogidas"_s) != nullptr; }))
                << m_watch.problems().join(u'\n').toStdString();
        }
    }
    cierraVentana(*f, u"TfInfInciRecogidas"_s, u"acInfInciRecogidas"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, IncidenciasRecogidasRoad, ::testing::ValuesIn(casosCaminoIncRec),
                         [](const ::testing::TestParamInfo<CasoCaminoIncRec>& info) { return std::string(info.param.name); });
