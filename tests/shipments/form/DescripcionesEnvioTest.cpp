/*
 * Checks the names that the incident report and the fax sheet print where the shipment holds only
 * codes. CargaEnvDes turns the codes of the shown shipment into a single row of tbEnvDes by way of
 * the lookup tables, and the fax sheet has a single row of its own in tbHojaFaxDes. The tests on
 * the demo server open the form, press a print command into a PDF and compare its text and the
 * tables; the last one calls CargaEnvDes directly on local tables. The shipment has to be loaded
 * first, since its codes are read from tbEnvios.
 */
#include "shipments/form/DescripcionesEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/PaginaPOD.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/PaginaIncidencias.h"
#include "tests/shipments/EnvioAgenciaNorte.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using testsupport::textoImpreso;

namespace {

// The demo server with its lookups, the report module and a shipment of branch 000002; the
// shipment form open at the incidents tab of the shipment given.
struct ImpresionesFixture {
    // The branch is passed twice, as charge and as origin branch, so only shipments where the two
    // are equal can be opened this way. The proof of delivery and the incidents are loaded
    // explicitly before the incidents tab is put in front.
    TfEnvios& abre(const QString& cargo, const QString& albaran)
    {
        AbreEnvio(cargo, cargo, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
        TfEnvios& form = *EnviosRegistrados::formulario();
        form.POD().CargaPODEnvio();
        form.Incidencias().CargaIncidenciasEnvio();
        form.pcGeneral->setCurrentWidget(form.Pestana(u"tsIncidencias"_s));
        return form;
    }
    // Presses the command and returns the text of the PDF it printed. The press itself must be
    // accepted, even where nothing is expected to print. Callers that need the text skip when the
    // optional is empty, whereas a command that prints nothing is expected to give an empty
    // string.
    std::optional<QString> imprime(TfEnvios& form, const char* boton, const QString& pdf)
    {
        return textoImpreso(o.dir.file(pdf), [&] { EXPECT_TRUE(form.Comandos().pulsa(QString::fromLatin1(boton))); });
    }

    // The order of these members matters: registrados takes the client from o and must follow it,
    // and sesion, being first, is destroyed last, after the form and the server are gone.
    testsupport::SesionActivaGuard sesion;
    reportstest::ReportsOnDemoServer o{envioAgenciaNorteSemilla, {}, true};
    EnviosRegistrados registrados{o.m->client};
    MessageBoxRecorder cajas;
};

} // namespace

TEST(DescripcionesEnvio, TheIncidentReportPrintsTheShownShipmentsNamesFromTheOneRowOfItsTable)
{
    ImpresionesFixture f;
    ASSERT_TRUE(f.o.loggedIn);
    struct Caso {
        const char* cargo;
        const char* albaran;
        QStringList nombres;
        QStringList ajenos; // names of the other shipment
    };
    // Agencia Norte stands on both reports, as the destination of the first shipment and the
    // charge branch of the second. It is therefore matched together with its caption and is
    // missing from the lists of foreign names.
    const Caso casos[] = {
        {"000001", "0000001003",
         {u"Agencia destino: Agencia Norte"_s, u"Cliente: Cliente de demostración"_s,
          u"Departamento: Departamento de demostración"_s, u"Tipo de servicio: Entrega en 24 horas"_s},
         {u"Almacenes Norte"_s, u"Logística"_s, u"Centro regional"_s}},
        // Printed after the first: its own names, none of the earlier shipment's.
        {"000002", "0000002001",
         {u"Agencia cargo: Agencia Norte"_s, u"Agencia destino: Agencia de demostración"_s, u"Cliente: Almacenes Norte S.A."_s,
          u"Departamento: Logística"_s, u"Tipo de servicio: Entrega en 48 horas"_s, u"Salida de ruta: Salida de tarde"_s,
          u"Usuario del comprobante: Centro regional de demostración"_s},
         {u"Cliente de demostración"_s, u"Entrega en 24 horas"_s}},
    };
    // Both shipments run on one fixture, so the names table is carried over from the first to the
    // second. That is what lets the second pass reveal a row added instead of replaced, or a name
    // left behind.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.albaran);
        TfEnvios& form = f.abre(QString::fromLatin1(c.cargo), QString::fromLatin1(c.albaran));
        ASSERT_TRUE(form.Boton(u"tbtnImprimirInc"_s)->isEnabled());
        EXPECT_EQ(form.Boton(u"tbtnImprimirInc"_s)->text(), u"Imprimir"_s);
        const std::optional<QString> texto = f.imprime(form, "tbtnImprimirInc", QString::fromLatin1(c.albaran) + u".pdf"_s);
        // Stands before the skip, so the single row is verified even on a machine that cannot read
        // the PDF.
        EXPECT_EQ(fcdmMantenimientos->tbEnvDes.recordCount(), 1);
        if (!texto)
            GTEST_SKIP() << "poppler-utils is not installed";
        EXPECT_TRUE(texto->contains(u"Incidencias del envío"_s)) << texto->toStdString();
        for (const QString& n : c.nombres)
            EXPECT_TRUE(texto->contains(n)) << n.toStdString() << "\n" << texto->toStdString();
        for (const QString& n : c.ajenos)
            EXPECT_FALSE(texto->contains(n)) << n.toStdString();
    }
    // Printed twice: still the one row.
    TfEnvios& form = *EnviosRegistrados::formulario();
    // The second shipment is still the shown one, so a further print must leave its customer,
    // Almacenes Norte S.A., in the only row.
    f.imprime(form, "tbtnImprimirInc", u"otra.pdf"_s);
    EXPECT_EQ(fcdmMantenimientos->tbEnvDes.recordCount(), 1);
    EXPECT_EQ(fcdmMantenimientos->tbEnvDes.value(u"V_NOM_CLI"_s).toString(), u"Almacenes Norte S.A."_s);
    EXPECT_TRUE(f.cajas.texts().isEmpty()) << f.cajas.texts().join(u'|').toStdString();
}

