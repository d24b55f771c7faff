// The pages of the statistics reports alone, on the local data modules: the readings' filter rules
// and what it reads, the branch lists of both windows, and the chart's tab with its track bar.
#include "distribution/reports/FiltroInfLecturasPorAgencia.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "distribution/reports/PaginaFiltroLecturas.h"

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TimeEdit.h"
#include "tests/support/DataModulesSupport.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// The page is driven through its own widgets, with no window around it, and read back with Lee
// into a filter struct. The second half repeats the read after changing the type and the date
// kind, to see that nothing of the first choice lingers.
TEST(PaginasInfEstadisticas, FiltroEnablesTheTimesForReadingsAndTheSubtypeForPlatforms)
{
    distribucion::PaginaFiltroLecturas pagina;
    EXPECT_FALSE(pagina.teDe->isEnabled()) << "\"Tránsito\" at start";
    EXPECT_FALSE(pagina.teA->isEnabled());
    EXPECT_FALSE(pagina.cbSubtipo->isEnabled());
    // Index 1 is the reading date, index 0 the transit date: TextoFecha gives "Fecha lectura" for
    // the first and "Fecha tránsito" for the second.
    pagina.cbFecha->setCurrentIndex(1);
    EXPECT_TRUE(pagina.teDe->isEnabled());
    EXPECT_TRUE(pagina.teA->isEnabled());
    // The type has to be chosen before the subtype, because the subtype combo stays disabled until
    // the type is "Plataforma".
    pagina.cbTipo->setCurrentIndex(pagina.cbTipo->findText(u"Plataforma"_s));
    ASSERT_TRUE(pagina.cbSubtipo->isEnabled());
    pagina.cbSubtipo->setCurrentIndex(pagina.cbSubtipo->findText(u"Paquetes"_s));
    pagina.cbOperativa->setCurrentIndex(pagina.cbOperativa->findText(u"Ninguna"_s));
    // Nothing else touches the three scope flags, yet the filter must come out with local,
    // regional and nacional all true.
    pagina.chbLocal->setChecked(true);
    pagina.PasoMostrar();
    FiltroInfLecturasPorAgencia f;
    pagina.Lee(f);
    EXPECT_TRUE(f.porLectura);
    EXPECT_EQ(f.desde, QDate::currentDate()) << "empty dates become today";
    EXPECT_EQ(f.hasta, QDate::currentDate());
    EXPECT_EQ(f.de, QTime(0, 0));
    EXPECT_EQ(f.a, QTime(23, 59));
    // The filter carries codes and not the texts shown: "Plataforma" is read as OT, "Paquetes" as
    // P, and "Ninguna" as an empty string.
    EXPECT_EQ(f.tipo, u"OT"_s);
    EXPECT_EQ(f.subtipo, u"P"_s);
    EXPECT_TRUE(f.operativa.isEmpty());
    EXPECT_TRUE(f.local && f.regional && f.nacional);
    EXPECT_EQ(pagina.TextoFecha(), u"Fecha lectura"_s);
    EXPECT_EQ(pagina.TextoDe(), pagina.teDe->text());

    pagina.cbTipo->setCurrentIndex(pagina.cbTipo->findText(u"Destino"_s));
    EXPECT_FALSE(pagina.cbSubtipo->isEnabled());
    EXPECT_EQ(pagina.cbSubtipo->currentText(), u"Todos"_s) << "back to \"Todos\" with another type";
    pagina.cbFecha->setCurrentIndex(0);
    // The same struct is read into again, so Lee has to overwrite what the first read left: OT and
    // P become D and T.
    pagina.Lee(f);
    EXPECT_EQ(f.tipo, u"D"_s);
    EXPECT_EQ(f.subtipo, u"T"_s);
    EXPECT_EQ(pagina.TextoFecha(), u"Fecha tránsito"_s);
    EXPECT_TRUE(pagina.TextoDe().isEmpty()) << "the times print only for \"Lectura\"";
    EXPECT_TRUE(pagina.TextoA().isEmpty());
}

// The list is loaded twice from the same three rows, once per kind of window, and then one item is
// unchecked to see the selection follow.
TEST(PaginasInfEstadisticas, AgenciasListsTheActiveBranchesAndForMobilityNoPlatform)
{
    DataModules d;
    // One row for each reason to be in or out: 000001 is active and no platform, 000002 is an
    // active platform, 000009 is inactive and appears in neither list.
    DataModules::openLocal(d.consultas.tbConsAgencias,
                           {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Central"_s}, {u"B_ACTIVA"_s, true}, {u"B_PLATAFORMA"_s, false}},
                            {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}, {u"B_ACTIVA"_s, true}, {u"B_PLATAFORMA"_s, true}},
                            {{u"V_COD"_s, u"000009"_s}, {u"V_NOM"_s, u"Cerrada"_s}, {u"B_ACTIVA"_s, false}, {u"B_PLATAFORMA"_s, false}}});
    TfFormBase ventana;
    const struct {
        bool sinPlataformas;
        QStringList esperados;
    } casos[] = {{false, {u"000001"_s, u"000002"_s}}, {true, {u"000001"_s}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sinPlataformas);
        PaginaAgenciasEst pagina({ventana, c.sinPlataformas});
        pagina.Carga();
        EXPECT_EQ(pagina.chlbLista()->codes(), c.esperados);
        EXPECT_TRUE(pagina.Seleccion().todos);
        EXPECT_EQ(pagina.Seleccion().codigos, c.esperados) << "\"Todas\" starts checked";
        // Item 0 is 000001 in both cases, so the selection left is 000002 in the first and empty
        // in the second, where it was the whole list.
        pagina.chlbLista()->setItemChecked(0, false);
        EXPECT_FALSE(pagina.Seleccion().todos) << "unchecking one unchecks \"Todas\"";
        EXPECT_EQ(pagina.Seleccion().codigos, c.esperados.mid(1));
    }
}

