// "Auxiliares" > "Pagar" as a clerk pays by keyboard alone: the real program against velda-server
// --demo --demo-lookups with today's collections to pay, offscreen, every step a key. The rows are
// marked by Space or "Marcar todos", the bank taken by F3; a transfer is confirmed with its total;
// cheques by customer or to the sender pass the grouped minimum's question, the count of cheques
// with letters and alone, the number dialog of each run (first number, check digit, Enter), the
// preview of the run read back from its PDF and "¿Se imprimieron correctamente los cheques?";
// the rows paid leave the list and ENV_AUX holds the numbers printed; Esc in the dialog pays
// nothing.
// Any message box the road does not expect, any English text and any amount with a decimal point
// fail it.
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "session/TfMainClient.h"
#include "settlements/collections/ModeloInfAux.h"
#include "settlements/collections/PaginasInfAux.h"
#include "settlements/collections/TfInfAux.h"
#include "settlements/collections/payment/TfInfAuxNumTalon.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/PagosDemo.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoPagar {
    const char* name;
    const char* boton;  // "bbtnPagar", "bbtnPagarAlRemitente"
    bool transferencia;
    bool agruparCli;
    int marcadas;  // the first rows to pay marked by Space; 0: all seven
    // The boxes answered in turn: a part of the text and the answer.
    std::vector<std::pair<const char*, QMessageBox::StandardButton>> cajas;
    // What each number dialog is typed in turn (none: Esc).
    std::vector<std::pair<const char*, const char*>> numeros;
    // Each row paid: note/number; the others stay unpaid.
    std::vector<const char*> pagados;
    std::vector<const char*> quedan;
};

constexpr auto kMinimo = "¿Desea desmarcar los talones que no superen el importe mínimo de 50,00 €?";
constexpr auto kConfirma = "¿Confirma que desea realizar el pago con los datos suministrados?. El Importe total es: ";
constexpr auto kCuenta = "Nº de talones que se van a imprimir junto con las cartas de pago";
constexpr auto kImpresos = "¿Se imprimieron correctamente los cheques?";

const CasoPagar casosPagar[] = {
    {"Transferencia", "bbtnPagar", true, false, 2, {{kConfirma, QMessageBox::Yes}}, {}, {"0000007501/", "0000007502/"}, {"0000007503"}},
    {"ChequesPorCliente",
     "bbtnPagar",
     false,
     true,
     0,
     {{kMinimo, QMessageBox::No}, {kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes},
      {kImpresos, QMessageBox::Yes}},
     {{"123", "5"}, {"200", "6"}},
     {"0000007501/0000123-5", "0000007502/0000123-5", "0000007503/0000124-6", "0000007504/0000200-6", "0000007505/0000200-6",
      "0000007506/0000200-6", "0000007507/0000200-6"},
     {}},
    {"PagoAlRemitente",
     "bbtnPagarAlRemitente",
     false,
     false,
     0,
     {{kMinimo, QMessageBox::Yes}, {kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes},
      {kImpresos, QMessageBox::Yes}},
     {{"300", "1"}, {"400", "2"}},
     {"0000007501/0000300-1", "0000007502/0000300-1", "0000007504/0000400-2", "0000007505/0000400-2", "0000007506/0000400-2",
      "0000007507/0000400-2"},
     {"0000007503"}},
    {"EscEnElNumero", "bbtnPagar", false, false, 2, {{kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}}, {{nullptr, nullptr}}, {},
     {"0000007501", "0000007502"}},
};

