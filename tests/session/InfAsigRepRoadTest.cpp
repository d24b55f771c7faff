// The road of the courier assignment as a clerk walks it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, logged in by keys; "Reparto", "Asignación
// de repartidores" opens the window, F5 brings the day's shipments without a courier, the list
// prints to PDF, read back; a courier typed once, the reading point ticked and typed, labels typed
// as a scanner does (text, then Enter): each row leaves "Sin asignar", and the remaining parcels
// of a shipment of three are read in their window, which closes on the last. The administrator
// reassigns an assigned shipment with "Estado repartidor" on "Todos". The bad inputs that matter:
// a 20-character label, an unknown shipment, another branch's label, letters in a label, an empty
// choice of service types, the server stopped during a scan. Any message box the road does not
// expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/assignment/ModeloInfAsigRep.h"
#include "distribution/assignment/PaginaAsignacionRep.h"
#include "shipments/routines/TfEnvTrazBulSinLec.h"
#include "distribution/assignment/TfInfAsigRep.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "shipments/routines/TfEnvError.h"
#include "tests/session/CaminoSesion.h"
#include "tests/session/ListaRepartidores.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoAsigRep { Camino, Reasigna, EtiquetaErronea, SinTiposServicio, ServidorParado };

struct CasoAsigRep {
    const char* name;
    PasoAsigRep paso;
    const char* usuario = "DEMO";
    // The label typed and the text of the error window it gives (EtiquetaErronea).
    const char* etiqueta = nullptr;
    const char* error = nullptr;
};
const CasoAsigRep casosAsigRep[] = {
    {"Demo", PasoAsigRep::Camino},
    {"Administrador", PasoAsigRep::Reasigna, "ADM01"},
    {"VeinteCaracteres", PasoAsigRep::EtiquetaErronea, "DEMO", "00000100000009110012",
     "El número de dígitos es incorrecto. Debe indicar 24 dígitos."},
    {"EnvioDesconocido", PasoAsigRep::EtiquetaErronea, "DEMO", "000001000000999900128001", "El envío no existe"},
    {"OtraAgencia", PasoAsigRep::EtiquetaErronea, "DEMO", "000002000000092100128001", "El envío no existe"},
    {"LetrasEnEtiqueta", PasoAsigRep::EtiquetaErronea, "DEMO", "00000100000009A100128001", "El envío no existe"},
    {"SinTiposServicio", PasoAsigRep::SinTiposServicio},
    {"ServidorParado", PasoAsigRep::ServidorParado},
};

void PrintTo(const CasoAsigRep& caso, std::ostream* os)
{
    *os << caso.name;
}

QString etiquetaRoad(const char* albaran, const char* bulto)
{
    return u"000001"_s + QString::fromLatin1(albaran) + QString::fromLatin1(bulto) + u"28001"_s;
}

TfInfAsigRep* asignacionAbierta()
{
    return qobject_cast<TfInfAsigRep*>(RegistroVentanas::global().instancia(u"TfInfAsigRep"_s));
}

QStringList albaranesRoad(dataset::MemTable& t)
{
    QStringList out;
    if (!t.isActive() || t.isEmpty())
        return out;
    const auto marca = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        out << t.value(u"V_ALBARAN"_s).toString();
    t.gotoBookmark(marca);
    return out;
}

// The grid's row of a delivery note, -1 when it does not show it.
int filaRoad(const widgets::GridTableView& vista, const QString& albaran)
{
    for (int r = 0; r < vista.rowCount(); ++r)
        if (vista.cellValue(r, vista.columnByField(u"V_ALBARAN"_s)).toString() == albaran)
            return r;
    return -1;
}

// Whether the cell's text is drawn in blue.
bool azulEnCeldaRoad(const QImage& imagen, const QRect& celda)
{
    const qreal escala = imagen.devicePixelRatio();
    for (int y = int(celda.top() * escala); y <= int(celda.bottom() * escala); ++y)
        for (int x = int(celda.left() * escala); x <= int(celda.right() * escala); ++x)
            if (imagen.rect().contains(x, y)) {
                const QColor p(imagen.pixel(x, y));
                if (p.blue() - qMax(p.red(), p.green()) > 100)
                    return true;
            }
    return false;
}

