// The road of the pickup validation as its users walk it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen. DEMO, the charge agency's clerk: "Recogidas",
// "Validación de recogidas" opens the window; the origin agencies narrowed to the first one on its
// tab by keys, F5 lists the demo's pickups to validate, F11 opens the first one in the validation
// mode and Esc closes it; "Validar todos" asks with the count, reports it, and the rows leave the
// list. The consult user (democonsulta, "SL") lists and opens but cannot validate; the demo
// customer's menu has no validation. The bad inputs: "Hasta" before "Desde", two failed checks at
// once, "O'Brien" in a custom-field condition, the server stopped during F5. Any message box the
// road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "base/FicherosLocales.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/reports/PaginaCamposValRec.h"
#include "pickups/reports/TfInfRecCli.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/GridTableView.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>


using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoValRec { Valida, SoloConsulta, SinMenu, HastaAntesDeDesde, DosComprobaciones, OBrien, ServidorParado };

struct CasoValRec {
    const char* name;
    PasoValRec paso;
    const char* usuario = "DEMO";
    // The demo customer's login instead of a user's.
    bool cliente = false;
};
// The validating case last: it empties the list of the first origin agency for the others.
const CasoValRec casosValRec[] = {
    {"Cliente", PasoValRec::SinMenu, "", true},
    {"Consulta", PasoValRec::SoloConsulta, "CON01"},
    {"HastaAntesDeDesde", PasoValRec::HastaAntesDeDesde},
    {"DosComprobaciones", PasoValRec::DosComprobaciones},
    {"OBrien", PasoValRec::OBrien},
    {"ServidorParado", PasoValRec::ServidorParado},
    {"Agencia", PasoValRec::Valida},
};

void PrintTo(const CasoValRec& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfRecCli* ValidacionAbierta()
{
    return qobject_cast<TfInfRecCli*>(RegistroVentanas::global().instancia(u"TfInfRecCli"_s));
}

class ValRecRoad : public CaminoSesion<CasoValRec> {
protected:
    void antesDeTerminar() override
    {
        if (TfFormBase* f = RegistroVentanas::global().instancia(u"TfInfRecCli"_s))
            f->close();
    }

    // The tab bar by Tab, then Right until the tab of that sheet.
    static void vaAPestana(TfInfRecCli& f, const QString& hoja)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"pcFiltros"_s));
        QTabWidget& filtros = *f.pcFiltros();
        const int destino = filtros.indexOf(filtros.findChild<QWidget*>(hoja));
        for (int i = 0; i < filtros.count() && filtros.currentIndex() != destino; ++i)
            road::key(filtros.currentIndex() < destino ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(filtros.currentWidget()->objectName(), hoja);
    }
    // The list's "Todas"/"Todos" unticked by Space.
    static void desmarcaTodas(TfInfRecCli& f, const QString& hoja)
    {
        vaAPestana(f, hoja);
        PaginaListaConTodos<>& lista = *f.PaginaLista(hoja);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, lista.chbTodas()->objectName()));
        road::key(Qt::Key_Space);
        ASSERT_FALSE(lista.chbTodas()->isChecked());
    }
    // F11 on the grid's current row: the pickup form in the validation mode, closed by Esc.
    void abreRecogida(TfInfRecCli& f)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s));
        const QString primera = fcdmConsultas->tbInfValRec.value(u"V_COD"_s).toString();
        auto modo = std::make_shared<int>(-1);
        auto codigo = std::make_shared<QString>();
        road::onNextModal([modo, codigo](QWidget& ventana) {
            auto* recogida = qobject_cast<TfRecogidas*>(&ventana);
            ASSERT_NE(recogida, nullptr) << ventana.objectName().toStdString();
            *modo = int(recogida->ModoApertura());
            *codigo = recogida->Recogida().Clave();
            road::key(Qt::Key_Escape);
        });
        road::key(Qt::Key_F11);
        ASSERT_TRUE(road::waitFor([modo] { return *modo >= 0 && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(*modo, int(moaValRec));
        EXPECT_EQ(*codigo, primera);
        ASSERT_TRUE(road::activate(f));
    }
};

} // namespace