void PrintTo(const CasoPagar& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfAux* ventanaPagar()
{
    return qobject_cast<TfInfAux*>(RegistroVentanas::global().instancia(u"TfInfAuxPagar"_s));
}

QStringList conPunto(const QString& texto)
{
    static const QRegularExpression punto(u"\\b\\d+\\.\\d{2}\\b"_s);
    QStringList vistos;
    for (auto it = punto.globalMatch(texto); it.hasNext();)
        vistos << it.next().captured();
    return vistos;
}

// The number dialogs typed by keys in turn and the previews kept as PDF files and closed by Esc.
class ModalesPagar {
public:
    ModalesPagar(std::vector<std::pair<const char*, const char*>> numeros, QString carpeta)
        : m_numeros(std::move(numeros)), m_carpeta(std::move(carpeta))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
        m_timer.start(0);
    }
    QStringList pdfs, titulos;

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || QApplication::activeWindow() != modal || modal == m_atendido)
            return;
        if (auto* d = qobject_cast<TfInfAuxNumTalon*>(modal)) {
            m_atendido = modal;
            titulos.append(d->windowTitle());
            const auto [numero, control] = m_numeros.empty() ? std::pair<const char*, const char*>{nullptr, nullptr} : m_numeros.front();
            if (!m_numeros.empty())
                m_numeros.erase(m_numeros.begin());
            QTimer::singleShot(0, d, [d, numero = numero, control = control] {
                if (!numero) {
                    road::key(Qt::Key_Escape);
                    return;
                }
                // The first field has the focus: the number, Tab, the digit, Enter.
                QTest::keyClicks(d->edNumero, QString::fromLatin1(numero));
                QTest::keyClick(d->edNumero, Qt::Key_Tab);
                QTest::keyClicks(d->edControl, QString::fromLatin1(control));
                // Enter goes to the next control: on to "Aceptar", which Enter presses.
                road::keyUntil(Qt::Key_Tab, u"bAcepta"_s, 10);
                road::key(Qt::Key_Return);
            });
        } else if (auto* p = qobject_cast<reporting::ReportPreview*>(modal)) {
            m_atendido = modal;
            pdfs.append(m_carpeta + u"/pago%1.pdf"_s.arg(pdfs.size()));
            MotorInformes().exportPdf(pdfs.last());
            QTimer::singleShot(0, p, [] { road::key(Qt::Key_Escape); });
        }
    }

    QTimer m_timer;
    std::vector<std::pair<const char*, const char*>> m_numeros;
    QString m_carpeta;
    QPointer<QWidget> m_atendido;
};

class PagarRoad : public CaminoSesion<CasoPagar> {
protected:
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.databaseFile = true;
        options.seed = testsupport::pagosDemoSeed();
        s_server = new testsupport::VeldaServer(options);
    }
    void antesDeTerminar() override
    {
        if (TfInfAux* f = ventanaPagar())
            f->close();
    }
    static QString pagado(const char* albaran)
    {
        return almacenado(u"SELECT COALESCE(V_NUM_DOC, '') || '|' || (D_FEC_PAGO IS NOT NULL) FROM ENV_AUX WHERE V_ALBARAN = '%1' AND V_TIPO = 'R'"_s.arg(
            QString::fromLatin1(albaran)));
    }
};

} // namespace

