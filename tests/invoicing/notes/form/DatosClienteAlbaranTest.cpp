/*
 * Checks how a delivery note takes over the data of its customer or department: address, notice
 * contacts, province, article, courier and route. The fixture `NotaCliente` builds an in-memory
 * note with its notices row and the lookup tables, and wires a `DatosClienteAlbaran` to them. Each
 * test prepares the note, calls one of that object's methods and reads the outcome from the note,
 * the notices, the name boxes, the recorded message boxes or the fetch counters. The fixture
 * points the global `fcdmSincFactu` at its own module and its destructor resets it to null, so one
 * fixture must end before the next is built.
 */
#include "invoicing/notes/form/DatosClienteAlbaran.h"

#include "base/appGlobales.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/AvisosAlbaran.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using namespace facturacion;

namespace {

// A query table's fetch: these rows, and the branch it was asked for.
struct FilasConsulta : dataset::TableFetcher {
    // Handed over whole on every fetch, whatever the table's filter or parameters are, so picking
    // the right row is left to the code that asked.
    QList<dataset::FieldValues> filas;
    QString agencia;
    // Counts the fetches since the fixture was built; 0 proves that a lookup was never opened.
    int veces = 0;
    void fetch(MemTable& t) override
    {
        // Count and branch are noted before the rows go in. A table without the `V_COD_AGE`
        // parameter falls back to a default Variant instead of failing.
        ++veces;
        agencia = t.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString();
        // The write protection is lifted just for the insertion and put back afterwards, so the
        // code under test finds a read-only lookup.
        t.setReadOnly(false);
        t.insertRows(filas, true);
        t.setReadOnly(true);
    }
};

// The customer (or department) row with its lists and two notice flags; another one first, which
// only the narrowing keeps out.
QList<dataset::FieldValues> filasAvisos(const QString& codigo, const QString& moviles, const QString& emails)
{
    // "OTRO" carries a different mobile and a flag that the wanted row lacks. Reading the first
    // row by mistake would therefore show up as 699999999 in the contacts or as an incident SMS
    // flag set on the notices.
    return {{{u"V_COD"_s, u"OTRO"_s}, {u"V_TLF_MOVILES"_s, u"699999999"_s}, {u"B_AVI_RE_GEN_INC_SMS"_s, true}},
            {{u"V_COD"_s, codigo},
             {u"V_NOM"_s, u"Departamento siete"_s},
             {u"V_TLF"_s, u"917000007"_s},
             {u"V_CP"_s, u"28007"_s},
             {u"V_POB"_s, u"MADRID"_s},
             {u"V_DIR"_s, u"CALLE DEL DEPARTAMENTO"_s},
             {u"V_TLF_MOVILES"_s, moviles},
             {u"V_EMAILS"_s, emails},
             {u"B_AVI_RE_ALTA_SMS"_s, true},
             {u"B_AVI_DEST_REP_EMAIL"_s, true}}};
}

// A note being inserted for customer CLI7 and department DEP7 with both sides typed, its notices
// row, and the lookups the fills read.
struct NotaCliente {
    explicit NotaCliente(const QString& transito)
    {
        // Done in the body, when the member `s` already exists. The destructor body clears the
        // pointer before the members are destroyed, so the global does not outlive the module it
        // points at.
        fcdmSincFactu = &s;
        // The first test expects this same code as the branch parameter of the notices lookup.
        SesionActiva.CodAgencia = u"000001"_s;
        MemTable& nota = s.tbAlbaranes;
        AbreTablaVacia(nota);
        // The row stays in insertion while the values below are set, which is the state of a note
        // being typed. Both names are filled, so an overwrite of either side has something to
        // lose. `V_COD_PRO_ORI` and `V_COD_PRO_DES` are left out: they start empty, and a province
        // read later was written by the call.
        nota.append();
        const dataset::FieldValues valores{{u"V_ALBARAN"_s, u"0000042"_s},  {u"V_SUBALBARAN"_s, u"001"_s},   {u"V_COD_CLI"_s, u"CLI7"_s},
                                           {u"V_COD_CLI_DEP"_s, u"DEP7"_s}, {u"V_TRANSITO"_s, transito},     {u"V_NOM_ORI"_s, u"ESCRITO ORIGEN"_s},
                                           {u"V_CP_ORI"_s, u"46001"_s},     {u"V_NOM_DES"_s, u"ESCRITO DESTINO"_s},
                                           {u"V_TIPO_VIA_ORI"_s, u"CL"_s},  {u"V_COD_AGE_ORI"_s, u"000001"_s}};
        for (const dataset::FieldValue& v : valores)
            nota.setValue(v.fieldName, v.value);
        AbreTablaVacia(s.tbAlbAvisos);
        s.tbAlbAvisos.append();
        // The customer as the note's own module holds it. Its name, address and province differ
        // from those in the query rows below, so a test can tell which table a value was read
        // from.
        DataModules::openLocal(s.tbConsClientes, {{{u"V_COD"_s, u"CLI7"_s},
                                                   {u"V_NOM"_s, u"CLIENTE SIETE"_s},
                                                   {u"V_TLF"_s, u"963000007"_s},
                                                   {u"V_CP"_s, u"46007"_s},
                                                   {u"V_POB"_s, u"VALENCIA"_s},
                                                   {u"V_DIR"_s, u"CALLE DEL CLIENTE"_s},
                                                   {u"V_COD_PRO"_s, u"46"_s},
                                                   {u"V_COD_ARTI"_s, u"NAC"_s},
                                                   {u"V_COD_REP"_s, u"REP1"_s},
                                                   {u"V_COD_RUTA"_s, u"R07"_s}}});
        // Province 08 differs from the customer's 46, which shows whether the branch fallback was
        // used.
        DataModules::openLocal(d.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_COD_PRO"_s, u"08"_s}}});
        clientes.filas = filasAvisos(u"CLI7"_s, u"600000007"_s, u"cli7@velda.es"_s);
        departamentos.filas = filasAvisos(u"DEP7"_s, u"600000077"_s, u"dep7@velda.es"_s);
        // Both query tables are closed before they get their fetcher, so the first opening has to
        // go through `fetch` and the counters start from 0.
        for (auto [tabla, fetcher] : {std::pair{&d.consultas.tbConsClientes, &clientes}, std::pair{&d.consultas.tbConsCliDep, &departamentos}}) {
            tabla->close();
            tabla->setFetcher(fetcher);
            tabla->setFetchEnabled(true);
            // A filter that is not empty, so that putting it back can be told apart from merely
            // clearing it after the lookup has been narrowed to one code.
            tabla->setFilter(u"V_COD <> ''"_s);
        }
    }
    ~NotaCliente() { fcdmSincFactu = nullptr; }

    MemTable& nota() { return s.tbAlbaranes; }
    MemTable& avisos() { return s.tbAlbAvisos; }
    QString texto(const QString& campo) { return nota().value(campo).toString(); }

    // The order of these members matters: they are built from top to bottom, and `s` needs the
    // client of `d`, `albaran` needs the tables of both, and `datos` needs `albaran`,
    // `registroAvisos` and the name boxes.
    DataModules d;
    TfcdmSincFactu s{d.client};
    FilasConsulta clientes, departamentos;
    AlbaranMostrado albaran{d.mantenimientos, d.consultas,
                            TablasAlbaran{s.tbAlbaranes, s.tbAlbAvisos, s.tbServPuente, s.tbConsClientes, s.tbConsArticulos,
                                          s.tbConsRepartidores, s.tbConsRutas, s.tbConsVarGen}};
    // The last function captures `this`, and the other entries point at members, so the fixture
    // has to stay where it was built.
    AvisosRegistro registroAvisos{{nullptr, nullptr, {}, {}, &s.tbAlbaranes, &s.tbAlbAvisos, nullptr, &d.mantenimientos.tbCliDirHab,
                                   {u"V_ALBARAN"_s, u"V_SUBALBARAN"_s}, AvisosDeAlbaran(), {},
                                   [this] { return ParteListasAlbaran(s.tbAlbaranes); }}};
    QLineEdit nombreArticulo, nombreCliente, nombreRepartidor, nombreRuta;
    // The empty braces stand where the refresh callback goes; the test that counts refreshes
    // builds its own object with a callback in that place.
    DatosClienteAlbaran datos{{albaran, d.consultas.tbConsClientes, d.consultas.tbConsCliDep, d.consultas.tbConsAgencias,
                               registroAvisos, {}, &nombreArticulo, &nombreCliente, &nombreRepartidor, &nombreRuta}};
};

} // namespace

// The customer or the department fills the side it occupies by the transit after its question
// (Yes) or keeps it (No); its lists go to that side's contacts; the side's province is found
// either way. Transits "I" and "U" fill nothing and ask nothing.
TEST(DatosClienteAlbaran, TheCustomerOrDepartmentFillsItsSideAfterTheQuestion)
{
    // One call on a fresh note: the transit decides the side, `departamento` the method called and
    // `si` the recorder's answer.
    struct Caso {
        const char* transito;
        bool departamento;
        bool si;
        const char* pregunta; // none: nothing asked
    };
    // "P" puts the party at the origin and "R" at the destination, each tried with both answers.
    // The "I" and "U" rows answer Yes, so a question asked by mistake would not be hidden by a
    // refusal.
    const Caso casos[] = {
        {"P", false, true, "¿Desea cargar los datos del cliente en origen?"},
        {"P", false, false, "¿Desea cargar los datos del cliente en origen?"},
        {"R", false, true, "¿Desea cargar los datos del cliente en destino?"},
        {"R", false, false, "¿Desea cargar los datos del cliente en destino?"},
        {"P", true, true, "¿Desea cargar los datos del departamento en origen?"},
        {"P", true, false, "¿Desea cargar los datos del departamento en origen?"},
        {"R", true, true, "¿Desea cargar los datos del departamento en destino?"},
        {"R", true, false, "¿Desea cargar los datos del departamento en destino?"},
        {"I", false, true, nullptr},
        {"U", false, true, nullptr},
        {"I", true, true, nullptr},
        {"U", true, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.transito) + (c.departamento ? " department" : " customer") + (c.si ? " yes" : " no"));
        // Built anew for each case, so no text, province or fetch count carries over from the one
        // before.
        NotaCliente n(QString::fromLatin1(c.transito));
        MessageBoxRecorder cajas(c.si ? QMessageBox::Yes : QMessageBox::No);
        if (c.departamento)
            n.datos.CargaLadoDepartamento(false);
        else
            n.datos.CargaLadoCliente(false);

        // Beyond the missing box, neither side changes, no province is looked up and neither query
        // table is fetched.
        if (!c.pregunta) {
            EXPECT_TRUE(cajas.boxes().isEmpty());
            EXPECT_EQ(n.texto(u"V_NOM_ORI"_s), u"ESCRITO ORIGEN"_s);
            EXPECT_EQ(n.texto(u"V_NOM_DES"_s), u"ESCRITO DESTINO"_s);
            EXPECT_TRUE(n.texto(u"V_COD_PRO_ORI"_s).isEmpty());
            EXPECT_TRUE(n.texto(u"V_COD_PRO_DES"_s).isEmpty());
            EXPECT_EQ(n.clientes.veces + n.departamentos.veces, 0);
            continue;
        }
        // Has to be an assertion that stops the test, because the lines below index the first box.
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.pregunta));
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Question);

        const bool destino = QString::fromLatin1(c.transito) == u"R";
        const QString lado = destino ? u"_DES"_s : u"_ORI"_s;
        const QString otro = destino ? u"_ORI"_s : u"_DES"_s;
        const QString escrito = destino ? u"ESCRITO DESTINO"_s : u"ESCRITO ORIGEN"_s;
        EXPECT_EQ(n.texto(u"V_NOM"_s + otro), destino ? u"ESCRITO ORIGEN"_s : u"ESCRITO DESTINO"_s) << "the other side stays";
        // The department's province is unknown to its lookup: the customer's is taken.
        EXPECT_EQ(n.texto(u"V_COD_PRO"_s + lado), u"46"_s);
        // After a No the typed name stays and the notices remain blank, although the province
        // above has already been set to 46: the answer governs the overwrite, not the province.
        if (!c.si) {
            EXPECT_EQ(n.texto(u"V_NOM"_s + lado), escrito);
            EXPECT_TRUE(n.avisos().value(u"V_REM_MOVILES"_s).toString().isEmpty());
            EXPECT_FALSE(n.avisos().value(u"B_REM_ALTA_SMS"_s).toBool());
            continue;
        }
        const QString moviles = c.departamento ? u"600000077"_s : u"600000007"_s;
        const QString emails = c.departamento ? u"dep7@velda.es"_s : u"cli7@velda.es"_s;
        // The query row for CLI7 is also named "Departamento siete", so "CLIENTE SIETE" can only
        // come from the note module's customer table. The department's address does come from its
        // query table.
        EXPECT_EQ(n.texto(u"V_NOM"_s + lado), c.departamento ? u"Departamento siete"_s : u"CLIENTE SIETE"_s);
        EXPECT_EQ(n.texto(u"V_DIR"_s + lado), c.departamento ? u"CALLE DEL DEPARTAMENTO"_s : u"CALLE DEL CLIENTE"_s);
        EXPECT_EQ(n.texto(u"V_CP"_s + lado), c.departamento ? u"28007"_s : u"46007"_s);
        // The street type is no field of the overwrite.
        if (!destino) {
            // Checked for the origin alone, since the fixture types a street type only on that
            // side.
            EXPECT_EQ(n.texto(u"V_TIPO_VIA_ORI"_s), u"CL"_s);
        }
        // The lists on the customer's side, the other side's emptied; both parties' flags.
        const QString listasLado = destino ? u"V_DES_"_s : u"V_REM_"_s;
        const QString listasOtro = destino ? u"V_REM_"_s : u"V_DES_"_s;
        EXPECT_EQ(n.avisos().value(listasLado + u"MOVILES"_s).toString(), moviles);
        EXPECT_EQ(n.avisos().value(listasLado + u"DIR_EMAILS"_s).toString(), emails);
        EXPECT_TRUE(n.avisos().value(listasOtro + u"MOVILES"_s).toString().isEmpty());
        // The flags don't follow the transit: `B_AVI_RE_ALTA_SMS` sets the sender's flag and
        // `B_AVI_DEST_REP_EMAIL` the recipient's, both with "P" and with "R". Only the contact
        // lists change side.
        EXPECT_TRUE(n.avisos().value(u"B_REM_ALTA_SMS"_s).toBool());
        EXPECT_TRUE(n.avisos().value(u"B_DES_REP_EMAIL"_s).toBool());
        EXPECT_FALSE(n.avisos().value(u"B_REM_INCI_SMS"_s).toBool()) << "the other row's flag: the lookup was narrowed";
        const FilasConsulta& fetch = c.departamento ? n.departamentos : n.clientes;
        // The department's address opens its lookup first; the notices fetch it again.
        EXPECT_EQ(fetch.veces, c.departamento ? 2 : 1);
        EXPECT_EQ(fetch.agencia, u"000001"_s);
        const MemTable& consulta = c.departamento ? n.d.consultas.tbConsCliDep : n.d.consultas.tbConsClientes;
        EXPECT_EQ(consulta.filter(), u"V_COD <> ''"_s) << "the lookup's filter comes back";
    }
}

