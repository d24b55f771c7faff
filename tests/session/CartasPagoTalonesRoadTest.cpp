// "Auxiliares" > "Pagar" by keys to a cheque run whose cheque of more than a sheet prints alone: once
// its run is saved, "¿Desea imprimir las cartas de pago de los talones de más de una hoja?" prints
// its letter from the server's records (Yes) or nothing more (No). The letter, read back from its
// PDF, shows the payee, the cheque's number, its shipments and their amounts with a decimal comma.
// The real program against velda-server --demo --demo-lookups with today's collections to pay,
// offscreen; any message box the road does not expect and any English text fail it.
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/ButtonEdit.h"
#include "session/TfMainClient.h"
#include "settlements/collections/ModeloInfAux.h"
#include "settlements/collections/PaginasInfAux.h"
#include "settlements/collections/TfInfAux.h"
#include "settlements/collections/payment/TfInfAuxNumTalon.h"
#include "framework/forms/MarcadoRejilla.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/PagosDemo.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

constexpr auto kMinimo = "¿Desea desmarcar los talones que no superen el importe mínimo de 50,00 €?";
constexpr auto kConfirma = "¿Confirma que desea realizar el pago con los datos suministrados?. El Importe total es: ";
constexpr auto kCuenta = "Nº de talones que se van a imprimir junto con las cartas de pago";
constexpr auto kImpresos = "¿Se imprimieron correctamente los cheques?";
constexpr auto kCartas = "¿Desea imprimir las cartas de pago de los talones de más de una hoja?";

struct CasoCartasTalon {
    const char* name;
    const char* boton;  // "bbtnPagar", "bbtnPagarAlRemitente"
    bool agruparCli;
    std::vector<std::pair<const char*, QMessageBox::StandardButton>> cajas;
    // What each number dialog is typed in turn.
    std::vector<std::pair<const char*, const char*>> numeros;
    // The previews shown: the runs' and, last, the letters'.
    int previas;
    // Seen in the letters' PDF, and never seen there.
    std::vector<const char*> vistos, ausentes;
    // The rows the minimum's question left unpaid.
    const char* sinPagar = "0";
};

const CasoCartasTalon casosCartasTalon[] = {
    {"PorClienteConCartas",
     "bbtnPagar",
     true,
     {{kMinimo, QMessageBox::No}, {kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes},
      {kImpresos, QMessageBox::Yes}, {kCartas, QMessageBox::Yes}},
     {{"123", "5"}, {"200", "6"}},
     3,
     {"Carta de pago por talón", "Talleres Hermanos Gil", "0000200-6", "Banco de Valdemora", "0000007504", "0000007507", "Garaje Este",
      "20,10", "0,20"},
     {"0000007501", "0000007503", "0000123-5"}},
    {"PorClienteSinCartas",
     "bbtnPagar",
     true,
     {{kMinimo, QMessageBox::No}, {kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes},
      {kImpresos, QMessageBox::Yes}, {kCartas, QMessageBox::No}},
     {{"123", "5"}, {"200", "6"}},
     2,
     {},
     {}},
    // By branch the seven rows are one cheque of more than a sheet, printed alone.
    {"PorAgencia",
     "bbtnPagar",
     false,
     {{kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes}, {kCartas, QMessageBox::Yes}},
     {{"500", "3"}},
     2,
     {"Carta de pago por talón", "Agencia de demostración", "0000500-3", "0000007501", "0000007503", "0000007507", "Droguería Centro",
      "40,00", "12,30"},
     {}},
    // To the sender the workshop's four rows are one cheque alone, grouped under their origin; Yes
    // to the minimum leaves the stationer's row unpaid.
    {"AlRemitente",
     "bbtnPagarAlRemitente",
     false,
     {{kMinimo, QMessageBox::Yes}, {kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes},
      {kImpresos, QMessageBox::Yes}, {kCartas, QMessageBox::Yes}},
     {{"300", "1"}, {"400", "2"}},
     3,
     {"Carta de pago por talón", "Agencia de demostración", "0000400-2", "0000007504", "0000007505", "0000007506", "0000007507",
      "Garaje Sur", "20,10"},
     {"0000007501", "0000007503", "0000300-1"},
     "1"},
};

