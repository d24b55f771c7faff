// The collections window as a clerk keeps it by keyboard alone: the real program against
// velda-server --demo --demo-lookups and the demo's collections of today (each kind in each state,
// on local shipments of the demo branch and national ones it delivers), offscreen, every step a key
// sent to the focused widget. "Auxiliares" > "Informe" lists each kind with its exact total; F9
// opens the row's shipment; "Ingresar" marks the rows by Space or "Marcar todos", takes a bank by F3
// and deposits them after the confirmation with their count and total: the rows leave the list,
// "Informe" shows them deposited, the remark is stored as typed and the deposit sheet prints.
// "Validar" likewise. Rows marked and then hidden by the grid's filter row are neither deposited
// nor counted; Enter in the filter cell applies it and marks nothing. No row marked, no bank, an
// empty or impossible date say so and send nothing; with the server stopped as a deposit is sent
// the window of the lost connection shows, and once the server answers the row is deposited once.
// "Pagar" opens with its payment buttons disabled. Any message box the road does not expect, any
// English text and any amount with a decimal point fail it.
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "settlements/collections/ModeloInfAux.h"
#include "settlements/collections/PaginasInfAux.h"
#include "settlements/collections/TfInfAux.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// The failure a case drives the window into, if any.
enum class FalloInfAux { Ninguno, SinMarcar, SinBanco, FechaVacia, FechaImposible, ServidorParado };

// How the rows are marked: Space on the first rows (as many as the shipments recorded, else every
// row), or "Marcar todos".
enum class MarcaInfAux { Ninguna, Espacio, Todos };

struct CasoCaminoInfAux {
    const char* name;
    const char* usuario;
    const char* item;  // "Informe", "Ingresar", "Validar", "Pagar"
    int tipo;          // the kind combo's item
    int filas;         // the rows listed
    const char* total; // the footer's sum
    FalloInfAux fallo;
    MarcaInfAux marca;
    // The shipments the operation records, in the order the list shows them.
    std::vector<const char*> albaranes = {};
    // The shipment typed into the grid's filter row once the rows are marked: the others stay
    // marked, hidden, and are neither recorded nor counted.
    const char* filtro = nullptr;
    const char* confirmado = nullptr; // the confirmation's total, when it is not the footer's
};

