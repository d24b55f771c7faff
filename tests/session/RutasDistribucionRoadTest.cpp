// The road of a distribution route as a branch clerk keeps it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused
// widget. "Rutas de distribución" opens from the main menu under "Mantenimientos"; "+" opens a new
// route, whose code and description are typed, then its ranges, service types and couriers on
// their tabs (Ctrl+Tab), each taken by Enter on its last editor, the default courier ticked by
// Space; F12 saves, a range of another route asks whether to overwrite it; the route opens again
// by Enter on its row with its tabs filled from the server; a copy saves its ranges as its own.
// Table driven over a branch user and an administrator and the bad inputs that matter: a range of
// another route kept, couriers without a default, the server stopped during the save. Any message box the road does not expect and
// any English text shown fails it.

#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/PaginaRutaDisCP.h"
#include "distribution/routes/PaginaRutaDisRep.h"
#include "distribution/routes/PaginaRutaDisTipoServ.h"
#include "distribution/routes/TfEdRutasDistribucion.h"
#include "distribution/routes/TfManRutasDistribucion.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include "platform/widgets/TextEdit.h"

#include <QtGui/QScreen>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioRuta {
    Ninguno,
    ConflictoSobrescrito, // a range of another route: Yes takes it from that route
    ConflictoMantenido,   // No keeps it: the window stays in edit; Esc drops the route
    SinPredeterminado,    // couriers and none the default: refused with its message, the window stays
    ServidorParado,       // the server stopped during F12
};

struct CasoRuta {
    const char* name;
    DesvioRuta desvio;
    const char* usuario; // the login typed
    const char* codigo;
    const char* cpIni;
    const char* cpFin;
};

const CasoRuta casosRuta[] = {
    {"Nueva", DesvioRuta::Ninguno, "DEMO", "R09", "28010", "28010"},
    {"ConflictoSobrescrito", DesvioRuta::ConflictoSobrescrito, "DEMO", "R08", "28001", "28001"},
    {"Administrador", DesvioRuta::ConflictoSobrescrito, "ADM01", "R04", "28006", "28006"},
    {"ConflictoMantenido", DesvioRuta::ConflictoMantenido, "DEMO", "R07", "28001", "28001"},
    {"SinPredeterminado", DesvioRuta::SinPredeterminado, "DEMO", "R06", "28010", "28010"},
    {"ServidorParado", DesvioRuta::ServidorParado, "DEMO", "R05", "28020", "28020"},
};

void PrintTo(const CasoRuta& caso, std::ostream* os)
{
    *os << caso.name;
}

TfManRutasDistribucion* listaRutas()
{
    return qobject_cast<TfManRutasDistribucion*>(RegistroVentanas::global().instancia(u"TfManRutasDistribucion"_s));
}

bool dentroDeRutasDis(const QWidget* w, const QWidget* contenedor)
{
    for (; w; w = w->parentWidget())
        if (w == contenedor)
            return true;
    return false;
}

// The rows of a table as "A B ..." of the fields, in order.
QStringList filasRuta(dataset::MemTable& t, const QStringList& campos)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next()) {
        QStringList fila;
        for (const QString& c : campos)
            fila << t.value(c).toString();
        out << fila.join(u' ');
    }
    return out;
}

