// The customer's invoices report by keyboard alone: the real program against velda-server --demo,
// offscreen, logged in as the demo customer or its department. "Facturación", "Facturas" opens
// it; the date range, the series, type and invoice numbers are typed into the filter, F5 lists
// the invoices, Ctrl+Tab walks the four detail pages of the current invoice, "Marcar todos"
// marks them and "Imprimir" prints the marked ones through "Impresión de facturación", both with
// "Seleccionar impresión" (every kind, one preview, in order) and with "Configurado para el
// cliente" (the demo customer's detailed invoices only), read back from the preview's PDF. Table
// driven over the customer, its department, the branch's read-only clerk CON01 (who is offered no
// such window) and the bad inputs that matter ("Desde" after "Hasta", an empty date). Any message
// box the road does not expect, any English text and any amount with a decimal point fail it.
// With VELDA_SCREENSHOTS_DIR set, the customer's list with its details is saved as a picture.
#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "invoicing/reports/PaginasInfFacturas.h"
#include "invoicing/reports/TfImprFacturas.h"
#include "invoicing/reports/TfInfFacturas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioInfFacturas { Ninguno, FechaVacia, DesdeTrasHasta, SinDerecho };

struct CasoInfFacturas {
    const char* name;
    const char* cliente; // the department's customer; empty for a customer's login
    const char* usuario;
    DesvioInfFacturas desvio;
    // Typed into " Factura ": the series' steps down from "Todas", the numbers.
    int serie;
    const char* desde;
    const char* hasta;
    // The invoices listed, "serie-número" in order.
    const char* facturas;
};

const CasoInfFacturas casosInfFacturas[] = {
    {"Cliente", "", "00001", DesvioInfFacturas::Ninguno, 1, "15", "16", "A-15,A-16"},
    {"ClienteTodas", "", "00001", DesvioInfFacturas::Ninguno, 0, "", "", "A-15,A-16,B-3"},
    {"Departamento", "00001", "DEP1", DesvioInfFacturas::Ninguno, 0, "", "", "A-16"},
    {"FechaVacia", "", "00001", DesvioInfFacturas::FechaVacia, 0, "", "", ""},
    {"DesdeTrasHasta", "", "00001", DesvioInfFacturas::DesdeTrasHasta, 0, "", "", ""},
    {"ConsultaSinDerecho", "", "CON01", DesvioInfFacturas::SinDerecho, 0, "", "", ""},
};

void PrintTo(const CasoInfFacturas& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfFacturas* informeFacturas()
{
    return qobject_cast<TfInfFacturas*>(RegistroVentanas::global().instancia(u"TfInfFacturas"_s));
}

QString listaInfFacturas()
{
    QStringList out;
    dataset::MemTable& t = fcdmSincFactu->tbInfFacturas;
    if (!t.isActive())
        return {};
    const dataset::MemTable::Bookmark actual = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(u"V_SERIE"_s).toString() + u'-' + t.value(u"I_NUM"_s).toString());
    if (t.bookmarkValid(actual))
        t.gotoBookmark(actual);
    return out.join(u',');
}

// The day in the text format the box shows today in.
QString textoDiaInfFacturas(const QString& hoy, int dias)
{
    for (const QString& formato : {u"dd/MM/yyyy"_s, u"dd/MM/yy"_s, u"d/M/yyyy"_s, u"yyyy-MM-dd"_s})
        if (QDate::currentDate().toString(formato) == hoy)
            return QDate::currentDate().addDays(dias).toString(formato);
    ADD_FAILURE() << "unknown date format " << hoy.toStdString();
    return hoy;
}