namespace {

// A report's grid and filter panel with the chart over a table of the given categories.
struct GraficoSolo {
    explicit GraficoSolo(int categorias)
    {
        tabla.setFields(dataset::FieldDefParser::parse(u"V_COD_AGE t6; I_LECTURAS i"_s));
        tabla.open();
        for (int i = 0; i < categorias; ++i) {
            tabla.append();
            // Codes count from 000001, padded with zeros to six digits, so each row is a category
            // of its own. The readings are 0, 10, 20 and so on.
            tabla.setValue(u"V_COD_AGE"_s, u"%1"_s.arg(i + 1, 6, 10, QChar(u'0')));
            tabla.setValue(u"I_LECTURAS"_s, i * 10);
            tabla.post();
        }
        auto* caja = new QVBoxLayout(&panel);
        rejilla = new widgets::Grid(&panel);
        caja->addWidget(rejilla);
        vista = new widgets::GridTableView;
        // The table goes in before the columns are created, since they are made from its fields.
        vista->setTable(&tabla);
        vista->createColumnsFromFields();
        rejilla->addLevel(vista, u"grlInfBase"_s);
        grafico = new GraficoEstadistica(*rejilla, *vista, panel, filtro, u"V_COD_AGE"_s, {u"I_LECTURAS"_s});
        // Both top-level widgets are shown because Qt reports a child as visible only while its
        // ancestors are; without this the visibility checks on the chart and the track bar could
        // not pass.
        panel.show();
        filtro.show();
    }
    // Declared before the panel so that it is destroyed after it: the grid inside the panel holds
    // a view that points at this table.
    dataset::MemTable tabla;
    QWidget panel;
    QWidget filtro;
    widgets::Grid* rejilla = nullptr;
    widgets::GridTableView* vista = nullptr;
    GraficoEstadistica* grafico = nullptr;
};

} // namespace

TEST(PaginasInfEstadisticas, SixCategoriesPageByFiveAndFewerKeepTheTrackBar)
{
    // With more than five categories the position becomes 5 whatever it was: 12 categories at 3
    // end at 5. With five or fewer it stays: 5 categories at 2 end at 2, and the page size
    // follows.
    const struct {
        int categorias;
        int posicionAntes;
        int posicion;
        int porPagina;
    } casos[] = {{6, 1, 5, 5}, {12, 3, 5, 5}, {5, 2, 2, 2}, {3, 1, 1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.categorias);
        GraficoSolo g(c.categorias);
        // A slider clamps its value to its range, so the range is widened first to let any
        // starting position in. Muestra then has to bring the maximum down to the number of
        // categories.
        g.grafico->trbGrafico()->setMaximum(20);
        g.grafico->trbGrafico()->setValue(c.posicionAntes);
        EXPECT_FALSE(g.grafico->grlInfBaseGraf()->isVisible()) << "hidden until \"Ver gráfico\"";
        EXPECT_TRUE(g.filtro.isVisible());
        g.grafico->Muestra();
        EXPECT_TRUE(g.grafico->Mostrado());
        EXPECT_EQ(g.rejilla->activeLevel(), g.grafico->grlInfBaseGraf());
        EXPECT_EQ(g.grafico->grafico()->categoryCount(), c.categorias);
        EXPECT_EQ(g.grafico->trbGrafico()->minimum(), 1);
        EXPECT_EQ(g.grafico->trbGrafico()->maximum(), c.categorias);
        EXPECT_EQ(g.grafico->trbGrafico()->value(), c.posicion);
        EXPECT_EQ(g.grafico->grafico()->categoriesPerPage(), c.porPagina);
        EXPECT_TRUE(g.grafico->trbGrafico()->isVisible()) << "the track bar on the chart's tab";
        EXPECT_FALSE(g.filtro.isVisible()) << "the filter panel only on the table's";
        // From 5 or 2 this is a real move that must reach the chart. In the last case the slider
        // is already at 1, so no change is signalled and the page size is the one Muestra set.
        g.grafico->trbGrafico()->setValue(1);
        EXPECT_EQ(g.grafico->grafico()->categoriesPerPage(), 1) << "moving the track bar pages the chart";

        // Going back to the table reverses every visible effect of Muestra: level, track bar and
        // filter panel.
        g.grafico->Oculta();
        EXPECT_FALSE(g.grafico->Mostrado());
        EXPECT_FALSE(g.grafico->grlInfBaseGraf()->isVisible());
        EXPECT_NE(g.rejilla->activeLevel(), g.grafico->grlInfBaseGraf());
        EXPECT_FALSE(g.grafico->trbGrafico()->isVisible());
        EXPECT_TRUE(g.filtro.isVisible());
    }
}
