/*
 * Tests the pickup tab against in-memory tables: which buttons and fields its rules enable, when a
 * toolbar button runs its command, and which descriptions, hints and captions it shows. Each test
 * takes a context holding the tables, the commands and the tab container, builds the page on it,
 * calls Crea with the commands, and then sets rights and a pickup row as needed. HabilitaEdicion
 * comes after those, and the states are read back by control name. The rights table and the
 * caption check use a fixture that gives commands to buttons left without one; the other tests use
 * the bare context, so a missing command stays visible as a disabled button.
 */
#include "pickups/form/PaginaRecogida.h"

#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::PaginaRecogida;

namespace {

// The pickup tab alone over local tables, its commands for every button its rules decide (so that
// a decision shows on the button), the session and the rights of a case.
struct RecogidaSola : ContextoRecogidaSinHost {
    // Crea runs first so that the page registers its own commands. The two loops then give an
    // empty command only to names that still have none, leaving the page's real ones in place.
    // Members are initialised before this body, so the import window is already registered when
    // the commands are set up.
    RecogidaSola()
    {
        pagina = new PaginaRecogida(contexto, {[this] { ++cancelaciones; }, {}}, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
        // Toolbar buttons are actions keyed by name in a map, while the buttons inside the panels
        // are QPushButton children known by their object name. Each kind needs its own loop.
        for (auto i = pagina->BotonesPagina().cbegin(); i != pagina->BotonesPagina().cend(); ++i)
            if (!comandos.existe(i.key()))
                comandos.registra(i.value(), [] {});
        for (QPushButton* b : pagina->findChildren<QPushButton*>())
            if (!comandos.existe(b->objectName()))
                comandos.registra(b, [] {});
        pagina->AsignaTablas();
    }
    // Looks for a toolbar action first and then for a child widget, so the case lists can mix both
    // kinds of name. A name that is neither fails through EXPECT_NE and then returns false;
    // without that expectation a misspelt name would pass in a list of disabled controls. Qt sets
    // WA_ForceDisabled only on a widget disabled explicitly, so a field whose panel alone is
    // disabled still counts as enabled here.
    bool habilitado(const QString& nombre) const
    {
        if (QAction* a = pagina->Boton(nombre))
            return a->isEnabled();
        QWidget* w = pagina->findChild<QWidget*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        // Its own state, inside a panel that may be disabled.
        return w && !w->testAttribute(Qt::WA_ForceDisabled);
    }

    // The import window of another folder, registered: its button follows the page's rule alone.
    core::Registration importacion =
        RegistroVentanas::global().registra(u"TfImpRecDestinos"_s, [] { return TfFormBase::Nuevo<TfFormBase>(); });
    PaginaRecogida* pagina = nullptr;
    int cancelaciones = 0;
};

// A case of the editors' rules: the session (K branch login, A3 type "3"), the rights (W, B), the
// mode (T Tralvo, I insertion, RegNoImp), the pickup (web, own charge and origin) and E.
struct CasoRecogida {
    // The cases fill this aggregate by position, so a flag added or moved shifts the meaning of
    // every row. The first case reads: branch login, type 1, writing, deleting, not Tralvo, not
    // web, own charge, own origin, not editing, not inserting, not RegNoImp. The shipment flag
    // stands last with a default so that only the case without a shipment has to name it.
    const char* nombre;
    bool k, a3, w, b, t, web, cargoPropio, origenPropio, e, insercion, regNoImp;
    QStringList habilitados;
    QStringList deshabilitados;
    bool conEnvio = true; // the pickup's shipment is generated
};

const QStringList camposSiempreWeb{u"bebdCodTipoServ"_s, u"bebdNomDes"_s, u"mdbObsDes"_s, u"bebdCodSalRuta"_s, u"cdbeRefDestinos"_s};

} // namespace

// Runs a table of situations. A control in neither list of a case is not checked there, so a new
// rule is covered only once its control is named in a case, best in one that expects it enabled
// and one that expects it disabled.
TEST(PaginaRecogida, ItsButtonsAndFieldsFollowTheRightsTheLoginTheModeAndThePickup)
{
    using B = std::initializer_list<QString>;
    const QString nueva = u"tbtnNuevaRecogida"_s, editar = u"tbtnEditarRecogida"_s, borrar = u"tbtnBorrarRecogida"_s,
                  grabar = u"tbtnGrabarRecogida"_s, cancelar = u"tbtnCancelarRecogida"_s, refrescar = u"tbtnRefrescarRecogida"_s,
                  imprimir = u"tbtnImprimir"_s, copiar = u"tbtnCopiarRecogida"_s, realizada = u"tbtnMarcarRealizada"_s,
                  asignar = u"tbtnAsignarRep"_s, irEnvio = u"tbtnIrEnvioAsoc"_s, importar = u"tbtnImpRecDestinos"_s,
                  pendientes = u"tbtnGenerarRecDestinosPendientes"_s, avisos = u"tbtnAvisosDes"_s;
    // B gives the braced names a type that QStringList can be built from. An empty B{} means that
    // the case checks nothing in that direction.
    const QList<CasoRecogida> casos{
        {"browsing with writing and deleting, own pickup", true, false, true, true, false, false, true, true, false, false, false,
         B{nueva, editar, borrar, refrescar, imprimir, copiar, realizada, asignar, irEnvio, importar, pendientes, avisos,
           u"bebdCodAgeCargo"_s, u"bebdCodAgeDes"_s, u"bebdCodTipoServ"_s, u"bebdNomDes"_s, u"cdbeOriEmails"_s, u"bPrimeroDestino"_s},
         B{grabar, cancelar, u"bNuevoDestino"_s, u"pnRecogidaFecha"_s, u"pnRecogidaOriDest"_s, u"pnDatosDesPos"_s}},
        {"SL leaves Refresh and print", true, false, false, false, false, false, true, true, false, false, false, B{refrescar, imprimir},
         B{nueva, editar, borrar, copiar, realizada, asignar, irEnvio, importar, pendientes, grabar, cancelar}},
        {"no BorraRecogida", true, false, true, false, false, false, true, true, false, false, false, B{nueva, editar}, B{borrar}},
        {"type 1 marks done only its own pickups", true, false, true, false, false, false, false, false, false, false, false,
         B{nueva, asignar}, B{realizada, importar}},
        {"type 3 marks any pickup done", true, true, true, false, false, false, false, false, false, false, false, B{realizada},
         B{importar}},
        {"editing: Save and Cancel the only record buttons", true, false, true, true, false, false, true, true, true, false, false,
         B{grabar, cancelar, u"bNuevoDestino"_s, u"bBorraDestino"_s, u"pnRecogidaFecha"_s, u"pnRecogidaOriDest"_s,
           u"pnRecogidaDatosIzq"_s, u"pnDatosDesPos"_s, u"pnDatosAdicDesPos"_s},
         B{nueva, editar, borrar, refrescar, imprimir, copiar, realizada, asignar, irEnvio, importar, pendientes, u"cdbeOriEmails"_s,
           u"bebdCodAgeCargo"_s, u"bebdCodAgeDes"_s}},
        {"inserting: a branch user sets both branches", true, false, true, false, false, false, true, true, true, true, false,
         B{u"bebdCodAgeCargo"_s, u"lbCodAgeCargo"_s, u"bebdCodAgeDes"_s, u"edCodAgeDes"_s}, B{}},
        {"inserting a not-imported row keeps the charge branch", true, false, true, false, false, false, true, true, true, true, true,
         B{u"bebdCodAgeDes"_s}, B{u"bebdCodAgeCargo"_s, u"edCodAgeCargo"_s}},
        {"a customer never gets the branches", false, false, true, false, false, false, false, false, true, true, false, B{},
         B{u"bebdCodAgeCargo"_s, u"bebdCodAgeDes"_s, u"bebdCodAgeDesDestinos"_s}},
        {"web: fields and destination buttons off, also editing", true, false, true, false, false, true, true, true, true, false, false,
         B{u"pnRecogidaFecha"_s, grabar},
         B{avisos, u"bAvisosDes"_s, u"bNuevoDestino"_s, u"bPrimeroDestino"_s, u"bebdCodAgeDes"_s, u"chbInterciudad"_s,
           u"bebdCodAgeDesDestinos"_s, u"edCodSalRutaDestinos"_s}},
        {"web browsing: no go-to-shipment nor copy", true, false, true, false, false, true, true, true, false, false, false,
         B{nueva, editar}, B{irEnvio, copiar}},
        {"Tralvo as web", true, false, true, false, true, false, true, true, false, false, false, B{nueva, asignar},
         B{irEnvio, copiar, avisos, u"bUltimoDestino"_s, u"bebdCodTipoServ"_s, u"bebdNomDes"_s}},
        {"no shipment yet: no go-to-shipment", true, false, true, true, false, false, true, true, false, false, false, B{realizada},
         B{irEnvio}, false},
    };
    for (const CasoRecogida& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new page and context for each case, so that no enabled state, row or right carries
        // over from the one before.
        RecogidaSola p;
        // Both session fields are written in each case, including the ones that want the plain
        // values, so a case does not depend on the order of the table.
        SesionActiva.TipoLogin = c.k ? LoginKind::Branch : LoginKind::Customer;
        SesionActiva.TipoUsuario = c.a3 ? u"3"_s : u"1"_s;
        // T takes precedence over RegNoImp, and with neither set the mode is the ordinary pickup
        // one. A row that set both flags would test Tralvo alone.
        p.recogida.setModoApertura(c.t ? moaRecTralvo : c.regNoImp ? moaRecRegNoImp : moaRecRecogida);
        p.recogida.setModoDatos(c.insercion ? RecogidaMostrada::TModoDatosRecogidas::modRecInsercion
                                            : RecogidaMostrada::TModoDatosRecogidas::modRecEdicion);
        p.recogida.setPermisos(c.w, c.b);
        // The fixture's constructor already called this, but before the mode, the data mode and
        // the rights of the case were set.
        p.pagina->AsignaTablas();
        // In these cases 000001 plays the own branch and 000009 a foreign one. "type 1 marks done
        // only its own pickups" has 000009 in both charge and origin, and so expects
        // tbtnMarcarRealizada disabled, while type 3 with the same row expects it enabled.
        QList<std::pair<QString, core::Variant>> campos{{u"V_COD"_s, u"0000000001"_s},
                                                        {u"V_COD_AGE_CARGO"_s, c.cargoPropio ? u"000001"_s : u"000009"_s},
                                                        {u"V_COD_AGE_ORI"_s, c.origenPropio ? u"000001"_s : u"000009"_s}};
        // Under Tralvo the web field is left out of the row, so the web-like restrictions expected
        // in "Tralvo as web" have to come from the mode and not from the data.
        if (!c.t)
            campos.append({u"B_REC_PROG_WEB"_s, core::Variant(c.web)});
        // Without V_COD_ENV the pickup has no shipment to go to: tbtnIrEnvioAsoc must be disabled
        // although the branch login, the rights and the own branches would otherwise allow it, as
        // the first case shows.
        if (c.conEnvio)
            campos.append({u"V_COD_ENV"_s, u"0000010000010000000001"_s});
        p.muestra(campos);
        // Comes last, once the mode, the rights and the row are in place, so that the states read
        // below reflect all of them.
        p.pagina->HabilitaEdicion(c.e);
        for (const QString& n : c.habilitados)
            EXPECT_TRUE(p.habilitado(n)) << n.toStdString();
        for (const QString& n : c.deshabilitados)
            EXPECT_FALSE(p.habilitado(n)) << n.toStdString();
        // The shipment count field is shown for web pickups and under Tralvo and hidden otherwise.
        // isHidden reads the widget's own flag; isVisible would also be false whenever a parent
        // window is not shown.
        const bool numEnvios = c.t || c.web;
        EXPECT_EQ(!p.pagina->findChild<QWidget*>(u"cedbNumEnvios"_s)->isHidden(), numEnvios);
    }
}

TEST(PaginaRecogida, AButtonARuleEnablesStaysDisabledWithoutACommand)
{
    // Uses the bare context on purpose: RecogidaSola would give an empty command to the buttons
    // this test needs to find without one.
    ContextoRecogidaSinHost c;
    auto* pagina = new PaginaRecogida(c.contexto, {}, &c.paginas);
    pagina->AnadeA(c.paginas);
    pagina->Crea(c.comandos);
    pagina->AsignaTablas();
    c.recogida.setPermisos(true, true);
    c.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
    pagina->HabilitaEdicion(false);
    // Every button its rule enables is enabled exactly when it has a command and its window, if
    // it opens one, is registered; "Asignar repartidor" and "Imprimir" have theirs.
    int sinComando = 0;
    // Walks the names the page has rules for, so a button added to the rules is covered without
    // touching this test.
    for (const QString& nombre : pagina->BotonesReglas()) {
        SCOPED_TRACE(nombre.toStdString());
        QAction* boton = pagina->Boton(nombre);
        // Regla returns an optional. Both false and an empty value differ from optional(true), so
        // only buttons that the rule really enables go on; the others would be disabled for a
        // reason that has nothing to do with commands.
        if (!boton || pagina->Regla(nombre) != std::optional(true))
            continue;
        const bool conComando = c.comandos.existe(nombre) && c.comandos.ventanasRegistradas(nombre);
        sinComando += conComando ? 0 : 1;
        EXPECT_EQ(boton->isEnabled(), conComando);
    }
    // Keeps the loop from passing without proving anything: if every enabled button had its
    // command, or if every name were skipped, the count would stay 0 and the disabled side would
    // never have been seen.
    EXPECT_GT(sinComando, 0) << "a button of an unregistered window stays disabled";
    EXPECT_TRUE(pagina->Boton(u"tbtnAsignarRep"_s)->isEnabled());
    EXPECT_TRUE(pagina->Boton(u"tbtnImprimir"_s)->isEnabled());
    // "Nuevo" has its command: the rule shows.
    EXPECT_TRUE(pagina->Boton(u"tbtnNuevaRecogida"_s)->isEnabled());
    // "Refrescar" has its command: the rule shows.
    EXPECT_TRUE(pagina->Boton(u"tbtnRefrescarRecogida"_s)->isEnabled());
    // The second-address list is not registered: disabled even with second addresses.
    EXPECT_FALSE(pagina->findChild<QWidget*>(u"bVerDirecciones"_s)->isEnabled());
}

// The hints need only the branch lookup, so no pickup is shown and the tables are not assigned to
// the page.
TEST(PaginaRecogida, TheBranchHintsAreThePhoneAndTheFaxOnTwoLinesAndEmptyForAnUnknownBranch)
{
    ContextoRecogidaSinHost c;
    auto* pagina = new PaginaRecogida(c.contexto, {}, &c.paginas);
    pagina->Crea(c.comandos);
    DataModules::openLocal(c.dm.consultas.tbConsAgencias,
                           {{{u"V_COD"_s, u"000001"_s}, {u"V_TLF"_s, u"111"_s}, {u"V_FAX"_s, u"222"_s}},
                            {{u"V_COD"_s, u"000002"_s}, {u"V_TLF"_s, QString()}, {u"V_FAX"_s, QString()}}});
    struct CasoPista {
        QString codigo;
        QString pista;
    };
    // A known branch without numbers keeps both labels, "Tlf. " and "Fax ", while a code missing
    // from the lookup gives no hint at all. The two lines are separated by a lone carriage return.
    // The unknown code comes last, after hints with text, so it also proves that an earlier hint
    // is cleared.
    for (const CasoPista& caso : {CasoPista{u"000001"_s, u"Tlf. 111\rFax 222"_s}, CasoPista{u"000002"_s, u"Tlf. \rFax "_s},
                                  CasoPista{u"000404"_s, QString()}}) {
        SCOPED_TRACE(caso.codigo.toStdString());
        pagina->MuestraHintAgenciaCargo(caso.codigo);
        pagina->MuestraHintAgenciaOrigen(caso.codigo);
        pagina->MuestraHintAgenciaDestino(caso.codigo);
        EXPECT_EQ(pagina->HintAgenciaCargo(), caso.pista);
        EXPECT_EQ(pagina->HintAgenciaOrigen(), caso.pista);
        EXPECT_EQ(pagina->HintAgenciaDestino(), caso.pista);
        // Compares only whether the tooltip is empty, not its text: 000002 must still have one,
        // since its hint holds the labels, and 000404 must have none.
        EXPECT_EQ(pagina->findChild<QWidget*>(u"edCodAgeOri"_s)->toolTip().isEmpty(), caso.pista.isEmpty());
    }
}

TEST(PaginaRecogida, TheDescriptionsComeFromTheLookupsAndAreEmptiedWithoutAPickup)
{
    ContextoRecogidaSinHost c;
    auto* pagina = new PaginaRecogida(c.contexto, {}, &c.paginas);
    pagina->Crea(c.comandos);
    DataModules::openLocal(c.dm.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}}});
    DataModules::openLocal(c.dm.consultas.tbConsTipoServ, {{{u"V_COD"_s, u"24"_s}, {u"V_DES"_s, u"Urgente"_s}}});
    c.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s},
               {u"V_COD_TIPO_SERV"_s, u"24"_s}});
    // With false the codes of the current row are looked up: 000001 gives "Agencia Norte" for both
    // charge and origin, and 24 gives "Urgente". The row has no destination branch, so that
    // description stays empty.
    pagina->CargaDescripciones(false);
    const auto texto = [pagina](const QString& n) { return pagina->findChild<QLineEdit*>(n)->text(); };
    EXPECT_EQ(texto(u"edCodAgeCargo"_s), u"Agencia Norte"_s);
    EXPECT_EQ(texto(u"edCodAgeOri"_s), u"Agencia Norte"_s);
    EXPECT_EQ(texto(u"edCodTipoServ"_s), u"Urgente"_s);
    EXPECT_TRUE(texto(u"edCodAgeDes"_s).isEmpty());
    // True empties the descriptions although the row and the lookups are still open, so the
    // argument alone decides it.
    pagina->CargaDescripciones(true);
    EXPECT_TRUE(texto(u"edCodAgeCargo"_s).isEmpty());
}

