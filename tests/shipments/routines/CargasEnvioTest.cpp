/*
 * Tests how the load of a shipment is requested and how its answer fills the tables. The first
 * tests need no server: they build the list of request entries for a session and compare tables,
 * masters, parameters and SQL fragments with expected text. The later ones run the whole load
 * against a demo server and count its fetches, covering a unique shipment, an ambiguous short
 * code, a cancelled shipment and an unknown one. The global SesionActiva steers the requests, so
 * tests that depend on the user set it before asking for entries or loading.
 */
#include "shipments/routines/CargasEnvio.h"

#include "platform/dataset/FieldDefParser.h"
#include "tests/support/ShipmentsSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// An entry as the request carries it: logical table, its master's, the parameters in order and
// the fragment between bars.
QStringList cargasEnvioDump(const QList<TMaestroDetalle>& entradas)
{
    // Turns each entry into one line that can be compared as text, such as ENV_REF < ENVIOS
    // [V_COD_AGE_CARGO=000001,...] ||. An entry without a master shows a dash, and a null
    // parameter shows the word null, which keeps it apart from a parameter sent as a blank. The
    // bars make leading and trailing spaces of the fragment visible. Nothing is sorted, so the
    // order of entries and parameters is part of what is checked.
    QStringList lineas;
    for (const TMaestroDetalle& e : entradas) {
        QStringList params;
        for (const auto& p : e.Tabla->params())
            params.append(p.name + u'=' + (p.value.isNull() ? u"null"_s : p.value.toString()));
        lineas.append(e.Tabla->logicalName() + u" < "_s + (e.Maestro ? e.Maestro->logicalName() : u"-"_s) + u" ["_s + params.join(u',')
                      + u"] |"_s + e.AddSQL + u'|');
    }
    return lineas;
}

// One kind of user for the request tests. name is also the key into the table of differences, so
// the two must be spelled alike; login and tipo are separate session values, and three of the
// users share one login kind while their tipo differs.
struct CargasEnvioUsuario {
    const char* name;
    quint8 login;
    const char* tipo;
    const char* cliente;
    const char* departamento;
};

void cargasEnvioSesion(const CargasEnvioUsuario& u)
{
    // Writes the global session, which keeps these values until something sets them again. Branch
    // and regional centre are the same for all the users, so differences between two requests come
    // from the login, the user type, the customer and the department.
    SesionActiva.TipoLogin = u.login;
    SesionActiva.TipoUsuario = QString::fromLatin1(u.tipo);
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodCentroRegional = u"CR0001"_s;
    SesionActiva.CodCliente = QString::fromLatin1(u.cliente);
    SesionActiva.CodDepartamento = QString::fromLatin1(u.departamento);
}

// Other tests pick from this array by position, 3 for the customer and 4 for the department, so a
// new user belongs at the end. The branch user has no entry among the differences because its
// request is the base text itself.
const CargasEnvioUsuario cargasEnvioUsuarios[] = {
    {"branch", LoginKind::Branch, "1", "", ""},
    {"regional", LoginKind::Branch, "2", "", ""},
    {"admin", LoginKind::Branch, "3", "", ""},
    {"customer", LoginKind::Customer, "4", "00001", ""},
    {"department", LoginKind::Department, "5", "00001", "DEP1"},
};

