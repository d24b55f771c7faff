/*
 * Tests the two traceability pages that share the PaginaLecturas base, each pairing a summary
 * table with a detail table of parcels. The first test prints both from the full form on the demo
 * server and reads the text of the PDFs. The others make the pages alone on a fake context, which
 * records the tables requested and the loader entries, and check loading, SQL fragments, buttons,
 * tab visibility and the filter that ties the detail to the summary's current row.
 */
#include "shipments/form/PaginaLecturas.h"
#include "shipments/form/PaginaTrazRep.h"
#include "shipments/form/PaginaTrazabilidad.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/routines/CargasEnvio.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace shipmentstest;
using dataset::MemTable;
using testsupport::textoImpreso;

TEST(PaginaLecturas, TheTraceabilityPrintsListTheShipmentsReadingsAndNeedAShipment)
{
    // Declared first so that it is destroyed last, after the server, the registrations and the
    // recorder.
    testsupport::SesionActivaGuard sesion;
    reportstest::ReportsOnDemoServer o;
    EnviosRegistrados registrados{o.m->client};
    AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
    // The reference is valid only after AbreEnvio, which opens the form that it refers to.
    TfEnvios& form = *EnviosRegistrados::formulario();
    const auto pulsa = [&form](const char16_t* boton) { return form.Comandos().pulsa(QString::fromUtf16(boton)); };
    MessageBoxRecorder cajas;
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsTrazabilidad"_s));
    ASSERT_TRUE(form.Boton(u"tbtnImprTrazResLec"_s)->isEnabled());
    // An empty optional means the text could not be extracted, which skips the test instead of
    // failing it.
    const std::optional<QString> traza =
        textoImpreso(o.dir.file(u"traza.pdf"_s), [&] { EXPECT_TRUE(pulsa(envios::PaginaTrazabilidad::Imprimir)); });
    if (!traza)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(traza->contains(u"Consulta de trazabilidad"_s)) << traza->toStdString();
    EXPECT_TRUE(traza->contains(u"Envío: 000001 000001 0000001003"_s));
    for (const QString& punto : {u"PL0001"_s, u"PL0002"_s, u"PL0003"_s})
        EXPECT_TRUE(traza->contains(punto)) << punto.toStdString();
    // Three reading points with parcel 001 under each give three matches.
    EXPECT_EQ(traza->count(u"Bulto 001"_s), 3) << "each point lists its parcels";
    EXPECT_EQ(traza->count(u"Bulto 003"_s), 3);

    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsTrazRep"_s));
    const std::optional<QString> rep = textoImpreso(o.dir.file(u"trazarep.pdf"_s), [&] { EXPECT_TRUE(pulsa(envios::PaginaTrazRep::Imprimir)); });
    // The first extraction worked, so the tool is there and a missing result is now a failure, not
    // a reason to skip.
    ASSERT_TRUE(rep);
    EXPECT_TRUE(rep->contains(u"Consulta de trazabilidad de repartidores"_s)) << rep->toStdString();
    EXPECT_TRUE(rep->contains(u"REP01"_s));
    // The shorter prefix matches parcel 001 as well as 003, so this counts the parcel lines of the
    // whole report.
    EXPECT_EQ(rep->count(u"Bulto 00"_s), 3);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();

    // Without a shipment shown nothing is printed.
    form.CierraTablasEnvio(true);
    // The result must be a present but null string: an empty optional would compare unequal, so a
    // missing tool cannot pass for nothing printed.
    const std::optional<QString> nada = textoImpreso(o.dir.file(u"nada.pdf"_s), [&] { pulsa(envios::PaginaTrazabilidad::Imprimir); });
    EXPECT_EQ(nada, QString());
}

namespace {

// One of the two traceability pages, made alone on a fake context.
struct Pagina {
    const char* nombre;
    // Returns the common base so that the same checks can run on either page.
    std::function<envios::PaginaLecturas*(ContextoPaginaSola&)> crea;
    // The loader's tables and the option of the advanced profile that shows the tab.
    QStringList tablas;
    QString opcion;
};

// The order is relied on: the detail cases pick a page by index, 0 for the reading points and 1
// for the couriers. Within an entry the summary table comes before its detail, because the list is
// compared in order with the recorded requests.
const Pagina paginasLecturas[] = {
    {"tsTrazabilidad", [](ContextoPaginaSola& c) -> envios::PaginaLecturas* { return c.crea<envios::PaginaTrazabilidad>(); },
     {u"tbEnvTrazResLec"_s, u"tbEnvTrazDetBul"_s}, u"PesTraz"_s},
    {"tsTrazRep", [](ContextoPaginaSola& c) -> envios::PaginaLecturas* { return c.crea<envios::PaginaTrazRep>(); },
     {u"tbEnvTrazRepResLec"_s, u"tbEnvTrazRepDetBul"_s}, u"PesTrazRep"_s},
};

bool habilitado(const envios::PaginaLecturas& pagina, const char16_t* boton)
{
    return pagina.Boton(QString::fromUtf16(boton))->isEnabled();
}

} // namespace

