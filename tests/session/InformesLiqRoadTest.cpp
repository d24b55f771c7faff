// "Informes de liquidación" as a clerk and an administrator use it by keyboard alone: the real
// program against velda-server --demo --demo-lookups and the demo's settlement of the month ending
// today, offscreen, every step a key sent to the focused widget. "Informes" > "Liquidación" opens it
// with today in both dates and the current month and year; the dates and the period are typed over,
// "Resumido" prints "Resumen agencias" and "Detallado" each detailed report in its order, every
// preview read back from its PDF with its dates; on "&Clientes" unchecking "Todos" leaves the
// customer-side reports and a customer code narrows them. A month of "13", "0" or "ab" and a year of
// three characters are cleared on leaving the edit and stop the fees silently; a customer code
// with a quote goes in doubled; "Desde" after "Hasta" finds nothing; no customer given says so. Any
// message box the road does not expect, any English text and any amount with a decimal point fail
// it.
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/DateEdit.h"
#include "session/TfMainClient.h"
#include "settlements/reports/settlement/PaginasInformesLiq.h"
#include "settlements/reports/settlement/TfInformesLiq.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// What the case leaves for "Imprimir": the summary, every detailed report, or the customer-side
// ones with "Todos" unchecked.
enum class ModoCaminoLiq { Resumido, Detallado, Clientes };

struct CasoCaminoLiq {
    const char* name;
    const char* usuario;
    ModoCaminoLiq modo;
    int diasDesde;       // "Desde" this many days before today ("Hasta" today), or after it when negative
    const char* mes;     // typed into the month edit
    const char* mesQueda; // what it holds after leaving it (nullptr: the current month)
    const char* anno;    // typed into the year edit; nullptr leaves it
    bool annoBorrado;    // a year of three characters is cleared
    const char* lista = nullptr; // "Lista" of the customers tab
    const char* mensaje = nullptr; // the box the print shows
    // The reports printed, in their order: "R" the summary, a digit the detailed report of that
    // index; a "-" before it when its tables come empty, which the program says instead.
    std::vector<const char*> claves = {};
    // An amount the first report prints: the customer side's exact total of the month.
    const char* importe = nullptr;
};

const QString kTituloResumen = QString::fromUtf8("Liquidación resumida de agencias");
const char* const kTitulosDetalle[] = {"Liquidación detallada de agencias: cliente",  "Liquidación detallada de agencias: proveedora",
                                       "Liquidación detallada de cobros y pagos a cuenta", "Liquidación detallada de cargos: cliente",
                                       "Liquidación detallada de cargos: proveedora", "Liquidación de cánones de clientes",
                                       "Liquidación de cánones de proveedores"};

const CasoCaminoLiq casosCaminoLiq[] = {
    {"ResumidoSucursal", "DEMO", ModoCaminoLiq::Resumido, 30, "7", "07", nullptr, false, nullptr, nullptr, {"R"}, "101,51"},
    {"ResumidoAdministrador", "ADM01", ModoCaminoLiq::Resumido, 30, nullptr, nullptr, nullptr, false, nullptr, nullptr, {"R"}, "101,51"},
    {"DetalladoSucursal", "DEMO", ModoCaminoLiq::Detallado, 30, nullptr, nullptr, nullptr, false, nullptr, nullptr,
     {"0", "1", "2", "3", "4", "5", "6"}, "101,51"},
    {"DetalladoAdministrador", "ADM01", ModoCaminoLiq::Detallado, 30, nullptr, nullptr, nullptr, false, nullptr, nullptr,
     {"0", "1", "2", "3", "4", "5", "6"}, "101,51"},
    // A month or year cleared stops the fees without a message: nothing prints.
    {"MesTrece", "DEMO", ModoCaminoLiq::Detallado, 30, "13", "", nullptr, false},
    {"MesCero", "DEMO", ModoCaminoLiq::Detallado, 30, "0", "", nullptr, false},
    {"MesLetras", "ADM01", ModoCaminoLiq::Detallado, 30, "ab", "", nullptr, false},
    {"AnnoTresCifras", "DEMO", ModoCaminoLiq::Resumido, 30, nullptr, nullptr, "202", true},
    {"DesdeTrasHasta", "DEMO", ModoCaminoLiq::Resumido, -5, nullptr, nullptr, nullptr, false, nullptr, nullptr, {"R"}},
    {"ClientesLista", "DEMO", ModoCaminoLiq::Clientes, 30, nullptr, nullptr, nullptr, false, "00001, 00002", nullptr, {"0", "2", "3"},
     "101,51"},
        // No customer's code holds a quote: the customer side and its charges come empty, the payments
    // of the collections report still print.
    {"ClienteConComilla", "ADM01", ModoCaminoLiq::Clientes, 30, nullptr, nullptr, nullptr, false, "0'01", nullptr, {"-0", "2", "-3"}},
    {"ClientesVacios", "DEMO", ModoCaminoLiq::Clientes, 30, nullptr, nullptr, nullptr, false, "",
     "Debe rellenar al menos un campo en el filtro de clientes"},
};

