// The courier monitor by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Reparto",
// "Seguimiento repartidores movilidad" opens it on today's couriers of the session's agency; the
// date is typed and F5 applies it with the refresh box, the report prints to a PDF read back, and
// Esc closes it. Table driven over a branch clerk, a regional centre and an administrator, and the
// bad inputs that matter: no route group with "Todos" off (one message, the couriers kept), "59" in
// the refresh box (shown "0", the timer stopped), an empty date (its message, the timer still set)
// and the server stopped during a refresh ("Sin conexión" until it answers). Any message box the
// road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class FalloControlRep { Ninguno, SinGrupo, Refresco59, FechaVacia, ServidorParado };

struct CasoControlRep {
    const char* name;
    const char* usuario;
    FalloControlRep fallo;
    bool imprime;
};

const CasoControlRep casosControlRep[] = {
    {"Sucursal", "DEMO", FalloControlRep::Ninguno, true},
    {"CentroRegional", "CR01", FalloControlRep::Ninguno, false},
    {"Administrador", "ADM01", FalloControlRep::Ninguno, false},
    {"SinGrupo", "DEMO", FalloControlRep::SinGrupo, false},
    {"Refresco59", "DEMO", FalloControlRep::Refresco59, false},
    {"FechaVacia", "DEMO", FalloControlRep::FechaVacia, false},
    {"ServidorParado", "DEMO", FalloControlRep::ServidorParado, false},
};

void PrintTo(const CasoControlRep& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfControlRep* monitorControlRep()
{
    return qobject_cast<TfInfControlRep*>(RegistroVentanas::global().instancia(u"TfInfControlRep"_s));
}

QString repartidoresControlRep()
{
    dataset::MemTable& t = fcdmConsultas->tbConsControlRep;
    if (!t.isActive())
        return u"-"_s;
    QStringList codigos;
    for (t.first(); !t.eof(); t.next())
        codigos << t.value(u"V_COD"_s).toString();
    codigos.sort();
    return codigos.join(u' ');
}

class InfControlRepRoad : public CaminoSesion<CasoControlRep> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfControlRep* f = monitorControlRep())
            f->close();
    }
    // F5 with a message expected, answered, the window active again.
    void aplicaConMensaje(const QString& mensaje, TfInfControlRep& f)
    {
        m_watch.expect(mensaje, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        ASSERT_TRUE(road::activate(f));
    }
};

} // namespace

TEST_P(InfControlRepRoad, AClerkFollowsTheDaysCouriersByKeys)
{
    const CasoControlRep& caso = GetParam();
    if (caso.fallo == FalloControlRep::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acControlRepartidores"_s);
    ASSERT_NE(accion, nullptr);
    TfInfControlRep* abierto = abreVentana<TfInfControlRep>(*w, u"Reparto"_s, {u"Seguimiento repartidores movilidad"_s}, u"TfInfControlRep"_s);
    ASSERT_NE(abierto, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfControlRep& f = *abierto;
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Seguimiento repartidores movilidad"_s);
    // Shown on today's couriers of the agency, the timer at a minute.
    ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsControlRep.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(repartidoresControlRep(), u"REP01 REP02"_s);
    EXPECT_EQ(f.mkedRefresco->text(), u"60"_s);
    EXPECT_TRUE(f.Refresco().Timer().isActive());
    ASSERT_EQ(road::focusedName(), u"cdeFecha"_s);

    // The date typed over and applied.
    const QString hoy = f.cdeFecha->lineEdit()->text();
    road::typeOver(hoy);
    switch (caso.fallo) {
    case FalloControlRep::Ninguno:
        road::key(Qt::Key_F5);
        break;
    case FalloControlRep::SinGrupo: {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbGruposRutaDis"_s, 20)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        aplicaConMensaje(u"Debe indicar al menos un grupo de ruta de distribución"_s, f);
        // Refused: the couriers stay, the timer set all the same.
        EXPECT_TRUE(f.Refresco().Timer().isActive());
        EXPECT_EQ(repartidoresControlRep(), u"REP01 REP02"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbGruposRutaDis"_s, 20)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        road::key(Qt::Key_F5);
        break;
    }
    case FalloControlRep::Refresco59:
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mkedRefresco"_s, 20)) << road::focusedName().toStdString();
        road::typeOver(u"59"_s);
        road::key(Qt::Key_F5);
        EXPECT_EQ(f.mkedRefresco->text(), u"0"_s);
        EXPECT_FALSE(f.Refresco().Timer().isActive());
        road::typeOver(u"120"_s);
        road::key(Qt::Key_F5);
        EXPECT_EQ(f.Refresco().Timer().interval(), 120000);
        break;
    case FalloControlRep::ServidorParado: {
        // F5 while the server does not answer: "Sin conexión" until it does, then the couriers; the
        // refresh's busy mark cleared and the timer set again. The windows shown meanwhile, by title.
        QStringList modales;
        QTimer sondeo;
        QObject::connect(&sondeo, &QTimer::timeout, &sondeo, [&modales] {
            if (QWidget* m = QApplication::activeModalWidget(); m && !modales.contains(m->windowTitle()))
                modales.append(m->windowTitle());
        });
        sondeo.start(0);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        sondeo.stop();
        EXPECT_EQ(modales, QStringList{u"Sin conexión"_s}) << m_watch.boxes().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([&f] { return !f.Modelo().Ocupado(); }));
        break;
    }
    case FalloControlRep::FechaVacia:
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        aplicaConMensaje(u"Debe indicar una fecha correcta"_s, f);
        EXPECT_TRUE(f.Refresco().Timer().isActive()) << "the timer is set all the same";
        EXPECT_EQ(f.Modelo().FechaMonitor(), QDate::currentDate());
        ASSERT_EQ(road::focusedName(), u"cdeFecha"_s) << "the message gives the date box the focus";
        road::typeOver(hoy);
        road::key(Qt::Key_F5);
        break;
    }
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsControlRep.isActive(); }));
    EXPECT_EQ(repartidoresControlRep(), u"REP01 REP02"_s);
    EXPECT_TRUE(f.Refresco().Timer().isActive());
    dataset::MemTable& t = fcdmConsultas->tbConsControlRep;
    ASSERT_TRUE(t.locate(u"V_COD"_s, u"REP01"_s));
    EXPECT_EQ(t.value(u"V_ESTADO_REP"_s).toString(), u"Conectado"_s);
    EXPECT_GT(t.value(u"I_TOTAL_ENV"_s).toInt(), 0);

    if (caso.imprime) {
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty()) {
            QTest::qWait(300);
            const QRect r = f.frameGeometry();
            EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/courier-monitor.png"_s));
        }
        ASSERT_TRUE(road::activate(f));
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"infcontrolrep.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        ASSERT_TRUE(road::activate(f));
        if (impreso) {
            testsupport::esperaEnTexto(*impreso, {u"Seguimiento repartidores movilidad"_s, u"REP01"_s, u"REP02"_s, f.Modelo().TextoFecha()});
        }
    }

    cierraVentana(f, u"TfInfControlRep"_s, u"acControlRepartidores"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfControlRepRoad, ::testing::ValuesIn(casosControlRep),
                         [](const ::testing::TestParamInfo<CasoControlRep>& info) { return std::string(info.param.name); });
