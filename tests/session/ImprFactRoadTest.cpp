// The branch invoices report by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Informes", "Informe de
// facturas" opens it; the date range is typed, the customer boxes by keys under "Todos", F5 lists
// the branch's invoices of every family, each tab shown by its letter (the last by the tab bar's
// arrows), the tab shown printed and read back, and Esc closes it. Table driven over the branch
// clerk DEMO, the read-only clerk CON01 and the bad inputs that matter: a list with blanks, a list
// with a quote, "Desde" after "Hasta" and an empty date. Any message box the road does not expect
// and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "framework/forms/RegistroVentanas.h"
#include "invoicing/reports/ModeloImprFact.h"
#include "invoicing/reports/PaginaFamiliaImprFact.h"
#include "invoicing/reports/TfImprFact.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <string_view>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// A fault typed into the dates before the first F5.
enum class FalloImprFact { Ninguno, FechaVacia, DesdeTrasHasta };

struct CasoRoadImprFact {
    const char* name;
    const char* usuario;
    FalloImprFact fallo;
    // Typed into "Lista" with "Todos" unticked; null keeps "Todos".
    const char* lista;
    // The final customers' invoices fetched (their tab stays hidden).
    const char* finales;
};

const CasoRoadImprFact casosRoadImprFact[] = {
    {"Demo", "DEMO", FalloImprFact::Ninguno, nullptr, "7141,7142,7143"},
    {"ConsultaSoloLectura", "CON01", FalloImprFact::Ninguno, nullptr, "7141,7142,7143"},
    {"ListaConBlancos", "DEMO", FalloImprFact::Ninguno, " 001, 2 ,3", ""},
    {"ListaConComilla", "DEMO", FalloImprFact::Ninguno, "00002, O'1", "7142"},
    {"DesdeTrasHasta", "DEMO", FalloImprFact::DesdeTrasHasta, nullptr, ""},
    {"FechaVacia", "DEMO", FalloImprFact::FechaVacia, nullptr, "7141,7142,7143"},
};

void PrintTo(const CasoRoadImprFact& caso, std::ostream* os)
{
    *os << caso.name;
}

TfImprFact* informeImprFact()
{
    return qobject_cast<TfImprFact*>(RegistroVentanas::global().instancia(u"TfImprFact"_s));
}

// The invoice numbers of a table, in its order.
QString numerosImprFact(dataset::MemTable& t)
{
    QStringList out;
    const QString clave = t.fieldIndex(u"I_NUM"_s) >= 0 ? u"I_NUM"_s : u"I_NUM_FACT"_s;
    for (t.first(); !t.eof(); t.next())
        out << t.value(clave).toString();
    return out.join(u',');
}

class ImprFactRoad : public CaminoSesion<CasoRoadImprFact> {
protected:
    void antesDeTerminar() override
    {
        if (TfImprFact* f = informeImprFact())
            f->close();
    }
    // The date box of the range by its letter, the day typed over.
    static void tecleaDesde(const QDate& dia)
    {
        road::key(Qt::Key_D, Qt::AltModifier);
        ASSERT_EQ(road::focusedName(), u"cdeDesde"_s);
        road::typeOver(dia.toString(u"dd/MM/yy"_s));
    }
};

} // namespace