TEST_P(ValRecRoad, EachUserFiltersListsAndValidatesAsTheirRightsSay)
{
    const CasoValRec& caso = GetParam();
    if (caso.paso == PasoValRec::ServidorParado) {
        // A stopped server is given up on after three seconds.
        setDirectorioAplicacion(m_dir.path());
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Conexion]\r\nSegundosSinRespuesta=3\r\n");
    }
    TfMainClient* principal = nullptr;
    if (caso.cliente) {
        setDirectorioAplicacion(m_dir.path());
        entraComoCliente(u"000001"_s, QString(), u"00001"_s);
        Arranca();
        ASSERT_NE(fMainClient, nullptr);
        principal = fMainClient;
        ASSERT_TRUE(road::waitFor([principal] { return principal->isVisible() && principal->BuscaConfUsuario(); }, 60000))
            << m_watch.problems().join(u'\n').toStdString();
    } else {
        principal = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    }
    ASSERT_NE(principal, nullptr);
    TfMainClient& w = *principal;
    QAction* accion = AccionPrincipal(u"acValRec"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(w));
    QMenu* recogidas = testsupport::abreMenuPrincipal(u"Recogidas"_s);
    ASSERT_NE(recogidas, nullptr);
    if (caso.paso == PasoValRec::SinMenu) {
        // A customer's pickups menu offers no validation.
        EXPECT_FALSE(testsupport::eligeEnMenu({u"Validación de recogidas"_s}));
        road::key(Qt::Key_Escape);
        EXPECT_EQ(ValidacionAbierta(), nullptr);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Validación de recogidas"_s}));
    ASSERT_TRUE(road::waitFor([] { return ValidacionAbierta() && ValidacionAbierta()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfInfRecCli& f = *ValidacionAbierta();
    EXPECT_TRUE(accion->isChecked());
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(f.windowTitle(), u"Validación de recogidas"_s);
    dataset::MemTable& tabla = fcdmConsultas->tbInfValRec;
    QAction* validar = f.barmngOtros()->action(TfInfRecCli::ValTodos.toString());

    switch (caso.paso) {
    case PasoValRec::SinMenu: break;
    case PasoValRec::SoloConsulta: {
        // The consult user lists and opens a pickup; "Validar todos" stays disabled.
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && f.grdInfBase()->rowCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_FALSE(validar->isEnabled()) << "no validating without the writing right";
        EXPECT_FALSE(road::pressToolButton(TfInfRecCli::ValTodos.toString())) << "the keys cannot reach it";
        EXPECT_TRUE(m_watch.boxes().isEmpty()) << m_watch.boxes().join(u'\n').toStdString();
        abreRecogida(f);
        EXPECT_GT(f.grdInfBase()->rowCount(), 0) << "nothing was validated";
        break;
    }
    case PasoValRec::HastaAntesDeDesde: {
        // "Hasta" a year before today's "Desde": the query runs, and nothing falls between.
        vaAPestana(f, u"tsFechas"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s));
        const QDate antes = QDate::currentDate().addYears(-1);
        // The editor's short date, two-digit year.
        road::typeOver(antes.toString(u"dd/MM/yy"_s));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(f.Consulta().contains(u"R.D_FEC_REC <= '%1'"_s.arg(antes.toString(u"yyyyMMdd"_s)))) << f.Consulta().toStdString();
        EXPECT_EQ(f.grdInfBase()->rowCount(), 0);
        EXPECT_FALSE(validar->isEnabled());
        break;
    }
    case PasoValRec::DosComprobaciones: {
        // No state and no origin agency: both messages in the order of their steps, nothing fetched.
        desmarcaTodas(f, u"tsUltEstado"_s);
        desmarcaTodas(f, u"tsOrigen"_s);
        m_watch.expect(u"Debe indicar al menos un estado"_s, QMessageBox::Ok);
        m_watch.expect(u"Debe indicar al menos una agencia de origen"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        EXPECT_TRUE(f.Consulta().isEmpty());
        break;
    }
    case PasoValRec::OBrien: {
        // A condition row by the grid's own button, its value typed in its cell.
        vaAPestana(f, u"tsCamposPers"_s);
        RejillaCondiciones& rejilla = f.Campos().grdFiltroDatos();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, rejilla.BotonAnadir()->objectName()));
        road::key(Qt::Key_Space);
        ASSERT_EQ(rejilla.NumFilas(), 1);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, rejilla.Tabla()->objectName()));
        // The arrows to the cell "Valor".
        QTableWidget& celdas = *rejilla.Tabla();
        const int valor = 2;
        for (int i = 0; i < celdas.columnCount() && celdas.currentColumn() != valor; ++i)
            road::key(celdas.currentColumn() < valor ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(celdas.currentColumn(), valor);
        road::type(u"O'Brien"_s);
        road::key(Qt::Key_Return);
        ASSERT_EQ(rejilla.Filas().value(0).valor, u"O'Brien"_s);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(f.Consulta().contains(u" and (R.V_CAMPO_1 like '%O''Brien%')"_s)) << f.Consulta().toStdString();
        EXPECT_EQ(f.grdInfBase()->rowCount(), 0);
        break;
    }
    case PasoValRec::ServidorParado: {
        // F5 while the server does not answer: "Sin conexión" until it does, then the list; F5 again.
        // The windows shown over it meanwhile, by title.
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
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && f.grdInfBase()->rowCount() > 0; }, 20000))
            << "the query ran once the server answered again";
        ASSERT_TRUE(road::activate(f));
        s_server->clearCallLog();
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && f.grdInfBase()->rowCount() > 0; }, 20000))
            << m_watch.problems().join(u'\n').toStdString() << m_watch.boxes().join(u'\n').toStdString();
        const auto consultas = std::ranges::count_if(s_server->callLog(), [](const auto& e) { return e.method == u"TraeRegAddSql"; });
        EXPECT_EQ(consultas, 1) << "F5 queries again";
        break;
    }
    case PasoValRec::Valida: {
        // "Origen": its "Todas" unticked by Space, then the first agency ticked.
        desmarcaTodas(f, u"tsOrigen"_s);
        PaginaListaConTodos<>& origen = *f.PaginaLista(u"tsOrigen"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chlbAgeOri"_s));
        ASSERT_GT(origen.chlbLista()->itemCount(), 0);
        if (origen.chlbLista()->currentRow() < 0)
            road::key(Qt::Key_Down);
        road::key(Qt::Key_Space);
        ASSERT_EQ(origen.Seleccion().codigos.size(), 1);
        const QString agencia = origen.Seleccion().codigos.first();

        // F5: the demo's pickups of that origin to validate today.
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(f.Consulta().contains(u"(R.V_COD_AGE_ORI = '%1')"_s.arg(agencia)));
        EXPECT_TRUE(f.Consulta().contains(u"(R.B_VALIDADA = 0)"_s));
        if (const QString carpetaFotos = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpetaFotos.isEmpty()) {
            QTest::qWait(300);
            const QRect r = f.frameGeometry();
            EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpetaFotos + u"/pickup-validation.png"_s));
        }
        const int filas = f.grdInfBase()->rowCount();
        ASSERT_GT(filas, 0) << "the demo's pickups to validate";
        abreRecogida(f);

        // "Validar todos": the question with the count, the report, and the list empty.
        m_watch.expect(u"Se van a validar %1 recogidas. ¿Desea continuar?"_s.arg(filas), QMessageBox::Yes);
        m_watch.expect(u"Se han validado %1 recogidas."_s.arg(filas), QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(TfInfRecCli::ValTodos.toString()));
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() || !m_watch.problems().isEmpty(); }))
            << m_watch.pending().join(u'\n').toStdString();
        EXPECT_TRUE(road::waitFor([&] { return f.grdInfBase()->rowCount() == 0; })) << "the validated pickups leave the list";
        break;
    }
    }

    // The window stays usable and Esc closes it.
    m_watch.check();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return ValidacionAbierta() == nullptr; })) << "Esc closes the window";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ValRecRoad, ::testing::ValuesIn(casosValRec),
                         [](const ::testing::TestParamInfo<CasoValRec>& info) { return std::string(info.param.name); });