TEST(PaginaLecturas, EachPageFetchesItsSummaryAndItsDetailUnderItOnceWhenShownAndAgainOnRefrescar)
{
    for (const Pagina& caso : paginasLecturas) {
        SCOPED_TRACE(caso.nombre);
        ContextoPaginaSola c;
        c.muestraEnvio();
        envios::PaginaLecturas* pagina = caso.crea(c);
        // The other page is chosen by comparing addresses, so the loop variable must stay a
        // reference; a copy would never equal the first element. Both pages share one context,
        // which lets the test see whether one affects the other's loading.
        envios::PaginaLecturas* otra = (&caso == &paginasLecturas[0] ? paginasLecturas[1] : paginasLecturas[0]).crea(c);
        EXPECT_EQ(pagina->objectName(), QString::fromLatin1(caso.nombre));
        pagina->Muestra();
        EXPECT_EQ(c.peticiones, caso.tablas) << "its own tables alone, in one request";
        // Stops the test here if the count is wrong, since the next lines index both entries.
        ASSERT_EQ(c.entradas.size(), 2);
        EXPECT_EQ(c.entradas[0].Maestro, nullptr);
        EXPECT_EQ(c.entradas[1].Maestro, c.entradas[0].Tabla) << "the detail under the summary";
        pagina->Muestra();
        EXPECT_EQ(c.peticiones.size(), 2) << "open tables are not fetched again";
        EXPECT_TRUE(c.comandos.pulsa(QString::fromUtf16(pagina->Nombres().refrescar)));
        EXPECT_EQ(c.peticiones.mid(2), caso.tablas);
        // Two requests from the first showing, two from Refrescar and two from this page make six.
        // It would stay at four if this page took the first one's load for its own.
        otra->Muestra();
        EXPECT_EQ(c.peticiones.size(), 6) << "the other page keys a loader of its own";
    }
}

TEST(PaginaLecturas, TheReadingsByPointCarryTheTraceabilityFragmentsAndTheCouriersNone)
{
    ContextoPaginaSola c;
    c.muestraEnvio();
    // The calling order fixes the indexes below: entries 0 and 1 are the summary and detail by
    // point, 2 and 3 those of the couriers.
    c.crea<envios::PaginaTrazabilidad>()->CargaTrazabilidadEnvio();
    c.crea<envios::PaginaTrazRep>()->CargaTrazabilidadRepEnvio();
    ASSERT_EQ(c.entradas.size(), 4);
    // The flag picks the fragment: true for the summary, which groups its rows, and false for the
    // parcel detail.
    EXPECT_EQ(c.entradas[0].AddSQL, CargasEnvio::FiltroTrazabilidad(true));
    EXPECT_EQ(c.entradas[1].AddSQL, CargasEnvio::FiltroTrazabilidad(false));
    EXPECT_TRUE(c.entradas[0].AddSQL.contains(u"group by"_s));
    EXPECT_TRUE(c.entradas[2].AddSQL.isEmpty());
    EXPECT_TRUE(c.entradas[3].AddSQL.isEmpty());
}

TEST(PaginaLecturas, RefrescarAndImprimirFollowTheCancelledModeAndTheTabTheSessionAndTheProfile)
{
    for (const Pagina& caso : paginasLecturas) {
        for (const bool anulado : {false, true}) {
            SCOPED_TRACE(std::string(caso.nombre) + (anulado ? " cancelled" : ""));
            ContextoPaginaSola c;
            envios::PaginaLecturas* pagina = caso.crea(c);
            // The page starts from its defaults and no shipment is shown, so the cancelled mode is
            // the only thing that differs between the two rounds.
            pagina->MarcaAnulado(anulado);
            EXPECT_EQ(pagina->BotonesReglas().size(), 2);
            EXPECT_EQ(habilitado(*pagina, pagina->Nombres().refrescar), !anulado);
            EXPECT_EQ(habilitado(*pagina, pagina->Nombres().imprimir), !anulado);
        }
        for (const bool opcion : {true, false}) {
            SCOPED_TRACE(std::string(caso.nombre) + (opcion ? " option on" : " option off"));
            ContextoPaginaSola c;
            envios::PaginaLecturas* pagina = caso.crea(c);
            c.paginas.show();
            // Only the page's own option gets an answer, so a page asking for the other one's name
            // would not follow the value.
            pagina->PasoPerfil([&](const QString& nombre) -> std::optional<bool> {
                return nombre == caso.opcion ? std::optional(opcion) : std::nullopt;
            });
            EXPECT_EQ(pagina->VisibleEnPaginas(), opcion);
            // False must change nothing, whichever way the option left the tab, while true shows
            // it even after the option has hidden it.
            pagina->PasoMostrar(false);
            EXPECT_EQ(pagina->VisibleEnPaginas(), opcion) << "a session without a profile leaves the tab";
            pagina->PasoMostrar(true);
            EXPECT_TRUE(pagina->VisibleEnPaginas());
        }
    }
}