void PrintTo(const CasoCaminoLiq& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInformesLiq* ventanaCaminoLiq()
{
    return qobject_cast<TfInformesLiq*>(RegistroVentanas::global().instancia(u"TfInformesLiq"_s));
}

// The amounts of the text written with a decimal point ("12.35"), which the program never shows.
QStringList conPuntoCaminoLiq(const QString& texto)
{
    static const QRegularExpression punto(u"\\b\\d+\\.\\d{2}\\b"_s);
    QStringList vistos;
    for (auto it = punto.globalMatch(texto); it.hasNext();)
        vistos << it.next().captured();
    return vistos;
}

class InformesLiqRoad : public CaminoSesion<CasoCaminoLiq> {
protected:
    void antesDeTerminar() override
    {
        if (TfInformesLiq* f = ventanaCaminoLiq())
            f->close();
    }
    // The text of every preview the step opens, in their order, each written to its own PDF and
    // closed; none when pdftotext is missing.
    std::optional<QStringList> textosImpresos(const std::function<void()>& paso)
    {
        QStringList ficheros;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
            if (auto* p = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget()); p && p->isVisible()) {
                const QString pdf = m_dir.file(u"liquidacion-%1.pdf"_s.arg(ficheros.size()));
                MotorInformes().exportPdf(pdf);
                ficheros << pdf;
                p->reject();
            }
        });
        espera.start(0);
        paso();
        espera.stop();
        QStringList textos;
        for (const QString& pdf : std::as_const(ficheros)) {
            const std::optional<QString> t = testsupport::textoPdf(pdf);
            if (!t)
                return std::nullopt;
            textos << *t;
        }
        return textos;
    }
    // The text typed over the box reached by Tab, then Tab away.
    void escribeCaminoLiq(const QString& caja, const QString& texto)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 80)) << road::focusedName().toStdString();
        road::typeOver(texto);
        road::key(Qt::Key_Tab);
    }
    void dibujaCaminoLiq(QWidget& ventana)
    {
        const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
        if (carpeta.isEmpty() || QLatin1StringView(GetParam().name) != "DetalladoSucursal"_L1)
            return;
        QTest::qWait(300);
        const QRect r = ventana.frameGeometry();
        EXPECT_TRUE(ventana.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/settlement-reports.png"_s));
    }
};

} // namespace