class InfFacturasRoad : public CaminoSesion<CasoInfFacturas> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    void antesDeTerminar() override
    {
        if (TfInfFacturas* f = informeFacturas())
            f->close();
    }

    // "Imprimir" with the dialog's choice made by keys; the preview's text.
    std::optional<QString> imprimeInfFacturas(bool seleccionar, const QString& pdf)
    {
        road::onNextModal([seleccionar](QWidget& ventana) {
            auto* d = qobject_cast<TfImprFacturas*>(&ventana);
            ASSERT_NE(d, nullptr) << ventana.objectName().toStdString();
            EXPECT_EQ(d->windowTitle(), u"Impresión de facturación"_s);
            EXPECT_FALSE(d->chbFacturas->isEnabled());
            if (seleccionar) {
                for (int i = 0; i < 10 && !d->rgFacturas->button(0)->hasFocus(); ++i)
                    road::key(Qt::Key_Tab);
                ASSERT_TRUE(d->rgFacturas->button(0)->hasFocus()) << road::focusedName().toStdString();
                road::key(Qt::Key_Right);
                EXPECT_EQ(d->rgFacturas->itemIndex(), 1);
                EXPECT_TRUE(d->chbFacturas->isEnabled() && d->chbFacturas->isChecked() && d->chbFacturasDet->isChecked());
            }
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 10)) << road::focusedName().toStdString();
            road::key(Qt::Key_Return);
        });
        return testsupport::textoImpreso(m_dir.file(pdf), [] { ASSERT_TRUE(road::pressToolButton(u"bbtnImprimir"_s)); });
    }
};

} // namespace

