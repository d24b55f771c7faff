// The customers' shipments windows as a clerk, a customer and a department keep them by keyboard
// alone: the real program against velda-server --demo --demo-lookups and the demo's customers'
// shipments of today, offscreen, every step a key sent to the focused widget. "Validación de
// envíos" lists by F5 the shipments not yet validated, F9 opens the current one modally and Esc
// closes it, "Validar todos" validates every listed one and the list empties; a second press does
// nothing; a profile that only looks cannot validate; with the server stopped as it is pressed the
// window of the lost connection shows and the call goes once the server answers. "Informe" lists by a customer chosen by F3
// and "Sin incidencias", and prints the list, read back. An unknown customer code is emptied
// without a message, no transit checked stops F5 with its message. Any message box the road does
// not expect and any English text fail it.
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CampoCodigo.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "reports/shipments/customers/TfInfEnvCli.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoEnvCli { Valida, ValidaServidorParado, SoloMira, InformePorF3, ClienteDesconocido, SinTransito };

struct CasoEnvCli {
    const char* name;
    // A staff user by keys, or a customer (cliente empty) or department of customer 00001.
    const char* usuario;
    const char* cliente;
    bool personal;
    PasoEnvCli paso;
    // The delivery notes F5 lists (their last four digits).
    QStringList lista;
};

// One server for the cases: the department validates its shipment first, then the customer the
// rest of its own, then the branch what is left.
const CasoEnvCli casosEnvCli[] = {
    {"ValidacionSoloMira", "CON01", "", true, PasoEnvCli::SoloMira, {u"0541"_s, u"0542"_s, u"0544"_s, u"0545"_s}},
    {"ValidacionDepartamento", "DEP1", "00001", false, PasoEnvCli::Valida, {u"0541"_s}},
    // The server stops as "Validar todos" is pressed: the window of the lost connection, the call
    // made again once it answers.
    {"ValidacionClienteServidorParado", "00001", "", false, PasoEnvCli::ValidaServidorParado, {u"0542"_s, u"0545"_s}},
    {"ValidacionSucursal", "DEMO", "", true, PasoEnvCli::Valida, {u"0544"_s}},
    {"InformeClientePorF3", "DEMO", "", true, PasoEnvCli::InformePorF3, {}},
    {"InformeClienteDesconocido", "DEMO", "", true, PasoEnvCli::ClienteDesconocido, {}},
    {"InformeSinTransito", "DEMO", "", true, PasoEnvCli::SinTransito, {}},
};

void PrintTo(const CasoEnvCli& caso, std::ostream* os)
{
    *os << caso.name;
}

// The listed notes of the report's own demo shipments (0541 to 0546); the final-client
// traceability's customer shipments of today are listed too.
QStringList albaranesEnvCli(dataset::MemTable& tabla)
{
    QStringList out;
    if (!tabla.isActive())
        return out;
    for (tabla.first(); !tabla.eof(); tabla.next())
        if (tabla.value(u"V_ALBARAN"_s).toString().startsWith(u"000000054"_s))
            out.append(tabla.value(u"V_ALBARAN"_s).toString().right(4));
    std::sort(out.begin(), out.end());
    return out;
}

class EnvCliRoad : public CaminoSesion<CasoEnvCli> {
protected:
    void antesDeTerminar() override
    {
        for (const QString& clase : {u"TfInfEnvCliValEnv"_s, u"TfInfEnvCli"_s})
            if (TfFormBase* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }
    TfMainClient* arranca(const CasoEnvCli& caso)
    {
        if (caso.personal)
            return arrancaPorTeclado(QString::fromLatin1(caso.usuario));
        setDirectorioAplicacion(m_dir.path());
        entraComoCliente(u"000001"_s, QString::fromLatin1(caso.cliente), QString::fromLatin1(caso.usuario));
        Arranca();
        EXPECT_NE(fMainClient, nullptr);
        if (!fMainClient)
            return nullptr;
        TfMainClient* w = fMainClient;
        EXPECT_TRUE(road::waitFor([w] { return w->isVisible() && w->BuscaConfUsuario(); }, 60000));
        return w;
    }
    void lista(TfInfEnvCli& f)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return f.Tabla().isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    }
    void dibuja(QWidget& ventana, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
        if (carpeta.isEmpty())
            return;
        QTest::qWait(300);
        const QRect r = ventana.frameGeometry();
        EXPECT_TRUE(ventana.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u'/' + nombre));
    }
};

} // namespace