TEST_P(ImprFactRoad, ABranchListsItsInvoicesByFamilyAndPrintsTheTabShown)
{
    const CasoRoadImprFact& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acImprFact"_s);
    ASSERT_NE(accion, nullptr);
    TfImprFact* abierta = abreVentana<TfImprFact>(*w, u"Informes"_s, {u"Informe de facturas"_s}, u"TfImprFact"_s);
    ASSERT_NE(abierta, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfImprFact& f = *abierta;
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Informe de facturas"_s);
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& clientes = fcdmConsultas->tbConsFacturasCli;
    const QDate hoy = QDate::currentDate();

    switch (caso.fallo) {
    case FalloImprFact::Ninguno:
        tecleaDesde(hoy.addDays(-10));
        break;
    case FalloImprFact::DesdeTrasHasta:
        tecleaDesde(hoy.addDays(1));
        break;
    case FalloImprFact::FechaVacia:
        road::key(Qt::Key_D, Qt::AltModifier);
        ASSERT_EQ(road::focusedName(), u"cdeDesde"_s);
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        m_watch.expect(u"Debe indicar un rango de fechas"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(clientes.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
        tecleaDesde(hoy.addDays(-10));
        break;
    }

    if (caso.lista) {
        // "Todos" unticked by Space, then the list typed into "Lista".
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCli"_s, 20)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliLista"_s, 10)) << road::focusedName().toStdString();
        road::type(QString::fromUtf8(caso.lista));
        EXPECT_EQ(f.edCliLista->text(), QString::fromUtf8(caso.lista));
    }

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return clientes.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    const bool conFilas = caso.fallo != FalloImprFact::DesdeTrasHasta;
    EXPECT_EQ(numerosImprFact(fcdmConsultas->tbConsFacturasCliFinal), QString::fromLatin1(caso.finales));

    // Each tab shown by its letter, the last by the tab bar's arrows; its grids hold its rows.
    const struct {
        Qt::Key letra;
        int familia;
        const char* filas;
    } pestanas[] = {
        {Qt::Key_P, 1, "7111"},
        {Qt::Key_A, 3, "7131"},
        {Qt::Key_C, 0, "7101,7102"},
    };
    for (const auto& p : pestanas) {
        road::key(p.letra, Qt::AltModifier);
        EXPECT_EQ(f.pcFacturas->currentWidget(), f.Familias()[p.familia]) << p.filas;
        EXPECT_EQ(numerosImprFact(*f.Modelo().Tablas()[p.familia].facturas), conFilas ? QString::fromLatin1(p.filas) : QString());
    }
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloImprFact::Ninguno
                                                                               && !caso.lista && caso.usuario == std::string_view("DEMO")) {
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/branch-invoices-report.png"_s));
    }
    if (conFilas) {
        // The invoice 7101's two tax bases under it, and its total in euros with a decimal comma.
        widgets::GridTableView& facturas = *f.Familias()[0]->Facturas();
        ASSERT_TRUE(clientes.locate(u"I_NUM"_s, core::Variant(qint64(7101))));
        EXPECT_EQ(f.Modelo().Tablas()[0].bases->recordCount(), 2);
        EXPECT_EQ(facturas.cellText(facturas.focusedRow(), facturas.columnByField(u"F_TOTAL"_s)), u"166,68 €"_s);
    }
    // "Externas", which has no letter, by the tab bar's arrow from "M&ateriales manuales".
    road::key(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"pcFacturas"_s, 60)) << road::focusedName().toStdString();
    road::key(Qt::Key_Right);
    EXPECT_EQ(f.pcFacturas->currentWidget(), f.Familias()[6]) << "the hidden tabs are passed over";
    EXPECT_EQ(numerosImprFact(fcdmConsultas->tbConsFacturasExternas), conFilas ? u"7161"_s : QString());

    if (conFilas) {
        const std::optional<QString> texto = testsupport::textoImpreso(m_dir.file(u"imprfact.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        ASSERT_TRUE(texto.has_value()) << "pdftotext is missing";
        ASSERT_FALSE(texto->isEmpty()) << "no preview showed: " << m_watch.problems().join(u'\n').toStdString();
        testsupport::esperaEnTexto(*texto, {u"Informe de facturas: Externas"_s, u"Asesoría fiscal del trimestre"_s, u"350,40"_s},
                                   {u"Limpieza de la nave"_s, u"350.40"_s});
    }

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeImprFact() == nullptr || !informeImprFact()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ImprFactRoad, ::testing::ValuesIn(casosRoadImprFact),
                         [](const ::testing::TestParamInfo<CasoRoadImprFact>& info) { return std::string(info.param.name); });