// An empty side is filled without a question; clearing the customer empties the side and the
// notices; without the customer's province the origin branch's is taken.
TEST(DatosClienteAlbaran, AnEmptySideIsFilledWithoutAskingAndAClearedCustomerEmptiesIt)
{
    {
        // `CamposLado(false)` gives the origin's fields, the side a customer takes with "P". The
        // recorder would answer No, so a question asked here would also leave the name empty.
        NotaCliente n(u"P"_s);
        for (const QString& c : DatosClienteAlbaran::CamposLado(false))
            n.nota().setValue(c, QString());
        MessageBoxRecorder cajas(QMessageBox::No);
        n.datos.CargaLadoCliente(false);
        EXPECT_TRUE(cajas.boxes().isEmpty());
        EXPECT_EQ(n.texto(u"V_NOM_ORI"_s), u"CLIENTE SIETE"_s);
    }
    {
        // The notices get a flag and a mobile first, so that finding them blank at the end proves
        // they were cleared. The question still appears, because the origin has typed text to
        // lose.
        NotaCliente n(u"P"_s);
        n.avisos().setValue(u"B_REM_REP_SMS"_s, true);
        n.avisos().setValue(u"V_REM_MOVILES"_s, u"611111111"_s);
        n.nota().setValue(u"V_COD_CLI"_s, QString());
        n.nota().setValue(u"V_COD_CLI_DEP"_s, QString());
        MessageBoxRecorder cajas(QMessageBox::Yes);
        n.datos.CargaLadoCliente(true);
        ASSERT_EQ(cajas.boxes().size(), 1);
        for (const QString& c : DatosClienteAlbaran::CamposLado(false))
            EXPECT_TRUE(n.texto(c).isEmpty()) << c.toStdString();
        EXPECT_FALSE(n.avisos().value(u"B_REM_REP_SMS"_s).toBool());
        EXPECT_TRUE(n.avisos().value(u"V_REM_MOVILES"_s).toString().isEmpty());
        // The loop above found every field of `CamposLado(false)` empty, yet the province holds
        // 08, so it is not one of those fields and is worked out separately from the clearing.
        EXPECT_EQ(n.texto(u"V_COD_PRO_ORI"_s), u"08"_s) << "no customer: the origin branch's province";
    }
}

