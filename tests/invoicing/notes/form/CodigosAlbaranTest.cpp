/*
 * Drives the code boxes of a delivery note through real key presses and ellipsis clicks, and
 * checks what each exit writes to the note, to the boxes' descriptions and to the focus. The
 * fixture fills in-memory lookups, puts a note into edit, connects the boxes and then keeps the
 * focused box's text in the window, which is how an exit can tell a changed code from an unchanged
 * one. The callbacks handed to the code under test leave their traces in the fixture, where the
 * tests read them. Its constructor points a global at its own data module and its destructor
 * clears it, so two fixtures must not be alive at once. The lists have to be registered before the
 * fixture is built, because the ellipses are enabled or not as the boxes are connected.
 */
#include "invoicing/notes/form/CodigosAlbaran.h"

#include "base/appGlobales.h"
#include "data/ManejaTeclado.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/FormulariosLista.h"
#include "invoicing/lists/RegistraListasFacturacion.h"
#include "invoicing/notes/form/AvisosAlbaran.h"
#include "invoicing/notes/form/DatosClienteAlbaran.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/invoicing/notes/form/PaginasAlbaranSinHost.h"
#include "tests/support/EligeEnLista.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::CodigosAlbaran;

namespace {

// A lookup fetched again when its parameters change: always these rows.
struct FilasCodigos : dataset::TableFetcher {
    QList<dataset::FieldValues> filas;
    void fetch(MemTable& t) override
    {
        // The table is left read-only after a fetch, so the flag has to be lifted around the
        // insert and put back for the code under test.
        t.setReadOnly(false);
        t.insertRows(filas, true);
        t.setReadOnly(true);
    }
};

// The table is handed the fetcher's address and not its rows, which is why the fetchers are
// members of the fixture and not locals of its constructor. The rows go in before open(), so a
// fetch made from then on finds them.
void codigosConFilas(MemTable& tabla, FilasCodigos& fetcher, QList<dataset::FieldValues> filas)
{
    fetcher.filas = std::move(filas);
    tabla.close();
    tabla.setFetcher(&fetcher);
    tabla.setFetchEnabled(true);
    tabla.open();
}

// The pages of a note being inserted for branch 000001 with the code boxes connected, over lookups
// as the demo's: active and inactive branches, customers active, inactive, removed and blocked,
// articles of types 1, 2 and 4, routes, couriers, departures, countries and a department.
struct CodigosAlbaranSolos : PaginasAlbaranSolas {
    CodigosAlbaranSolos()
    {
        // The destructor sets this global back to null. A second fixture alive at the same time
        // would lose its data module when the first one ended, so the tests let one go out of
        // scope before building the next.
        fcdmSincFactu = &sinc;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCliente.clear();
        // 000002 and 000012 are both active, so a typed "2" and "12" must reach different rows
        // once padded. 000003 exists but is inactive, which keeps the refusal of a closed branch
        // apart from that of an unknown one such as 000099.
        DataModules::openLocal(dm.consultas.tbConsAgencias,
                               {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia de demostración"_s}, {u"B_ACTIVA"_s, true}, {u"V_COD_PRO"_s, u"28"_s}},
                                {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}, {u"B_ACTIVA"_s, true}},
                                {{u"V_COD"_s, u"000012"_s}, {u"V_NOM"_s, u"Agencia Sur"_s}, {u"B_ACTIVA"_s, true}},
                                {{u"V_COD"_s, u"000003"_s}, {u"V_NOM"_s, u"Agencia cerrada"_s}, {u"B_ACTIVA"_s, false}}});
        // The two countries point at different distributing branches, and both of those are active
        // above, so a branch name can be found for either.
        DataModules::openLocal(dm.consultas.tbConsPaises, {{{u"V_COD"_s, u"PT"_s}, {u"V_NOM"_s, u"Portugal"_s}, {u"V_COD_AGE_DIST"_s, u"000002"_s}},
                                                           {{u"V_COD"_s, u"FR"_s}, {u"V_NOM"_s, u"Francia"_s}, {u"V_COD_AGE_DIST"_s, u"000001"_s}}});
        // The three flags come in the order active, removed, blocked. The article and courier are
        // the same in all the rows, so when a test finds them empty on the note it is because the
        // customer was refused, not because its row lacked them.
        const auto cliente = [](const QString& cod, const QString& nom, bool activo, bool baja, bool bloqueado) {
            return dataset::FieldValues{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, cod},          {u"V_NOM"_s, nom},
                                        {u"V_TLF"_s, u"910000000"_s},  {u"V_CP"_s, u"28001"_s},    {u"V_POB"_s, u"Valdemora"_s},
                                        {u"V_DIR"_s, u"Calle Mayor"_s}, {u"V_COD_ARTI"_s, u"NAC"_s}, {u"V_COD_REP"_s, u"REP01"_s},
                                        {u"B_ACTIVO"_s, activo},       {u"B_BAJA"_s, baja},        {u"B_BLOQUEADO_DEV"_s, bloqueado}};
        };
        // Each refused customer fails exactly one condition: 00005 is merely inactive, 00006 is
        // active but removed, 00007 is active but blocked. Dropping one condition from the lookup
        // therefore breaks one named case.
        DataModules::openLocal(sinc.tbConsClientes, {cliente(u"00001"_s, u"Cliente de demostración"_s, true, false, false),
                                                     cliente(u"00005"_s, u"Mensajería Ortega S.L."_s, false, false, false),
                                                     cliente(u"00006"_s, u"Distribuciones Prado S.A."_s, true, true, false),
                                                     cliente(u"00007"_s, u"Imprenta Vidal"_s, true, false, true)});
        const auto articulo = [](const QString& cod, const QString& des, int tipo, const QString& ruta) {
            dataset::FieldValues f{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, cod},  {u"V_DES"_s, des},
                                   {u"I_TIPO"_s, tipo},          {u"B_HORARIO"_s, tipo == 1}, {u"B_FRANJA_HORARIA"_s, false}};
            // Without a default route the field is left out of the row altogether; NAC and DEV are
            // such articles, while EXP carries R02 and EUR carries R03.
            if (!ruta.isEmpty())
                f.append({u"V_COD_RUTA_DEF"_s, ruta});
            return f;
        };
        DataModules::openLocal(sinc.tbConsArticulos, {articulo(u"NAC"_s, u"Envío nacional"_s, 1, {}),
                                                      articulo(u"EXP"_s, u"Envío exprés"_s, 1, u"R02"_s),
                                                      articulo(u"EUR"_s, u"Envío a Europa"_s, 4, u"R03"_s),
                                                      articulo(u"DEV"_s, u"Devolución al remitente"_s, 2, {})});
        // R01 is the route a test puts on the note beforehand; no article has it as default, so
        // finding it afterwards means that the article did not replace it.
        DataModules::openLocal(sinc.tbConsRutas, {{{u"V_COD"_s, u"R01"_s}, {u"V_NOM"_s, u"Ruta centro"_s}},
                                                  {{u"V_COD"_s, u"R02"_s}, {u"V_NOM"_s, u"Ruta norte"_s}},
                                                  {{u"V_COD"_s, u"R03"_s}, {u"V_NOM"_s, u"Ruta internacional"_s}}});
        DataModules::openLocal(sinc.tbConsRepartidores, {{{u"V_COD"_s, u"REP01"_s}, {u"V_NOM"_s, u"Repartidor Uno"_s}}});
        DataModules::openLocal(sinc.tbConsSalRuta, {{{u"V_COD"_s, u"M"_s}, {u"V_DES"_s, u"Mañana"_s}}});
        const dataset::FieldValues departamento{{u"V_COD"_s, u"DEP1"_s}, {u"V_NOM"_s, u"Departamento de demostración"_s}};
        // The department lookup exists in both data modules and the code under test receives both,
        // so both hold DEP1, each through a fetcher of its own.
        codigosConFilas(dm.consultas.tbConsCliDep, departamentos, {departamento});
        codigosConFilas(sinc.tbConsCliDep, departamentosFactu, {departamento});
        codigosConFilas(dm.consultas.tbConsClientes, avisosClientes, {{{u"V_COD"_s, u"00001"_s}}});

        // The note must be in edit and the lookups open before the boxes are connected and typed
        // into. "P", a shipment, is the default here; a test that needs a pickup overwrites it.
        MemTable& n = notaEnEdicion();
        n.setValue(u"V_TRANSITO"_s, u"P"_s);
        AbreTablaVacia(sinc.tbAlbAvisos);
        sinc.tbAlbAvisos.append();
        codigos.Conecta();
        // As the form does: the text a box has as it takes the focus, once the box left has run its exit.
        QObject::connect(qApp, &QApplication::focusChanged, &ventana, [this](QWidget*, QWidget* ahora) {
            // The cast gives null when the focus goes to no widget or to one that is not a line
            // edit, and the text stored last then stays.
            if (auto* e = qobject_cast<QLineEdit*>(ahora))
                ventana.setStrContenido(e->text());
        });
        // Focus changes are delivered only within an active window, so without this the exits
        // under test would not run. The check is an EXPECT because a fatal assertion cannot be
        // used in a constructor.
        paginas.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&paginas));
    }
    ~CodigosAlbaranSolos() { fcdmSincFactu = nullptr; }

    MemTable& nota() { return sinc.tbAlbaranes; }
    QString texto(const QString& campo) { return nota().value(campo).toString(); }
    // A box on a hidden page cannot take the focus, so callers make this page current first. The
    // country and the route departure have pages of their own; any other box is taken to be on the
    // general page.
    QWidget* pagina(CampoCodigo* c)
    {
        if (c == datos->Pais)
            return datos;
        if (c == adicionales->SalidaRuta)
            return adicionales;
        return general;
    }
    // The code typed into its box and the box left by Tab.
    void teclea(CampoCodigo* c, const QString& texto)
    {
        // Another window may have taken the activation since the constructor ran, and the focus
        // set below would then not arrive.
        if (!paginas.isActiveWindow()) {
            paginas.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&paginas));
        }
        paginas.setCurrentWidget(pagina(c));
        widgets::ButtonEdit* e = c->codigo();
        e->setFocus();
        // Typing replaces the selection. Without it "99" typed over "000001" would be added to the
        // old code instead of taking its place.
        e->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, texto);
        // Tab moves the focus away, which runs the box's exit. An exit may send the focus
        // elsewhere through a posted event, so events are processed before the caller looks at
        // hasFocus() or at the focus widget.
        QTest::keyClick(e, Qt::Key_Tab);
        // Where the exit sends the focus.
        QCoreApplication::processEvents();
    }

    // As a member it is constructed before the constructor's body changes SesionActiva, and
    // destroyed after the destructor's body has run.
    const testsupport::SesionActivaGuard sesion;
    FilasCodigos departamentos, departamentosFactu, avisosClientes;
    ManejaTeclado teclado;
    // Members are initialised in the order declared, and the order matters from here on: this one
    // is passed to datosCliente, and datosCliente to codigos. The lambda reads the note when it is
    // called, so it sees the values typed by then.
    AvisosRegistro registroAvisos{{nullptr, nullptr, {}, {}, &sinc.tbAlbaranes, &sinc.tbAlbAvisos, nullptr, &dm.mantenimientos.tbCliDirHab,
                                   {u"V_ALBARAN"_s, u"V_SUBALBARAN"_s}, facturacion::AvisosDeAlbaran(), {},
                                   [this] { return facturacion::ParteListasAlbaran(sinc.tbAlbaranes); }}};
    facturacion::DatosClienteAlbaran datosCliente{{modelo, dm.consultas.tbConsClientes, dm.consultas.tbConsCliDep,
                                                   dm.consultas.tbConsAgencias, registroAvisos, {}, general->Articulo->descripcion(),
                                                   general->Cliente->descripcion(), general->Repartidor->descripcion(),
                                                   general->Ruta->descripcion()}};
    // The side of each hint in the order received, true for the destination. Declared ahead of
    // codigos, like the counter below, because its callbacks write to both.
    QList<bool> hints;
    int articuloRefrescado = 0;
    // Takes the nine boxes first, then the window, data and lookups they work on. The article
    // callback counts its calls and also refreshes the timetable and the country, so the country
    // box being enabled in the article test comes about through this lambda.
    CodigosAlbaran codigos{{general->AgenciaOrigen, general->AgenciaDestino, general->Articulo, general->Cliente, general->Departamento,
                            datos->Pais, general->Repartidor, general->Ruta, adicionales->SalidaRuta},
                           {ventana, modelo, datosCliente, dm.consultas.tbConsAgencias, dm.consultas.tbConsPaises, dm.consultas.tbConsCliDep,
                            sinc.tbConsCliDep, sinc.tbConsSalRuta,
                            [this] {
                                ++articuloRefrescado;
                                datos->HabilitaHorario();
                                datos->HabilitaPais();
                            },
                            [this](bool destino) { hints.append(destino); }, general->CajaNombre(false), general->CajaNombre(true)}};
};

} // namespace