// The demo's collections of today the demo branch delivers: pending, deposited, validated and paid,
// one local and one national shipment of each kind in each state, and REP01's cash on delivery.
// The cases share one server: the refusals come before the deposits, each deposit takes its rows
// away from the next case of its kind.
const CasoCaminoInfAux casosCaminoInfAux[] = {
    {"InformeReembolsoSucursal", "DEMO", "Informe", 0, 10, "432,10 €", FalloInfAux::Ninguno, MarcaInfAux::Ninguna},
    {"InformePorteDebidoCentral", "ADM01", "Informe", 1, 8, "637,81 €", FalloInfAux::Ninguno, MarcaInfAux::Ninguna},
    {"InformeAnticipoSucursal", "DEMO", "Informe", 2, 8, "444,61 €", FalloInfAux::Ninguno, MarcaInfAux::Ninguna},
    {"InformeCobroClienteCentral", "ADM01", "Informe", 3, 8, "1.769,34 €", FalloInfAux::Ninguno, MarcaInfAux::Ninguna},
    // The operation modes handle cash on delivery only: the demo branch's four pending rows.
    {"IngresarSinMarcar", "DEMO", "Ingresar", 0, 4, "105,65 €", FalloInfAux::SinMarcar, MarcaInfAux::Ninguna},
    {"IngresarSinBanco", "DEMO", "Ingresar", 0, 4, "105,65 €", FalloInfAux::SinBanco, MarcaInfAux::Todos},
    {"IngresarFechaVacia", "ADM01", "Ingresar", 0, 4, "105,65 €", FalloInfAux::FechaVacia, MarcaInfAux::Todos},
    {"IngresarFechaImposible", "ADM01", "Ingresar", 0, 4, "105,65 €", FalloInfAux::FechaImposible, MarcaInfAux::Espacio},
    {"IngresarFiltrado", "DEMO", "Ingresar", 0, 4, "105,65 €", FalloInfAux::Ninguno, MarcaInfAux::Todos, {"0000000983"}, "0000000983",
     "12,35 €"},
    {"IngresarCentral", "ADM01", "Ingresar", 0, 3, "93,30 €", FalloInfAux::Ninguno, MarcaInfAux::Espacio, {"0000002017"}, nullptr,
     "27,80 €"},
    // The server stops once "Ingresar" is confirmed: the window of the lost connection, the call
    // made again once it answers, the row deposited once.
    {"IngresarServidorParado", "ADM01", "Ingresar", 0, 2, "65,50 €", FalloInfAux::ServidorParado, MarcaInfAux::Espacio, {"0000000951"},
     nullptr, "25,50 €"},
    {"IngresarSucursal", "DEMO", "Ingresar", 0, 1, "40,00 €", FalloInfAux::Ninguno, MarcaInfAux::Todos, {"0000000952"}},
    // A branch validates its local shipments' collections; the central user every one it sees.
    {"ValidarSucursal", "DEMO", "Validar", 0, 2, "61,25 €", FalloInfAux::Ninguno, MarcaInfAux::Todos, {"0000000983", "0000000984"}},
    {"ValidarCentral", "ADM01", "Validar", 0, 5, "183,60 €", FalloInfAux::Ninguno, MarcaInfAux::Espacio, {"0000002017", "0000002018"},
     nullptr, "42,80 €"},
    {"Pagar", "DEMO", "Pagar", 0, 0, nullptr, FalloInfAux::Ninguno, MarcaInfAux::Ninguna},
};

// The remark typed on every deposit and validation, stored as typed.
const QString observacionCaminoInfAux = u"Caja 'uno' `dos`: tres; cuatro"_s;

void PrintTo(const CasoCaminoInfAux& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfAux* ventanaCaminoInfAux(const QString& item)
{
    return qobject_cast<TfInfAux*>(RegistroVentanas::global().instancia(u"TfInfAux"_s + item));
}

// Today as the date boxes take it.
QString hoyCaminoInfAux()
{
    return QDate::currentDate().toString(u"dd/MM/yy"_s);
}

// The amounts of the text written with a decimal point ("12.35"), which the program never shows.
QStringList conPuntoCaminoInfAux(const QString& texto)
{
    static const QRegularExpression punto(u"\\b\\d+\\.\\d{2}\\b"_s);
    QStringList vistos;
    for (auto it = punto.globalMatch(texto); it.hasNext();)
        vistos << it.next().captured();
    return vistos;
}

class InfAuxRoad : public CaminoSesion<CasoCaminoInfAux> {
protected:
    // The demo in a file: the remarks the deposits store are read back.
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    void antesDeTerminar() override
    {
        for (const QString& item : {u"Informe"_s, u"Ingresar"_s, u"Validar"_s, u"Pagar"_s})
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
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 80)) << road::focusedName().toStdString();
        road::typeOver(texto);
    }
    // The window of the main menu's item "Auxiliares" > item, shown and active; null when it did not show.
    TfInfAux* abreCaminoInfAux(TfMainClient& w, const QString& item)
    {
        EXPECT_TRUE(road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Auxiliares"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu({item}));
        if (!road::waitFor([&] { return ventanaCaminoInfAux(item) && ventanaCaminoInfAux(item)->isVisible(); }))
            return nullptr;
        TfInfAux* f = ventanaCaminoInfAux(item);
        EXPECT_EQ(f->windowTitle(), u"Auxiliares -- "_s + item);
        EXPECT_TRUE(road::activate(*f));
        return f;
    }
    // Today's rows of the kind, by the dates of the filter tab, the bar's combo and F5.
    void listaCaminoInfAux(TfInfAux& f, int tipo)
    {
        fechaCaminoInfAux(u"cdeDesde"_s, hoyCaminoInfAux());
        fechaCaminoInfAux(u"cdeHasta"_s, hoyCaminoInfAux());
        if (tipo > 0) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"barcbbTipo"_s, 80)) << road::focusedName().toStdString();
            road::type(::liquidaciones::TiposAux()[size_t(tipo)].texto.left(1));
            ASSERT_EQ(f.Modelo().Tipo(), ::liquidaciones::TiposAux()[size_t(tipo)].letra);
        }
        road::key(Qt::Key_F5);
        dataset::MemTable& tabla = f.Modelo().Tabla();
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    }
    // The shipments the list shows, in its order.
    static QStringList albaranesCaminoInfAux(dataset::MemTable& tabla)
    {
        QStringList lista;
        const int antes = tabla.recNo();
        for (tabla.first(); !tabla.eof(); tabla.next())
            lista << tabla.value(u"V_ALBARAN"_s).toString();
        if (antes > 0)
            tabla.setRecNo(antes);
        return lista;
    }
    // What the server stored for the shipment's collection of the kind.
    static QString envAuxCaminoInfAux(const QString& columna, const char* albaran, QChar tipo)
    {
        return almacenado(u"SELECT COALESCE(%1, '') FROM ENV_AUX WHERE V_ALBARAN = '%2' AND V_TIPO = '%3'"_s.arg(columna,
                                                                                                        QString::fromLatin1(albaran), tipo));
    }
};

} // namespace