TEST_P(EnvCliRoad, AClerkListsValidatesAndPrintsTheCustomersShipments)
{
    const CasoEnvCli& caso = GetParam();
    if (caso.paso == PasoEnvCli::ValidaServidorParado) {
        // A stopped server given up on after three seconds.
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arranca(caso);
    ASSERT_NE(w, nullptr);
    const bool validacion = caso.paso == PasoEnvCli::Valida || caso.paso == PasoEnvCli::ValidaServidorParado || caso.paso == PasoEnvCli::SoloMira;
    const QString clase = validacion ? u"TfInfEnvCliValEnv"_s : u"TfInfEnvCli"_s;
    TfInfEnvCli* abierta = nullptr;
    if (!caso.personal)
        abierta = abreVentana<TfInfEnvCli>(*w, u"Envíos"_s, {u"Validación"_s}, clase);
    else if (validacion)
        abierta = abreVentana<TfInfEnvCli>(*w, u"Envíos"_s, {u"Clientes"_s, u"Validación de envíos"_s}, clase);
    else
        abierta = abreVentana<TfInfEnvCli>(*w, u"Envíos"_s, {u"Clientes"_s, u"Informe"_s}, clase);
    ASSERT_NE(abierta, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfEnvCli& f = *abierta;
    EXPECT_EQ(f.windowTitle(), validacion ? u"Validación de envíos"_s : u"Informe de envíos de clientes"_s);
    QAction* validar = f.barmngOtros().action(TfInfEnvCli::ValTodos.toString());
    dataset::MemTable& tabla = f.Tabla();

    switch (caso.paso) {
    case PasoEnvCli::SoloMira:
    case PasoEnvCli::ValidaServidorParado:
    case PasoEnvCli::Valida: {
        lista(f);
        EXPECT_EQ(albaranesEnvCli(tabla), caso.lista);
        EXPECT_TRUE(validar->isVisible());
        if (caso.paso == PasoEnvCli::SoloMira) {
            dibuja(f, u"shipments-validation.png"_s);
            EXPECT_FALSE(validar->isEnabled()) << "\"SL\" does not validate";
            EXPECT_FALSE(road::pressToolButton(TfInfEnvCli::ValTodos.toString(), 10));
            EXPECT_EQ(albaranesEnvCli(tabla), caso.lista);
            break;
        }
        ASSERT_TRUE(validar->isEnabled());
        // F9: the current shipment in the validation mode, modally; Esc closes it.
        bool visto = false;
        road::onNextModal([&](QWidget& ventana) {
            visto = qobject_cast<TfEnvios*>(&ventana) != nullptr;
            EXPECT_TRUE(road::waitFor([] { return fcdmMantenimientos->tbEnvios.isActive(); }));
            road::key(Qt::Key_Escape);
        });
        road::key(Qt::Key_F9);
        ASSERT_TRUE(road::waitFor([&] { return visto && !QApplication::activeModalWidget(); }, 30000))
            << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(f));
        if (caso.paso == PasoEnvCli::ValidaServidorParado) {
            // Stopped before the button is pressed; running again once "Sin conexión" shows, whose
            // next try is then made at once.
            auto vistas = std::make_shared<QStringList>();
            QTimer mira;
            QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, &f] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal == &f || !modal->isVisible())
                    return;
                if (!vistas->contains(modal->windowTitle()))
                    vistas->append(modal->windowTitle());
                if (modal->objectName() == u"fReconexion" && s_server->processId() != 0) {
                    s_server->resume();
                    if (auto* otra = modal->findChild<QTimer*>(u"tiReconecta"_s); otra && otra->isActive() && otra->interval() > 100)
                        otra->start(100);
                }
            });
            mira.start(20);
            s_server->pause();
            const bool pulsado = road::pressToolButton(TfInfEnvCli::ValTodos.toString(), 40);
            s_server->resume();
            ASSERT_TRUE(pulsado) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas->join(u'|').toStdString();
            mira.stop();
            EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
        } else {
            ASSERT_TRUE(road::pressToolButton(TfInfEnvCli::ValTodos.toString(), 40)) << road::focusedName().toStdString();
        }
        EXPECT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() == 0; })) << albaranesEnvCli(tabla).join(u' ').toStdString();
        EXPECT_FALSE(validar->isEnabled()) << "an empty list has nothing to validate";
        EXPECT_FALSE(road::pressToolButton(TfInfEnvCli::ValTodos.toString(), 10)) << "a second press does nothing";
        break;
    }
    case PasoEnvCli::InformePorF3: {
        // "Desde" by F3: the customers' list, the first one taken by Enter.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beDesdeCli"_s, 60)) << road::focusedName().toStdString();
        road::onNextModal([](QWidget&) { road::key(Qt::Key_Return); });
        road::key(Qt::Key_F3);
        ASSERT_TRUE(road::waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        ASSERT_TRUE(road::activate(f));
        const QString cliente = f.DesdeCli().codigo()->text();
        ASSERT_FALSE(cliente.isEmpty());
        EXPECT_FALSE(f.DesdeCli().descripcion()->text().isEmpty());
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beHastaCli"_s, 10)) << road::focusedName().toStdString();
        road::type(cliente);
        road::key(Qt::Key_Tab);
        EXPECT_EQ(f.HastaCli().descripcion()->text(), f.DesdeCli().descripcion()->text());
        // "Sin incidencias" alone: "&Incidencias" by Alt+I, the two "Con incidencias" boxes unchecked by Space.
        road::key(Qt::Key_I, Qt::AltModifier);
        for (const char* caja : {"chbConInciRes", "chbConInciSinRes"}) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromLatin1(caja), 40)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
        }
        EXPECT_TRUE(f.chbSinInci().isChecked());
        EXPECT_FALSE(f.chbConInciRes().isChecked());
        lista(f);
        const QStringList filas = albaranesEnvCli(tabla);
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_EQ(tabla.value(u"V_COD_CLI"_s).toString(), cliente);
        EXPECT_FALSE(filas.contains(u"0541"_s)) << "the one with an incident";
        const std::optional<QString> texto = testsupport::textoImpreso(m_dir.file(u"infenvcli.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        m_watch.check();
        if (!texto)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(texto->contains(u"Informe de envíos de clientes"_s)) << texto->toStdString();
        for (const QString& albaran : filas)
            EXPECT_TRUE(texto->contains(u"000000"_s + albaran)) << albaran.toStdString() << "\n" << texto->toStdString();
        break;
    }
    case PasoEnvCli::ClienteDesconocido: {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beDesdeCli"_s, 60)) << road::focusedName().toStdString();
        road::type(u"99999"_s);
        road::key(Qt::Key_Tab);
        EXPECT_TRUE(f.DesdeCli().codigo()->text().isEmpty());
        EXPECT_TRUE(f.DesdeCli().descripcion()->text().isEmpty());
        lista(f);
        EXPECT_FALSE(albaranesEnvCli(tabla).isEmpty()) << "no customer range";
        break;
    }
    case PasoEnvCli::SinTransito: {
        // "Otr&as" by Alt+A, each transit box unchecked by Space.
        road::key(Qt::Key_A, Qt::AltModifier);
        for (const char* caja : {"chbPuente", "chbRecogida", "chbInterciudad"}) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromLatin1(caja), 40)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
        }
        for (QCheckBox* c : {&f.chbPuente(), &f.chbRecogida(), &f.chbInterciudad()})
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        m_watch.expect(QString::fromUtf8("Debe indicar al menos un tránsito"), QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        break;
    }
    }
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([&] {
        QWidget* v = RegistroVentanas::global().instancia(clase);
        return !v || !v->isVisible();
    })) << "Esc closes it";
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, EnvCliRoad, ::testing::ValuesIn(casosEnvCli),
                         [](const ::testing::TestParamInfo<CasoEnvCli>& info) { return std::string(info.param.name); });