// A branch typed short is padded to six digits before it is looked up among the active branches:
// "12" becomes "000012" with its name; an inactive or unknown branch leaves the field empty and no
// name. A destination branch that ends other than it was empties the recipient's province. Each
// exit ends with its side's hint.
TEST(CodigosAlbaran, ABranchIsPaddedThenLookedUpAmongTheActiveOnes)
{
    // antes is the field's value before typing, campo its value after the exit, and sinProvincia
    // tells whether the recipient's province must have been emptied.
    struct Caso {
        const char* nombre;
        bool destino;
        QString antes, tecleado, campo, descripcion;
        bool sinProvincia;
    };
    // Worked through: " 2 " over "000012" is trimmed and padded to "000002", which differs, so the
    // province goes. "000003" over "000002" is refused and leaves an empty field, which also
    // differs. "000003" over an empty field ends empty as it began, so the province stays. An
    // origin never touches it, even when it changes from "000001" to empty.
    const Caso casos[]{
        {"origin 12", false, QString(), u"12"_s, u"000012"_s, u"Agencia Sur"_s, false},
        {"origin inactive", false, QString(), u"3"_s, QString(), QString(), false},
        {"origin unknown", false, u"000001"_s, u"99"_s, QString(), QString(), false},
        {"destination 12", true, QString(), u"12"_s, u"000012"_s, u"Agencia Sur"_s, true},
        {"destination padded 2", true, u"000012"_s, u" 2 "_s, u"000002"_s, u"Agencia Norte"_s, true},
        {"destination inactive over another", true, u"000002"_s, u"000003"_s, QString(), QString(), true},
        {"destination inactive over none", true, QString(), u"000003"_s, QString(), QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CodigosAlbaranSolos p;
        const QString campo = c.destino ? u"V_COD_AGE_DES"_s : u"V_COD_AGE_ORI"_s;
        CampoCodigo* caja = c.destino ? p.general->AgenciaDestino : p.general->AgenciaOrigen;
        // Set before the box takes the focus, so that this is the text the exit compares with.
        p.nota().setValue(campo, c.antes);
        p.nota().setValue(u"V_COD_PRO_DES"_s, u"08"_s);
        p.teclea(caja, c.tecleado);
        EXPECT_EQ(p.texto(campo), c.campo);
        EXPECT_EQ(caja->codigo()->text(), c.campo);
        EXPECT_EQ(caja->descripcion()->text(), c.descripcion);
        EXPECT_EQ(p.texto(u"V_COD_PRO_DES"_s), c.sinProvincia ? QString() : u"08"_s);
        // Exactly one hint for the exit, even when the branch was refused; the fixture is new for
        // each case, so nothing is carried over.
        EXPECT_EQ(p.hints, QList<bool>{c.destino});
    }
    // Left unchanged, a branch is not looked up again, but the hint still follows.
    CodigosAlbaranSolos p;
    // 000002 is active, so a lookup would have written "Agencia Norte" beside it. Setting the
    // field directly fills no description, and the one checked below is still empty because no
    // lookup took place.
    p.nota().setValue(u"V_COD_AGE_DES"_s, u"000002"_s);
    p.nota().setValue(u"V_COD_PRO_DES"_s, u"08"_s);
    p.teclea(p.general->AgenciaDestino, u"000002"_s);
    EXPECT_EQ(p.texto(u"V_COD_PRO_DES"_s), u"08"_s);
    EXPECT_TRUE(p.general->AgenciaDestino->descripcion()->text().isEmpty());
    EXPECT_EQ(p.hints, QList<bool>{true});
}

// A customer typed is taken only while active, not removed and not blocked: then its name, its
// article and courier, the department emptied and, on a shipment ("P") with an empty sender, the
// sender from it without a question. Any other leaves the field empty (so nothing changed: the
// department stays), no name, and the focus in the box.
TEST(CodigosAlbaran, OnlyAnActiveCustomerNeitherRemovedNorBlockedIsTaken)
{
    struct Caso {
        const char* nombre;
        QString codigo;
        bool tomado;
    };
    const Caso casos[]{{"active", u"00001"_s, true},
                       {"inactive", u"00005"_s, false},
                       {"removed", u"00006"_s, false},
                       {"blocked", u"00007"_s, false},
                       {"unknown", u"00099"_s, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CodigosAlbaranSolos p;
        // The department is there beforehand so that its disappearance shows a change of customer.
        // In the refused cases the customer's field was empty and ends empty, so DEP1 must
        // survive.
        p.nota().setValue(u"V_COD_CLI_DEP"_s, u"DEP1"_s);
        // "Yes" is ready as the answer, but the sender is empty here, so no box may appear; the
        // check after typing would list the text of one that did.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        p.teclea(p.general->Cliente, c.codigo);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(p.texto(u"V_COD_CLI"_s), c.tomado ? c.codigo : QString());
        EXPECT_EQ(p.general->Cliente->descripcion()->text(), c.tomado ? u"Cliente de demostración"_s : QString());
        EXPECT_EQ(p.texto(u"V_COD_CLI_DEP"_s), c.tomado ? QString() : u"DEP1"_s);
        EXPECT_EQ(p.texto(u"V_COD_ARTI"_s), c.tomado ? u"NAC"_s : QString());
        EXPECT_EQ(p.texto(u"V_COD_REP"_s), c.tomado ? u"REP01"_s : QString());
        EXPECT_EQ(p.texto(u"V_NOM_ORI"_s), c.tomado ? u"Cliente de demostración"_s : QString());
        EXPECT_EQ(p.general->Cliente->codigo()->hasFocus(), !c.tomado);
    }
    // With a sender already typed the question is asked; "No" keeps the sender typed.
    CodigosAlbaranSolos p;
    // The same customer as the accepted case above; the sender already written is the one
    // difference that brings up the question.
    p.nota().setValue(u"V_NOM_ORI"_s, u"Escrito a mano"_s);
    MessageBoxRecorder cajas(QMessageBox::No);
    p.teclea(p.general->Cliente, u"00001"_s);
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea cargar los datos del cliente en origen?"_s});
    EXPECT_EQ(p.texto(u"V_NOM_ORI"_s), u"Escrito a mano"_s);
}

// The article, among types 1 and 4 only: its default route replaces the note's with its name; an
// international one (4) enables the country and empties the recipient's province; a national one
// empties the country and disables it; type 2 is refused. The focus goes on to the recipient's name
// on a shipment ("P"), to the sender's on a pickup ("R").
TEST(CodigosAlbaran, TheArticleSetsTheRouteTheCountryAndTheFocus)
{
    struct Caso {
        const char* nombre;
        QString articulo, transito;
        QString campo, ruta, nombreRuta;
        bool pais;
        QString foco;
    };
    // EUR (type 4) swaps R01 for R03, keeps PT and empties province 28. EXP swaps R01 for R02 and
    // empties PT. NAC has no default route, so R01 stays, and its name stays blank because the
    // field was set without a lookup. DEV (type 2) is refused: route, country and province all
    // stay, and so does the focus, in the article's own box.
    const Caso casos[]{
        {"international", u"EUR"_s, u"P"_s, u"EUR"_s, u"R03"_s, u"Ruta internacional"_s, true, u"bebdNomDes"_s},
        {"national with a route", u"EXP"_s, u"R"_s, u"EXP"_s, u"R02"_s, u"Ruta norte"_s, false, u"bebdNomOri"_s},
        {"national without", u"NAC"_s, u"P"_s, u"NAC"_s, u"R01"_s, QString(), false, u"bebdNomDes"_s},
        {"type 2", u"DEV"_s, u"P"_s, QString(), u"R01"_s, QString(), false, u"bebdCodArti"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CodigosAlbaranSolos p;
        p.nota().setValue(u"V_TRANSITO"_s, c.transito);
        p.nota().setValue(u"V_COD_RUTA"_s, u"R01"_s);
        p.nota().setValue(u"V_COD_PAIS"_s, u"PT"_s);
        p.nota().setValue(u"V_COD_PRO_DES"_s, u"28"_s);
        p.datos->Pais->descripcion()->setText(u"Portugal"_s);
        p.teclea(p.general->Articulo, c.articulo);
        EXPECT_EQ(p.texto(u"V_COD_ARTI"_s), c.campo);
        EXPECT_EQ(p.texto(u"V_COD_RUTA"_s), c.ruta);
        EXPECT_EQ(p.general->Ruta->descripcion()->text(), c.nombreRuta);
        // The refused article expects disabled controls too, although the refresh callback does
        // not run for it: the country starts out disabled in this fixture.
        for (QWidget* w : p.datos->Pais->controles())
            EXPECT_EQ(w->isEnabled(), c.pais) << w->objectName().toStdString();
        // PT stays for two different reasons: the article is international, or it was refused and
        // nothing was touched. Only an accepted national article empties it.
        EXPECT_EQ(p.texto(u"V_COD_PAIS"_s), c.pais || c.campo.isEmpty() ? u"PT"_s : QString());
        EXPECT_EQ(p.texto(u"V_COD_PRO_DES"_s), c.pais ? QString() : u"28"_s);
        // Fatal, because the next line dereferences the focus widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco);
        // Only whether the refresh ran is checked, not how often.
        EXPECT_EQ(p.articuloRefrescado > 0, !c.campo.isEmpty()) << "an article refused over none changed nothing";
    }
}

// A country puts its distributing branch into the destination with its name; an unknown country
// leaves the destination as it was.
TEST(CodigosAlbaran, ACountrySetsTheDestinationBranch)
{
    // In order: the code typed, the country left on the note, the destination branch and its name.
    // An empty name marks the unknown country.
    const std::tuple<QString, QString, QString, QString> casos[]{{u"PT"_s, u"PT"_s, u"000002"_s, u"Agencia Norte"_s},
                                                                 {u"FR"_s, u"FR"_s, u"000001"_s, u"Agencia de demostración"_s},
                                                                 {u"XX"_s, QString(), u"000012"_s, QString()}};
    for (const auto& [tecleado, pais, agencia, nombre] : casos) {
        SCOPED_TRACE(tecleado.toStdString());
        CodigosAlbaranSolos p;
        // Neither country distributes through 000012, so both known ones must change the branch
        // and the unknown one must leave it visibly alone.
        p.nota().setValue(u"V_COD_AGE_DES"_s, u"000012"_s);
        // The country starts out disabled, as no international article has been chosen, and a
        // disabled box cannot take the focus.
        p.datos->Pais->setHabilitado(true);
        p.teclea(p.datos->Pais, tecleado);
        EXPECT_EQ(p.texto(u"V_COD_PAIS"_s), pais);
        EXPECT_EQ(p.texto(u"V_COD_AGE_DES"_s), agencia);
        EXPECT_EQ(p.general->AgenciaDestino->codigo()->text(), agencia);
        EXPECT_EQ(p.general->AgenciaDestino->descripcion()->text(), nombre);
        // The destination's hint follows when the country sets a branch, without that box having
        // been left; XX sets none and brings none.
        EXPECT_EQ(p.hints.size(), nombre.isEmpty() ? 0 : 1);
    }
}

// Each ellipsis opens its list, under the Part's filter, and copies the row chosen by Enter with its
// name, so that leaving the box then looks nothing up again; the invoicing lists are the registered
// ones, under their captions. No list registered, no ellipsis is enabled.
TEST(CodigosAlbaran, EachEllipsisOpensItsListAndTakesTheRowChosen)
{
    {
        // Has to run before any list is registered below. The block also ends this fixture before
        // the next one is built, since both use the same global.
        CodigosAlbaranSolos p;
        for (CampoCodigo* c : p.codigos.Cajas())
            for (const widgets::ButtonEdit::Button& b : c->codigo()->buttons())
                EXPECT_FALSE(b.action->isEnabled()) << c->codigo()->objectName().toStdString();
    }
    QStringList abiertas;
    QString filtro;
    // Still null while the lists are registered, because the tables belong to a fixture built
    // later. The factory holds a reference to the pointer and reads it when a list is opened, by
    // which time it is filled in.
    MemTable* agencias = nullptr;
    MemTable* paises = nullptr;
    const auto prueba = [&](const QString& clase, MemTable*& tabla, const QString& codigo) {
        return RegistraFormularioLista(clase, [&abiertas, &filtro, &tabla, clase, codigo] {
            return std::unique_ptr<ListFormInterface>(new ListaPrueba(tabla, [&abiertas, &filtro, clase, codigo](MemTable& t) {
                // The filter is noted while the list is open, since for these two lists it is not
                // checked on the table afterwards. Then the wanted row is located, and the result
                // tells whether it exists.
                abiertas << clase;
                filtro = t.isFiltered() ? t.filter() : QString();
                return t.locate(u"V_COD"_s, core::Variant(codigo));
            }));
        });
    };
    // Registered before the fixture is built: the ellipses must be enabled once it is, as the loop
    // checks for each box before clicking.
    core::Registrations listas = RegistraListasFacturacion();
    listas += prueba(u"TfManConsAgencias"_s, agencias, u"000012"_s);
    listas += prueba(u"TfManConsPaises"_s, paises, u"PT"_s);
    CodigosAlbaranSolos q;
    agencias = &q.dm.consultas.tbConsAgencias;
    paises = &q.dm.consultas.tbConsPaises;
    struct Lista {
        CampoCodigo* campo;
        QString titulo, codigo, campoNota, nombre;
        MemTable* tabla;
        QString filtro;
    };
    // Filters are compared as text, so the origin's True and the destination's quoted 'True' are
    // different expectations although they select the same branches. The note is shared by all the
    // cases and keeps what the earlier ones chose.
    const Lista casos[]{
        {q.general->AgenciaOrigen, QString(), u"000012"_s, u"V_COD_AGE_ORI"_s, u"Agencia Sur"_s, nullptr, u"B_ACTIVA = True"_s},
        {q.general->AgenciaDestino, QString(), u"000012"_s, u"V_COD_AGE_DES"_s, u"Agencia Sur"_s, nullptr, u"B_ACTIVA = 'True'"_s},
        {q.datos->Pais, QString(), u"PT"_s, u"V_COD_PAIS"_s, u"Portugal"_s, nullptr, QString()},
        {q.general->Articulo, u"Consulta de artículos de facturación"_s, u"EUR"_s, u"V_COD_ARTI"_s, u"Envío a Europa"_s,
         &q.sinc.tbConsArticulos, u"I_TIPO = 1 or I_TIPO = 4"_s},
        {q.general->Cliente, u"Consulta de clientes de facturación"_s, u"00001"_s, u"V_COD_CLI"_s, u"Cliente de demostración"_s,
         &q.sinc.tbConsClientes,
         u"B_ACTIVO = 'True' and B_BAJA = 'False' and B_BLOQUEADO_DEV = 'False' and V_COD_AGE ='000001'"_s},
        {q.general->Departamento, u"Consulta de departamentos de facturación"_s, u"DEP1"_s, u"V_COD_CLI_DEP"_s,
         u"Departamento de demostración"_s, nullptr, QString()},
        {q.general->Repartidor, u"Consulta de repartidores de facturación"_s, u"REP01"_s, u"V_COD_REP"_s, u"Repartidor Uno"_s, nullptr,
         QString()},
        {q.general->Ruta, u"Consulta de rutas de facturación"_s, u"R02"_s, u"V_COD_RUTA"_s, u"Ruta norte"_s, nullptr, QString()},
        {q.adicionales->SalidaRuta, u"Consulta de salidas de rutas de facturación"_s, u"M"_s, u"V_COD_SAL_RUTA"_s, u"Mañana"_s, nullptr,
         QString()},
    };
    // A box added to the connected ones fails here until it gets a case of its own.
    ASSERT_EQ(q.codigos.Cajas().size(), qsizetype(std::size(casos)));
    for (const Lista& c : casos) {
        SCOPED_TRACE(c.campoNota.toStdString());
        const QList<widgets::ButtonEdit::Button> botones = c.campo->codigo()->buttons();
        ASSERT_FALSE(botones.isEmpty());
        EXPECT_TRUE(botones.first().action->isEnabled());
        // Needed for the country, which is disabled until an international article is chosen.
        c.campo->setHabilitado(true);
        q.paginas.setCurrentWidget(q.pagina(c.campo));
        // Emptied for each case, so that the size of one checked below counts this click alone.
        abiertas.clear();
        filtro.clear();
        std::shared_ptr<testsupport::ListaMostrada> mostrada;
        // Must be set up before the click: the list opens, has its row chosen and closes within
        // clickButton(), and the caption is read straight after it.
        if (!c.titulo.isEmpty())
            mostrada = testsupport::eligeEnLista(c.codigo);
        MessageBoxRecorder cajas(QMessageBox::Yes);
        c.campo->codigo()->clickButton(0);
        if (mostrada)
            EXPECT_EQ(mostrada->titulo, c.titulo);
        else
            EXPECT_EQ(abiertas.size(), 1);
        EXPECT_EQ(q.texto(c.campoNota), c.codigo);
        EXPECT_EQ(c.campo->codigo()->text(), c.codigo);
        EXPECT_EQ(c.campo->descripcion()->text(), c.nombre);
        // The window's stored text has to follow the chosen code. If it kept the old one, leaving
        // the box would look like a change and start another lookup.
        EXPECT_EQ(q.ventana.strContenido(), c.codigo);
        if (c.tabla) {
            EXPECT_EQ(c.tabla->filter(), c.filtro) << "the list's filter stays on its lookup";
        } else if (mostrada == nullptr) {
            EXPECT_EQ(filtro, c.filtro);
        }
    }
    // Leaving the route departure, changed or not, opens its list again.
    q.paginas.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&q.paginas));
    q.paginas.setCurrentWidget(q.adicionales);
    widgets::ButtonEdit* salida = q.adicionales->SalidaRuta->codigo();
    // The box already holds "M" from the last case and nothing is typed, so this is the unchanged
    // exit. A branch left like that is not looked up again, whereas here the list must open.
    salida->setFocus();
    // Set up before Tab, because it is the exit itself that opens the list.
    const auto otra = testsupport::eligeEnLista(u"M"_s);
    QTest::keyClick(salida, Qt::Key_Tab);
    EXPECT_EQ(otra->titulo, u"Consulta de salidas de rutas de facturación"_s);
}