void PrintTo(const CasoCartasTalon& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfAux* ventanaPagar()
{
    return qobject_cast<TfInfAux*>(RegistroVentanas::global().instancia(u"TfInfAuxPagar"_s));
}

// The number dialogs typed by keys in turn, the previews kept as PDF files and closed by Esc.
class ModalesCartas {
public:
    ModalesCartas(std::vector<std::pair<const char*, const char*>> numeros, QString carpeta)
        : m_numeros(std::move(numeros)), m_carpeta(std::move(carpeta))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
        m_timer.start(0);
    }
    QStringList pdfs;

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || QApplication::activeWindow() != modal || modal == m_atendido)
            return;
        if (auto* d = qobject_cast<TfInfAuxNumTalon*>(modal); d && !m_numeros.empty()) {
            m_atendido = modal;
            const auto [numero, control] = m_numeros.front();
            m_numeros.erase(m_numeros.begin());
            QTimer::singleShot(0, d, [d, numero = numero, control = control] {
                QTest::keyClicks(d->edNumero, QString::fromLatin1(numero));
                QTest::keyClick(d->edNumero, Qt::Key_Tab);
                QTest::keyClicks(d->edControl, QString::fromLatin1(control));
                road::keyUntil(Qt::Key_Tab, u"bAcepta"_s, 10);
                road::key(Qt::Key_Return);
            });
        } else if (auto* p = qobject_cast<reporting::ReportPreview*>(modal)) {
            m_atendido = modal;
            pdfs.append(m_carpeta + u"/cartas%1.pdf"_s.arg(pdfs.size()));
            MotorInformes().exportPdf(pdfs.last());
            QTimer::singleShot(0, p, [] { road::key(Qt::Key_Escape); });
        }
    }

    QTimer m_timer;
    std::vector<std::pair<const char*, const char*>> m_numeros;
    QString m_carpeta;
    QPointer<QWidget> m_atendido;
};

class CartasPagoTalonesRoad : public CaminoSesion<CasoCartasTalon> {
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
};

} // namespace

TEST_P(CartasPagoTalonesRoad, TheLettersOfAChequeAlonePrintAfterItsRun)
{
    const CasoCartasTalon& caso = GetParam();
    // Each case pays on a fresh demo: the rows the earlier cases paid are unpaid again.
    testsupport::storedExec(s_server->databaseFile(),
                            u"UPDATE ENV_AUX SET D_FEC_PAGO = NULL, V_NUM_DOC = NULL, I_ID_PAGO = NULL, D_FEC_VEN = NULL, V_COD_CLI_PAGO = NULL"
                            " WHERE V_ALBARAN BETWEEN '0000007501' AND '0000007507'; DELETE FROM srv_pagos WHERE clave NOT LIKE 'doc#%'"_s);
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
    // Space on the seven rows to pay, down the list.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Home);
    const int filas = tabla.recordCount();
    for (int i = 0; i < filas; ++i) {
        if (tabla.value(u"V_ALBARAN"_s).toString().startsWith(u"000000750"_s))
            road::key(Qt::Key_Space);
        road::key(Qt::Key_Down);
    }
    ASSERT_EQ(f->Marcado().Marcadas(), 7);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbFormaPago"_s, 200)) << road::focusedName().toStdString();
    road::type(u"C"_s);
    ASSERT_EQ(f->Datos()->cbbFormaPago->currentIndex(), 0);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beNomBan"_s, 80)) << road::focusedName().toStdString();
    road::onNextModal([](QWidget&) { road::key(Qt::Key_Return); });
    road::key(Qt::Key_F3);
    ASSERT_TRUE(road::waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(road::activate(*f));
    if (f->Datos()->chbAgruparCli->isChecked() != caso.agruparCli) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAgruparCli"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
    }
    ASSERT_EQ(f->Datos()->chbAgruparCli->isChecked(), caso.agruparCli);
    for (const auto& [texto, respuesta] : caso.cajas)
        m_watch.expect(QString::fromUtf8(texto), respuesta);
    ModalesCartas modales(caso.numeros, m_dir.path());
    ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(caso.boton), 400)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && QApplication::activeModalWidget() == nullptr; }, 30000))
        << m_watch.pending().join(u'\n').toStdString();
    QTest::qWait(300);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString() << "\nboxes: " << m_watch.boxes().join(u'\n').toStdString();
    ASSERT_EQ(modales.pdfs.size(), caso.previas);
    EXPECT_EQ(almacenado(u"SELECT count(*) FROM ENV_AUX WHERE V_ALBARAN BETWEEN '0000007501' AND '0000007507' AND D_FEC_PAGO IS NULL"_s),
              QString::fromLatin1(caso.sinPagar));
    if (caso.vistos.empty())
        return;
    const std::optional<QString> cartas = testsupport::textoPdf(modales.pdfs.last());
    if (!cartas)
        GTEST_SKIP() << "pdftotext is not installed";
    QStringList vistos, ausentes;
    for (const char* v : caso.vistos)
        vistos.append(QString::fromUtf8(v));
    for (const char* a : caso.ausentes)
        ausentes.append(QString::fromUtf8(a));
    ausentes.append({u"20.10"_s, u"12.30"_s, u"40.00"_s});
    testsupport::esperaEnTexto(*cartas, vistos, ausentes);
}

INSTANTIATE_TEST_SUITE_P(Casos, CartasPagoTalonesRoad, ::testing::ValuesIn(casosCartasTalon),
                         [](const auto& info) { return std::string(info.param.name); });
