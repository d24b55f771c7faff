// A pickup's incidents as a branch clerk follows them by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget. A demo
// pickup opens from the main menu by its code and "&Incidencias" by Alt+I; "Nuevo" over open
// incidents asks first (No records nothing, Yes resolves them with the new one), the type is
// typed into its list and the remarks below it, F12 records it; "Marcar como resuelta" takes
// "Pendiente de realización" by the arrows, and the pickup gets the state and the next working
// day. The bad inputs: a type whose automatic action fails (code 7, then a second F12), Esc
// halfway (the base question), 2,000 characters of remarks, the server stopped during the save,
// "Marcar como solucionadas" on a pickup without incidents; a customer sees the tab without the
// central branch's button. Any message box the road does not expect and any English text fails it.

#include "data/TfcdmMantenimientos.h"
#include "framework/base/FicherosLocales.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/IncidenciasRecogida.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/form/TfRecogidasInc.h"
#include "pickups/form/TfRecogidasResolvInc.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtGui/QAction>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;
using recogidas::PaginaIncidencias;

namespace {

enum class IncidenciasPaso {
    NuevaYResuelta,   // over the open ones: Yes, a new incident, then its resolution
    PreguntaNo,       // over the open ones: No records nothing
    Codigo7,          // stored with a warning; a second F12 sends nothing
    EscAMedias,       // Esc halfway: the base question, No then Yes
    ObsLargas,        // 2,000 characters of remarks
    ServidorParado,   // the server paused during F12
    SinSeleccion,     // "Marcar como solucionadas" on a pickup without incidents
    Cliente,          // a customer's session: no solved mark
};

struct CasoIncidencias {
    const char* name;
    IncidenciasPaso paso;
    const char* codigo;
};

const QList<CasoIncidencias> casosIncidencias{
    {"NuevaSobreAbiertasYResuelta", IncidenciasPaso::NuevaYResuelta, "806"},
    {"NuevaSobreAbiertasNo", IncidenciasPaso::PreguntaNo, "806"},
    {"SegundoAceptarTrasCodigo7", IncidenciasPaso::Codigo7, "801"},
    {"EscAMedias", IncidenciasPaso::EscAMedias, "802"},
    {"DosMilCaracteres", IncidenciasPaso::ObsLargas, "803"},
    {"ServidorParado", IncidenciasPaso::ServidorParado, "804"},
    {"SolucionadasSinSeleccion", IncidenciasPaso::SinSeleccion, "805"},
    {"Cliente", IncidenciasPaso::Cliente, "801"},
};

void PrintTo(const CasoIncidencias& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupFollowIncidencias : public CaminoSesion<CasoIncidencias> {
protected:
    // The pickup opened from the main menu by its code, then the incidents tab by Alt+I.
    TfRecogidas* abre(TfMainClient& w, const QString& codigo)
    {
        TfRecogidas* f = AbreRecogidaPorCodigo(w, codigo, m_watch);
        if (!f)
            return nullptr;
        road::key(Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(f->Pestanas().currentWidget(), &f->Incidencias());
        dataset::MemTable* inc = f->Recogida().Tabla(FuenteRecogida::Incidencias);
        EXPECT_TRUE(road::waitFor([inc] { return inc && inc->isActive(); }));
        return f;
    }
    // Esc closes the form.
    void cierra(TfRecogidas& f)
    {
        ASSERT_TRUE(road::activate(f));
        const QPointer<TfRecogidas> vivo(&f);
        for (int i = 0; i < 3 && vivo; ++i)
            road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    }
    // The incident dialog's steps scheduled before "Nuevo" is pressed.
    static void enElDialogo(std::function<void(TfRecogidasInc&)> paso)
    {
        road::onNextModal([paso = std::move(paso)](QWidget& w) {
            auto* d = qobject_cast<TfRecogidasInc*>(&w);
            ASSERT_NE(d, nullptr) << w.metaObject()->className();
            ASSERT_EQ(road::focusedName(), u"bedCodTipoInc"_s);
            paso(*d);
        });
    }
    // The type typed into its list, then the remarks.
    static void tecleaIncidencia(const QString& tipo, const QString& obs)
    {
        road::type(tipo);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mObs"_s, 10));
        road::type(obs);
    }
    static int llamadas(const QString& metodo)
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.method == metodo;
        return n;
    }
    void termina()
    {
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    }
};

} // namespace

TEST_P(PickupFollowIncidencias, AClerkRecordsResolvesAndMarksAPickupsIncidentsByKeys)
{
    const CasoIncidencias& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    if (caso.paso == IncidenciasPaso::ServidorParado) {
        // A stopped server is given up on after three seconds.
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Conexion]\r\nSegundosSinRespuesta=3\r\n");
    }
    if (caso.paso == IncidenciasPaso::Cliente)
        entraComoCliente(u"000001"_s, QString(), u"00001"_s);
    else
        entraPorTeclado();
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    TfRecogidas* abierto = abre(w, QString::fromLatin1(caso.codigo));
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    dataset::MemTable& inc = *f.Recogida().Tabla(FuenteRecogida::Incidencias);
    const int antes = inc.recordCount();
    const int grabadas = llamadas(u"GrabaIncidenciaRecogida"_s);
    const QString nuevo = QString::fromUtf16(PaginaIncidencias::NuevaInc);