TEST_P(InfFacturasRoad, ACustomerListsMarksAndPrintsItsInvoicesByKeys)
{
    const CasoInfFacturas& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    if (caso.desvio == DesvioInfFacturas::SinDerecho) {
        entraPorTeclado(QString::fromLatin1(caso.usuario));
    } else {
        entraComoCliente(u"000001"_s, QString::fromLatin1(caso.cliente), QString::fromLatin1(caso.usuario));
    }
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(w));
    QAction* accion = AccionPrincipal(u"acInfFacturas"_s);
    ASSERT_NE(accion, nullptr);
    if (caso.desvio == DesvioInfFacturas::SinDerecho) {
        EXPECT_EQ(testsupport::abreMenuPrincipal(u"Facturación"_s), nullptr) << "the staff have no customer invoicing menu";
        QTest::keyClick(testsupport::destinoTeclas(), Qt::Key_Escape);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Facturación"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Facturas"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeFacturas() && informeFacturas()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfInfFacturas& f = *informeFacturas();
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(f.windowTitle(), u"Informe de facturas"_s);
    EXPECT_TRUE(accion->isChecked());
    dataset::MemTable& tabla = fcdmSincFactu->tbInfFacturas;

    // " Buscar por fecha ": the focus starts on "Desde"; ten days back, "Hasta" today.
    ASSERT_EQ(road::focusedName(), u"cdeDesde"_s);
    const QString hoy = f.Fechas().cdeDesde->lineEdit()->text();
    switch (caso.desvio) {
    case DesvioInfFacturas::FechaVacia:
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        break;
    case DesvioInfFacturas::DesdeTrasHasta:
        road::typeOver(textoDiaInfFacturas(hoy, 1));
        break;
    default:
        road::typeOver(textoDiaInfFacturas(hoy, -10));
        break;
    }
    // " Factura ": the series, then the numbers.
    if (caso.serie > 0 || *caso.desde || *caso.hasta) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbSerie"_s, 10)) << road::focusedName().toStdString();
        for (int i = 0; i < caso.serie; ++i)
            road::key(Qt::Key_Down);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meNumFactDesde"_s, 10)) << road::focusedName().toStdString();
        road::type(QString::fromLatin1(caso.desde));
        road::key(Qt::Key_Tab);
        ASSERT_EQ(road::focusedName(), u"meNumFactHasta"_s);
        road::type(QString::fromLatin1(caso.hasta));
    }
    if (caso.desvio == DesvioInfFacturas::FechaVacia) {
        m_watch.expect(u"Debe indicar un rango de fechas"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_FALSE(tabla.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
        cierraVentana(f, u"TfInfFacturas"_s, u"acInfFacturas"_s);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(listaInfFacturas(), QString::fromLatin1(caso.facturas));
    QAction* marcar = f.barmngOtros()->action(u"bbtnMarcarTodos"_s);
    EXPECT_EQ(marcar->text(), u"Marcar todos"_s);
    if (tabla.recordCount() == 0) {
        // Nothing listed: "Imprimir" asks nothing.
        road::key(Qt::Key_F5);
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s));
        QTest::qWait(100);
        EXPECT_FALSE(QApplication::activeModalWidget());
        cierraVentana(f, u"TfInfFacturas"_s, u"acInfFacturas"_s);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // Ctrl+Tab walks the detail pages of the first invoice, and back to the first.
    const int albaranes = fcdmSincFactu->tbInfFactAlbaranes.recordCount();
    EXPECT_GT(albaranes, 0);
    for (int i = 1; i <= 4; ++i) {
        road::key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(f.pcDetalles()->currentIndex(), i % 4);
        EXPECT_EQ(road::focusedName(), f.Detalles()[i % 4]->objectName());
    }
    EXPECT_EQ(fcdmSincFactu->tbInfFactVencimientos.recordCount(), 1);
    if (QString::fromLatin1(caso.name) == u"Cliente") {
        EXPECT_TRUE(road::saveScreenshot(f, u"customer-invoices.png"_s));
    }

    // "Marcar todos" marks every invoice; the caption turns.
    ASSERT_TRUE(road::activate(f));
    ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodos"_s));
    EXPECT_EQ(marcar->text(), u"Desmarcar todos"_s);
    int marcadas = 0;
    for (tabla.first(); !tabla.eof(); tabla.next())
        marcadas += tabla.value(u"CB_MARCAR"_s).toBool() ? 1 : 0;
    EXPECT_EQ(marcadas, tabla.recordCount());

    // "Seleccionar impresión": every kind of every marked invoice, in order.
    ASSERT_TRUE(road::activate(f));
    const std::optional<QString> todas = imprimeInfFacturas(true, u"todas.pdf"_s);
    ASSERT_TRUE(road::activate(f));
    const QStringList facturas = QString::fromLatin1(caso.facturas).split(u',');
    if (todas) {
        ASSERT_FALSE(todas->isEmpty()) << "the preview showed";
        qsizetype desde = 0;
        for (const QString& factura : facturas)
            for (const QString& titulo : QStringList{u"Factura "_s + factura, u"Factura detallada "_s + factura}) {
                const qsizetype en = todas->indexOf(titulo, desde);
                EXPECT_GE(en, 0) << titulo.toStdString() << "\n" << todas->toStdString();
                if (en >= 0)
                    desde = en + titulo.size();
            }
        EXPECT_TRUE(todas->contains(u"Albarán "_s)) << todas->toStdString();
        EXPECT_FALSE(todas->contains(QRegularExpression(u"\\d\\.\\d\\d\\b"_s))) << "an amount with a decimal point";
    }
    // "Configurado para el cliente": the demo customer prints its detailed invoices only.
    const std::optional<QString> configurado = imprimeInfFacturas(false, u"configurado.pdf"_s);
    ASSERT_TRUE(road::activate(f));
    if (configurado) {
        for (const QString& factura : facturas) {
            EXPECT_TRUE(configurado->contains(u"Factura detallada "_s + factura)) << configurado->toStdString();
            EXPECT_FALSE(configurado->contains(u"Factura "_s + factura)) << factura.toStdString();
        }
    }

    // A second press unmarks them; Enter on a row (as a double click) marks that invoice alone, and
    // again unmarks it.
    ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodos"_s));
    EXPECT_EQ(marcar->text(), u"Marcar todos"_s);
    for (int i = 0; i < 60 && !f.grdInfBase()->isAncestorOf(QApplication::focusWidget()); ++i)
        road::key(Qt::Key_Tab);
    ASSERT_TRUE(f.grdInfBase()->isAncestorOf(QApplication::focusWidget())) << road::focusedName().toStdString();
    const auto marcadasInfFacturas = [&tabla] {
        int n = 0;
        for (int i = 0; i < tabla.recordCount(); ++i)
            n += tabla.valueAt(i, tabla.fieldIndex(u"CB_MARCAR"_s)).toBool() ? 1 : 0;
        return n;
    };
    road::key(Qt::Key_Return);
    EXPECT_EQ(marcadasInfFacturas(), 1);
    road::key(Qt::Key_Return);
    EXPECT_EQ(marcadasInfFacturas(), 0);
    cierraVentana(f, u"TfInfFacturas"_s, u"acInfFacturas"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfFacturasRoad, ::testing::ValuesIn(casosInfFacturas),
                         [](const ::testing::TestParamInfo<CasoInfFacturas>& info) { return std::string(info.param.name); });