TEST_P(InformesLiqRoad, AClerkPrintsTheBranchsSettlementByKeys)
{
    const CasoCaminoLiq& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfInformesLiq* abierta = abreVentana<TfInformesLiq>(*w, u"Informes"_s, {QString::fromUtf8("Liquidación")}, u"TfInformesLiq"_s);
    ASSERT_NE(abierta, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInformesLiq& f = *abierta;
    liquidaciones::PaginaDatosLiq& d = *f.Datos();
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(d.cdeDesde->date()->date(), hoy);
    EXPECT_EQ(d.cdeHasta->date()->date(), hoy);
    EXPECT_EQ(d.edMes->text(), hoy.toString(u"MM"_s));
    EXPECT_EQ(d.edAnno->text(), hoy.toString(u"yyyy"_s));
    EXPECT_TRUE(d.rbtnResumido->isChecked());

    const QDate desde = hoy.addDays(-caso.diasDesde);
    const QDate hasta = caso.diasDesde < 0 ? hoy.addDays(-caso.diasDesde - 10) : hoy;
    escribeCaminoLiq(u"cdeDesde"_s, desde.toString(u"dd/MM/yy"_s));
    escribeCaminoLiq(u"cdeHasta"_s, hasta.toString(u"dd/MM/yy"_s));
    if (caso.mes) {
        escribeCaminoLiq(u"edMes"_s, QString::fromLatin1(caso.mes));
        EXPECT_EQ(d.edMes->text(), QString::fromLatin1(caso.mesQueda));
    }
    if (caso.anno) {
        escribeCaminoLiq(u"edAnno"_s, QString::fromLatin1(caso.anno));
        EXPECT_EQ(d.edAnno->text(), caso.annoBorrado ? QString() : QString::fromLatin1(caso.anno));
    }

    if (caso.modo == ModoCaminoLiq::Detallado) {
        // "Detallado" by Space; its seven boxes, checked at design, become usable.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rbtnDetallado"_s, 40)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(d.rbtnDetallado->isChecked());
        for (QCheckBox* c : d.CajasInforme())
            EXPECT_EQ(c->isEnabled(), c != d.chbResAge) << c->objectName().toStdString();
        dibujaCaminoLiq(f);
    } else if (caso.modo == ModoCaminoLiq::Clientes) {
        // Alt+C shows "&Clientes"; Space on "Todos" unchecks it and switches to "Detallado".
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCli"_s, 40)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_FALSE(f.Clientes()->chbCli->isChecked());
        EXPECT_TRUE(d.rbtnDetallado->isChecked());
        EXPECT_FALSE(d.rbtnResumido->isEnabled());
        for (int i = 0; i < liquidaciones::NumDetallesLiq; ++i) {
            const auto detalle = liquidaciones::DetalleLiq(i);
            EXPECT_EQ(d.Detalle(detalle)->isEnabled(), !liquidaciones::SoloTodosClientes(detalle)) << i;
        }
        if (caso.lista && *caso.lista)
            escribeCaminoLiq(u"edCliLista"_s, QString::fromUtf8(caso.lista));
    }

    const bool periodoBorrado = (caso.mesQueda && !*caso.mesQueda) || caso.annoBorrado;
    if (caso.mensaje)
        m_watch.expect(QString::fromUtf8(caso.mensaje), QMessageBox::Ok);
    std::vector<QString> impresos;
    for (const char* clave : caso.claves) {
        if (clave[0] == '-')
            m_watch.expect(QString::fromUtf8("Las tablas de este informe están vacías"), QMessageBox::Ok);
        else
            impresos.push_back(QString::fromLatin1(clave));
    }
    s_server->clearCallLog();
    ASSERT_TRUE(road::activate(f));
    const std::optional<QStringList> textos = textosImpresos([] {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Return);
    });
    ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
    if (!textos) {
        m_watch.waitsFor(u"pdftotext"_s);
    } else if (periodoBorrado || caso.mensaje) {
        EXPECT_TRUE(textos->isEmpty()) << "a missing period or customer stops the print before any fetch";
        for (const auto& e : s_server->callLog())
            EXPECT_FALSE(e.method.startsWith(u"GetData")) << e.method.toStdString();
    } else {
        ASSERT_EQ(textos->size(), qsizetype(impresos.size()));
        for (qsizetype i = 0; i < textos->size(); ++i) {
            const QString& texto = textos->at(i);
            const QString& clave = impresos[size_t(i)];
            const QString titulo = clave == u"R" ? kTituloResumen : QString::fromUtf8(kTitulosDetalle[clave.toInt()]);
            SCOPED_TRACE(titulo.toStdString());
            EXPECT_TRUE(texto.contains(titulo)) << texto.toStdString();
            const QString memo = clave == u"5" || clave == u"6" ? d.edAnno->text() : desde.toString(u"dd/MM/yy"_s);
            EXPECT_TRUE(texto.contains(memo)) << texto.toStdString();
            EXPECT_TRUE(conPuntoCaminoLiq(texto).isEmpty()) << conPuntoCaminoLiq(texto).join(u' ').toStdString();
            if (i == 0 && caso.importe) {
                EXPECT_TRUE(texto.contains(QString::fromLatin1(caso.importe))) << caso.importe << "\n" << texto.toStdString();
            }
            if (clave == u"R") {
                EXPECT_TRUE(texto.contains(u"000001"_s)) << "the session's branch: " << texto.toStdString();
            }
        }
    }

    cierraVentana(f, u"TfInformesLiq"_s, u"acInformesLiq"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!m_watch.waits().isEmpty())
        GTEST_SKIP() << m_watch.waits().join(u", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InformesLiqRoad, ::testing::ValuesIn(casosCaminoLiq),
                         [](const ::testing::TestParamInfo<CasoCaminoLiq>& info) { return std::string(info.param.name); });
