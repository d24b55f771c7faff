// The charge window as a clerk of branch 000001 enters a charge by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused
// widget. "Cargos", "Cargos" opens "Edición de cargos"; "Nuevo", the bearing branch by its code,
// the type, the units, the shipment, the remarks, F12, and the code the server gave is read. The bad
// inputs that matter: an unknown branch, letters in "Unidades", 2,000 characters of remarks, Esc
// halfway, F12 twice, the server stopped during F12 (said, the charge stored once). The bearing
// branch and the type are also chosen in their lists by F3. The branch that bears a demo charge
// claims it on "&Reclamación" and sees the claim again. The advanced administrator also edits the charge and cancels it by "Borrar
// cargo", which then reads "Anulado". "Buscar" finds the new charge in the charges report. Any message box the road does not expect and any English text fails it. The
// saved charge is drawn for scripts/screenshots.sh.

#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "settlements/charges/CargoMostrado.h"
#include "settlements/charges/ModeloInfCargos.h"
#include "settlements/charges/TfCargos.h"
#include "settlements/charges/TfInfCargos.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include "data/TfcdmConsultas.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// The demo's delivered shipment, charged and sent by 000001 and delivered by 000002 ("P"), and its
// type "RET" for every branch of it (its own prices: the shipment names no kind).
const QString envioCargosRoad = u"0000010000010000001003"_s;

enum class MalCargos {
    Ninguno,
    AgenciaDesconocida,
    LetrasEnUnidades,
    ObservacionesLargas,
    EscAMitad,
    F12DosVeces,
    ListasF3,       // the bearing branch and the type chosen in their lists by F3
    ServidorParado, // the server stopped during F12: said, the charge kept in entry, stored once by F12 again
    Reclama,        // the bearing branch claims the demo's charge it bears
};

struct CasoCargos {
    const char* name;
    MalCargos mal;
    // The advanced administrator types the charging branch, then edits and cancels the charge.
    const char* usuario = "DEMO";
};

const CasoCargos casosCargos[] = {
    {"Nuevo", MalCargos::Ninguno},
    {"AgenciaDesconocida", MalCargos::AgenciaDesconocida},
    {"LetrasEnUnidades", MalCargos::LetrasEnUnidades},
    {"ObservacionesLargas", MalCargos::ObservacionesLargas},
    {"EscAMitad", MalCargos::EscAMitad},
    {"F12DosVeces", MalCargos::F12DosVeces},
    {"ListasF3", MalCargos::ListasF3},
    {"ServidorParado", MalCargos::ServidorParado},
    {"ReclamaLaAgenciaQueSoporta", MalCargos::Reclama},
    {"AdministradorEditaYBorra", MalCargos::Ninguno, "ADM01"},
};

void PrintTo(const CasoCargos& caso, std::ostream* os)
{
    *os << caso.name;
}

