// A pickup's incidents as a branch clerk follows them by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget. A demo
// pickup opens from the main menu by its code and "&Incidencias" by Alt+I; "Nuevo" over open
// incidents asks first (No records nothing, Yes resolves them with the new one), the type is
// typed into its code (or chosen in its list by F3) and the remarks below it, F12 records it;
// "Marcar como resuelta" takes "Pendiente de realización" by the arrows, and the pickup gets the
// state and the date asked for it (tomorrow, as proposed, the courier removed). The bad inputs: a
// type whose automatic action fails (code 7, then a second F12), Esc halfway (the base question),
// 2,000 characters of remarks, the server stopped during the save (the lost answer said, the
// incident stored once), "Marcar como solucionadas" on a pickup without incidents; a customer sees
// the tab without the central branch's button. Any message box the road does not expect and any
// English text fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/FicherosLocales.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/IncidenciasRecogida.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfCambiaFechaRec.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/form/TfRecogidasInc.h"
#include "pickups/form/TfRecogidasResolvInc.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "session/EventosCambios.h"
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
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class IncidenciasPaso {
    NuevaYResuelta,   // over the open ones: Yes, a new incident, then its resolution
    PreguntaNo,       // over the open ones: No records nothing
    Codigo7,          // stored with a warning; a second F12 sends nothing
    EscAMedias,       // Esc halfway: the base question, No then Yes
    ObsLargas,        // 2,000 characters of remarks, the type chosen by F3
    ServidorParado,   // the server paused during F12
    SinSeleccion,     // "Marcar como solucionadas" on a pickup without incidents
    Cliente,          // a customer's session: no solved mark
};

struct CasoIncidencias {
    const char* name;
    IncidenciasPaso paso;
    const char* codigo;
};