TEST(DescripcionesEnvio, UnknownCodesLeaveTheirNamesEmptyAndWithoutAShipmentNothingPrints)
{
    ImpresionesFixture f;
    ASSERT_TRUE(f.o.loggedIn);
    TfEnvios& form = f.abre(u"000001"_s, u"0000001003"_s);
    // The codes are overwritten in the loaded row and the names are built again by hand. No lookup
    // row is expected for Z or 999, so their two names come out empty, while the untouched
    // destination branch keeps its name: a failed lookup empties its own field and stops nothing
    // else.
    EscribeSinRegistrar(fcdmMantenimientos->tbEnvios, {u"V_COD_SAL_RUTA"_s, u"V_COD_TIPO_SERV"_s},
                        {core::Variant(u"Z"_s), core::Variant(u"999"_s)});
    CargaEnvDes(form.Envio());
    const MemTable& des = fcdmMantenimientos->tbEnvDes;
    ASSERT_EQ(des.recordCount(), 1);
    EXPECT_EQ(des.value(u"V_DES_SAL_RUTA"_s).toString(), QString());
    EXPECT_EQ(des.value(u"V_DES_TIPO_SERV"_s).toString(), QString());
    EXPECT_EQ(des.value(u"V_NOM_AGE_DES"_s).toString(), u"Agencia Norte"_s);
    EXPECT_EQ(des.value(u"V_POD_NOM_USU"_s).toString(), QString()) << "the demo's proof was recorded by a courier";

    // With the shipment's tables closed both commands are still accepted, as imprime checks, but
    // they produce no text.
    form.CierraTablasEnvio(true);
    EXPECT_EQ(f.imprime(form, "tbtnImprimirInc", u"nada.pdf"_s), QString());
    EXPECT_EQ(f.imprime(form, "tbtnImprimirHojaFaxInc", u"nadafax.pdf"_s), QString());
}

TEST(DescripcionesEnvio, TheFaxSheetPrintsTheBranchesTrafficPhonesAndTheFocusedIncidentsType)
{
    ImpresionesFixture f;
    ASSERT_TRUE(f.o.loggedIn);
    TfEnvios& form = f.abre(u"000001"_s, u"0000001003"_s);
    EXPECT_EQ(form.Boton(u"tbtnImprimirHojaFaxInc"_s)->text(), u"Imprimir hoja fax"_s);
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    // Locating a row makes it the current one, and the fax sheet takes the incident type from
    // there: I_ID 2 gives Dirección incompleta, and I_ID 1 further down gives Destinatario
    // ausente.
    ASSERT_TRUE(inc.locate(u"I_ID"_s, {core::Variant(2)}));
    const std::optional<QString> texto = f.imprime(form, "tbtnImprimirHojaFaxInc", u"fax.pdf"_s);
    const MemTable& hoja = fcdmMantenimientos->tbHojaFaxDes;
    ASSERT_EQ(hoja.recordCount(), 1);
    // The two phones come from different branches, 910000100 from the charge branch and 910000200
    // from the destination, so swapping them would be noticed.
    EXPECT_EQ(hoja.value(u"V_TLF_TRAF_AGE_CARGO"_s).toString(), u"910000100"_s);
    EXPECT_EQ(hoja.value(u"V_TLF_TRAF_AGE_DES"_s).toString(), u"910000200"_s);
    if (!texto)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(texto->contains(u"Hoja de fax de incidencia"_s)) << texto->toStdString();
    EXPECT_TRUE(texto->contains(u"Envío: 000001 000001 0000001003"_s));
    EXPECT_TRUE(texto->contains(u"910000100"_s) && texto->contains(u"910000200"_s)) << texto->toStdString();
    EXPECT_TRUE(texto->contains(u"Incidencia: Dirección incompleta"_s));

    // The other incident, printed again: its own type, the one row.
    ASSERT_TRUE(inc.locate(u"I_ID"_s, {core::Variant(1)}));
    // The text is not needed here: hoja refers to the live table, which shows whether the second
    // press refilled its row or added another.
    f.imprime(form, "tbtnImprimirHojaFaxInc", u"fax2.pdf"_s);
    EXPECT_EQ(hoja.recordCount(), 1);
    EXPECT_EQ(hoja.value(u"V_DES_TIPO_INC"_s).toString(), u"Destinatario ausente"_s);
}