TEST_P(InfAuxRoad, AClerkListsTheCollectionsAndDepositsTheMarkedOnes)
{
    const CasoCaminoInfAux& caso = GetParam();
    const QString item = QString::fromLatin1(caso.item);
    const bool central = QString::fromLatin1(caso.usuario) == u"ADM01";
    const QChar letra = ::liquidaciones::TiposAux()[size_t(caso.tipo)].letra;
    if (caso.fallo == FalloInfAux::ServidorParado) {
        // A stopped server given up on after three seconds.
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfInfAux* abierta = abreCaminoInfAux(*w, item);
    ASSERT_NE(abierta, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfAux& f = *abierta;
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

    listaCaminoInfAux(f, caso.tipo);
    dataset::MemTable& tabla = f.Modelo().Tabla();
    EXPECT_EQ(tabla.recordCount(), caso.filas) << albaranesCaminoInfAux(tabla).join(u' ').toStdString();
    widgets::GridTableView& vista = *f.grdInfBase();
    const QString pie = vista.footerSummaryText(vista.columnByField(u"F_IMPORTE"_s));
    EXPECT_EQ(pie, QString::fromUtf8(caso.total));
    EXPECT_TRUE(conPuntoCaminoInfAux(pie).isEmpty()) << pie.toStdString();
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
        const bool ingreso = item == u"Ingresar";
        ASSERT_TRUE(road::activate(f));
        if (caso.marca == MarcaInfAux::Espacio) {
            // Space on the first rows of the list, down the list.
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
            road::key(Qt::Key_Home);
            const int marcadas = caso.albaranes.empty() ? caso.filas : int(caso.albaranes.size());
            for (int i = 0; i < marcadas; ++i) {
                road::key(Qt::Key_Space);
                road::key(Qt::Key_Down);
            }
            EXPECT_EQ(f.Marcado().Marcadas(), marcadas);
        } else if (caso.marca == MarcaInfAux::Todos) {
            ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodos"_s)) << road::focusedName().toStdString();
            EXPECT_EQ(f.barmngOtros->action(u"bbtnMarcarTodos"_s)->text(), u"Desmarcar todos"_s);
            EXPECT_EQ(f.Marcado().Marcadas(), caso.filas);
        }
        if (caso.filtro) {
            // The filter row of the shipment's column, reached by Tab, the shipment typed and Enter.
            const QString celda = vista.columnByField(u"V_ALBARAN"_s)->objectName() + u"Filtro"_s;
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, celda, 120)) << road::focusedName().toStdString();
            road::type(QString::fromLatin1(caso.filtro));
            road::key(Qt::Key_Return);
            EXPECT_EQ(road::focusedName(), celda) << "Enter stays in the cell";
            EXPECT_EQ(vista.filterText(), u"(V_ALBARAN = '%1')"_s.arg(QString::fromLatin1(caso.filtro)));
            EXPECT_EQ(vista.rowCount(), int(caso.albaranes.size()));
            EXPECT_EQ(f.Marcado().Marcadas(), caso.filas) << "the hidden rows stay marked";
        }
        if (caso.fallo == FalloInfAux::FechaVacia || caso.fallo == FalloInfAux::FechaImposible) {
            ASSERT_TRUE(f.Datos()->cdeFecha->isEnabled()) << "a central user gives the date";
            fechaCaminoInfAux(u"cdeFecha"_s, caso.fallo == FalloInfAux::FechaVacia ? QString() : u"31/02/26"_s);
            if (caso.fallo == FalloInfAux::FechaVacia)
                road::key(Qt::Key_Delete);
        } else if (ingreso) {
            // A branch user deposits on the server's day: the box shows today's, closed to the keys.
            EXPECT_EQ(f.Datos()->cdeFecha->isEnabled(), central);
        }
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meObs"_s, 200)) << road::focusedName().toStdString();
        road::type(observacionCaminoInfAux);
        if (ingreso && caso.fallo != FalloInfAux::SinBanco) {
            // F3: the branch's banks; the first taken by Enter.
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beNomBan"_s, 80)) << road::focusedName().toStdString();
            road::onNextModal([](QWidget&) { road::key(Qt::Key_Return); });
            road::key(Qt::Key_F3);
            ASSERT_TRUE(road::waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
            ASSERT_TRUE(road::activate(f));
            EXPECT_FALSE(f.Datos()->beNomBan->text().isEmpty());
        }
        if (QLatin1StringView(caso.name) == "IngresarSucursal"_L1)
            dibujaInfAux(f, u"collections-deposit.png"_s);
        const QString confirmacion = QString::fromUtf8("¿Confirma que desea realizar %1 con los datos suministrados?. El Importe total es: "
                                                       "%2\nNº de envíos: %3")
                                         .arg(ingreso ? u"el ingreso"_s : QString::fromUtf8("la validación"),
                                              QString::fromUtf8(caso.confirmado ? caso.confirmado : caso.total))
                                         .arg(caso.albaranes.size());
        switch (caso.fallo) {
        case FalloInfAux::SinMarcar:
            m_watch.expect(QString::fromUtf8("No ha elegido ningún envío, debe escoger al menos 1 envío"), QMessageBox::Ok);
            break;
        case FalloInfAux::SinBanco:
            m_watch.expect(u"Debe elegir un banco para realizar correctamente el ingreso"_s, QMessageBox::Ok);
            break;
        case FalloInfAux::FechaVacia:
        case FalloInfAux::FechaImposible:
            m_watch.expect(u"Debe indicar una fecha correcta"_s, QMessageBox::Ok);
            break;
        case FalloInfAux::Ninguno:
        case FalloInfAux::ServidorParado:
            m_watch.expect(confirmacion, QMessageBox::Yes);
            break;
        }
        s_server->clearCallLog();
        const QString boton = ingreso ? u"bbtnIngresar"_s : u"bbtnValidar"_s;
        if (caso.fallo == FalloInfAux::ServidorParado) {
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
            const bool pulsado = road::pressToolButton(boton);
            s_server->resume();
            ASSERT_TRUE(pulsado) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas->join(u'|').toStdString();
            mira.stop();
            EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
        } else {
            ASSERT_TRUE(road::pressToolButton(boton)) << road::focusedName().toStdString();
        }
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        const QString fechaColumna = ingreso ? u"D_FEC_ING"_s : u"D_FEC_VAL"_s;
        const QString obsColumna = ingreso ? u"V_OBS_ING"_s : u"V_OBS_VAL"_s;
        if (caso.albaranes.empty()) {
            EXPECT_EQ(tabla.recordCount(), caso.filas) << "nothing was sent";
        } else {
            EXPECT_TRUE(road::waitFor([&] { return tabla.recordCount() == caso.filas - int(caso.albaranes.size()); }))
                << "the recorded rows leave the list: " << albaranesCaminoInfAux(tabla).join(u' ').toStdString();
            for (const char* albaran : caso.albaranes) {
                // Stored as the server keeps a day: days since 30 December 1899.
                EXPECT_EQ(int(envAuxCaminoInfAux(fechaColumna, albaran, letra).toDouble()), QDate(1899, 12, 30).daysTo(QDate::currentDate()))
                    << albaran;
                EXPECT_EQ(envAuxCaminoInfAux(obsColumna, albaran, letra), observacionCaminoInfAux) << albaran;
                EXPECT_EQ(almacenado(u"SELECT count(*) FROM ENV_AUX WHERE V_ALBARAN = '%1' AND V_TIPO = '%2'"_s.arg(QString::fromLatin1(albaran), letra)),
                          u"1"_s)
                    << "stored once: " << albaran;
            }
            for (const QString& queda : albaranesCaminoInfAux(tabla))
                EXPECT_TRUE(envAuxCaminoInfAux(fechaColumna, queda.toLatin1().constData(), letra).isEmpty()) << "not recorded: " << queda.toStdString();
            if (QLatin1StringView(caso.name) == "IngresarSucursal"_L1) {
                // The deposit sheet of the day and the bank, printed and read back.
                ASSERT_TRUE(road::activate(f));
                const std::optional<QString> hoja = testsupport::textoImpreso(m_dir.file(u"hoja-ingreso.pdf"_s), [] {
                    EXPECT_TRUE(road::pressToolButton(u"bbtnImpHojaIng"_s, 400)) << road::focusedName().toStdString();
                });
                if (hoja) {
                    // Every deposit of the day at that bank: the demo's two and the road's four.
                    for (const char* albaran : {"0000000951", "0000000952", "0000000983", "0000000985", "0000002017", "0000002019"})
                        EXPECT_TRUE(hoja->contains(QString::fromLatin1(albaran))) << albaran << "\n" << hoja->toStdString();
                    EXPECT_TRUE(hoja->contains(QString::fromUtf8("Total: 6 envío/s"))) << hoja->toStdString();
                    EXPECT_TRUE(hoja->contains(u"355,60"_s)) << hoja->toStdString();
                    EXPECT_TRUE(conPuntoCaminoInfAux(*hoja).isEmpty()) << conPuntoCaminoInfAux(*hoja).join(u' ').toStdString();
                }
            }
        }
        if (!caso.albaranes.empty()) {
            // "Informe" of the kind shows them recorded.
            ASSERT_TRUE(road::activate(f));
            road::key(Qt::Key_Escape);
            ASSERT_TRUE(road::waitFor([&] { return !ventanaCaminoInfAux(item) || !ventanaCaminoInfAux(item)->isVisible(); }));
            TfInfAux* informe = abreCaminoInfAux(*w, u"Informe"_s);
            ASSERT_NE(informe, nullptr) << m_watch.problems().join(u'\n').toStdString();
            listaCaminoInfAux(*informe, caso.tipo);
            dataset::MemTable& filas = informe->Modelo().Tabla();
            for (const char* albaran : caso.albaranes) {
                ASSERT_TRUE(filas.locate(u"V_ALBARAN"_s, {core::Variant(QString::fromLatin1(albaran))})) << albaran;
                EXPECT_TRUE(filas.value(ingreso ? u"CB_ING"_s : u"CB_VAL"_s).toBool()) << albaran;
            }
            ASSERT_TRUE(road::activate(*informe));
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([] { return !ventanaCaminoInfAux(u"Informe"_s) || !ventanaCaminoInfAux(u"Informe"_s)->isVisible(); }));
            EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            return;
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