// The cases share one server, in this order: both cases of 806 find its two open incidents (the
// one that resolves them comes second), and the customer finds 801 without the incident that code
// 7 stores on it.
const QList<CasoIncidencias> casosIncidencias{
    {"NuevaSobreAbiertasNo", IncidenciasPaso::PreguntaNo, "806"},
    {"NuevaSobreAbiertasYResuelta", IncidenciasPaso::NuevaYResuelta, "806"},
    {"Cliente", IncidenciasPaso::Cliente, "801"},
    {"SegundoAceptarTrasCodigo7", IncidenciasPaso::Codigo7, "801"},
    {"EscAMedias", IncidenciasPaso::EscAMedias, "802"},
    {"DosMilCaracteres", IncidenciasPaso::ObsLargas, "803"},
    {"ServidorParado", IncidenciasPaso::ServidorParado, "804"},
    {"SolucionadasSinSeleccion", IncidenciasPaso::SinSeleccion, "805"},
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
    // The type typed into its code, then the remarks.
    static void tecleaIncidencia(const QString& tipo, const QString& obs)
    {
        road::type(tipo);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mObs"_s, 10));
        road::type(obs);
    }
    // F3 on the type's code: its list opens, the arrows walk to the type and Enter takes it.
    static void eligeTipoPorF3(const QString& tipo)
    {
        road::onNextModal([tipo](QWidget& lista) {
            EXPECT_EQ(lista.windowTitle(), u"Consulta de tipos de incidencias"_s);
            const dataset::MemTable& tipos = fcdmConsultas->tbConsTipoInc;
            for (int i = 0; i < 20 && tipos.value(u"V_COD"_s).toString() != tipo; ++i)
                road::key(Qt::Key_Up);
            for (int i = 0; i < 40 && tipos.value(u"V_COD"_s).toString() != tipo; ++i)
                road::key(Qt::Key_Down);
            road::key(Qt::Key_Return);
        });
        road::key(Qt::Key_F3);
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
    const QString nuevo = QString::fromUtf16(recogidas::PaginaIncidencias::NuevaInc);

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
        // The new incident resolved: "Pendiente de realización"; its new date, tomorrow as proposed,
        // with the courier removed ("Borrar repartidor" starts checked).
        const QString dia = f.Recogida().Valor(u"D_FEC_REC"_s);
        const QDate manana = QDate::currentDate().addDays(1);
        bool fechaPreguntada = false;
        road::onNextModal([&fechaPreguntada, manana](QWidget& d) {
            ASSERT_NE(qobject_cast<TfRecogidasResolvInc*>(&d), nullptr);
            ASSERT_EQ(road::focusedName(), u"rbEstado0"_s);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Down, u"rbEstado3"_s, 5));
            road::onNextModal([&fechaPreguntada, manana](QWidget& fecha) {
                auto* cambio = qobject_cast<TfCambiaFechaRec*>(&fecha);
                ASSERT_NE(cambio, nullptr) << "the date is asked";
                fechaPreguntada = true;
                ASSERT_TRUE(cambio->cdeFechaRecogida->date());
                EXPECT_EQ(cambio->cdeFechaRecogida->date()->date(), manana);
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbBorraRep"_s, 6));
                if (!cambio->chbBorraRep->isChecked())
                    road::key(Qt::Key_Space);
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bAceptar"_s, 6));
                road::key(Qt::Key_Return);
            });
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIncidencias::Resolver)));
        EXPECT_TRUE(fechaPreguntada);
        ASSERT_TRUE(road::waitFor([&] { return llamadas(u"ResuelveIncidenciaRecogida"_s) == 1; }));
        for (const auto& e : s_server->callLog()) {
            if (e.method == u"ResuelveIncidenciaRecogida") {
                EXPECT_TRUE(e.detail.startsWith(u"0000000806;3;1;PNR;1;"_s + manana.toString(Qt::ISODate))) << e.detail.toStdString();
                EXPECT_TRUE(e.detail.endsWith(u";1;1"_s)) << "the courier removed: " << e.detail.toStdString();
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
            segunda = d.bAcepta()->isEnabled();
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
        enElDialogo([&largas](TfRecogidasInc& d) {
            eligeTipoPorF3(u"DIR"_s);
            ASSERT_TRUE(road::activate(d));
            EXPECT_EQ(d.bedCodTipoInc->text(), u"DIR"_s);
            EXPECT_EQ(d.edDesTipoInc->text(), u"Dirección incompleta"_s);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mObs"_s, 10));
            road::type(largas);
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::pressToolButton(nuevo));
        ASSERT_TRUE(road::waitFor([&] { return inc.recordCount() == antes + 1; })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(inc.locate(u"I_ID"_s, 1));
        EXPECT_EQ(inc.value(u"T_OBS"_s).toString(), largas);
        break;
    }
    case IncidenciasPaso::ServidorParado: {
        // The request left but no answer came: the clerk is told and what was typed stays; the
        // server runs again once the program waits on it (the box, or "Sin conexión" when the
        // change events ask meanwhile), serves it once, and the refreshed incidents show it once.
        enElDialogo([&](TfRecogidasInc& d) {
            tecleaIncidencia(u"DIR"_s, u"Sin respuesta"_s);
            m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
            // The change events' poll due while the box shows, as it was when a stop held to the
            // end of the key deadlocked.
            QTimer& eventos = *fMainClient->Eventos()->tiEventos;
            const int intervalo = eventos.interval();
            eventos.start(1000);
            road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
            eventos.setInterval(intervalo);
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the lost answer is said";
            EXPECT_TRUE(d.isVisible()) << "the dialog stays";
            EXPECT_EQ(d.mObs->toPlainText(), u"Sin respuesta"_s) << "with what was typed";
            ASSERT_TRUE(road::waitFor([&] { return llamadas(u"GrabaIncidenciaRecogida"_s) == grabadas + 1; }, 30000));
            ASSERT_TRUE(road::activate(d));
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::pressToolButton(nuevo));
        ASSERT_TRUE(road::activate(f));
        // The server may still be storing what it was sent when it ran again: the clerk refreshes
        // until the incident shows.
        bool mostrada = false;
        for (int vez = 0; vez < 10 && !mostrada; ++vez) {
            ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIncidencias::RefrescarInc)));
            mostrada = road::waitFor([&] { return inc.isActive() && inc.recordCount() == antes + 1; }, 1000);
        }
        ASSERT_TRUE(mostrada) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(llamadas(u"GrabaIncidenciaRecogida"_s), grabadas + 1) << "stored once";
        break;
    }
    case IncidenciasPaso::SinSeleccion:
        m_watch.expect(u"Debe seleccionar al menos un registro"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIncidencias::Solucionado)));
        EXPECT_TRUE(m_watch.pending().isEmpty());
        EXPECT_EQ(llamadas(u"MarcaActuacionesSolucionadasRecogida"_s), 0);
        break;
    case IncidenciasPaso::Cliente:
        // The customer sees its pickup's incidents tab; the stand-in, not the button, keeps the
        // solved mark to the central branch's users.
        EXPECT_FALSE(f.Comandos().disponible(nuevo)) << "a customer records no incident";
        m_watch.expect(u"Debe seleccionar al menos un registro"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIncidencias::Solucionado)));
        EXPECT_TRUE(m_watch.pending().isEmpty());
        break;
    }
    cierra(f);
    termina();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupFollowIncidencias, ::testing::ValuesIn(casosIncidencias),
                         [](const ::testing::TestParamInfo<CasoIncidencias>& info) { return std::string(info.param.name); });