TEST(DatosClienteAlbaran, TheCustomerBringsItsArticleCourierAndRoute)
{
    for (const bool conRepartidor : {true, false}) {
        SCOPED_TRACE(conRepartidor ? "with the courier" : "without the courier");
        NotaCliente n(u"P"_s);
        // "NAC" is the second row on purpose: a search that left the cursor on it would give
        // `recNo()` 2 instead of the 1 expected below.
        DataModules::openLocal(n.s.tbConsArticulos, {{{u"V_COD"_s, u"OTRO"_s}, {u"V_DES"_s, u"Otro"_s}},
                                                    {{u"V_COD"_s, u"NAC"_s}, {u"V_DES"_s, u"Nacional"_s}}});
        DataModules::openLocal(n.s.tbConsRepartidores, {{{u"V_COD"_s, u"REP1"_s}, {u"V_NOM"_s, u"Repartidor uno"_s}}});
        DataModules::openLocal(n.s.tbConsRutas, {{{u"V_COD"_s, u"R07"_s}, {u"V_NOM"_s, u"Ruta siete"_s}}});
        // With the code blanked, the CLI7 expected later has to come from the current row of the
        // customer table. Likewise, the earlier route R01 must give way to the customer's R07.
        n.nota().setValue(u"V_COD_CLI"_s, QString());
        n.nota().setValue(u"V_COD_RUTA"_s, u"R01"_s);
        int refrescos = 0;
        // Works on the fixture's tables and name boxes, but with a callback that counts, to check
        // that the whole load refreshes exactly once.
        DatosClienteAlbaran datos{{n.albaran, n.d.consultas.tbConsClientes, n.d.consultas.tbConsCliDep, n.d.consultas.tbConsAgencias,
                                   n.registroAvisos, [&] { ++refrescos; }, &n.nombreArticulo, &n.nombreCliente, &n.nombreRepartidor,
                                   &n.nombreRuta}};
        datos.CargaDatosCliente(conRepartidor);
        EXPECT_EQ(n.texto(u"V_COD_ARTI"_s), u"NAC"_s);
        EXPECT_EQ(n.nombreArticulo.text(), u"Nacional"_s);
        EXPECT_EQ(n.s.tbConsArticulos.recNo(), 1) << "the articles' position comes back";
        EXPECT_EQ(n.texto(u"V_COD_CLI"_s), u"CLI7"_s);
        EXPECT_EQ(n.nombreCliente.text(), u"CLIENTE SIETE"_s);
        // The courier table is open with REP1 in both rounds, so the empty code and name come from
        // the `false` argument and not from a failed lookup.
        EXPECT_EQ(n.texto(u"V_COD_REP"_s), conRepartidor ? u"REP1"_s : QString());
        EXPECT_EQ(n.nombreRepartidor.text(), conRepartidor ? u"Repartidor uno"_s : QString());
        EXPECT_EQ(n.texto(u"V_COD_RUTA"_s), u"R07"_s);
        EXPECT_EQ(n.nombreRuta.text(), u"Ruta siete"_s);
        EXPECT_EQ(refrescos, 1);
    }
    {
        SCOPED_TRACE("an unknown article, a customer without route");
        NotaCliente n(u"P"_s);
        DataModules::openLocal(n.s.tbConsArticulos, {{{u"V_COD"_s, u"OTRO"_s}, {u"V_DES"_s, u"Otro"_s}}});
        // Replaces the fixture's customer with one that has no route and whose article NAC is not
        // in the list. The two gaps end differently: the note's article OTRO is emptied, while its
        // route R01 is kept.
        DataModules::openLocal(n.s.tbConsClientes, {{{u"V_COD"_s, u"CLI7"_s}, {u"V_COD_ARTI"_s, u"NAC"_s}}});
        n.nota().setValue(u"V_COD_ARTI"_s, u"OTRO"_s);
        n.nota().setValue(u"V_COD_RUTA"_s, u"R01"_s);
        n.datos.CargaDatosCliente(false);
        EXPECT_TRUE(n.texto(u"V_COD_ARTI"_s).isEmpty());
        EXPECT_EQ(n.texto(u"V_COD_RUTA"_s), u"R01"_s);
    }
}