class InfAsigRepRoad : public CaminoSesion<CasoAsigRep> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfAsigRep* f = asignacionAbierta())
            f->close();
    }
    // The scan field focused from wherever the focus is in the window.
    static bool alCampoEnvio() { return road::keyUntil(Qt::Key_Tab, u"meEnvio"_s); }
    // The filter's tab sheet of that name, by Tab to its tab bar and the arrows along it.
    static bool aLaPestana(TfInfAsigRep& f, const QString& hoja)
    {
        for (int i = 0; i < 80; ++i) {
            QWidget* w = road::focused();
            if (qobject_cast<QTabBar*>(w) && w->parent() == &f.Filtros())
                break;
            road::key(Qt::Key_Tab);
        }
        int destino = -1;
        for (int i = 0; i < f.Filtros().count(); ++i)
            if (f.Filtros().widget(i)->objectName() == hoja)
                destino = i;
        for (int i = 0; i < 6 && f.Filtros().currentIndex() != destino; ++i)
            road::key(f.Filtros().currentIndex() < destino ? Qt::Key_Right : Qt::Key_Left);
        return f.Filtros().currentWidget()->objectName() == hoja;
    }
    // A label typed as a scanner does.
    static void escanea(const QString& etiqueta)
    {
        road::type(etiqueta);
        road::key(Qt::Key_Return);
    }
};

} // namespace