class CargosRoad : public CaminoSesion<CasoCargos> {
protected:
    // The database in a file: the charges stored are counted there.
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfCargos"_s))
            f->close();
    }
    // Tab to the control, F3 opens its list of that title, the arrows walk to the code and Enter
    // takes it.
    static void eligeCargosPorF3(QWidget& ventana, const QString& control, const QString& titulo, const dataset::MemTable& tabla,
                                 const QString& codigo)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, control, 40)) << road::focusedName().toStdString();
        QString visto;
        road::onNextModal([&](QWidget& lista) {
            visto = lista.windowTitle();
            for (int i = 0; i < 20 && tabla.value(u"V_COD"_s).toString() != codigo; ++i)
                road::key(Qt::Key_Up);
            for (int i = 0; i < 40 && tabla.value(u"V_COD"_s).toString() != codigo; ++i)
                road::key(Qt::Key_Down);
            road::key(Qt::Key_Return);
        });
        road::key(Qt::Key_F3);
        EXPECT_EQ(visto, titulo);
        ASSERT_TRUE(road::activate(ventana));
    }
    // The demo's charge 0000000005, charged and borne by 000001 under the claimable "RET": its code
    // typed, "Editar", the tab "&Reclamación" by its mnemonic, "Reclamado" by Space and its
    // description, F12; the code typed again shows the claim with its user and time.
    static void cargaCargos(const QString& codigo)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edId"_s, 40)) << road::focusedName().toStdString();
        road::typeOver(codigo);
        road::key(Qt::Key_Return);
    }
    void reclamaCargos(TfCargos& f)
    {
        cargaCargos(u"5"_s);
        ASSERT_EQ(f.Cargo().Valor(u"V_COD"_s), u"0000000005"_s);
        auto* reclamado = f.findChild<QAbstractButton*>(u"cbReclamado"_s);
        ASSERT_TRUE(reclamado);
        EXPECT_FALSE(reclamado->isEnabled()) << "browsing claims nothing";
        ASSERT_TRUE(road::pressToolButton(u"tbtnEditar"_s)) << road::focusedName().toStdString();
        ASSERT_EQ(f.Cargo().Modo(), TModoAperturaCargos::moacEdicion);
        EXPECT_TRUE(reclamado->isEnabled()) << "the bearing branch claims a claimable type";
        EXPECT_FALSE(f.findChild<QWidget*>(u"cbAnulado"_s)->isEnabled()) << "a branch resolves nothing";
        road::key(Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbReclamado"_s, 40)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        EXPECT_TRUE(reclamado->isChecked());
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meDesReclam"_s, 40)) << road::focusedName().toStdString();
        road::type(u"No nos corresponde"_s);
        road::key(Qt::Key_F12);
        const auto llamadas = testsupport::procedureCalls(*s_server, u"PA_GRABA_CARGO"_s);
        ASSERT_EQ(llamadas.size(), 1) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(llamadas[0].value(u"vCod"_s), u"String:0000000005"_s);
        EXPECT_EQ(llamadas[0].value(u"bReclam"_s), u"Boolean:True"_s);
        EXPECT_EQ(llamadas[0].value(u"vDesReclam"_s), u"String:No nos corresponde"_s);
        EXPECT_EQ(f.Cargo().Modo(), TModoAperturaCargos::moacConsulta);
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_A, Qt::AltModifier);
        cargaCargos(u"5"_s);
        EXPECT_TRUE(reclamado->isChecked()) << "reopened, the claim is there";
        EXPECT_EQ(f.Cargo().Valor(u"V_DES_RECLAM"_s), u"No nos corresponde"_s);
        EXPECT_EQ(f.Cargo().Valor(u"V_COD_USU_RECLAM"_s), u"DEMO"_s);
        auto* fecha = f.findChild<QLineEdit*>(u"edFechaReclam"_s);
        ASSERT_TRUE(fecha);
        EXPECT_EQ(fecha->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    }
    // Tab to the control and type the text over what it holds.
    static void escribeCargos(const QString& control, const QString& texto)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, control, 40)) << road::focusedName().toStdString();
        if (auto* l = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            l->selectAll();
        road::type(texto);
    }
};

} // namespace