    switch (caso.paso) {
    case IncidenciasPaso::NuevaYResuelta: {
        m_watch.expect(recogidas::IncidenciasRecogida::Pregunta(), QMessageBox::Yes);
        enElDialogo([](TfRecogidasInc&) {
            tecleaIncidencia(u"DIR"_s, u"Falta la nave"_s);
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::pressToolButton(nuevo));
        ASSERT_TRUE(road::waitFor([&] { return inc.recordCount() == antes + 1; })) << m_watch.problems().join(u'\n').toStdString();
        for (int i = 0; i < inc.recordCount(); ++i)
            EXPECT_EQ(inc.valueAt(i, inc.fieldIndex(u"B_RESUELTA"_s)).toBool(), inc.valueAt(i, inc.fieldIndex(u"I_ID"_s)).toInt() <= 2)
                << "the open ones resolved with the new one";
        ASSERT_TRUE(road::activate(f));
        // The new incident resolved: "Pendiente de realización", the next working day.
        const QString dia = f.Recogida().Valor(u"D_FEC_REC"_s);
        road::onNextModal([](QWidget& d) {
            ASSERT_NE(qobject_cast<TfRecogidasResolvInc*>(&d), nullptr);
            ASSERT_EQ(road::focusedName(), u"rbEstado0"_s);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Down, u"rbEstado3"_s, 5));
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(PaginaIncidencias::Resolver)));
        ASSERT_TRUE(road::waitFor([&] { return llamadas(u"ResuelveIncidenciaRecogida"_s) == 1; }));
        for (const auto& e : s_server->callLog()) {
            if (e.method == u"ResuelveIncidenciaRecogida") {
                EXPECT_TRUE(e.detail.startsWith(u"0000000806;3;1;PNR;1;"_s)) << e.detail.toStdString();
            }
        }
        ASSERT_TRUE(inc.locate(u"I_ID"_s, 3));
        EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool());
        EXPECT_TRUE(road::waitFor([&] { return f.Recogida().Valor(u"D_FEC_REC"_s) != dia; })) << "the pickup refreshed with its new date";
        break;
    }
    case IncidenciasPaso::PreguntaNo:
        m_watch.expect(recogidas::IncidenciasRecogida::Pregunta(), QMessageBox::No);
        ASSERT_TRUE(road::pressToolButton(nuevo));
        EXPECT_TRUE(m_watch.pending().isEmpty());
        EXPECT_EQ(inc.recordCount(), antes);
        break;
    case IncidenciasPaso::Codigo7: {
        bool segunda = true;
        m_watch.expect(u"Error al insertar la actuación automática"_s, QMessageBox::Ok);
        enElDialogo([&segunda](TfRecogidasInc& d) {
            tecleaIncidencia(u"AVE"_s, u"Sin grúa"_s);
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([&d] { return d.Modo() != TModoDatos::moInsercion; }));
            road::activate(d);
            road::key(Qt::Key_F12);
            segunda = d.bAcepta->isEnabled();
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::pressToolButton(nuevo));
        EXPECT_FALSE(segunda);
        EXPECT_EQ(llamadas(u"GrabaIncidenciaRecogida"_s), grabadas + 1) << "the second F12 sends nothing";
        EXPECT_EQ(inc.recordCount(), antes + 1) << "the incident is stored all the same";
        break;
    }
    case IncidenciasPaso::EscAMedias:
        m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::No);
        m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
        enElDialogo([](TfRecogidasInc& d) {
            tecleaIncidencia(u"DIR"_s, u"A medias"_s);
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible()) << "No keeps the dialog";
            road::activate(d);
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::pressToolButton(nuevo));
        EXPECT_TRUE(m_watch.pending().isEmpty());
        EXPECT_EQ(llamadas(u"GrabaIncidenciaRecogida"_s), grabadas);
        EXPECT_EQ(inc.recordCount(), antes);
        break;
    case IncidenciasPaso::ObsLargas: {
        const QString largas = QString(2000, u'x');
        enElDialogo([&largas](TfRecogidasInc&) {
            tecleaIncidencia(u"DIR"_s, largas);
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::pressToolButton(nuevo));
        ASSERT_TRUE(road::waitFor([&] { return inc.recordCount() == antes + 1; })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(inc.locate(u"I_ID"_s, 1));
        EXPECT_EQ(inc.value(u"T_OBS"_s).toString(), largas);
        break;
    }
    case IncidenciasPaso::ServidorParado: {
        // The save's answer never comes: "Sin conexión" waits for the server, which runs again
        // once it shows, and the dialog closes with the incident stored.
        bool sinConexion = false;
        enElDialogo([&sinConexion](TfRecogidasInc&) {
            tecleaIncidencia(u"DIR"_s, u"Sin respuesta"_s);
            QTimer espera;
            QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal->metaObject()->className() == QByteArray("TfReconexion") && modal->isVisible()) {
                    sinConexion = true;
                    espera.stop();
                    s_server->resume();
                }
            });
            espera.start(50);
            s_server->pause();
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::pressToolButton(nuevo));
        EXPECT_TRUE(sinConexion);
        ASSERT_TRUE(road::waitFor([&] { return inc.recordCount() > antes; }, 30000)) << m_watch.problems().join(u'\n').toStdString();
        break;
    }
    case IncidenciasPaso::SinSeleccion:
        m_watch.expect(u"Debe seleccionar al menos un registro"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(PaginaIncidencias::Solucionado)));
        EXPECT_TRUE(m_watch.pending().isEmpty());
        EXPECT_EQ(llamadas(u"MarcaActuacionesSolucionadasRecogida"_s), 0);
        break;
    case IncidenciasPaso::Cliente:
        // The customer sees its pickup's incidents tab; the stand-in, not the button, keeps the
        // solved mark to the central branch's users.
        EXPECT_FALSE(f.Comandos().disponible(nuevo)) << "a customer records no incident";
        m_watch.expect(u"Debe seleccionar al menos un registro"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(PaginaIncidencias::Solucionado)));
        EXPECT_TRUE(m_watch.pending().isEmpty());
        break;
    }
    cierra(f);
    termina();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupFollowIncidencias, ::testing::ValuesIn(casosIncidencias),
                         [](const ::testing::TestParamInfo<CasoIncidencias>& info) { return std::string(info.param.name); });