// P↔R swaps the ten address fields of the two sides; the notices stay where they are.
TEST(DatosClienteAlbaran, TheSwapExchangesTheTwoAddressesButNotTheNotices)
{
    NotaCliente n(u"R"_s);
    const QStringList bases{u"V_NOM"_s, u"V_TLF"_s, u"V_CP"_s, u"V_POB"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s,
                            u"V_COD_PRO"_s, u"V_COD_AGE"_s};
    for (int i = 0; i < bases.size(); ++i) {
        // Each field gets its own value, so a mix-up between fields fails as well as a missed
        // swap. `V_DIR` is number 4: the origin starts as "O4" and the destination as "D4", and
        // afterwards the origin must read "D4" and the destination "O4".
        n.nota().setValue(QString(bases[i] + u"_ORI"_s), QString(u"O"_s + QString::number(i)));
        n.nota().setValue(QString(bases[i] + u"_DES"_s), QString(u"D"_s + QString::number(i)));
    }
    // Put on the sender's side only, so moving the contacts along with the addresses would leave
    // this field without its number.
    n.avisos().setValue(u"V_REM_MOVILES"_s, u"600000001"_s);
    n.datos.IntercambiaDirecciones();
    for (int i = 0; i < bases.size(); ++i) {
        EXPECT_EQ(n.texto(bases[i] + u"_ORI"_s), u"D"_s + QString::number(i)) << bases[i].toStdString();
        EXPECT_EQ(n.texto(bases[i] + u"_DES"_s), u"O"_s + QString::number(i)) << bases[i].toStdString();
    }
    EXPECT_EQ(n.avisos().value(u"V_REM_MOVILES"_s).toString(), u"600000001"_s);
}
