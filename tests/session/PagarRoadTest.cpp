// "Auxiliares" > "Pagar" as a clerk pays by keyboard alone: the real program against velda-server
// --demo --demo-lookups with today's collections to pay, offscreen, every step a key. The rows are
// marked by Space or "Marcar todos", the bank taken by F3; a transfer is confirmed with its total;
// cheques by customer or to the sender pass the grouped minimum's question, the count of cheques
// with letters and alone, the number dialog of each run (first number, check digit, Enter), the
// preview of the run read back from its PDF and "¿Se imprimieron correctamente los cheques?";
// the rows paid leave the list and ENV_AUX holds the numbers printed; Esc in the dialog or Cancel
// at the minimum's question pays nothing. The bad inputs: an empty or non-numeric first number,
// check digit 7 and an eighth digit in the dialog, a number already used, a sender named with "&"
// and "<", the issue weekday that asks no minimum, and the server stopped during the payment.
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
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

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
    // Typed in the first number dialog before its number, each refused with a box of cajas.
    std::vector<std::pair<const char*, const char*>> antes = {};
    // The workshop's sender name for this case (none: as seeded) and a text one of the printed runs
    // must hold.
    const char* remitente = nullptr;
    const char* impreso = nullptr;
    bool diaEmision = false;  // "DiaEmiTalAgrup" is today's weekday
    bool servidorParado = false;  // the server stops once the payment is confirmed
};

constexpr auto kMinimo = "¿Desea desmarcar los talones que no superen el importe mínimo de 50,00 €?";
constexpr auto kConfirma = "¿Confirma que desea realizar el pago con los datos suministrados?. El Importe total es: ";
constexpr auto kCuenta = "Nº de talones que se van a imprimir junto con las cartas de pago";
constexpr auto kImpresos = "¿Se imprimieron correctamente los cheques?";
constexpr auto kNumero = "El número del cheque no es válido";
constexpr auto kControl = "El dígito de control del cheque no es válido";
constexpr auto kCartas = "¿Desea imprimir las cartas de pago de los talones de más de una hoja?";