// After a save the descriptions are shown again from what changed: a branch the server set, a
// code emptied, a department of the same code under another customer, a description another
// writer overwrote, the lookup opened meanwhile; a full load also reads a renamed lookup row.
TEST(PaginaRecogida, AfterASaveEveryDescriptionWhoseLookupChangedIsShownAgain)
{
    ContextoRecogidaSinHost c;
    auto* pagina = new PaginaRecogida(c.contexto, {}, &c.paginas);
    pagina->Crea(c.comandos);
    MemTable& agencias = c.dm.consultas.tbConsAgencias;
    DataModules::openLocal(agencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}},
                                      {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Sur"_s}}});
    DataModules::openLocal(c.dm.mantenimientos.tbClientes, {{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"00001"_s}, {u"V_NOM"_s, u"Uno"_s}},
                                                            {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"00002"_s}, {u"V_NOM"_s, u"Dos"_s}}});
    // Both customers have a department D1, so the code alone cannot tell "Almacén" from "Tienda".
    // The lookup has to use the customer as well, and a change of customer must refresh the
    // department even though its own code stays the same.
    DataModules::openLocal(c.dm.mantenimientos.tbCliDep,
                           {{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_COD"_s, u"D1"_s}, {u"V_NOM"_s, u"Almacén"_s}},
                            {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"00002"_s}, {u"V_COD"_s, u"D1"_s}, {u"V_NOM"_s, u"Tienda"_s}}});
    MemTable& paises = c.dm.consultas.tbConsPaises;
    // Closed before the pickup is shown, so that PT finds no description at first and the last
    // case can open the lookup and see it appear.
    paises.close();
    c.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s},
               {u"V_COD_AGE_DES"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_COD_CLI_DEP"_s, u"D1"_s}, {u"V_COD_PAIS"_s, u"PT"_s}});
    pagina->CargaDescripciones(false);
    MemTable& rec = c.recogida.Recogidas();
    const auto texto = [pagina](const QString& n) { return pagina->findChild<QLineEdit*>(n)->text(); };
    // These two are assertions because the cases below start from this state; with a wrong start
    // their results would mean nothing.
    ASSERT_EQ(texto(u"edCodCliDep"_s), u"Almacén"_s);
    ASSERT_TRUE(texto(u"edCodPais"_s).isEmpty());
    const auto escribe = [&rec](const QString& campo, const core::Variant& valor) {
        rec.edit();
        rec.setValue(campo, valor);
        rec.post();
    };
    struct Caso {
        const char* nombre;
        std::function<void()> cambio;
        QString edit;
        QString esperado;
    };
    // The cases run in order on the same row and build on each other: the origin stays 000002
    // after the first one and the customer 00002 after the third. Moving or removing one changes
    // what the later checks expect. The overwritten text case leaves the code untouched, so a
    // refresh that compared only codes would keep "(otra)".
    const Caso casos[]{
        {"the origin branch the server set", [&] { escribe(u"V_COD_AGE_ORI"_s, u"000002"_s); }, u"edCodAgeOri"_s, u"Agencia Sur"_s},
        {"the destination branch emptied", [&] { escribe(u"V_COD_AGE_DES"_s, core::Variant::null()); }, u"edCodAgeDes"_s, {}},
        {"another customer, the same department code", [&] { escribe(u"V_COD_CLI"_s, u"00002"_s); }, u"edCodCliDep"_s, u"Tienda"_s},
        {"a description written by another", [&] { pagina->findChild<QLineEdit*>(u"edCodAgeCargo"_s)->setText(u"(otra)"_s); },
         u"edCodAgeCargo"_s, u"Agencia Norte"_s},
        {"its lookup opened meanwhile",
         [&] { DataModules::openLocal(paises, {{{u"V_COD"_s, u"PT"_s}, {u"V_NOM"_s, u"Portugal"_s}}}); }, u"edCodPais"_s, u"Portugal"_s},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.cambio();
        // The second argument asks for the refresh after a save, which shows again what changed;
        // the calls without it do a full load.
        pagina->CargaDescripciones(false, true);
        EXPECT_EQ(texto(caso.edit), caso.esperado);
        // Checks the customer after each case, not only after the one that changes it: "Uno" for
        // the first two cases and "Dos" from the third on.
        EXPECT_EQ(texto(u"edCodCli"_s), rec.value(u"V_COD_CLI"_s).toString() == u"00001"_s ? u"Uno"_s : u"Dos"_s);
    }
    // The row still holds 000002 as its origin and only the name in the lookup is new, so the full
    // load has to read the lookup again and not rely on the code being the same.
    DataModules::openLocal(agencias, {{{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Sur Este"_s}}});
    pagina->CargaDescripciones(false);
    EXPECT_EQ(texto(u"edCodAgeOri"_s), u"Agencia Sur Este"_s);
}

// "Nuevo" runs only while its button is visible and enabled: hidden or disabled, the counter is
// not asked and no row is appended; shown and enabled, one new pickup with its reserved code.
TEST(PaginaRecogida, NewRunsOnlyFromAVisibleEnabledButton)
{
    ContextoRecogidaSinHost c;
    auto* pagina = new PaginaRecogida(c.contexto, {}, &c.paginas);
    pagina->AnadeA(c.paginas);
    pagina->Crea(c.comandos);
    pagina->AsignaTablas();
    QStringList contadores;
    QString codigo;
    PaginaRecogida::ContextoNuevo nuevo;
    // Stands in for the counter service: it records each name asked for and returns a fixed
    // number. The size of the list then tells whether a code was reserved, which must not happen
    // when the button is blocked.
    nuevo.proxContador = [&](const QString& nombre) {
        contadores.append(nombre);
        return qint64(123);
    };
    nuevo.muestraCodigo = [&](const QString& texto) { codigo = texto; };
    // Opens the entry tables without rows, so that the new pickup has somewhere to be appended.
    // Nothing else in the test opens them, which is why Inactive below shows that the command did
    // not run.
    nuevo.abreTablasVacias = [&] {
        for (dataset::MemTable* t : c.recogida.TablasEntrada())
            DataModules::openLocal(*t);
    };
    pagina->AsignaContextoNuevo(std::move(nuevo));
    const QString boton = QString::fromUtf16(PaginaRecogida::Nueva);
    struct Caso {
        const char* nombre;
        bool visible;
        bool escritura;
        bool corre;
    };
    // The case that runs must stay last: the counter list and the tables are shared by the three,
    // and after it the pickup table is in Insert. The first two block the button by one cause
    // each, hidden with the right to write, then visible without it.
    for (const Caso& caso : {Caso{"hidden", false, true, false}, Caso{"disabled", true, false, false}, Caso{"shown", true, true, true}}) {
        SCOPED_TRACE(caso.nombre);
        c.recogida.setPermisos(caso.escritura, false);
        pagina->HabilitaEdicion(false);
        // Hidden as the page hides a button of its toolbar.
        pagina->Boton(boton)->setVisible(caso.visible);
        // pulsa reports whether the command ran, and the two checks after it confirm that from its
        // effects: the counter asked once or not at all, and the table in Insert or still
        // Inactive.
        EXPECT_EQ(c.comandos.pulsa(boton), caso.corre);
        EXPECT_EQ(contadores.size(), caso.corre ? 1 : 0);
        EXPECT_EQ(c.recogida.Recogidas().state(), caso.corre ? dataset::MemTable::State::Insert : dataset::MemTable::State::Inactive);
    }
    // The code shown is the counter's 123 padded with zeros to ten digits.
    EXPECT_EQ(codigo, u"0000000123");
    EXPECT_EQ(contadores, QStringList{u"RECOGIDAS"_s});
}

// Pins the visible texts letter by letter, so any change to a caption or hint of the page must be
// made in this table too.
TEST(PaginaRecogida, ItsCaptionsAndHintsAreTheSystemsOwn)
{
    enum Clase { Texto, Pista };
    const struct {
        const char* control;
        Clase clase;
        const char* esperado;
    } casos[] = {
        {"lbCodAgeCargo", Texto, "Age. cargo"},
        {"lbCodCli", Texto, "Cliente"},
        {"lbCodCliDep", Texto, "Departamento"},
        {"lbCodAgeOri", Texto, "Agencia"},
        {"lbCodTipoServ", Texto, "T. servicio"},
        {"lbCodSalRuta", Texto, "Sal. ruta"},
        {"lbCodVeh", Texto, "Vehículo"},
        {"lbEmails", Texto, "Emails avisos"},
        {"chbInterciudad", Texto, "Interciudad"},
        {"chbdbAcuse", Texto, "Acuse"},
        {"chbdbRetorno", Texto, "Retorno"},
        {"chbdbSabado", Texto, "Sábado"},
        {"lbRecDestinos", Texto, "1/1"},
        {"lbCodPais", Texto, "País"},
        {"lbFranjaHoraria", Texto, "Franja h."},
        {"chbdbGestOri", Texto, "Gest. origen"},
        {"chbdbGestDes", Texto, "Gest. destino"},
        {"chbdbAutKm", Texto, "Autorizar kms"},
        {"tbtnNuevaRecogida", Pista, "Nuevo"},
        {"tbtnEditarRecogida", Pista, "Editar"},
        {"tbtnCopiarRecogida", Pista, "Copiar recogida"},
        {"tbtnGrabarRecogida", Pista, "Grabar"},
        {"tbtnCancelarRecogida", Pista, "Cancelar"},
        {"tbtnBorrarRecogida", Pista, "Borrar"},
        {"tbtnImprimir", Pista, "Imprimir hoja de recogida"},
        {"tbtnVerMapaOri", Pista, "Ver remitente en el mapa"},
        {"tbtnMarcarRealizada", Pista, "Marcar como realizada"},
        {"tbtnAsignarRep", Pista, "Asignar repartidor"},
        {"tbtnGenerarRecDestinosPendientes", Pista, "Generar recogida con destinos pendientes"},
        {"tbtnImpRecDestinos", Pista, "Importar destinos"},
        {"tbtnModifDest", Pista, "Modificaciones de la recogida"},
        {"tbtnAvisosRem", Pista, "Avisos al remitente"},
        {"tbtnAvisosDes", Pista, "Avisos al destinatario"},
        {"bAvisosRem", Pista, "Avisos al remitente"},
        {"bAvisosDes", Pista, "Avisos al destinatario"},
        {"bNuevoDestino", Pista, "Nuevo destino"},
        {"bBorraDestino", Pista, "Borrar destino"},
        {"bPrimeroDestino", Pista, "Primero"},
        {"bAnteriorDestino", Pista, "Anterior"},
        {"bSiguienteDestino", Pista, "Siguiente"},
        {"bUltimoDestino", Pista, "Último"},
        {"bVerDirecciones", Pista, "Ver direcciones"},
        {"bCopiarRef", Pista, "Copiar referencia"},
        {"bCopiarTlfOri", Pista, "Copiar teléfono origen"},
        {"bCopiarTlfDes", Pista, "Copiar teléfono destino"},
        {"bCopiarRemitente", Pista, "Copiar remitente"},
        {"bCopiarOriEmalis", Pista, "Copar email del remitente"},
    };
    RecogidaSola p;
    for (const auto& c : casos) {
        // Control names are plain ASCII, but the expected texts have accents, as in "Vehículo",
        // and so are read as UTF-8.
        const QString nombre = QString::fromLatin1(c.control);
        SCOPED_TRACE(nombre.toStdString());
        QString visto;
        if (QAction* a = p.pagina->Boton(nombre)) {
            visto = c.clase == Texto ? a->text() : a->toolTip();
        } else if (QWidget* w = p.pagina->findChild<QWidget*>(nombre)) {
            // A caption is read by the kind of widget: a label, or a button, which includes the
            // check boxes. Any other kind leaves the text empty and fails the comparison, since no
            // expected text is empty.
            if (c.clase == Pista)
                visto = w->toolTip();
            else if (auto* l = qobject_cast<QLabel*>(w))
                visto = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                visto = b->text();
        } else {
            // A missing control is reported and skipped, so that one lost name does not hide the
            // results of the rest.
            ADD_FAILURE() << "no such control";
            continue;
        }
        EXPECT_EQ(visto, QString::fromUtf8(c.esperado));
    }
}