TEST_P(InfAsigRepRoad, AClerkAssignsTheDaysShipmentsByScanningTheirLabels)
{
    const CasoAsigRep& caso = GetParam();
    if (caso.paso == PasoAsigRep::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfAsigRep"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Asignación de repartidores"_s}));
    ASSERT_TRUE(road::waitFor([] { return asignacionAbierta() && asignacionAbierta()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfInfAsigRep& f = *asignacionAbierta();
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Asignación de repartidores"_s);
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& asignables = fcdmConsultas->tbInfAsigRep;
    distribucion::PaginaAsignacionRep& p = f.Asignacion();

    switch (caso.paso) {
    case PasoAsigRep::Camino: {
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return asignables.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(albaranesRoad(asignables), (QStringList{u"0000000911"_s, u"0000000913"_s}));
        EXPECT_EQ(albaranesRoad(fcdmConsultas->tbInfNoPermiteAsigRep), QStringList{u"0000000914"_s});
        // The time band by its name, the shipment its consignee changed in blue, and the columns as
        // wide as the rows need.
        {
            widgets::GridTableView& vista = *f.grdInfBase();
            ASSERT_TRUE(road::waitFor([&] { return !vista.fitsOnFirstRows(); }));
            widgets::GridColumn* albaran = vista.columnByField(u"V_ALBARAN"_s);
            const int conFranja = filaRoad(vista, u"0000000911"_s);
            const int modificada = filaRoad(vista, u"0000000913"_s);
            ASSERT_GE(conFranja, 0);
            ASSERT_GE(modificada, 0);
            EXPECT_EQ(vista.cellText(conFranja, vista.columnByField(u"V_FRANJA_HORARIA"_s)), u"Mañana"_s);
            EXPECT_EQ(vista.cellText(modificada, vista.columnByField(u"V_FRANJA_HORARIA"_s)), QString());
            EXPECT_GE(albaran->width(), QFontMetrics(vista.site()->font()).horizontalAdvance(u"0000000911"_s));
            const QImage imagen = vista.site()->viewport()->grab().toImage();
            for (const int fila : {conFranja, modificada}) {
                if (fila == vista.focusedRow())
                    continue; // the focused row is drawn highlighted
                const bool azul = azulEnCeldaRoad(imagen, vista.site()->visualRect(vista.model()->indexOfDataRow(fila, albaran->index())));
                EXPECT_EQ(azul, fila == modificada) << "row " << fila;
            }
        }
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty()) {
            QTest::qWait(300);
            const QRect r = f.frameGeometry();
            EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/courier-assignment.png"_s));
        }

        ASSERT_TRUE(road::activate(f));
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"infasigrep.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        ASSERT_TRUE(road::activate(f));
        // The courier once, the readings at the arrival dock.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbLecturas"_s));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodPuntoLect"_s));
        road::type(u"PL0001"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodRep"_s));
        road::type(u"REP01"_s);
        road::key(Qt::Key_Tab);
        EXPECT_EQ(p.edNomRep->text(), u"Repartidor Uno"_s);
        ASSERT_TRUE(alCampoEnvio());
        escanea(etiquetaRoad("0000000913", "001"));
        EXPECT_EQ(albaranesRoad(asignables), QStringList{u"0000000911"_s});

        // A shipment of three: its other two parcels are read in their window, which closes on the last.
        auto leidos = std::make_shared<QStringList>();
        road::onNextModal([leidos](QWidget& ventana) {
            auto* restantes = qobject_cast<TfEnvTrazBulSinLec*>(&ventana);
            ASSERT_NE(restantes, nullptr);
            *leidos = restantes->Bultos();
            for (const char* bulto : {"002", "003"})
                escanea(etiquetaRoad("0000000911", bulto));
        });
        escanea(etiquetaRoad("0000000911", "001"));
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(*leidos, (QStringList{u"002"_s, u"003"_s}));
        EXPECT_TRUE(albaranesRoad(asignables).isEmpty());
        EXPECT_TRUE(p.meEnvio->text().isEmpty());
        m_watch.check();
        if (!impreso)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(impreso->contains(u"0000000911"_s)) << impreso->toStdString();
        EXPECT_TRUE(impreso->contains(u"Fecha entrega"_s)) << impreso->toStdString();
        break;
    }
    case PasoAsigRep::Reasigna: {
        // "Estado", then "Estado repartidor" on "Todos": the assigned shipment is listed and takes
        // another courier.
        ASSERT_TRUE(aLaPestana(f, u"tsEstado"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbEstadoRep"_s));
        road::key(Qt::Key_Home);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return asignables.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(albaranesRoad(asignables).contains(u"0000000912"_s)) << albaranesRoad(asignables).join(u',').toStdString();
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(aLaPestana(f, u"tsAsignacion"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodRep"_s));
        // F3: the branch's active couriers, the arrows to REP02 and Enter take it.
        const ListaRepartidoresVista lista = eligeRepartidorPorF3(u"REP02"_s);
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(lista.titulo, u"Consulta de repartidores"_s);
        EXPECT_EQ(lista.filas, 2) << "without the inactive REP09";
        EXPECT_EQ(p.beCodRep->text(), u"REP02"_s);
        EXPECT_EQ(p.edNomRep->text(), u"Repartidor Dos"_s);
        ASSERT_TRUE(alCampoEnvio());
        escanea(etiquetaRoad("0000000912", "001"));
        asignables.setFiltered(false);
        ASSERT_TRUE(asignables.locate(u"V_ALBARAN"_s, {core::Variant(u"0000000912"_s)}));
        EXPECT_EQ(asignables.value(u"V_COD_REP"_s).toString(), u"REP02"_s);
        break;
    }
    case PasoAsigRep::EtiquetaErronea: {
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return asignables.isActive(); }));
        const QStringList antes = albaranesRoad(asignables);
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbMostrarErrores"_s));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(alCampoEnvio());
        auto texto = std::make_shared<QString>();
        road::onNextModal([texto](QWidget& ventana) {
            auto* error = qobject_cast<TfEnvError*>(&ventana);
            ASSERT_NE(error, nullptr);
            *texto = error->lbError->text();
            road::key(Qt::Key_Escape);
        });
        escanea(QString::fromLatin1(caso.etiqueta));
        ASSERT_TRUE(road::waitFor([texto] { return !texto->isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(*texto, QString::fromUtf8(caso.error));
        EXPECT_EQ(albaranesRoad(asignables), antes);
        EXPECT_TRUE(p.meEnvio->text().isEmpty());
        break;
    }
    case PasoAsigRep::SinTiposServicio: {
        ASSERT_TRUE(aLaPestana(f, u"tsTipoServicio"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodosTipoServ"_s));
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos un tipo de servicio"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_FALSE(asignables.isActive()) << "nothing fetched";
        break;
    }
    case PasoAsigRep::ServidorParado: {
        // A scan with the server stopped: the window of the lost connection, in Spanish; the field is
        // emptied, and the same label assigns once the server answers again.
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return asignables.isActive(); }));
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodRep"_s));
        road::type(u"REP01"_s);
        road::key(Qt::Key_Tab);
        ASSERT_TRUE(alCampoEnvio());
        auto vistas = std::make_shared<QStringList>();
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, &f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != &f && modal->isVisible() && !vistas->contains(modal->windowTitle()))
                vistas->append(modal->windowTitle());
        });
        mira.start(20);
        road::type(etiquetaRoad("0000000913", "001"));
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_Return); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas->join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
        EXPECT_TRUE(f.isVisible());
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(alCampoEnvio());
        EXPECT_TRUE(p.meEnvio->text().isEmpty());
        escanea(etiquetaRoad("0000000913", "001"));
        EXPECT_FALSE(albaranesRoad(asignables).contains(u"0000000913"_s));
        break;
    }
    }
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfAsigRepRoad, ::testing::ValuesIn(casosAsigRep),
                         [](const ::testing::TestParamInfo<CasoAsigRep>& info) { return std::string(info.param.name); });