TEST(PaginaLecturas, TheDetailShowsTheParcelsOfTheSummarysCurrentRowAndNoneWithoutOne)
{
    const auto punto = [](const QString& p) { return dataset::FieldValues{{u"V_COD_PUN_LEC"_s, p}}; };
    const auto bulto = [](const QString& b, const QString& p) { return dataset::FieldValues{{u"V_BUL"_s, b}, {u"V_COD_PUN_LEC"_s, p}}; };
    // These three fields together link a courier's reading to its parcels, so bultoRep starts from
    // the same row and adds the parcel.
    const auto lectura = [](int id, const QString& rep) {
        return dataset::FieldValues{{u"I_ID"_s, id}, {u"V_COD_REP"_s, rep}, {u"V_COD_AGE_REP"_s, u"000001"_s}};
    };
    const auto bultoRep = [&lectura](const QString& b, int id, const QString& rep) {
        dataset::FieldValues fila = lectura(id, rep);
        fila.append({u"V_BUL"_s, b});
        return fila;
    };
    const struct {
        const char* what;
        int pagina;
        QList<dataset::FieldValues> resumen, detalle;
        // Counts from 1, so row 2 becomes a moveBy of 1 from the first record.
        int fila; // of the summary, 0: the summary closed
        // The expected text also covers quoting: the quote in O'K is doubled to 'O''K', otherwise
        // the literal would end after the O.
        QString filtro;
        // Parcels left once the filter applies. In the courier case 001 matches on all three
        // fields, 002 fails on R2 and 003 on id 8, which leaves 1.
        int bultos;
    } casos[] = {
        {"a reading point", 0, {punto(u"PL1"_s), punto(u"O'K"_s)}, {bulto(u"001"_s, u"PL1"_s), bulto(u"002"_s, u"PL1"_s), bulto(u"001"_s, u"O'K"_s)},
         1, u"V_COD_PUN_LEC = 'PL1'"_s, 2},
        {"a point whose code has a quote", 0, {punto(u"PL1"_s), punto(u"O'K"_s)},
         {bulto(u"001"_s, u"PL1"_s), bulto(u"002"_s, u"PL1"_s), bulto(u"001"_s, u"O'K"_s)}, 2, u"V_COD_PUN_LEC = 'O''K'"_s, 1},
        {"no summary", 0, {}, {bulto(u"001"_s, u"PL1"_s)}, 0, u"V_COD_PUN_LEC = ''"_s, 0},
        {"a courier's reading", 1, {lectura(7, u"R1"_s), lectura(8, u"R1"_s)},
         {bultoRep(u"001"_s, 7, u"R1"_s), bultoRep(u"002"_s, 7, u"R2"_s), bultoRep(u"003"_s, 8, u"R1"_s)}, 1,
         u"I_ID = 7 AND V_COD_REP = 'R1' AND V_COD_AGE_REP = '000001'"_s, 1},
        {"no courier reading", 1, {}, {bultoRep(u"001"_s, 7, u"R1"_s)}, 0, u"I_ID = -1"_s, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.what);
        ContextoPaginaSola c;
        envios::PaginaLecturas* pagina = paginasLecturas[caso.pagina].crea(c);
        TfcdmMantenimientos& m = c.dm.mantenimientos;
        MemTable& resumen = caso.pagina == 0 ? m.tbEnvTrazResLec : m.tbEnvTrazRepResLec;
        MemTable& detalle = caso.pagina == 0 ? m.tbEnvTrazDetBul : m.tbEnvTrazRepDetBul;
        DataModules::openLocal(detalle, caso.detalle);
        // With row 0 the summary is never opened, yet the detail already holds a parcel, so the
        // count of 0 must come from the filter.
        if (caso.fila > 0) {
            DataModules::openLocal(resumen, caso.resumen);
            resumen.moveBy(caso.fila - 1);
        }
        pagina->FiltraDetalle();
        EXPECT_EQ(detalle.filter(), caso.filtro);
        EXPECT_TRUE(detalle.isFiltered());
        EXPECT_EQ(detalle.recordCount(), caso.bultos);
    }
}
