/*
 * Checks the two pages of the route data report without opening the report: controls are set by
 * hand, Lee copies them into a filter, and the filter is examined. The routes page is followed one
 * step further, into the text of the query's where clause. The pages share a context of window and
 * model, built on local tables by the fixture. The routes must be loaded with Carga before their
 * list can be read, and the dates page takes its dates from PasoMostrar.
 */
#include "distribution/reports/ModeloInfConsDatosRutas.h"
#include "distribution/reports/PaginaFechasDatosRutas.h"
#include "distribution/reports/PaginaRutasDatosRutas.h"

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/DataModulesSupport.h"

#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The route data report's pages alone: a bare window and the model on the local data modules,
// three routes in the lookup, the second with a quote in its code.
struct PaginasDatosRutasSolas {
    PaginasDatosRutasSolas()
    {
        // The quote in R'9 is there for the query test, where it has to be doubled inside the SQL
        // text.
        DataModules::openLocal(d.consultas.tbConsRutas, {{{u"V_COD"_s, u"R01"_s}, {u"V_NOM"_s, u"Sur - Norte"_s}},
                                                         {{u"V_COD"_s, u"R'9"_s}, {u"V_NOM"_s, u"Ruta del muelle"_s}},
                                                         {{u"V_COD"_s, u"R10"_s}, {u"V_NOM"_s, u"Norte - Sur"_s}}});
    }
    // contexto is built from ventana and modelo, and modelo from a table of d, so this order has
    // to stay.
    DataModules d;
    TfFormBase ventana;
    ModeloInfConsDatosRutas modelo{d.consultas.tbInfRutasVehiculosDiarios};
    ContextoPagina<ModeloInfConsDatosRutas> contexto{ventana, modelo};
};

} // namespace

TEST(PaginasInfConsDatosRutas, RutasLeeLasMarcadasYCadaGrupoEnSuCampo)
{
    PaginasDatosRutasSolas p;
    distribucion::PaginaRutasDatosRutas pagina(p.contexto);
    pagina.Carga();
    QStringList codigos = pagina.chlbLista()->codes();
    // Sorted before comparing, so the test does not depend on the list's own order. The quote
    // sorts before the digits, which puts R'9 first.
    codigos.sort();
    ASSERT_EQ(codigos, (QStringList{u"R'9"_s, u"R01"_s, u"R10"_s}));
    EXPECT_EQ(pagina.chlbLista()->checkedCodes(), pagina.chlbLista()->codes()) << "filled as Todas is";
    // The groups' index, then what the filter reads.
    const struct {
        int doblaje;
        int plataformas;
        ThreeWay esperadoDoblaje;
        ThreeWay esperadoPlataformas;
    } casos[] = {
        {0, 0, ThreeWay::All, ThreeWay::All},
        {1, 1, ThreeWay::Yes, ThreeWay::Yes},
        {2, 2, ThreeWay::No, ThreeWay::No},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.doblaje);
        pagina.rgDoblaje->setItemIndex(c.doblaje);
        pagina.rgPlataformas->setItemIndex(c.plataformas);
        FiltroInfConsDatosRutas f;
        pagina.Lee(f);
        EXPECT_EQ(f.doblaje, c.esperadoDoblaje);
        EXPECT_EQ(f.plataformas, c.esperadoPlataformas);
    }
    // Unticking the box clears the list, so the single tick that follows leaves exactly one route.
    pagina.chbTodas()->setChecked(false);
    pagina.chlbLista()->setItemChecked(pagina.chlbLista()->indexOfCode(u"R'9"_s), true);
    FiltroInfConsDatosRutas f;
    f.desde = f.hasta = QDate(2026, 6, 1);
    f.administrador = true;
    // Position 0 reads as All in both groups, so neither adds a condition to the text expected
    // below.
    pagina.rgDoblaje->setItemIndex(0);
    pagina.rgPlataformas->setItemIndex(0);
    pagina.Lee(f);
    EXPECT_FALSE(f.todasRutas);
    EXPECT_EQ(f.rutas, QStringList{u"R'9"_s});
    // One day becomes a half-open range, from 1 June up to but not including 2 June, so times
    // within the day are covered too.
    EXPECT_EQ(ConsultaInfConsDatosRutas(f).text(),
              u" where RVD.D_FECHA >= '20260601' and RVD.D_FECHA < '20260602' and (RVD.V_COD_RUTA = 'R''9')"_s);
}

TEST(PaginasInfConsDatosRutas, FechasHoyAlMostrarseYVaciaSinValor)
{
    PaginasDatosRutasSolas p;
    distribucion::PaginaFechasDatosRutas pagina(p.contexto);
    // A date other than today, so the check fails if PasoMostrar leaves the old value in place.
    pagina.cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 6, 1)));
    pagina.PasoMostrar();
    FiltroInfConsDatosRutas f;
    pagina.Lee(f);
    EXPECT_EQ(f.desde, QDate::currentDate()) << "both set to today at each showing";
    EXPECT_EQ(f.hasta, QDate::currentDate());
    pagina.cdeHasta->setDate(std::nullopt);
    pagina.Lee(f);
    EXPECT_EQ(f.desde, QDate::currentDate());
    EXPECT_FALSE(f.hasta.has_value());
    // The filter carries the end date's own control, so whoever finds the date missing knows where
    // to put the focus.
    EXPECT_EQ(f.focoHasta, pagina.cdeHasta);
}
