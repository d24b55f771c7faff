// The road of the pickups report as a clerk walks it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, logged in by keys as one of the demo's logins;
// "Recogidas", "Informe" opens "Informe de recogidas", the filters are set on their tabs by Alt and
// the tab's letter, F5 brings the demo's pickups of today, F11 opens the focused pickup and Esc
// closes it, F9 opens the shipment generated from a pickup; the list and the sheets print to PDF,
// read back; "Marcar todos" and a courier chosen from the list for the marked pickups; the mass
// action on the pickups with incidents, recorded on each at the stand-in. By login: the second
// branch's clerk sees her branch's pickups, the read-only clerk hers without assigning couriers,
// the customer only its own pickups without the charge and requesting tabs or the courier and
// shipment commands. The bad inputs that matter: "Hasta" before "Desde", two failed checks at once,
// "O'Brien" in a text filter, one row above the mass-action limit, no courier chosen, the server
// stopped during the query. Any message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/reports/ModeloInfRecogidas.h"
#include "pickups/reports/PaginaFiltroRecogidas.h"
#include "pickups/reports/TfInfRecogidas.h"
#include "platform/widgets/BarManager.h"
#include "platform/dataset/MemTable.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoInfRec {
    DemoYRecogida,
    DosComprobaciones,
    ComillaEnCliente,
    MarcaYAsigna,
    SoloLasSuyas,
    LoQueVe,
    HastaAntesDeDesde,
    SinRepartidor,
    ServidorParado,
    SobreElLimite,
    ActuacionMasiva,
    EnvioAsociado,
    ComillaEnDepartamento,
};

// Who logs in: DEMO, the second branch's clerk, the central branch's read-only clerk, the
// administrator (an advanced one) or the demo customer.
enum class Entrada { Demo, OtraAgencia, Consulta, Admin, Cliente };

struct CasoInfRec {
    const char* name;
    PasoInfRec paso;
    Entrada entrada = Entrada::Demo;
    // What F5 shows this login and what not, and whether it may assign couriers (LoQueVe).
    const char* presente = nullptr;
    const char* ausente = nullptr;
    bool asigna = true;
};
const CasoInfRec casosInfRec[] = {
    {"Demo", PasoInfRec::DemoYRecogida},
    {"DosComprobaciones", PasoInfRec::DosComprobaciones},
    {"OBrien", PasoInfRec::ComillaEnCliente},
    {"MarcarYAsignar", PasoInfRec::MarcaYAsigna},
    {"Cliente", PasoInfRec::SoloLasSuyas, Entrada::Cliente},
    {"DemoVe", PasoInfRec::LoQueVe, Entrada::Demo, "0000000801", "0000000731", true},
    {"OtraAgencia", PasoInfRec::LoQueVe, Entrada::OtraAgencia, "0000000731", "0000000801", true},
    {"SoloLectura", PasoInfRec::LoQueVe, Entrada::Consulta, "0000000801", "0000000731", false},
    {"HastaAntesDeDesde", PasoInfRec::HastaAntesDeDesde},
    {"SinRepartidor", PasoInfRec::SinRepartidor},
    {"ServidorParado", PasoInfRec::ServidorParado},
    {"SobreElLimite", PasoInfRec::SobreElLimite, Entrada::Admin},
    {"ActuacionMasiva", PasoInfRec::ActuacionMasiva, Entrada::Admin},
    {"EnvioAsociado", PasoInfRec::EnvioAsociado},
    {"OBrienDepartamento", PasoInfRec::ComillaEnDepartamento},
};

QString usuarioDe(Entrada entrada)
{
    switch (entrada) {
    case Entrada::OtraAgencia: return u"NOR01"_s;
    case Entrada::Consulta: return u"CON01"_s;
    case Entrada::Admin: return u"ADM01"_s;
    case Entrada::Demo:
    case Entrada::Cliente: break;
    }
    return u"DEMO"_s;
}

void PrintTo(const CasoInfRec& caso, std::ostream* os)
{
    *os << caso.name;
}