TEST(DescripcionesEnvio, BuiltOnLocalTablesTheNamesRowTakesTheDestinationShownAndHoldsOneShipmentAlone)
{
    DataModules dm;
    EnvioMostrado envio(dm.mantenimientos, dm.consultas);
    TfcdmMantenimientos& m = dm.mantenimientos;
    TfcdmConsultas& c = dm.consultas;
    // Branch 000009 is left out on purpose of these rows, since the second case uses it as an
    // origin without a name.
    DataModules::openLocal(c.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia Uno"_s}},
                                              {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Dos"_s}},
                                              {{u"V_COD"_s, u"000003"_s}, {u"V_NOM"_s, u"Agencia Tres"_s}}});
    DataModules::openLocal(c.tbConsTipoServ, {{{u"V_COD"_s, u"24"_s}, {u"V_DES"_s, u"Entrega en 24 horas"_s}}});
    DataModules::openLocal(c.tbConsSalRuta, {{{u"V_COD"_s, u"T"_s}, {u"V_DES"_s, u"Salida de tarde"_s}}});
    DataModules::openLocal(c.tbConsUsuarios, {{{u"V_COD"_s, u"U1"_s}, {u"V_NOM"_s, u"Usuario Uno"_s}}});
    // The customers and departments are fetched again for the charge branch: here they open empty.
    for (MemTable* t : {&c.tbConsClientes, &c.tbConsCliDep})
        t->setFetchEnabled(false);
    // This row is present in both cases, yet it may count only when several destinations are set.
    // The first case must ignore 000003 and name the shipment's own 000002.
    DataModules::openLocal(m.tbEnvDestinos, {{{u"V_COD_AGE"_s, u"000003"_s}}});

    // In the second case the shipment's own destination 000001 would give Agencia Uno, but the row
    // in tbEnvDestinos gives Agencia Tres. That case has no route code at all, so an unchanged
    // Salida de tarde would be a leftover of the first. The customer name of the first is empty
    // because the customers table has no rows.
    const struct {
        const char* nombre;
        bool multiples;
        const char* cargo;
        dataset::FieldValues envio;
        QList<std::pair<const char*, const char*>> nombres;
    } casos[] = {
        {"own destination", false, "000001",
         {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s}, {u"V_COD_AGE_DES"_s, u"000002"_s},
          {u"V_COD_TIPO_SERV"_s, u"24"_s}, {u"V_COD_SAL_RUTA"_s, u"T"_s}, {u"V_COD_CLI"_s, u"00001"_s}},
         {{"V_NOM_AGE_CARGO", "Agencia Uno"}, {"V_NOM_AGE_ORI", "Agencia Dos"}, {"V_NOM_AGE_DES", "Agencia Dos"},
          {"V_DES_TIPO_SERV", "Entrega en 24 horas"}, {"V_DES_SAL_RUTA", "Salida de tarde"}, {"V_NOM_CLI", ""}}},
        // After the first: the extra destination's branch, and no name of the earlier shipment.
        {"several destinations", true, "000002",
         {{u"V_COD_AGE_CARGO"_s, u"000002"_s}, {u"V_COD_AGE_ORI"_s, u"000009"_s}, {u"V_COD_AGE_DES"_s, u"000001"_s},
          {u"V_COD_TIPO_SERV"_s, u"99"_s}},
         {{"V_NOM_AGE_CARGO", "Agencia Dos"}, {"V_NOM_AGE_ORI", ""}, {"V_NOM_AGE_DES", "Agencia Tres"}, {"V_DES_TIPO_SERV", ""},
          {"V_DES_SAL_RUTA", ""}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DataModules::openLocal(m.tbEnvios, {caso.envio});
        // Must be set before CargaEnvDes, which chooses by it between the shipment's destination
        // and the one in tbEnvDestinos.
        envio.setDestinosMultiples(caso.multiples);
        CargaEnvDes(envio);
        const MemTable& des = m.tbEnvDes;
        ASSERT_EQ(des.recordCount(), 1);
        for (const auto& [campo, valor] : caso.nombres)
            EXPECT_EQ(des.value(QString::fromLatin1(campo)).toString(), QString::fromUtf8(valor)) << campo;
        // The names of the charge branch's customers and departments.
        const QString cargo = QString::fromLatin1(caso.cargo);
        // As nothing is fetched, the parameter is the evidence of which branch the customers and
        // departments were asked for: 000001 in the first pass, 000002 in the second.
        EXPECT_EQ(c.tbConsClientes.param(u"V_COD_AGE"_s)->toString(), cargo);
        EXPECT_EQ(c.tbConsCliDep.param(u"V_COD_AGE"_s)->toString(), cargo);
    }
}