const CasoPagar casosPagar[] = {
    {"Transferencia", "bbtnPagar", true, false, 2, {{kConfirma, QMessageBox::Yes}}, {}, {"0000007501/", "0000007502/"}, {"0000007503"}},
    {"ChequesPorCliente",
     "bbtnPagar",
     false,
     true,
     0,
     {{kMinimo, QMessageBox::No}, {kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes},
      {kImpresos, QMessageBox::Yes},
      {kCartas, QMessageBox::No}},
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
      {kImpresos, QMessageBox::Yes},
      {kCartas, QMessageBox::No}},
     {{"300", "1"}, {"400", "2"}},
     {"0000007501/0000300-1", "0000007502/0000300-1", "0000007504/0000400-2", "0000007505/0000400-2", "0000007506/0000400-2",
      "0000007507/0000400-2"},
     {"0000007503"}},
    {"EscEnElNumero", "bbtnPagar", false, false, 2, {{kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}}, {{nullptr, nullptr}}, {},
     {"0000007501", "0000007502"}},
    // An empty, a non-numeric first number and check digit 7 are refused in the dialog; an eighth
    // digit is not taken.
    {"NumerosMalos",
     "bbtnPagar",
     false,
     false,
     2,
     {{kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kNumero, QMessageBox::Ok}, {kNumero, QMessageBox::Ok},
      {kControl, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes}},
     {{"00001249", "6"}},
     {"0000007501/0000124-6", "0000007502/0000124-6"},
     {"0000007503"},
     {{"", "5"}, {"abc", "5"}, {"123", "7"}}},
    // The demo's paid cheque 1234567-6 again: the run is refused whole and its rows stay.
    {"NumeroUsado",
     "bbtnPagar",
     false,
     false,
     2,
     {{kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes},
      {"El número de talón ya está usado en otro pago\nNo se ha pagado ningún envío.", QMessageBox::Ok}},
     {{"1234567", "6"}},
     {},
     {"0000007501", "0000007502", "0000007503"}},
    {"MinimoCancelar", "bbtnPagar", false, true, 0, {{kMinimo, QMessageBox::Cancel}}, {}, {}, {"0000007501", "0000007503", "0000007506"}},
    // On the issue weekday the minimum is not asked: the stationer's cheque below it is paid too.
    {"DiaDeEmision",
     "bbtnPagar",
     false,
     true,
     3,
     {{kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes}},
     {{"500", "0"}},
     {"0000007501/0000500-0", "0000007502/0000500-0", "0000007503/0000501-1"},
     {"0000007504"},
     {},
     nullptr,
     nullptr,
     true},
    // A sender whose name holds "&" and "<" printed as typed on its cheque alone.
    {"RemitenteConSignos",
     "bbtnPagarAlRemitente",
     false,
     false,
     0,
     {{kMinimo, QMessageBox::No}, {kConfirma, QMessageBox::Yes}, {kCuenta, QMessageBox::Ok}, {kImpresos, QMessageBox::Yes},
      {kImpresos, QMessageBox::Yes},
      {kCartas, QMessageBox::No}},
     {{"700", "3"}, {"800", "4"}},
     {"0000007501/0000700-3", "0000007503/0000701-4", "0000007504/0000800-4", "0000007507/0000800-4"},
     {},
     {},
     "Talleres <Norte> & Gil",
     "Talleres <Norte> & Gil"},
    // The server stopped once the transfer is confirmed: "Sin conexión" shows, and once the server
    // answers again the run is stored once, its rows leave the list and the program goes on.
    {"ServidorParado",
     "bbtnPagar",
     true,
     false,
     2,
     {{kConfirma, QMessageBox::Yes}},
     {},
     {"0000007501/", "0000007502/"},
     {"0000007503"},
     {},
     nullptr,
     nullptr,
     false,
     true},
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
    ModalesPagar(std::vector<std::pair<const char*, const char*>> numeros, std::vector<std::pair<const char*, const char*>> antes, QString carpeta)
        : m_numeros(std::move(numeros)), m_antes(std::move(antes)), m_carpeta(std::move(carpeta))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
        m_timer.start(0);
    }
    QStringList pdfs, titulos, fallos;

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_tecleando)
            return;
        // A dialog is typed again once the box refusing a bad number closed and gave it back the
        // activation (which the offscreen platform does not).
        const bool otraVez = modal == m_atendido && m_otraVez && qobject_cast<TfInfAuxNumTalon*>(modal);
        if (otraVez && QApplication::activeWindow() != modal) {
            modal->activateWindow();
            return;
        }
        if (QApplication::activeWindow() != modal || (modal == m_atendido && !otraVez))
            return;
        if (auto* d = qobject_cast<TfInfAuxNumTalon*>(modal)) {
            if (modal != m_atendido)
                titulos.append(d->windowTitle());
            m_atendido = modal;
            std::pair<const char*, const char*> intento{nullptr, nullptr};
            if (!m_antes.empty()) {
                intento = m_antes.front();
                m_antes.erase(m_antes.begin());
                m_otraVez = true;
            } else {
                m_otraVez = false;
                if (!m_numeros.empty()) {
                    intento = m_numeros.front();
                    m_numeros.erase(m_numeros.begin());
                }
            }
            // A refused number focuses its own field, a refused digit the digit's.
            if (otraVez) {
                const QString antes = QString::fromLatin1(m_ultimo);
                const bool numeroMalo = antes.isEmpty() || antes.contains(QRegularExpression(u"\\D"_s));
                const QString esperado = numeroMalo ? u"edNumero"_s : u"edControl"_s;
                if (road::focusedName() != esperado)
                    fallos.append(u"after \"%1\" the focus is on %2"_s.arg(antes, road::focusedName()));
            }
            m_ultimo = intento.first;
            m_tecleando = true;
            QTimer::singleShot(0, d, [this, numero = intento.first, control = intento.second] {
                const auto fin = qScopeGuard([this] { m_tecleando = false; });
                if (!numero) {
                    road::key(Qt::Key_Escape);
                    return;
                }
                // The number, Tab, the digit, Enter: typed over what a refused try left.
                road::keyUntil(Qt::Key_Tab, u"edNumero"_s, 10);
                road::typeOver(QString::fromLatin1(numero));
                if (!*numero)
                    road::key(Qt::Key_Delete);
                road::key(Qt::Key_Tab);
                road::typeOver(QString::fromLatin1(control));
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
    std::vector<std::pair<const char*, const char*>> m_numeros, m_antes;
    QString m_carpeta;
    bool m_tecleando = false, m_otraVez = false;
    const char* m_ultimo = nullptr;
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
    const QString remitente = caso.remitente ? QString::fromUtf8(caso.remitente) : u"Talleres O'Neill & Gil"_s;
    static const char* const kLetraDia[] = {"L", "M", "X", "J", "V", "S", "D"};
    testsupport::storedExec(
        s_server->databaseFile(),
        u"UPDATE ENVIOS SET V_NOM_ORI = '%1' WHERE V_ALBARAN BETWEEN '0000007504' AND '0000007507'; DELETE FROM CONS_VAR_GEN WHERE V_NOM = 'DiaEmiTalAgrup'"_s
                .arg(QString(remitente).replace(u'\'', u"''"_s))
            + (caso.diaEmision ? u"; INSERT INTO CONS_VAR_GEN (V_NOM, V_VALOR, V_TIPO) VALUES ('DiaEmiTalAgrup', '%1', 'S')"_s.arg(
                                     QString::fromLatin1(kLetraDia[QDate::currentDate().dayOfWeek() - 1]))
                               : QString()));
    if (caso.servidorParado) {
        // A stopped server given up on after a second.
        setDirectorioAplicacion(m_dir.path());
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()) && ini.open(QIODevice::WriteOnly)
                    && ini.write("[Conexion]\r\nSegundosSinRespuesta=1\r\n") > 0);
    }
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
    ModalesPagar modales(caso.numeros, caso.antes, m_dir.path());
    // The server stopped before the transfer is confirmed, and started again by the next window the
    // program shows ("Sin conexión" tries again at once).
    QTimer reanuda;
    QString sinConexion;
    if (caso.servidorParado) {
        QObject::connect(&reanuda, &QTimer::timeout, &reanuda, [&reanuda, &sinConexion] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!modal || !modal->isVisible() || (box && box->text().contains(QString::fromUtf8(kConfirma))))
                return;
            sinConexion = modal->windowTitle();
            reanuda.stop();
            s_server->resume();
            if (auto* otraVez = modal->findChild<QTimer*>(u"tiReconecta"_s); otraVez && otraVez->isActive())
                otraVez->start(100);
        });
        s_server->pause();
        reanuda.start(0);
    }
    ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(caso.boton), 400)) << road::focusedName().toStdString();
    const bool acabado = road::waitFor([&] { return m_watch.pending().isEmpty() && QApplication::activeModalWidget() == nullptr; }, 30000);
    if (caso.servidorParado) {
        reanuda.stop();
        s_server->resume();
    }
    ASSERT_TRUE(acabado) << m_watch.pending().join(u'\n').toStdString() << "\nboxes: " << m_watch.boxes().join(u'\n').toStdString()
                         << "\nproblems: " << m_watch.problems().join(u'\n').toStdString() << "\nmodal: "
                         << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "none");
    // The run's call answered and its boxes shown.
    QTest::qWait(500);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString() << "\nboxes: " << m_watch.boxes().join(u'\n').toStdString();
    for (const QString& b : m_watch.boxes())
        EXPECT_TRUE(conPunto(b).isEmpty()) << b.toStdString();
    EXPECT_TRUE(modales.fallos.isEmpty()) << modales.fallos.join(u'\n').toStdString();
    if (caso.servidorParado) {
        EXPECT_EQ(sinConexion, QString::fromUtf8("Sin conexión"));
        EXPECT_EQ(almacenado(u"SELECT count(DISTINCT I_ID_PAGO) || '/' || count(*) FROM ENV_AUX WHERE V_ALBARAN IN ('0000007501', '0000007502')"
                             " AND V_TIPO = 'R' AND D_FEC_PAGO IS NOT NULL"_s),
                  u"1/2"_s)
            << "one run, stored once";
    }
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
    if (caso.impreso) {
        QString todo;
        for (const QString& pdf : modales.pdfs)
            todo += testsupport::textoPdf(pdf).value_or(QString());
        if (!modales.pdfs.isEmpty() && !todo.isEmpty()) {
            EXPECT_TRUE(todo.contains(QString::fromUtf8(caso.impreso))) << todo.toStdString();
        }
    }
    if (QLatin1StringView(caso.name) == "PagoAlRemitente"_L1 && !modales.pdfs.isEmpty()) {
        const std::optional<QString> solo = testsupport::textoPdf(modales.pdfs.last());
        if (solo) {
            EXPECT_TRUE(solo->contains(u"Talleres O'Neill & Gil"_s)) << solo->toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, PagarRoad, ::testing::ValuesIn(casosPagar), [](const auto& info) { return std::string(info.param.name); });