TEST_P(CargosRoad, AClerkEntersAChargeByKeys)
{
    const CasoCargos& caso = GetParam();
    const bool administrador = QLatin1StringView(caso.usuario) == "ADM01"_L1;
    if (caso.mal == MalCargos::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfCargos>(*w, u"Cargos"_s, {u"Cargos"_s}, u"TfCargos"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acCargos"_s)->isChecked());
    s_server->clearCallLog();
    if (caso.mal == MalCargos::Reclama) {
        reclamaCargos(*f);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*f));
        cierraVentana(*f, u"TfCargos"_s, u"acCargos"_s);
        return;
    }
    ASSERT_TRUE(road::pressToolButton(u"tbtnNuevo"_s)) << road::focusedName().toStdString();
    ASSERT_EQ(f->Cargo().Modo(), TModoAperturaCargos::moacInsercion);
    if (administrador)
        escribeCargos(u"bedAgeCarga"_s, u"1"_s);
    else
        EXPECT_EQ(f->Cargo().Valor(u"V_COD_AGE_CARGA"_s), u"000001"_s) << "the clerk's branch charges";

    if (caso.mal == MalCargos::ListasF3) {
        eligeCargosPorF3(*f, u"bedAgeSop"_s, u"Consulta de agencias"_s, fcdmConsultas->tbConsAgencias, u"000002"_s);
        eligeCargosPorF3(*f, u"bedTipoCargo"_s, u"Consulta de tipos de cargo"_s, fcdmConsultas->tbConsTipoCar, u"RET"_s);
    } else {
        escribeCargos(u"bedAgeSop"_s, caso.mal == MalCargos::AgenciaDesconocida ? u"999999"_s : u"2"_s);
        escribeCargos(u"bedTipoCargo"_s, u"RET"_s);
    }
    escribeCargos(u"cedUnidades"_s, caso.mal == MalCargos::LetrasEnUnidades ? u"dos"_s : u"2"_s);
    escribeCargos(u"bedEnvio"_s, envioCargosRoad);
    const QString obs = caso.mal == MalCargos::ObservacionesLargas ? QString(2000, u'x')
        : caso.mal == MalCargos::ServidorParado                    ? u"Servidor parado"_s
                                                                   : u"Caja rota"_s;
    escribeCargos(u"meObs"_s, obs);
    road::key(Qt::Key_Tab);
    EXPECT_EQ(f->Cargo().Valor(u"V_COD_AGE_SOP"_s), caso.mal == MalCargos::AgenciaDesconocida ? QString() : u"000002"_s);
    EXPECT_EQ(f->Cargo().Valor(u"V_COD_TIPO_CAR"_s), u"RET"_s);
    EXPECT_EQ(f->Cargo().Valor(u"V_COD_ENVIO"_s), envioCargosRoad);
    EXPECT_EQ(f->Cargo().TablaRegistro().value(u"F_PRECIO_REP"_s).toDouble(), 6.0) << "the type's price";

    if (caso.mal == MalCargos::EscAMitad) {
        m_watch.expect(u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, QMessageBox::Yes);
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the question showed";
        EXPECT_EQ(f->Cargo().Modo(), TModoAperturaCargos::moacConsulta);
        EXPECT_TRUE(testsupport::procedureCalls(*s_server, u"PA_GRABA_CARGO"_s).isEmpty());
    } else if (caso.mal == MalCargos::AgenciaDesconocida) {
        // The branch check stops it before the server: the shipment's destination bears it.
        m_watch.expect(u"La agencia que soporta el cargo debe ser la agencia destino del envío."_s, QMessageBox::Ok);
        road::key(Qt::Key_F12);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the check's message showed";
        EXPECT_EQ(f->Cargo().Modo(), TModoAperturaCargos::moacInsercion) << "still entering";
        EXPECT_TRUE(testsupport::procedureCalls(*s_server, u"PA_GRABA_CARGO"_s).isEmpty());
        ASSERT_TRUE(road::activate(*f));
        m_watch.expect(u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, QMessageBox::Yes);
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(m_watch.pending().isEmpty());
        EXPECT_EQ(f->Cargo().Modo(), TModoAperturaCargos::moacConsulta);
    } else {
        if (caso.mal == MalCargos::ServidorParado) {
            // The save's request gets no answer: a window says so over the charge, which the
            // server stores once it answers again, or which stays entered for another F12.
            QStringList dichas;
            QTimer vigia;
            QObject::connect(&vigia, &QTimer::timeout, &vigia, [f, &dichas] {
                QWidget* v = QApplication::activeModalWidget();
                if (v && v != f && !dichas.contains(v->windowTitle()))
                    dichas << v->windowTitle();
            });
            vigia.start(0);
            road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
            ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
            vigia.stop();
            EXPECT_FALSE(dichas.isEmpty()) << "the lost answer is said";
            EXPECT_FALSE(dichas.filter(u"Sin conexión"_s).isEmpty() && dichas.filter(u"Error"_s).isEmpty()) << dichas.join(u", "_s).toStdString();
            ASSERT_TRUE(road::activate(*f));
            if (f->Cargo().Modo() == TModoAperturaCargos::moacInsercion) {
                EXPECT_EQ(f->Cargo().Valor(u"V_COD_TIPO_CAR"_s), u"RET"_s) << "the entry kept";
                road::key(Qt::Key_F12);
            }
        } else {
            road::key(Qt::Key_F12);
        }
        if (caso.mal == MalCargos::F12DosVeces)
            road::key(Qt::Key_F12);
        const auto llamadas = testsupport::procedureCalls(*s_server, u"PA_GRABA_CARGO"_s);
        if (caso.mal == MalCargos::ServidorParado) {
            ASSERT_FALSE(llamadas.isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(llamadas.size(), 1) << m_watch.problems().join(u'\n').toStdString();
        }
        if (caso.mal == MalCargos::ServidorParado) {
            EXPECT_EQ(almacenado(u"select count(*) from CARGOS where V_OBS = 'Servidor parado'"_s), u"1"_s) << "stored once";
        }
        EXPECT_EQ(llamadas[0].value(u"fUnidades"_s), caso.mal == MalCargos::LetrasEnUnidades ? u"Double:1"_s : u"Double:2"_s);
        EXPECT_EQ(llamadas[0].value(u"vObs"_s).size(), u"String:"_s.size() + qMin(obs.size(), qsizetype(250)));
        EXPECT_EQ(f->Cargo().Modo(), TModoAperturaCargos::moacConsulta);
        auto* codigo = f->findChild<QLineEdit*>(u"edId"_s);
        ASSERT_TRUE(codigo);
        EXPECT_EQ(codigo->text().size(), 10) << "the code the server gave";
        EXPECT_EQ(codigo->text(), f->Cargo().Valor(u"V_COD"_s));
        if (caso.mal == MalCargos::Ninguno && !administrador) {
            EXPECT_TRUE(road::saveScreenshot(*f, u"charges.png"_s));
            // "Buscar": the charges report, modal, lists today's charges by F5; Enter on the new
            // one brings it back into the window.
            const QString cargo = codigo->text();
            QString elegido;
            road::onNextModal([&](QWidget& ventana) {
                auto* informe = qobject_cast<TfInfCargos*>(&ventana);
                if (!informe) {
                    ventana.close();
                    return;
                }
                road::key(Qt::Key_F5);
                const dataset::MemTable& filas = informe->Modelo().Tabla();
                for (int i = 0; i < 40 && filas.isActive() && filas.value(u"V_COD"_s).toString() != cargo; ++i)
                    road::key(Qt::Key_Down);
                elegido = filas.isActive() ? filas.value(u"V_COD"_s).toString() : QString();
                road::key(Qt::Key_Return);
                if (ventana.isVisible())
                    ventana.close();
            });
            ASSERT_TRUE(road::pressToolButton(u"tbtnBuscar"_s)) << road::focusedName().toStdString();
            EXPECT_EQ(elegido, cargo) << "the new charge among today's";
            EXPECT_EQ(codigo->text(), cargo);
            EXPECT_EQ(f->Cargo().Valor(u"V_COD"_s), cargo);
            EXPECT_EQ(f->Cargo().Modo(), TModoAperturaCargos::moacConsulta);
        }
        if (administrador) {
            // "Editar" and F12 send the charge's code; "Borrar cargo" asks and cancels it, and the
            // code typed again shows it cancelled.
            const QString cargo = codigo->text();
            ASSERT_TRUE(road::pressToolButton(u"tbtnEditar"_s)) << road::focusedName().toStdString();
            EXPECT_EQ(f->Cargo().Modo(), TModoAperturaCargos::moacEdicion);
            EXPECT_TRUE(f->findChild<QWidget*>(u"cbAnulado"_s)->isEnabled()) << "the administrator with \"ResCargos\" resolves";
            road::key(Qt::Key_F12);
            const auto otra = testsupport::procedureCalls(*s_server, u"PA_GRABA_CARGO"_s);
            ASSERT_EQ(otra.size(), 2) << m_watch.problems().join(u'\n').toStdString();
            EXPECT_EQ(otra[1].value(u"vCod"_s), u"String:"_s + cargo);
            m_watch.expect(u"¿Desea eliminar el cargo?"_s, QMessageBox::Yes);
            ASSERT_TRUE(road::pressToolButton(u"bbtnAnulCargo"_s)) << road::focusedName().toStdString();
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the question showed";
            const auto anulaciones = testsupport::procedureCalls(*s_server, u"PA_ANULA_CARGO"_s);
            ASSERT_EQ(anulaciones.size(), 1);
            EXPECT_EQ(anulaciones[0].value(u"vCod"_s), u"String:"_s + cargo);
            EXPECT_TRUE(codigo->text().isEmpty());
            ASSERT_TRUE(road::activate(*f));
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edId"_s, 40)) << road::focusedName().toStdString();
            road::type(cargo);
            road::key(Qt::Key_Return);
            EXPECT_EQ(codigo->text(), cargo);
            auto* anulado = f->findChild<QAbstractButton*>(u"cbAnulado"_s);
            ASSERT_TRUE(anulado);
            EXPECT_TRUE(anulado->isChecked()) << "Anulado";
        }
    }
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*f));
    cierraVentana(*f, u"TfCargos"_s, u"acCargos"_s);
}

INSTANTIATE_TEST_SUITE_P(Casos, CargosRoad, ::testing::ValuesIn(casosCargos),
                         [](const ::testing::TestParamInfo<CasoCargos>& info) { return std::string(info.param.name); });