TEST_P(PagarRoad, AClerkPaysTheMarkedCollectionsByKeys)
{
    const CasoPagar& caso = GetParam();
    // Each case pays on a fresh demo: the rows the earlier cases paid are unpaid again.
    const QString desmarca = u"UPDATE ENV_AUX SET D_FEC_PAGO = NULL, V_NUM_DOC = NULL, I_ID_PAGO = NULL, D_FEC_VEN = NULL, V_COD_CLI_PAGO = NULL"
                             " WHERE V_ALBARAN BETWEEN '0000007501' AND '0000007507'; DELETE FROM srv_pagos WHERE clave NOT LIKE 'doc#%'"_s;
    testsupport::storedExec(s_server->databaseFile(), desmarca);
    TfMainClient* w = arrancaPorTeclado();
    ASSERT_NE(w, nullptr);
    TfInfAux* f = abreVentana<TfInfAux>(*w, u"Auxiliares"_s, {u"Pagar"_s}, u"TfInfAuxPagar"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    const QString hoy = QDate::currentDate().toString(u"dd/MM/yy"_s);
    for (const QString& caja : {u"cdeDesde"_s, u"cdeHasta"_s}) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 80)) << road::focusedName().toStdString();
        road::typeOver(hoy);
    }
    road::key(Qt::Key_F5);
    dataset::MemTable& tabla = f->Modelo().Tabla();
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() >= 7; })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*f));
    // Space on the rows to pay, down the list (the demo's other collections stay unmarked).
    QStringList marcar;
    for (int i = 1; i <= (caso.marcadas > 0 ? caso.marcadas : 7); ++i)
        marcar.append(u"000000750%1"_s.arg(i));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Home);
    const int filas = tabla.recordCount();
    for (int i = 0; i < filas; ++i) {
        if (marcar.contains(tabla.value(u"V_ALBARAN"_s).toString()))
            road::key(Qt::Key_Space);
        road::key(Qt::Key_Down);
    }
    ASSERT_EQ(f->Marcado().Marcadas(), int(marcar.size()));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbFormaPago"_s, 200)) << road::focusedName().toStdString();
    road::type(caso.transferencia ? u"T"_s : u"C"_s);
    ASSERT_EQ(f->Datos()->cbbFormaPago->currentIndex(), caso.transferencia ? 1 : 0);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beNomBan"_s, 80)) << road::focusedName().toStdString();
    road::onNextModal([](QWidget&) { road::key(Qt::Key_Return); });
    road::key(Qt::Key_F3);
    ASSERT_TRUE(road::waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(road::activate(*f));
    ASSERT_FALSE(f->Datos()->beNomBan->text().isEmpty());
    if (f->Datos()->chbAgruparCli->isChecked() != caso.agruparCli) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAgruparCli"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
    }
    ASSERT_EQ(f->Datos()->chbAgruparCli->isChecked(), caso.agruparCli);
    for (const auto& [texto, respuesta] : caso.cajas)
        m_watch.expect(QString::fromUtf8(texto), respuesta);
    ModalesPagar modales(caso.numeros, m_dir.path());
    ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(caso.boton), 400)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && QApplication::activeModalWidget() == nullptr; }, 30000))
        << m_watch.pending().join(u'\n').toStdString();
    // The run's call answered and its boxes shown.
    QTest::qWait(500);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString() << "\nboxes: " << m_watch.boxes().join(u'\n').toStdString();
    for (const QString& b : m_watch.boxes())
        EXPECT_TRUE(conPunto(b).isEmpty()) << b.toStdString();
    for (const char* p : caso.pagados) {
        const QString par = QString::fromLatin1(p);
        EXPECT_EQ(pagado(par.section(u'/', 0, 0).toLatin1().constData()), par.section(u'/', 1) + u"|1"_s) << p;
        EXPECT_FALSE(f->Modelo().Tabla().locate(u"V_ALBARAN"_s, {core::Variant(par.section(u'/', 0, 0))})) << "paid rows leave the list: " << p;
    }
    for (const char* q : caso.quedan) {
        EXPECT_EQ(pagado(q), u"|0"_s) << q;
        EXPECT_TRUE(f->Modelo().Tabla().locate(u"V_ALBARAN"_s, {core::Variant(QString::fromLatin1(q))})) << "unpaid rows stay: " << q;
    }
    for (const QString& pdf : modales.pdfs) {
        const std::optional<QString> texto = testsupport::textoPdf(pdf);
        if (!texto)
            break;
        EXPECT_TRUE(conPunto(*texto).isEmpty()) << texto->toStdString();
        EXPECT_TRUE(texto->contains(u"Valdemora, a "_s)) << texto->toStdString();
    }
    if (QLatin1StringView(caso.name) == "PagoAlRemitente"_L1 && !modales.pdfs.isEmpty()) {
        const std::optional<QString> solo = testsupport::textoPdf(modales.pdfs.last());
        if (solo) {
            EXPECT_TRUE(solo->contains(u"Talleres O'Neill & Gil"_s)) << solo->toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, PagarRoad, ::testing::ValuesIn(casosPagar), [](const auto& info) { return std::string(info.param.name); });
