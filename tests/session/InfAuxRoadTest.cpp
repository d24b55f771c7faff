// The collections window as a clerk keeps it by keyboard alone: the real program against
// velda-server --demo with collections of 2 November (cash on delivery, carriage forward, advance
// and customer-account collection on shipments the demo's branch delivers), offscreen, every step
// a key sent to the focused widget. "Auxiliares" > "Informe" lists each kind with its exact total;
// F9 opens the row's shipment; "Ingresar" marks every row by "Marcar todos", takes a bank by F3 and
// deposits them after the confirmation with their count and total, and the rows leave the list;
// no row marked or no bank says so and sends nothing; "Pagar" opens with its payment buttons
// disabled. Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "settlements/collections/ModeloInfAux.h"
#include "settlements/collections/PaginasInfAux.h"
#include "settlements/collections/TfInfAux.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

QString envioCaminoInfAux(const char* albaran, double reembolso, double porte, double anticipo, double cobro, int dia = 2)
{
    return u"row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=%1\tV_COD_AGE_DES=000001\tV_COD_CLI=00001"
           "\tV_TIPO_ENV=L\tI_BUL=1\tF_REEMBOLSO=%2\tF_PORTE_DEB=%3\tF_ANTICIPO=%4\tF_COB_CLI=%5\tB_ANULADO=0"
           "\tD_FECHA=2026-11-%6T00:00:00\n"_s.arg(QString::fromLatin1(albaran))
        .arg(reembolso)
        .arg(porte)
        .arg(anticipo)
        .arg(cobro)
        .arg(dia, 2, 10, QChar(u'0'));
}

const QString semillaCaminoInfAux = envioCaminoInfAux("0000009101", 10.1, 0, 1.005, 0) + envioCaminoInfAux("0000009102", 20.2, 2.675, 0, 0)
                                    + envioCaminoInfAux("0000009103", 0.1, 0, 0, 0.2)
                                    // The same again on 3 November, for the second deposit.
                                    + envioCaminoInfAux("0000009201", 10.1, 0, 0, 0, 3) + envioCaminoInfAux("0000009202", 20.2, 0, 0, 0, 3)
                                    + envioCaminoInfAux("0000009203", 0.1, 0, 0, 0, 3);

enum class FalloInfAux { Ninguno, SinMarcar, SinBanco };

struct CasoCaminoInfAux {
    const char* name;
    const char* usuario;
    const char* item;  // "Informe", "Ingresar", "Pagar"
    int tipo;          // the kind combo's item
    int filas;         // the rows listed
    const char* total; // the footer's sum
    FalloInfAux fallo;
    const char* dia = "02/11/26";
};

const CasoCaminoInfAux casosCaminoInfAux[] = {
    {"InformeReembolsoSucursal", "DEMO", "Informe", 0, 3, "30,40 €", FalloInfAux::Ninguno},
    {"InformePorteDebidoCentral", "ADM01", "Informe", 1, 1, "2,68 €", FalloInfAux::Ninguno},
    {"InformeAnticipo", "DEMO", "Informe", 2, 1, "1,01 €", FalloInfAux::Ninguno},
    {"InformeCobroCliente", "ADM01", "Informe", 3, 1, "0,20 €", FalloInfAux::Ninguno},
    // The refusals first: the deposits take the day's rows away.
    {"IngresarSinMarcar", "DEMO", "Ingresar", 0, 3, "30,40 €", FalloInfAux::SinMarcar},
    {"IngresarSinBanco", "DEMO", "Ingresar", 0, 3, "30,40 €", FalloInfAux::SinBanco},
    {"IngresarSucursal", "DEMO", "Ingresar", 0, 3, "30,40 €", FalloInfAux::Ninguno},
    {"IngresarCentral", "ADM01", "Ingresar", 0, 3, "30,40 €", FalloInfAux::Ninguno, "03/11/26"},
    {"Pagar", "DEMO", "Pagar", 0, 0, nullptr, FalloInfAux::Ninguno},
};

void PrintTo(const CasoCaminoInfAux& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfAux* ventanaCaminoInfAux(const QString& item)
{
    return qobject_cast<TfInfAux*>(RegistroVentanas::global().instancia(u"TfInfAux"_s + item));
}

class InfAuxRoad : public CaminoSesion<CasoCaminoInfAux> {
protected:
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.seed = semillaCaminoInfAux;
        s_server = new testsupport::VeldaServer(options);
    }
    void antesDeTerminar() override
    {
        for (const QString& item : {u"Informe"_s, u"Ingresar"_s, u"Pagar"_s})
            if (TfInfAux* f = ventanaCaminoInfAux(item))
                f->close();
    }
    // The window drawn for scripts/screenshots.sh, when it asks.
    void dibujaInfAux(QWidget& ventana, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
        if (carpeta.isEmpty() || QString::fromLatin1(GetParam().usuario) != u"DEMO")
            return;
        QTest::qWait(300);
        const QRect r = ventana.frameGeometry();
        EXPECT_TRUE(ventana.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u'/' + nombre));
    }
    // The day typed into a date box reached by Tab.
    void fechaCaminoInfAux(const QString& caja, const QString& texto)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 40)) << road::focusedName().toStdString();
        road::typeOver(texto);
    }
};

} // namespace

