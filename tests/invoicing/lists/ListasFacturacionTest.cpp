/*
 * Opens every invoicing list in turn, picks its second row and checks both what the list showed
 * and what reached the caller's table. Each case ties a form class name to its title, its lookup
 * table and its column captions. The lookup gets two local rows, the class name yields a form
 * factory, and SeleccionaRegistroCampos shows the form while the answer prepared by eligeEnLista
 * picks code 2 and records the title, columns, codes and buttons.
 */
#include "invoicing/lists/RegistraListasFacturacion.h"

#include "data/LookupOperations.h"
#include "data/ManejaTeclado.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/FieldDefParser.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/EligeEnLista.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The invoicing module beside the other two, its lookups open on two rows each.
struct ListasSincFactu {
    // The global points at this module only while the fixture lives. The destructor body clears it
    // before the members, sincFactu among them, are destroyed.
    ListasSincFactu() { fcdmSincFactu = &sincFactu; }
    ~ListasSincFactu() { fcdmSincFactu = nullptr; }

    // The order of these members matters: sincFactu is built from d.client, so d must come first
    // and go last. The list registrations are made last and released first.
    DataModules d;
    TfcdmSincFactu sincFactu{d.client};
    ManejaTeclado teclado;
    core::Registrations listas = RegistraListasFacturacion();
};

// A pointer to member names the lookup before any module exists; the loop binds it to the
// fixture's module with the .* operator.
struct CasoLista {
    const char* clase;
    const char* titulo;
    MemTable TfcdmSincFactu::*tabla;
    QStringList columnas;
};

} // namespace

TEST(ListasFacturacion, EachListShowsItsLookupToPickFromWithoutTheFiveCommands)
{
    const CasoLista casos[] = {
        {"TfManConsRepartidoresSincFactu", "Consulta de repartidores de facturación", &TfcdmSincFactu::tbConsRepartidores,
         {u"Código"_s, u"Nombre"_s}},
        {"TfManConsCliDepSincFactu", "Consulta de departamentos de facturación", &TfcdmSincFactu::tbConsCliDep,
         {u"Código"_s, u"Nombre"_s, u"Email"_s}},
        {"TfManConsPrioridadesSincFactu", "Consulta de prioridades de facturación", &TfcdmSincFactu::tbConsPrioridades,
         {u"Código"_s, u"Descripción"_s}},
        {"TfManConsVehiculosSincFactu", "Consulta de vehículos de facturación", &TfcdmSincFactu::tbConsVehiculos,
         {u"Código"_s, u"Descripción"_s}},
        {"TfManConsClientesSincFactu", "Consulta de clientes de facturación", &TfcdmSincFactu::tbConsClientes,
         {u"Cliente"_s, u"Nombre"_s}},
        {"TfManConsArticulosSincFactu", "Consulta de artículos de facturación", &TfcdmSincFactu::tbConsArticulos,
         {u"Cód. Servicio"_s, u"Desc. Servicio"_s}},
        {"TfManConsRutasSincFactu", "Consulta de rutas de facturación", &TfcdmSincFactu::tbConsRutas,
         {u"Código"_s, u"Nombre"_s, u"Agencia"_s}},
        {"TfManConsSalRutaSincFactu", "Consulta de salidas de rutas de facturación", &TfcdmSincFactu::tbConsSalRuta,
         {u"Código"_s, u"Descripción"_s}},
    };
    ListasSincFactu l;
    // A list registered without a case here, or a case without its list, makes the counts differ
    // and stops the test.
    ASSERT_EQ(ListasFacturacion().size(), qsizetype(std::size(casos)));
    for (const CasoLista& c : casos) {
        SCOPED_TRACE(c.clase);
        MemTable& tabla = l.sincFactu.*c.tabla;
        DataModules::openLocal(tabla, {{{u"V_COD"_s, u"1"_s}}, {{u"V_COD"_s, u"2"_s}}});
        MemTable destino;
        destino.setFields(dataset::FieldDefParser::parse(u"V_COD t40"_s));
        // With fetching off, the target is a plain local table, and the appended row is the one
        // the selection writes into.
        destino.setFetchEnabled(false);
        destino.open();
        destino.append();

        const ListFormFactory fabrica = FabricaFormularioLista(QString::fromLatin1(c.clase));
        ASSERT_TRUE(fabrica);
        // The answer must be prepared before the call below, which does not return until the list
        // has been answered.
        const auto mostrada = testsupport::eligeEnLista(u"2"_s);
        EXPECT_TRUE(SeleccionaRegistroCampos(fabrica, &destino, {u"V_COD"_s}, {u"V_COD"_s}, u"bbtnServicios"_s, u"Servicios"_s,
                                             QString(), QString(), false));
        EXPECT_EQ(mostrada->titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(mostrada->columnas, c.columnas);
        EXPECT_EQ(mostrada->codigos, QStringList({u"1"_s, u"2"_s}));
        for (const QString& b : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s, u"bbtnCopiar"_s, u"bbtnImprimir"_s})
            EXPECT_FALSE(mostrada->botones.contains(b)) << b.toStdString();
        // Finding the OK button also proves that button names were recorded, so the five absences
        // above mean something.
        EXPECT_TRUE(mostrada->botones.contains(u"bbtnOK"_s)) << mostrada->botones.join(u' ').toStdString();
        EXPECT_EQ(destino.value(u"V_COD"_s).toString(), u"2"_s) << "the row chosen by Enter is copied";
    }
}