class RutasDistribucionRoad : public CaminoSesion<CasoRuta> {
protected:
    TfManRutasDistribucion* abre(TfMainClient& w)
    {
        EXPECT_TRUE(road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Mantenimientos"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu({u"Rutas de distribución"_s}));
        if (!road::waitFor([] { return listaRutas() && listaRutas()->isVisible(); }))
            return nullptr;
        TfManRutasDistribucion* f = listaRutas();
        EXPECT_TRUE(road::activate(*f));
        return f;
    }

    // Tab until the keyboard is in the tab's grid.
    static bool aLaRejilla(const distribucion::PaginaDetalleRutaDis& pagina)
    {
        for (int i = 0; i < 40 && !dentroDeRutasDis(road::focused(), pagina.Vista()); ++i)
            road::key(Qt::Key_Tab);
        return dentroDeRutasDis(road::focused(), pagina.Vista());
    }
    // A row typed into a tab's grid: typing into a grid without rows starts a row, Tab goes along
    // it, Enter posts it.
    static void fila(const distribucion::PaginaDetalleRutaDis& pagina, const QStringList& valores)
    {
        ASSERT_TRUE(aLaRejilla(pagina)) << road::focusedName().toStdString();
        for (qsizetype i = 0; i < valores.size(); ++i) {
            if (i > 0)
                road::key(Qt::Key_Tab);
            road::type(valores[i]);
        }
        road::key(Qt::Key_Return);
        EXPECT_EQ(pagina.Tabla().state(), dataset::MemTable::State::Browse);
    }

    // The next tab by Ctrl+Tab.
    static void siguientePestana(TfEdRutasDistribucion& ed, int pestana)
    {
        road::key(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(ed.pcDetalles->currentIndex(), pestana);
    }
};

} // namespace

TEST_P(RutasDistribucionRoad, AClerkKeepsADistributionRouteByKeys)
{
    const CasoRuta& caso = GetParam();
    if (caso.desvio == DesvioRuta::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfManRutasDistribucion* lista = abre(*w);
    ASSERT_NE(lista, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(lista->windowTitle(), u"Mantenimientos rutas de distribución"_s);
    dataset::MemTable& rutas = fcdmMantenimientos->tbRutasDistribucion;
    EXPECT_TRUE(filasRuta(rutas, {u"V_COD"_s}).contains(u"R01"_s));
    const QString codigo = QString::fromLatin1(caso.codigo);

    bool abierta = false;
    QStringList enLista;
    road::onNextModal([&](QWidget& modal) {
        auto* ed = qobject_cast<TfEdRutasDistribucion*>(&modal);
        ASSERT_NE(ed, nullptr);
        abierta = true;
        EXPECT_EQ(ed->windowTitle(), u"Creación/edición de rutas de distribución"_s);
        EXPECT_EQ(road::focusedName(), u"cdbeCodigo"_s);
        road::type(codigo);
        road::key(Qt::Key_Return);
        ASSERT_EQ(road::focusedName(), u"edDescripcion"_s);
        road::type(u"Ruta del polígono"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodGrupoRutaDis"_s));
        road::type(u"G01"_s);
        road::key(Qt::Key_Tab);
        EXPECT_EQ(ed->edDesGrupoRutaDis->text(), u"Grupo centro"_s);

        fila(*ed->CodigosPostales(), {QString::fromLatin1(caso.cpIni), QString::fromLatin1(caso.cpFin)});
        siguientePestana(*ed, 1);
        fila(*ed->TiposServicio(), {u"24"_s});
        EXPECT_EQ(filasRuta(ed->TiposServicio()->Tabla(), {u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s}),
                  QStringList{u"24 Entrega en 24 horas"_s});
        siguientePestana(*ed, 2);
        fila(*ed->Repartidores(), {u"REP01"_s});
        if (caso.desvio != DesvioRuta::SinPredeterminado) {
            // The second courier the default: Down on the last row starts its row, Tab and
            // Right reach its tick, Space ticks it and Enter posts the row.
            road::key(Qt::Key_Down);
            ASSERT_EQ(ed->Repartidores()->Tabla().state(), dataset::MemTable::State::Insert);
            road::type(u"REP02"_s);
            road::key(Qt::Key_Tab);
            road::key(Qt::Key_Right);
            road::key(Qt::Key_Space);
            road::key(Qt::Key_Return);
            EXPECT_EQ(ed->Repartidores()->Tabla().state(), dataset::MemTable::State::Browse);
        }
        EXPECT_EQ(filasRuta(ed->Repartidores()->Tabla(), {u"V_COD_REP"_s, u"V_NOM_REP"_s}),
                  caso.desvio == DesvioRuta::SinPredeterminado ? QStringList{u"REP01 Repartidor Uno"_s}
                                                               : (QStringList{u"REP01 Repartidor Uno"_s, u"REP02 Repartidor Dos"_s}));

        switch (caso.desvio) {
        case DesvioRuta::Ninguno: road::key(Qt::Key_F12); break;
        case DesvioRuta::ConflictoSobrescrito:
            m_watch.expect(u"¿Desea sobrescribir los códigos postales de las rutas de distribución?"_s, QMessageBox::Yes);
            road::key(Qt::Key_F12);
            break;
        case DesvioRuta::ConflictoMantenido:
        case DesvioRuta::SinPredeterminado:
            if (caso.desvio == DesvioRuta::ConflictoMantenido)
                m_watch.expect(u"¿Desea sobrescribir los códigos postales de las rutas de distribución?"_s, QMessageBox::No);
            else
                m_watch.expect(u"Debe marcar un repartidor predeterminado para recogidas"_s, QMessageBox::Ok);
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
            EXPECT_TRUE(ed->isVisible()) << "the window stays open";
            EXPECT_EQ(rutas.state(), dataset::MemTable::State::Edit);
            ASSERT_TRUE(road::activate(*ed));
            m_watch.expect(u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            break;
        case DesvioRuta::ServidorParado:
            // The request left and no answer came: the clerk is told, the route stays in the window.
            m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
            road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
            EXPECT_TRUE(ed->isVisible()) << "the window stays open";
            ASSERT_TRUE(road::activate(*ed));
            m_watch.expect(u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            break;
        }
        m_watch.check();
    });
    EXPECT_TRUE(road::focusedName().startsWith(u"grdManBase"_s)) << road::focusedName().toStdString();
    road::key(Qt::Key_Plus);
    ASSERT_TRUE(road::waitFor([&abierta] { return abierta && !QApplication::activeModalWidget(); }, 60000))
        << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*lista));

    if (caso.desvio == DesvioRuta::ConflictoMantenido || caso.desvio == DesvioRuta::SinPredeterminado
        || caso.desvio == DesvioRuta::ServidorParado) {
        if (caso.desvio != DesvioRuta::ServidorParado) {
            EXPECT_FALSE(filasRuta(rutas, {u"V_COD"_s}).contains(codigo)) << "nothing saved";
        }
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    EXPECT_TRUE(filasRuta(rutas, {u"V_COD"_s}).contains(codigo));

    // Opened again by Enter on its row: the tabs hold what the server stored.
    ASSERT_TRUE(rutas.locate(u"V_COD"_s, core::Variant(codigo)));
    road::onNextModal([&](QWidget& modal) {
        auto* ed = qobject_cast<TfEdRutasDistribucion*>(&modal);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(filasRuta(ed->CodigosPostales()->Tabla(), {u"V_CP_INI"_s, u"V_CP_FIN"_s}),
                  QStringList{QString::fromLatin1(caso.cpIni) + u' ' + QString::fromLatin1(caso.cpFin)});
        EXPECT_EQ(filasRuta(ed->Repartidores()->Tabla(), {u"V_COD_REP"_s, u"B_PREDETERMINADO"_s}),
                  (QStringList{u"REP01 False"_s, u"REP02 True"_s}));
        EXPECT_EQ(ed->cdbeCodigo()->text(), codigo);
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.desvio == DesvioRuta::Ninguno) {
            QTest::qWait(300);
            const QRect r = ed->frameGeometry();
            EXPECT_TRUE(ed->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/distribution-routes.png"_s));
        }
        road::key(Qt::Key_Escape);
    });
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(road::activate(*lista));
    if (caso.desvio == DesvioRuta::ConflictoSobrescrito && QByteArray(caso.cpIni) == "28001") {
        // R01 lost its only range to the new route.
        road::onNextModal([](QWidget& modal) {
            auto* ed = qobject_cast<TfEdRutasDistribucion*>(&modal);
            ASSERT_NE(ed, nullptr);
            EXPECT_EQ(ed->CodigosPostales()->Tabla().recordCount(), 0);
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(rutas.locate(u"V_COD"_s, core::Variant(u"R01"_s)));
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        ASSERT_TRUE(road::activate(*lista));
    }

    // A copy of the route under another code takes its ranges and service types as its own: they
    // overlap the route copied, which the question names.
    if (caso.desvio == DesvioRuta::Ninguno) {
        ASSERT_TRUE(rutas.locate(u"V_COD"_s, core::Variant(u"R09"_s)));
        bool copiada = false;
        road::onNextModal([&](QWidget& modal) {
            auto* ed = qobject_cast<TfEdRutasDistribucion*>(&modal);
            ASSERT_NE(ed, nullptr);
            copiada = true;
            EXPECT_EQ(ed->Ruta().CP().size(), 1);
            EXPECT_EQ(ed->Ruta().TiposServ(), QStringList{u"24"_s});
            ASSERT_TRUE(road::backUntil(u"cdbeCodigo"_s));
            road::typeOver(u"R10"_s);
            m_watch.expect(u"Ruta distribución: R09 CP ini: 28010 CP fin: 28010"_s, QMessageBox::Yes);
            road::key(Qt::Key_F12);
        });
        m_watch.expect(u"¿Desea copiar también las tablas de detalle?"_s, QMessageBox::Yes);
        ASSERT_TRUE(road::pressToolButton(u"bbtnCopiar"_s));
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(filasRuta(rutas, {u"V_COD"_s}).contains(u"R10"_s));
        EXPECT_TRUE(copiada);
    }
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RutasDistribucionRoad, ::testing::ValuesIn(casosRuta),
                         [](const ::testing::TestParamInfo<CasoRuta>& i) { return std::string(i.param.name); });