class InfRecogidasRoad : public CaminoSesion<CasoInfRec> {
protected:
    // The demo's database in a file, so that a case reads back what the server stored and sets
    // an administration variable beside the running server.
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }

    void antesDeTerminar() override
    {
        if (auto* envio = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)))
            envio->close();
        if (TfRecogidas* f = FormularioRecogidasAbierto())
            f->close();
        if (TfFormBase* informe = RegistroVentanas::global().instancia(u"TfInfRecogidas"_s))
            informe->close();
    }
};

TfInfRecogidas* informeAbierto()
{
    return qobject_cast<TfInfRecogidas*>(RegistroVentanas::global().instancia(u"TfInfRecogidas"_s));
}

} // namespace

TEST_P(InfRecogidasRoad, AClerkFiltersTheDaysPickupsByTabsAndOpensOne)
{
    const CasoInfRec& caso = GetParam();
    if (caso.paso == PasoInfRec::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = nullptr;
    if (caso.entrada == Entrada::Cliente) {
        setDirectorioAplicacion(m_dir.path());
        entraComoCliente(u"000001"_s, QString(), u"00001"_s);
        Arranca();
        ASSERT_NE(fMainClient, nullptr);
        w = fMainClient;
        ASSERT_TRUE(road::waitFor([w] { return w->isVisible() && w->BuscaConfUsuario(); }, 60000))
            << m_watch.problems().join(u'\n').toStdString();
    } else {
        w = arrancaPorTeclado(usuarioDe(caso.entrada));
    }
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfRecogidas"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Informe"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeAbierto() && informeAbierto()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfInfRecogidas& f = *informeAbierto();
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Informe de recogidas"_s);
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfRecogidas;

    switch (caso.paso) {
    case PasoInfRec::DemoYRecogida: {
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(tabla.locate(u"V_COD"_s, {core::Variant(u"0000000801"_s)})) << "a demo pickup of today";
        EXPECT_TRUE(f.Modelo().Consulta().startsWith(u" where R.D_FEC_REC >= '"_s)) << f.Modelo().Consulta().toStdString();
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty()) {
            QTest::qWait(300);
            const QRect r = f.frameGeometry();
            EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/pickups-report.png"_s));
        }
        ASSERT_TRUE(road::activate(f));
        const QString codigo = tabla.value(u"V_COD"_s).toString();
        road::key(Qt::Key_F11);
        ASSERT_TRUE(road::waitFor([] { return FormularioRecogidasAbierto() && FormularioRecogidasAbierto()->isVisible(); }))
            << m_watch.problems().join(u'\n').toStdString();
        TfRecogidas* recogida = FormularioRecogidasAbierto();
        ASSERT_TRUE(road::waitFor([recogida] { return recogida->Recogida().Cargado(); }));
        EXPECT_EQ(recogida->Recogida().Clave(), codigo);
        CierraRecogidaPorEsc(*recogida);

        // The list, not grouped, and the sheets of all its pickups, not ordered, printed to PDF; Tab
        // passes each column's filter cell of the grid on its way to the bars.
        ASSERT_TRUE(road::activate(f));
        m_watch.expect(u"¿Desea agrupar por repartidor?"_s, QMessageBox::No);
        const std::optional<QString> lista = testsupport::textoImpreso(m_dir.file(u"infrecogidas.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        ASSERT_TRUE(road::activate(f));
        m_watch.expect(u"¿Desea ordernar por repartidor?"_s, QMessageBox::No);
        const std::optional<QString> hojas = testsupport::textoImpreso(m_dir.file(u"hojas.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimirTodas"_s, 400)) << road::focusedName().toStdString();
        });
        m_watch.check();
        if (!lista || !hojas)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(lista->contains(u"0000000801"_s)) << lista->toStdString();
        EXPECT_TRUE(hojas->contains(u"0000000801"_s)) << hojas->toStdString();
        break;
    }
    case PasoInfRec::DosComprobaciones: {
        // "&Tipo servicio": its box unticks every type; "&Cargo": the customer filter without a field.
        road::key(Qt::Key_T, Qt::AltModifier);
        ASSERT_EQ(f.Filtros().currentWidget()->objectName(), u"tsTipoServicio"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodosTipoServ"_s));
        road::key(Qt::Key_Space);
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_EQ(f.Filtros().currentWidget()->objectName(), u"tsCargo"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCli"_s));
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos un tipo de servicio"_s, QMessageBox::Ok);
        m_watch.expect(u"Debe rellenar al menos un campo en el filtro de clientes"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        EXPECT_TRUE(f.Modelo().Consulta().isEmpty());
        break;
    }
    case PasoInfRec::MarcaYAsigna: {
        // "Marcar todos", then a courier for the marked pickups of the agency from the courier list.
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }));
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodos"_s));
        int marcadas = 0;
        for (tabla.first(); !tabla.eof(); tabla.next())
            marcadas += tabla.value(u"B_MARCAR"_s).toBool() ? 1 : 0;
        EXPECT_EQ(marcadas, tabla.recordCount());
        EXPECT_EQ(f.Otros().action(u"bbtnMarcarTodos"_s)->text(), u"Desmarcar todos"_s);
        auto elegido = std::make_shared<QString>();
        road::onNextModal([elegido](QWidget&) {
            *elegido = fcdmConsultas->tbConsRepartidores.value(u"V_COD"_s).toString();
            road::key(Qt::Key_Return);
        });
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnAsignarRep"_s));
        ASSERT_TRUE(road::waitFor([elegido] { return !elegido->isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }));
        ASSERT_TRUE(tabla.locate(u"V_COD"_s, {core::Variant(u"0000000801"_s)}));
        EXPECT_EQ(tabla.value(u"V_COD_REP"_s).toString(), *elegido) << "the query ran again with the courier";
        break;
    }
    case PasoInfRec::SoloLasSuyas: {
        // The customer's own pickups only; no charge or requesting tab, no courier or shipment commands.
        EXPECT_FALSE(f.Filtros().isTabVisible(f.Filtros().indexOf(f.Pagina(u"tsCargo"_s))));
        EXPECT_FALSE(f.Filtros().isTabVisible(f.Filtros().indexOf(f.Pagina(u"tsSolicitud"_s))));
        for (const QString& boton : {u"bbtnAsignarRep"_s, u"bbtnEnvios"_s, u"bbtnNuevaRecogida"_s})
            EXPECT_FALSE(f.Otros().action(boton)->isVisible()) << boton.toStdString();
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_EQ(tabla.value(u"V_COD_CLI"_s).toString(), u"00001"_s) << tabla.value(u"V_COD"_s).toString().toStdString();
        break;
    }
    case PasoInfRec::ComillaEnCliente: {
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_EQ(f.Filtros().currentWidget()->objectName(), u"tsCargo"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCli"_s));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliDesde"_s));
        road::type(u"O'Bri"_s);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(f.Modelo().Consulta().contains(u" and R.V_COD_CLI >= 'O''Bri'"_s)) << f.Modelo().Consulta().toStdString();
        EXPECT_EQ(tabla.recordCount(), 0);
        break;
    }
    case PasoInfRec::LoQueVe: {
        // F5: the login's pickups of today; the courier assignment only with the report's "LE".
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(tabla.locate(u"V_COD"_s, {core::Variant(QString::fromLatin1(caso.presente))})) << caso.presente;
        EXPECT_FALSE(tabla.locate(u"V_COD"_s, {core::Variant(QString::fromLatin1(caso.ausente))})) << caso.ausente;
        EXPECT_TRUE(f.Otros().action(u"bbtnAsignarRep"_s)->isVisible());
        EXPECT_EQ(f.Otros().action(u"bbtnAsignarRep"_s)->isEnabled(), caso.asigna);
        EXPECT_TRUE(f.Otros().action(u"bbtnNuevaRecogida"_s)->isVisible());
        EXPECT_FALSE(f.Otros().action(u"bbtnGrabaActuacionMasiva"_s)->isVisible()) << "not an advanced administrator";
        break;
    }
    case PasoInfRec::HastaAntesDeDesde: {
        // "Hasta" typed over as yesterday: no check stops it, the range holds no pickup.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s));
        const QDate ayer = QDate::currentDate().addDays(-1);
        road::typeOver(ayer.toString(u"dd/MM/yy"_s));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(f.Modelo().Consulta().contains(u" and R.D_FEC_REC <= '%1'"_s.arg(ayer.toString(u"yyyyMMdd"_s))))
            << f.Modelo().Consulta().toStdString();
        EXPECT_EQ(tabla.recordCount(), 0);
        break;
    }
    case PasoInfRec::SinRepartidor: {
        // The courier list left by Esc: nothing is sent and the marks stay.
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }));
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodos"_s));
        const QString antes = tabla.value(u"V_COD_REP"_s).toString();
        auto cerrada = std::make_shared<bool>(false);
        road::onNextModal([cerrada](QWidget&) {
            road::key(Qt::Key_Escape);
            *cerrada = true;
        });
        s_server->clearCallLog();
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnAsignarRep"_s));
        ASSERT_TRUE(road::waitFor([cerrada] { return *cerrada && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(LlamadasAlServidor(*s_server, u"GeneraEstadoRecogida"_s), 0);
        EXPECT_EQ(tabla.value(u"V_COD_REP"_s).toString(), antes);
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_TRUE(tabla.value(u"B_MARCAR"_s).toBool()) << tabla.value(u"V_COD"_s).toString().toStdString();
        break;
    }
    case PasoInfRec::ServidorParado: {
        // F5 with the server stopped: the clerk is shown the window of the lost connection, in
        // Spanish, which closes once the server answers again; the report stays usable and F5
        // brings the rows.
        auto vistas = std::make_shared<QStringList>();
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, &f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != &f && modal->isVisible() && !vistas->contains(modal->windowTitle()))
                vistas->append(modal->windowTitle());
        });
        mira.start(20);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas->join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
        EXPECT_TRUE(f.isVisible());
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(tabla.locate(u"V_COD"_s, {core::Variant(u"0000000801"_s)}));
        break;
    }
    case PasoInfRec::SobreElLimite: {
        // "iMaxActuInfRec" one below the rows shown: the mass action is refused naming that limit.
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 1; }))
            << m_watch.problems().join(u'\n').toStdString();
        const int limite = tabla.recordCount() - 1;
        testsupport::storedExec(s_server->databaseFile(),
                                u"INSERT INTO CONS_SIS_VAR_ADM (V_NOM, V_VALOR) VALUES ('iMaxActuInfRec', '%1')"_s.arg(limite));
        const auto quita = qScopeGuard(
            [] { testsupport::storedExec(s_server->databaseFile(), u"DELETE FROM CONS_SIS_VAR_ADM WHERE V_NOM = 'iMaxActuInfRec'"_s); });
        const QString mensaje = u"No se puede grabar una actuación para más de %1 registros."_s.arg(limite);
        m_watch.expect(mensaje, QMessageBox::Ok);
        s_server->clearCallLog();
        ASSERT_TRUE(road::pressToolButton(u"bbtnGrabaActuacionMasiva"_s));
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.boxes().join(u'\n').toStdString();
        EXPECT_TRUE(m_watch.boxes().contains(u"Información|"_s + mensaje)) << m_watch.boxes().join(u'\n').toStdString();
        EXPECT_EQ(LlamadasAlServidor(*s_server, u"GrabaActuacionRecogidaMasiva"_s), 0);
        EXPECT_FALSE(tabla.isFiltered()) << "the grid's filter put back";
        break;
    }
    case PasoInfRec::EnvioAsociado: {
        // The arrows to the demo's pickup whose shipment was generated, F9: the shipment form shows
        // that shipment; Esc closes it.
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        ASSERT_EQ(road::focusedName(), u"grdInfBase"_s);
        road::key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < tabla.recordCount() && tabla.value(u"V_COD"_s).toString() != u"0000000605"; ++i)
            road::key(Qt::Key_Down);
        ASSERT_EQ(tabla.value(u"V_COD"_s).toString(), u"0000000605"_s);
        const QString envio = tabla.value(u"V_COD_ENV"_s).toString();
        ASSERT_EQ(envio.size(), 22);
        road::key(Qt::Key_F9);
        const auto formularioEnvio = [] { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); };
        const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
        ASSERT_TRUE(road::waitFor([&] {
            return formularioEnvio() && formularioEnvio()->isVisible() && envios.isActive()
                   && envios.value(u"V_ALBARAN"_s).toString() == envio.mid(12, 10);
        })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(envios.value(u"V_COD_AGE_CARGO"_s).toString() + envios.value(u"V_COD_AGE_ORI"_s).toString(), envio.left(12));
        m_watch.check();
        ASSERT_TRUE(road::activate(*formularioEnvio()));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&] { return !formularioEnvio(); })) << "Esc closes the shipment";
        break;
    }
    case PasoInfRec::ComillaEnDepartamento: {
        // "O'Brien" as the last department: one quoted literal, and the departments before it come.
        road::key(Qt::Key_D, Qt::AltModifier);
        ASSERT_EQ(f.Filtros().currentWidget()->objectName(), u"tsDepartamentos"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCliDep"_s));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliDepHasta"_s));
        road::type(u"O'Brien"_s);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(f.Modelo().Consulta().contains(u" and R.V_COD_CLI_DEP <= 'O''Brien'"_s)) << f.Modelo().Consulta().toStdString();
        EXPECT_TRUE(tabla.locate(u"V_COD"_s, {core::Variant(u"0000000801"_s)})) << "of department DEP1";
        for (tabla.first(); !tabla.eof(); tabla.next()) {
            const QString departamento = tabla.value(u"V_COD_CLI_DEP"_s).toString();
            EXPECT_TRUE(!departamento.isEmpty() && departamento <= u"O'Brien"_s) << departamento.toStdString();
        }
        break;
    }
    case PasoInfRec::ActuacionMasiva: {
        // " Con incidencias " "Sí" on "Otr&as tablas", F5, "Marcar todos", then one call on the
        // pickups shown with a call to the sender: each gets it at the stand-in.
        road::key(Qt::Key_A, Qt::AltModifier);
        ASSERT_EQ(f.Filtros().currentWidget()->objectName(), u"tsOtrasTablas"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgInci0"_s)) << "its first choice, \"Sí\"";
        road::key(Qt::Key_Space);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << f.Modelo().Consulta().toStdString() << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(f.Modelo().Consulta().contains(u" exists (select INCI.I_ID from REC_INCIDENCIAS INCI"_s))
            << f.Modelo().Consulta().toStdString();
        QStringList codigos;
        for (tabla.first(); !tabla.eof(); tabla.next())
            codigos.append(u"'"_s + tabla.value(u"V_COD"_s).toString() + u"'"_s);
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodos"_s));
        auto tecleado = std::make_shared<bool>(false);
        road::onNextModal([tecleado](QWidget&) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCodTipoActu"_s, 20));
            road::type(u"RLLA"_s);
            road::key(Qt::Key_Tab);
            road::key(Qt::Key_F12);
            *tecleado = true;
        });
        m_watch.expect(u"¿Desea aplicar una generación masiva de actuaciones a las recogidas filtradas?\nNúmero de recogidas filtradas: %1"_s
                           .arg(codigos.size()),
                       QMessageBox::Yes);
        m_watch.expect(u"Recogidas afectadas: %1\nRecogidas no afectadas: 0"_s.arg(codigos.size()), QMessageBox::Ok);
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnGrabaActuacionMasiva"_s));
        ASSERT_TRUE(road::waitFor([tecleado] { return *tecleado && !QApplication::activeModalWidget(); }))
            << m_watch.boxes().join(u'\n').toStdString();
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.boxes().join(u'\n').toStdString();
        EXPECT_EQ(almacenado(u"SELECT count(DISTINCT V_COD_REC) FROM REC_INC_ACTUACIONES WHERE V_COD_TIPO_ACTU = 'RLLA' AND V_COD_REC IN (%1)"_s
                                 .arg(codigos.join(u','))),
                  QString::number(codigos.size()));
        break;
    }
    }

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeAbierto() == nullptr || !informeAbierto()->isVisible(); })) << "Esc closes the report";
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfRecogidasRoad, ::testing::ValuesIn(casosInfRec),
                         [](const ::testing::TestParamInfo<CasoInfRec>& info) { return std::string(info.param.name); });