// The branch user's request: every entry, its master, its parameters in order and its fragment.
const char* const cargasEnvioGoldenSucursal = R"(ENVIOS < - [V_COD_CR_USU=CR0001,V_COD_AGE_USU=000001,V_COD_CLI_DEP= ,V_COD_CLI= ,V_TIPO_USU=1,V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,B_BUSCA_CARGO_ALBARAN=True] ||
ENV_AVISOS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_DOC < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_ALB_DEV < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_ESTADOS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
CARGOS_ENVIO < ENVIOS [V_TIPO_USU=1,V_COD_ENVIO=0000010000001001,V_COD_CLI= ,V_COD_CLI_DEP= ,V_COD_AGE_USU=000001,V_COD_CR_USU=null] ||
ENV_SEGUIMIENTO < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_POD < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_DIG < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_INCIDENCIAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_INC_ACTUACIONES < ENV_INCIDENCIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_TRAZ_RES_LEC < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] | and exists(select PL.B_ACTIVO from PUNTO_LECT PL            where PL.V_COD = ET.V_COD_PUN_LEC              and PL.B_SOLO_ADMIN = 0)   group by ET.V_COD_PUN_LEC, ET.V_BUL) as ETF group by ETF.V_COD_PUN_LEC|
ENV_TRAZ_DET_BUL < ENV_TRAZ_RES_LEC [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] | and exists(select PL.B_ACTIVO from PUNTO_LECT PL            where PL.V_COD = T.V_COD_PUN_LEC              and PL.B_SOLO_ADMIN = 0)|
ENV_TRAZ_REP_RES_LEC < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_TRAZ_REP_DET_BUL < ENV_TRAZ_REP_RES_LEC [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
MENSAJES_ENVIO < ENVIOS [V_COD_ENVIO=0000010000001001] ||
ENV_BULTOS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
LIQ_CLI < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
LIQ_PROVE < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
CONS_SEG_DIR_ENV < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_MODIFICACIONES < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_ANULACIONES < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_INTERVENCIONES < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_INTERV_TIPO_GESTION < ENV_INTERVENCIONES [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_INTERV_RESOLUCIONES < ENV_INTERVENCIONES [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_IMPUTACIONES < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_PARTES_COBERTURA < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_PARTES_COBERTURA_ACTU < ENV_PARTES_COBERTURA [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_PARTES_COBERTURA_DOC < ENV_PARTES_COBERTURA [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_GARANTIAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=1,V_COD_AGE_USU=000001] ||
ENV_GARANTIAS_DOC < ENV_GARANTIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=1,V_COD_AGE_USU=000001] ||
ENV_GARANTIAS_ACTU < ENV_GARANTIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_GARANTIAS_ACTU_ADMIN < ENV_GARANTIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_GARANTIAS_NOTI < ENV_GARANTIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_GARANTIAS_NOTI_MEDIDAS_CORR < ENV_GARANTIAS_NOTI [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_PLAN_ENTREGAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_DATOS_ADICIONALES < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||
ENV_REF < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||)";

// What differs for the other user types, by table.
const std::map<std::string, std::vector<std::string>> cargasEnvioGoldenDiferencias = {
    {"regional",
     {
         R"(ENVIOS < - [V_COD_CR_USU=CR0001,V_COD_AGE_USU=000001,V_COD_CLI_DEP= ,V_COD_CLI= ,V_TIPO_USU=2,V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,B_BUSCA_CARGO_ALBARAN=True] ||)",
         R"(CARGOS_ENVIO < ENVIOS [V_TIPO_USU=2,V_COD_ENVIO=0000010000001001,V_COD_CLI= ,V_COD_CLI_DEP= ,V_COD_AGE_USU=000001,V_COD_CR_USU=null] ||)",
         R"(ENV_TRAZ_RES_LEC < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] |   group by ET.V_COD_PUN_LEC, ET.V_BUL) as ETF group by ETF.V_COD_PUN_LEC|)",
         R"(ENV_TRAZ_DET_BUL < ENV_TRAZ_RES_LEC [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||)",
         R"(ENV_GARANTIAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=2,V_COD_AGE_USU=000001] ||)",
         R"(ENV_GARANTIAS_DOC < ENV_GARANTIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=2,V_COD_AGE_USU=000001] ||)",
     }},
    {"admin",
     {
         R"(ENVIOS < - [V_COD_CR_USU=CR0001,V_COD_AGE_USU=000001,V_COD_CLI_DEP= ,V_COD_CLI= ,V_TIPO_USU=3,V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,B_BUSCA_CARGO_ALBARAN=True] ||)",
         R"(CARGOS_ENVIO < ENVIOS [V_TIPO_USU=3,V_COD_ENVIO=0000010000001001,V_COD_CLI= ,V_COD_CLI_DEP= ,V_COD_AGE_USU=000001,V_COD_CR_USU=null] ||)",
         R"(ENV_TRAZ_RES_LEC < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] |   group by ET.V_COD_PUN_LEC, ET.V_BUL) as ETF group by ETF.V_COD_PUN_LEC|)",
         R"(ENV_TRAZ_DET_BUL < ENV_TRAZ_RES_LEC [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] ||)",
         R"(ENV_GARANTIAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=3,V_COD_AGE_USU=000001] ||)",
         R"(ENV_GARANTIAS_DOC < ENV_GARANTIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=3,V_COD_AGE_USU=000001] ||)",
     }},
    {"customer",
     {
         R"(ENVIOS < - [V_COD_CR_USU=CR0001,V_COD_AGE_USU=000001,V_COD_CLI_DEP= ,V_COD_CLI=00001,V_TIPO_USU=4,V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,B_BUSCA_CARGO_ALBARAN=True] ||)",
         R"(CARGOS_ENVIO < ENVIOS [V_TIPO_USU=4,V_COD_ENVIO=0000010000001001,V_COD_CLI=00001,V_COD_CLI_DEP= ,V_COD_AGE_USU=000001,V_COD_CR_USU=null] ||)",
         R"(ENV_INCIDENCIAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] | and E.V_COD_TIPO_INC in ('')|)",
         R"(ENV_INC_ACTUACIONES < ENV_INCIDENCIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] | and I.V_COD_TIPO_INC in ('')|)",
         R"(ENV_GARANTIAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=4,V_COD_AGE_USU=000001] ||)",
         R"(ENV_GARANTIAS_DOC < ENV_GARANTIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=4,V_COD_AGE_USU=000001] ||)",
     }},
    {"department",
     {
         R"(ENVIOS < - [V_COD_CR_USU=CR0001,V_COD_AGE_USU=000001,V_COD_CLI_DEP=DEP1,V_COD_CLI=00001,V_TIPO_USU=5,V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,B_BUSCA_CARGO_ALBARAN=True] ||)",
         R"(CARGOS_ENVIO < ENVIOS [V_TIPO_USU=5,V_COD_ENVIO=0000010000001001,V_COD_CLI=00001,V_COD_CLI_DEP=DEP1,V_COD_AGE_USU=000001,V_COD_CR_USU=null] ||)",
         R"(ENV_INCIDENCIAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] | and E.V_COD_TIPO_INC in ('')|)",
         R"(ENV_INC_ACTUACIONES < ENV_INCIDENCIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001] | and I.V_COD_TIPO_INC in ('')|)",
         R"(ENV_GARANTIAS < ENVIOS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=5,V_COD_AGE_USU=000001] ||)",
         R"(ENV_GARANTIAS_DOC < ENV_GARANTIAS [V_COD_AGE_CARGO=000001,V_COD_AGE_ORI= ,V_ALBARAN=0000001001,V_TIPO_USU=5,V_COD_AGE_USU=000001] ||)",
     }},
};

} // namespace

TEST(CargasEnvio, TheFullLoadRequestPerUserTypeIsTheGoldenTree)
{
    // The modules are declared before the loader that works on their tables, so they are destroyed
    // after it.
    DataModules d;
    CargasEnvio cargas(d.client, d.mantenimientos, d.consultas);
    // The raw string has no newline after its last entry, so splitting gives exactly 38 lines and
    // no empty one. The count guards against a golden line being lost or broken in two by an edit.
    const QStringList sucursal = QString::fromUtf8(cargasEnvioGoldenSucursal).split(u'\n');
    ASSERT_EQ(sucursal.size(), 38);
    for (const CargasEnvioUsuario& u : cargasEnvioUsuarios) {
        SCOPED_TRACE(u.name);
        // The same loader serves all the users, so the session has to be in place before Entradas
        // is called: the entries must follow the session of the moment, not the one present when
        // the loader was built.
        cargasEnvioSesion(u);
        // A short code: the origin agency is empty and goes as a blank.
        const QStringList dump = cargasEnvioDump(cargas.Entradas(CargasEnvio::Carga::Completa, {u"000001"_s, QString(), u"0000001001"_s}, true));
        // The expected text starts as the branch user's and gets whole lines replaced. Tables
        // missing from a user's differences must therefore match the branch user: a customer keeps
        // the fragments of both ENV_TRAZ_RES_LEC and ENV_TRAZ_DET_BUL, while regional and admin
        // users lose the exists condition. What is left for them in ENV_TRAZ_RES_LEC is the
        // grouping.
        QStringList esperado = sucursal;
        if (const auto it = cargasEnvioGoldenDiferencias.find(u.name); it != cargasEnvioGoldenDiferencias.end())
            for (const std::string& linea : it->second) {
                // The text up to the first space is the table name and serves as the key. The
                // whole name is compared, so a line for ENV_GARANTIAS does not touch
                // ENV_GARANTIAS_DOC. A difference takes effect only if its table is in the branch
                // user's list.
                const QString l = QString::fromStdString(linea);
                const QString tabla = l.section(u' ', 0, 0);
                for (QString& e : esperado)
                    if (e.section(u' ', 0, 0) == tabla)
                        e = l;
            }
        // Stops here when the sizes differ, since the loop below indexes both lists with the same
        // i. The failure message counts from 1, like the lines of the golden text.
        ASSERT_EQ(dump.size(), esperado.size());
        for (int i = 0; i < dump.size(); ++i)
            EXPECT_EQ(dump[i], esperado[i]) << "entry " << i + 1;
    }
}

TEST(CargasEnvio, TheHeaderAndProofOfDeliveryLoadsTakeTheirEntriesWithoutFragments)
{
    DataModules d;
    CargasEnvio cargas(d.client, d.mantenimientos, d.consultas);
    // A customer is chosen on purpose: this user gets incident fragments in a full load, so their
    // absence here shows that the smaller loads carry none.
    cargasEnvioSesion(cargasEnvioUsuarios[3]);
    // Joins the table names in request order, so a moved entry fails as well as a missing one. The
    // lambda returns a value, which is why it uses EXPECT: a fatal ASSERT works only in functions
    // that return void.
    const auto nombres = [&](CargasEnvio::Carga carga) {
        QStringList out;
        for (const TMaestroDetalle& e : cargas.Entradas(carga, {u"000001"_s, u"000001"_s, u"0000001001"_s}, false)) {
            EXPECT_TRUE(e.AddSQL.isEmpty()) << e.Tabla->logicalName().toStdString();
            out.append(e.Tabla->logicalName());
        }
        return out.join(u',');
    };
    EXPECT_EQ(nombres(CargasEnvio::Carga::Cabecera), u"ENVIOS,ENV_AVISOS,ENV_DOC,ENV_ALB_DEV,ENV_PLAN_ENTREGAS,ENV_DATOS_ADICIONALES,ENV_REF"_s);
    // Proof of delivery is the header load plus ENV_POD and ENV_DIG, placed after ENV_ALB_DEV: 9
    // tables instead of 7.
    EXPECT_EQ(nombres(CargasEnvio::Carga::POD),
              u"ENVIOS,ENV_AVISOS,ENV_DOC,ENV_ALB_DEV,ENV_POD,ENV_DIG,ENV_PLAN_ENTREGAS,ENV_DATOS_ADICIONALES,ENV_REF"_s);
    // The cancelled load has 34 entries against the 38 of the full one, so positions shift: the
    // incident entry is at index 8 here and at 9 in the full load. Index 9 is a detail of the
    // incidents, and its master must be the incident table of the cancelled set, not the current
    // one.
    const QList<TMaestroDetalle> anuladas = cargas.EntradasAnulado({u"000001"_s, u"000001"_s, u"0000001001"_s}, false);
    EXPECT_EQ(anuladas.size(), 34);
    EXPECT_EQ(anuladas[0].Tabla->logicalName(), u"CONS_ENVIO_ANUL"_s);
    EXPECT_EQ(anuladas[9].Maestro, &d.consultas.tbConsEnvIncidenciasAnul) << "each master is the cancelled twin";
    EXPECT_EQ(anuladas[8].AddSQL, u" and E.V_COD_TIPO_INC in ('')"_s) << "the same fragments as the full load";
}

TEST(CargasEnvio, TheCustomersIncidentFilterNeverFailsOpen)
{
    DataModules d;
    CargasEnvio cargas(d.client, d.mantenimientos, d.consultas);
    // Both tables are opened here and filled by hand in the loop, so the filter is computed from
    // known rows with no demo server involved.
    DataModules::openLocal(d.client.tbPerfilesAv);
    DataModules::openLocal(d.mantenimientos.tbCliTipoInc);
    struct Caso {
        const char* name;
        quint8 login;
        bool verTodas;
        QStringList tipos;
        QString filtro;
    };
    // An empty filter means no restriction, while a pair of quotes gives in ('') in the query and
    // so restricts. The two must not be confused: a customer without types has to end in the
    // second. The staff case lists a type and is still unrestricted, so the login kind counts
    // before the types. I'2 becomes 'I''2' because a quote inside an SQL literal is doubled.
    const Caso casos[] = {
        {"staff", LoginKind::Branch, false, {u"I01"_s}, QString()},
        {"customer seeing every incident", LoginKind::Customer, true, {u"I01"_s}, QString()},
        {"customer with types", LoginKind::Customer, false, {u"I01"_s, u"I'2"_s}, u"'I01', 'I''2'"_s},
        {"department without types sees none", LoginKind::Department, false, {}, u"''"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        SesionActiva.TipoLogin = c.login;
        // Passing true has to replace the rows of the case before. The last case inserts no types
        // and expects none, although the case ahead of it put in two.
        d.client.tbPerfilesAv.insertRows({dataset::FieldValues{{u"V_NOM"_s, u"VerTodasInci"_s}, {u"V_VALOR"_s, c.verTodas ? u"True"_s : u"False"_s}}},
                                         true);
        QList<dataset::FieldValues> filas;
        for (const QString& t : c.tipos)
            filas.append({{u"V_COD_INC"_s, t}});
        d.mantenimientos.tbCliTipoInc.insertRows(filas, true);
        EXPECT_EQ(cargas.FiltroIncidenciasCliente(), c.filtro);
    }
}

TEST(CargasEnvio, ACancelledCopyHasNoChangeLogAndKeepsTheTableReadOnly)
{
    MemTable origen, destino;
    // The two layouts share I_ID and V_TXT, while V_SOLO exists only in the origin and V_OTRO only
    // in the destination. The copy therefore has to cope with fields that have no counterpart.
    origen.setFields(dataset::FieldDefParser::parse(u"I_ID i K; V_TXT t10; V_SOLO t5"_s));
    // With fetching off, open gives a local table to fill by hand instead of asking a server for
    // rows.
    origen.setFetchEnabled(false);
    origen.open();
    origen.insertRows({{{u"I_ID"_s, 1}, {u"V_TXT"_s, u"uno"_s}, {u"V_SOLO"_s, u"x"_s}}, {{u"I_ID"_s, 2}, {u"V_TXT"_s, u"dos"_s}}}, false);
    destino.setFields(dataset::FieldDefParser::parse(u"I_ID i K; V_TXT t10; V_OTRO t5"_s));
    destino.setFetchEnabled(false);
    // Read-only is set before the copy, so CopiaTablaAnulada has to get its rows in all the same
    // and leave the flag as it found it.
    destino.setReadOnly(true);
    destino.open();
    CargasEnvio::CopiaTablaAnulada(destino, origen);
    ASSERT_EQ(destino.recordCount(), 2);
    EXPECT_EQ(destino.valueAt(1, destino.fieldIndex(u"V_TXT"_s)).toString(), u"dos"_s);
    EXPECT_FALSE(destino.hasChanges()) << "nothing to send to the server";
    EXPECT_TRUE(destino.isReadOnly());
    EXPECT_FALSE(destino.fetchEnabled());

    MemTable vacia;
    // Same layout as the origin but no rows, so the two rows copied above are what shows whether
    // the destination was touched.
    vacia.setFields(origen.declaredFields());
    vacia.setFetchEnabled(false);
    vacia.open();
    CargasEnvio::CopiaTablaAnulada(destino, vacia);
    EXPECT_EQ(destino.recordCount(), 2) << "an empty origin leaves the table as it was";
}

TEST(CargasEnvio, OneCallLoadsTheShipmentWithItsDetailTables)
{
    OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    CargasEnvio cargas(s.d->client, s.d->mantenimientos, s.d->consultas);
    // Counts the calls of the selector, which must stay at 0: a full key names one shipment and
    // leaves nothing to choose. The empty optional it returns stands for no choice.
    int elecciones = 0;
    cargas.setSelector([&](MemTable&) {
        ++elecciones;
        return std::optional<TClaveEnvio>();
    });
    // Clears the calls made while logging in, so the count below is that of the load alone.
    s.server->clearCallLog();
    const CargasEnvio::Resultado r = cargas.CargaEnvioCompleto({u"000001"_s, u"000001"_s, u"0000001001"_s}, false);
    EXPECT_TRUE(r.encontrado);
    EXPECT_FALSE(r.anulado);
    // The shipment and its details must travel in a single fetch. On failure the message lists the
    // calls that were made.
    EXPECT_EQ(s.fetches().size(), 1) << s.fetches().join(u'\n').toStdString();
    TfcdmMantenimientos& m = s.d->mantenimientos;
    EXPECT_EQ(m.tbEnvios.recordCount(), 1);
    EXPECT_GE(m.tbEnvEstados.recordCount(), 2);
    EXPECT_GE(m.tbEnvTrazDetBul.recordCount(), 2);
    // Tables without rows must be open too, because the load covers the whole list and not just
    // the tables that received data.
    for (const CargasEnvio::TablaEnvio& t : cargas.Tablas())
        EXPECT_TRUE(t.tabla->isActive()) << t.tabla->objectName().toStdString();
    EXPECT_EQ(elecciones, 0);
}

TEST(CargasEnvio, AShortCodeOfTwoShipmentsAsksOnceAndLoadsTheChosenByItsFullKey)
{
    OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    CargasEnvio cargas(s.d->client, s.d->mantenimientos, s.d->consultas);
    int elecciones = 0;
    // The selector gets the shipments that share the short code, here two, and answers with the
    // full key of one. Choosing origin 000002 matters: the second fetch must follow the answer,
    // not simply take origin 000001.
    cargas.setSelector([&](MemTable& envios) {
        ++elecciones;
        EXPECT_EQ(envios.recordCount(), 2);
        return std::optional<TClaveEnvio>(TClaveEnvio{u"000001"_s, u"000002"_s, u"0000001001"_s});
    });
    s.server->clearCallLog();
    // The origin is left empty and the last argument is true, which makes this a search by
    // charging branch and delivery note alone. The second fetch carries the full key, so the
    // selector must not be asked again.
    const CargasEnvio::Resultado r = cargas.CargaEnvioCompleto({u"000001"_s, QString(), u"0000001001"_s}, true);
    EXPECT_EQ(elecciones, 1);
    EXPECT_TRUE(r.encontrado);
    const QStringList fetches = s.fetches();
    // Fatal, because the two lines below index the list.
    ASSERT_EQ(fetches.size(), 2);
    EXPECT_TRUE(fetches[0].startsWith(u"GetDataTablasEnviosDetCargoAlbaran"_s));
    // The space after the name matters: without it the prefix would also match
    // GetDataTablasEnviosDetCargoAlbaran, the call used for the first fetch.
    EXPECT_TRUE(fetches[1].startsWith(u"GetDataTablas "_s)) << "the chosen shipment by its full key";
    ASSERT_EQ(s.d->mantenimientos.tbEnvios.recordCount(), 1);
    EXPECT_EQ(s.d->mantenimientos.tbEnvios.value(u"V_COD_AGE_ORI"_s).toString(), u"000002"_s);
    EXPECT_EQ(s.d->mantenimientos.tbEnvios.value(u"V_NOM_DES"_s).toString(), u"Talleres Norte"_s);
}

TEST(CargasEnvio, ACancelledShipmentComesFromItsTwinsWithoutChanges)
{
    OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    CargasEnvio cargas(s.d->client, s.d->mantenimientos, s.d->consultas);
    s.server->clearCallLog();
    const CargasEnvio::Resultado r = cargas.CargaEnvioCompleto({u"000001"_s, u"000001"_s, u"0000001009"_s}, false);
    EXPECT_TRUE(r.encontrado);
    EXPECT_TRUE(r.anulado);
    // The cancelled tables are asked only after the current ones gave no shipment, which makes two
    // fetches where a current shipment needs one.
    EXPECT_EQ(s.fetches().size(), 2) << "the current shipments, then the cancelled ones";
    TfcdmMantenimientos& m = s.d->mantenimientos;
    // The result is read from the current tables, not from the cancelled ones: the load copies the
    // rows across, so code that shows a shipment finds a cancelled one in the same place.
    ASSERT_EQ(m.tbEnvios.recordCount(), 1);
    EXPECT_EQ(m.tbEnvios.value(u"V_NOM_DES"_s).toString(), u"Ferretería Norte"_s);
    // A copied row must not count as an edit, or a later save would have something to send.
    // hasChanges is asked only of open tables; a closed one passes.
    for (const CargasEnvio::TablaEnvio& t : cargas.Tablas())
        EXPECT_FALSE(t.tabla->isActive() && t.tabla->hasChanges()) << t.tabla->objectName().toStdString();
    // These tables must hold nothing for a cancelled shipment. Closed and empty both pass, and the
    // closed state is tested first so that isEmpty is asked only of an open table.
    for (MemTable* t : {&m.tbEnvAlbDev, &m.tbLiqCli, &m.tbLiqProve, &m.tbEnvRef})
        EXPECT_TRUE(!t->isActive() || t->isEmpty()) << t->objectName().toStdString();

    // Runs on the same loader right after a successful load, so it also shows that the previous
    // shipment's header row does not remain when the new key is found neither among the current
    // shipments nor among the cancelled ones.
    const CargasEnvio::Resultado nada = cargas.CargaEnvioCompleto({u"000001"_s, u"000001"_s, u"0000009999"_s}, false);
    EXPECT_FALSE(nada.encontrado);
    EXPECT_FALSE(nada.anulado);
    EXPECT_TRUE(m.tbEnvios.isEmpty());
}

TEST(CargasEnvio, TheServerTakesTheCustomersFragments)
{
    // A department login sends the incident fragment that matches nothing, and the readings'
    // fragment of a non-administrator; the server accepts both.
    OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    CargasEnvio cargas(s.d->client, s.d->mantenimientos, s.d->consultas);
    // The session is replaced after the demo login, so the requests are built from these values
    // and not from the demo user's.
    cargasEnvioSesion(cargasEnvioUsuarios[4]);
    // Changes the login kind and user type to a customer's, while customer 00001 and department
    // DEP1 stay from the call above.
    SesionActiva.TipoLogin = LoginKind::Customer;
    SesionActiva.TipoUsuario = u"4"_s;
    EXPECT_NO_THROW(cargas.CargaEnvioCompleto({u"000001"_s, u"000001"_s, u"0000001001"_s}, false));
    // Both checks are needed: an open table shows that the incidents were loaded, and its
    // emptiness that no incident came through the filter.
    EXPECT_TRUE(s.d->mantenimientos.tbEnvIncidencias.isActive());
    EXPECT_TRUE(s.d->mantenimientos.tbEnvIncidencias.isEmpty());
}