TEST_P(InfAuxRoad, AClerkListsTheCollectionsAndDepositsTheMarkedOnes)
{
    const CasoCaminoInfAux& caso = GetParam();
    const QString item = QString::fromLatin1(caso.item);
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Auxiliares"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({item}));
    ASSERT_TRUE(road::waitFor([&] { return ventanaCaminoInfAux(item) && ventanaCaminoInfAux(item)->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfInfAux& f = *ventanaCaminoInfAux(item);
    EXPECT_EQ(f.windowTitle(), u"Auxiliares -- "_s + item);
    ASSERT_TRUE(road::activate(f));
    if (item == u"Pagar") {
        for (const char* b : {"bbtnPagar", "bbtnPagarAlRemitente"}) {
            EXPECT_TRUE(f.barmngOtros->action(QString::fromLatin1(b))->isVisible()) << b;
            EXPECT_FALSE(f.barmngOtros->action(QString::fromLatin1(b))->isEnabled()) << b;
        }
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(road::waitFor([] { return !ventanaCaminoInfAux(u"Pagar"_s) || !ventanaCaminoInfAux(u"Pagar"_s)->isVisible(); }));
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // The day of the collections, then the kind from the bar's combo.
    fechaCaminoInfAux(u"cdeDesde"_s, QString::fromLatin1(caso.dia));
    fechaCaminoInfAux(u"cdeHasta"_s, QString::fromLatin1(caso.dia));
    if (caso.tipo > 0) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"barcbbTipo"_s, 80)) << road::focusedName().toStdString();
        road::type(::liquidaciones::TiposAux()[size_t(caso.tipo)].texto.left(1));
        ASSERT_EQ(f.Modelo().Tipo(), ::liquidaciones::TiposAux()[size_t(caso.tipo)].letra);
    }
    road::key(Qt::Key_F5);
    dataset::MemTable& tabla = f.Modelo().Tabla();
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(tabla.recordCount(), caso.filas);
    widgets::GridTableView& vista = *f.grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"F_IMPORTE"_s)), QString::fromUtf8(caso.total));
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_ALBARAN"_s)), QString::fromUtf8("Total: %1 envío/s").arg(caso.filas));

    if (item == u"Informe") {
        if (caso.tipo == 0)
            dibujaInfAux(f, u"collections-report.png"_s);
        // F9 opens the row's shipment; Esc closes it.
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_F9);
        const auto envio = [] { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); };
        ASSERT_TRUE(road::waitFor([&] { return envio() && envio()->isVisible() && fcdmMantenimientos->tbEnvios.isActive(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), tabla.value(u"V_ALBARAN"_s).toString());
        ASSERT_TRUE(road::activate(*envio()));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&] { return !envio() || !envio()->isVisible(); }));
    } else {
        ASSERT_TRUE(road::activate(f));
        if (caso.fallo != FalloInfAux::SinMarcar) {
            ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodos"_s)) << road::focusedName().toStdString();
        }
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meObs"_s, 20)) << road::focusedName().toStdString();
        road::type(u"Caja 'uno' `dos`: tres; cuatro"_s);
        if (caso.fallo != FalloInfAux::SinBanco) {
            // F3: the branch's banks; the first taken by Enter.
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beNomBan"_s, 80)) << road::focusedName().toStdString();
            road::onNextModal([](QWidget&) { road::key(Qt::Key_Return); });
            road::key(Qt::Key_F3);
            ASSERT_TRUE(road::waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
            ASSERT_TRUE(road::activate(f));
            EXPECT_FALSE(f.Datos()->beNomBan->text().isEmpty());
        }
        if (caso.fallo == FalloInfAux::Ninguno)
            dibujaInfAux(f, u"collections-deposit.png"_s);
        switch (caso.fallo) {
        case FalloInfAux::SinMarcar:
            m_watch.expect(QString::fromUtf8("No ha elegido ningún envío, debe escoger al menos 1 envío"), QMessageBox::Ok);
            break;
        case FalloInfAux::SinBanco:
            m_watch.expect(u"Debe elegir un banco para realizar correctamente el ingreso"_s, QMessageBox::Ok);
            break;
        case FalloInfAux::Ninguno:
            m_watch.expect(QString::fromUtf8("¿Confirma que desea realizar el ingreso con los datos suministrados?. El Importe total es: "
                                             "30,40 €\nNº de envíos: 3"),
                           QMessageBox::Yes);
            break;
        }
        ASSERT_TRUE(road::pressToolButton(u"bbtnIngresar"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        if (caso.fallo == FalloInfAux::Ninguno) {
            EXPECT_TRUE(road::waitFor([&] { return tabla.recordCount() == 0; })) << "the deposited rows leave the list";
            // F5 again: nothing left to deposit on that day.
            ASSERT_TRUE(road::activate(f));
            road::key(Qt::Key_F5);
            QTest::qWait(200);
            EXPECT_EQ(tabla.recordCount(), 0);
        } else {
            EXPECT_EQ(tabla.recordCount(), caso.filas) << "nothing was sent";
        }
    }

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([&] { return !ventanaCaminoInfAux(item) || !ventanaCaminoInfAux(item)->isVisible(); })) << "Esc closes it";
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfAuxRoad, ::testing::ValuesIn(casosCaminoInfAux),
                         [](const ::testing::TestParamInfo<CasoCaminoInfAux>& info) { return std::string(info.param.name); });
