// The charge's entry rules as pure functions: the branch relation and the proposed branches, the
// charge-type filter (also run by SQLite on the same rows), the price precedence, who claims and
// who resolves, and the branch check before a save.
#include "settlements/charges/ReglasCargo.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace cargos;

namespace {

AgenciasRelacion relacionCargo(const char* c, const char* o, const char* d)
{
    return {QString::fromLatin1(c), QString::fromLatin1(o), QString::fromLatin1(d)};
}

// The charge types a filter keeps, run by SQLite over the rows given.
QStringList tiposQueFiltra(const QString& filtro)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const char* esquema =
        "create table T (V_COD text, B_ACTIVO int, B_GEN_AUT int, B_SOLO_ADMIN int, B_TIPO_CAR_AGE_CARGO int,"
        " B_TIPO_CAR_AGE_ORI int, B_TIPO_CAR_AGE_DES int);"
        "insert into T values ('ACT', 1, 0, 0, 1, 1, 1);"   // any branch of the record
        "insert into T values ('INA', 0, 0, 0, 1, 1, 1);"   // inactive
        "insert into T values ('AUT', 1, 1, 0, 1, 1, 1);"   // automatic
        "insert into T values ('ADM', 1, 0, 1, 1, 1, 1);"   // administrators only
        "insert into T values ('CAR', 1, 0, 0, 1, 0, 0);"   // charge branch only
        "insert into T values ('ORI', 1, 0, 0, 0, 1, 0);"   // origin branch only
        "insert into T values ('DES', 1, 0, 0, 0, 0, 1);"   // destination branch only
        "insert into T values ('EXC', 1, 0, 0, 1, 1, 1);"   // listed for branch 000001 alone
        "insert into T values ('OTR', 1, 0, 0, 1, 1, 1);";  // listed for branch 000009 alone
    EXPECT_EQ(sqlite3_exec(db, esquema, nullptr, nullptr, nullptr), SQLITE_OK);
    QStringList tipos;
    const QByteArray sql = (u"select V_COD from T where "_s + filtro + u" order by rowid"_s).toUtf8();
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << " " << sql.constData();
    while (st && sqlite3_step(st) == SQLITE_ROW)
        tipos.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return tipos;
}

} // namespace

// The letter of each relation and the branches a new charge of a shipment and of a pickup proposes.
TEST(ReglasCargo, RelationLetterAndProposedBranches)
{
    struct Caso {
        const char* nombre;
        AgenciasRelacion agencias;
        const char* letra;
        const char* soportaEnvio;
        const char* soportaRecogida;
    };
    const Caso casos[] = {
        {"C = O = D", relacionCargo("000001", "000001", "000001"), " ", "000001", "000001"},
        {"C = O, D apart", relacionCargo("000001", "000001", "000003"), "P", "000003", "000003"},
        {"C apart, O = D", relacionCargo("000001", "000002", "000002"), "I", "000002", "000002"},
        {"C = D, O apart", relacionCargo("000001", "000002", "000001"), "R", "000002", "000002"},
        {"C apart from both", relacionCargo("000001", "000002", "000003"), "I", "000003", "000003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(LetraRelacion(c.agencias), QString::fromLatin1(c.letra));
        const AgenciasCargo envio = AgenciasPropuestas(OrigenCargo::Envio, c.agencias, u"000099"_s);
        EXPECT_EQ(envio.carga, u"000099"_s);
        EXPECT_EQ(envio.soporta, QString::fromLatin1(c.soportaEnvio));
        EXPECT_EQ(AgenciasPropuestas(OrigenCargo::Recogida, c.agencias, u"000099"_s).soporta, QString::fromLatin1(c.soportaRecogida));
    }
    // A pickup of relation " " and "R" is borne by its origin, a shipment of " " by its destination.
    const AgenciasRelacion iguales = relacionCargo("000001", "000002", "000001");
    EXPECT_EQ(AgenciasPropuestas(OrigenCargo::Recogida, iguales, u"C"_s).soporta, u"000002"_s);
}

// The filter per user type, the login's place on the record and the branch exceptions, as text
// and as the types it keeps over the same rows.
TEST(ReglasCargo, ChargeTypeFilterPerUserScopeAndExceptions)
{
    const QList<ExcepcionAgencia> excepciones{{u"EXC"_s, u"000001"_s}, {u"OTR"_s, u"000009"_s}};
    struct Caso {
        const char* nombre;
        const char* tipoUsuario;
        std::optional<AmbitoAgencia> ambito;
        bool conExcepciones;
        const char* filtro;
        QStringList tipos;
    };
    const Caso casos[] = {
        {"administrator: every active type", "3", AmbitoAgencia{false, true, false}, true, "B_ACTIVO = '1' ",
         {u"ACT"_s, u"AUT"_s, u"ADM"_s, u"CAR"_s, u"ORI"_s, u"DES"_s, u"EXC"_s, u"OTR"_s}},
        {"branch without record or exceptions", "1", std::nullopt, false, "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' ",
         {u"ACT"_s, u"CAR"_s, u"ORI"_s, u"DES"_s, u"EXC"_s, u"OTR"_s}},
        {"charge, origin and destination", "1", AmbitoAgencia{true, true, true}, false,
         "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' and (B_TIPO_CAR_AGE_CARGO = '1' OR B_TIPO_CAR_AGE_ORI = '1' OR "
         "B_TIPO_CAR_AGE_DES = '1') ",
         {u"ACT"_s, u"CAR"_s, u"ORI"_s, u"DES"_s, u"EXC"_s, u"OTR"_s}},
        {"charge and origin", "1", AmbitoAgencia{true, true, false}, false,
         "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' and (B_TIPO_CAR_AGE_CARGO = '1' OR B_TIPO_CAR_AGE_ORI = '1') ",
         {u"ACT"_s, u"CAR"_s, u"ORI"_s, u"EXC"_s, u"OTR"_s}},
        {"charge and destination", "2", AmbitoAgencia{true, false, true}, false,
         "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' and (B_TIPO_CAR_AGE_CARGO = '1' OR B_TIPO_CAR_AGE_DES = '1') ",
         {u"ACT"_s, u"CAR"_s, u"DES"_s, u"EXC"_s, u"OTR"_s}},
        {"origin and destination", "1", AmbitoAgencia{false, true, true}, false,
         "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' and (B_TIPO_CAR_AGE_ORI = '1' OR B_TIPO_CAR_AGE_DES = '1') ",
         {u"ACT"_s, u"ORI"_s, u"DES"_s, u"EXC"_s, u"OTR"_s}},
        {"charge alone: no trailing blank", "1", AmbitoAgencia{true, false, false}, false,
         "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' and (B_TIPO_CAR_AGE_CARGO = '1')",
         {u"ACT"_s, u"CAR"_s, u"EXC"_s, u"OTR"_s}},
        {"origin alone", "1", AmbitoAgencia{false, true, false}, false,
         "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' and (B_TIPO_CAR_AGE_ORI = '1') ",
         {u"ACT"_s, u"ORI"_s, u"EXC"_s, u"OTR"_s}},
        {"destination alone", "4", AmbitoAgencia{false, false, true}, false,
         "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' and (B_TIPO_CAR_AGE_DES = '1') ",
         {u"ACT"_s, u"DES"_s, u"EXC"_s, u"OTR"_s}},
        {"a record the branch has no part in", "1", AmbitoAgencia{}, false, "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' ",
         {u"ACT"_s, u"CAR"_s, u"ORI"_s, u"DES"_s, u"EXC"_s, u"OTR"_s}},
        {"exceptions, one of them the login's", "1", std::nullopt, true,
         "B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' and (not(V_COD IN ( 'EXC',  'OTR')) OR (V_COD IN ( 'EXC'))) ",
         {u"ACT"_s, u"CAR"_s, u"ORI"_s, u"DES"_s, u"EXC"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString filtro =
            FiltroTiposCargo(QString::fromLatin1(c.tipoUsuario), c.ambito, c.conExcepciones ? excepciones : QList<ExcepcionAgencia>{}, u"000001"_s);
        EXPECT_EQ(filtro, QString::fromUtf8(c.filtro));
        EXPECT_EQ(tiposQueFiltra(filtro), c.tipos);
    }
    // A branch that none of the exceptions names sees neither listed type.
    const QString ajena = FiltroTiposCargo(u"1"_s, std::nullopt, excepciones, u"000005"_s);
    EXPECT_TRUE(ajena.endsWith(u"and (not(V_COD IN ( 'EXC',  'OTR')) )"_s)) << ajena.toStdString();
    EXPECT_EQ(tiposQueFiltra(ajena), (QStringList{u"ACT"_s, u"CAR"_s, u"ORI"_s, u"DES"_s}));
}

// The first match wins: the exception for branch and customer, the branch's, the type's own;
// nothing with a manual price; a record kind other than "N" and "R" gives neither branch nor
// customer, so only the type's prices.
TEST(ReglasCargo, PricePrecedence)
{
    const TipoCargo tipo{u"A1"_s, 10, 8, false, false};
    const QList<ExcepcionPrecio> excepciones{
        {u"A1"_s, u" "_s, u"000001"_s, u"00042"_s, 3, 2},
        {u"A1"_s, u" "_s, u"000001"_s, u" "_s, 5, 4},
        {u"A1"_s, u"CR1"_s, u"000002"_s, u" "_s, 99, 99}, // a regional centre's row is not the branch's
        {u"B2"_s, u" "_s, u"000003"_s, u" "_s, 7, 7},
    };
    struct Caso {
        const char* nombre;
        std::optional<TipoCargo> tipo;
        const char* agencia;
        const char* cliente;
        std::optional<std::pair<double, double>> precios;
    };
    const Caso casos[] = {
        {"branch and customer", tipo, "000001", "00042", std::pair{3.0, 2.0}},
        {"branch, another customer", tipo, "000001", "00043", std::pair{5.0, 4.0}},
        {"branch, no customer", tipo, "000001", "", std::pair{5.0, 4.0}},
        {"a branch without exception", tipo, "000002", "00042", std::pair{10.0, 8.0}},
        {"no related record", tipo, "", "", std::pair{10.0, 8.0}},
        {"manual price", TipoCargo{u"A1"_s, 10, 8, true, false}, "000001", "00042", std::nullopt},
        {"unknown type", std::nullopt, "000001", "00042", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto p = PreciosPropuestos(c.tipo, QString::fromLatin1(c.agencia), QString::fromLatin1(c.cliente), excepciones);
        ASSERT_EQ(p.has_value(), c.precios.has_value());
        if (p) {
            EXPECT_EQ(p->repercutido, c.precios->first);
            EXPECT_EQ(p->soportado, c.precios->second);
        }
    }
    EXPECT_TRUE(TomaDatosRelacionados(u"N"_s));
    EXPECT_TRUE(TomaDatosRelacionados(u"R"_s));
    EXPECT_FALSE(TomaDatosRelacionados(u"L"_s));
}

// Only the bearing branch claims, in an edit, a claimable type; only an administrator with
// "ResCargos" resolves, in an edit; the tab's icon by the claim and resolution.
TEST(ReglasCargo, ClaimAndResolutionRules)
{
    using M = TModoAperturaCargos;
    struct Reclamo {
        const char* nombre;
        M modo;
        bool abierta;
        const char* soporta;
        bool reclamable;
        bool puede;
    };
    const Reclamo reclamos[] = {
        {"bearing branch, claimable, editing", M::moacEdicion, true, "000002", true, true},
        {"charging branch", M::moacEdicion, true, "000003", true, false},
        {"type not claimable", M::moacEdicion, true, "000002", false, false},
        {"consulting", M::moacConsulta, true, "000002", true, false},
        {"inserting", M::moacInsercion, true, "000002", true, false},
        {"table closed", M::moacEdicion, false, "000002", true, false},
    };
    for (const Reclamo& r : reclamos) {
        SCOPED_TRACE(r.nombre);
        EXPECT_EQ(PuedeReclamar(r.modo, r.abierta, QString::fromLatin1(r.soporta), u"000002"_s, r.reclamable), r.puede);
    }
    struct Resolucion {
        const char* nombre;
        M modo;
        const char* tipoUsuario;
        bool resCargos;
        bool puede;
    };
    const Resolucion resoluciones[] = {
        {"administrator with ResCargos", M::moacEdicion, "3", true, true},
        {"administrator without it", M::moacEdicion, "3", false, false},
        {"regional with ResCargos", M::moacEdicion, "2", true, false},
        {"branch with ResCargos", M::moacEdicion, "1", true, false},
        {"administrator consulting", M::moacConsulta, "3", true, false},
    };
    for (const Resolucion& r : resoluciones) {
        SCOPED_TRACE(r.nombre);
        EXPECT_EQ(PuedeResolver(r.modo, true, QString::fromLatin1(r.tipoUsuario), r.resCargos), r.puede);
    }
    EXPECT_EQ(IconoReclamacion(true, QString(), false), 1);
    EXPECT_EQ(IconoReclamacion(false, u"Resuelto"_s, true), 1);
    EXPECT_EQ(IconoReclamacion(false, u"  "_s, true), 0);
    EXPECT_EQ(IconoReclamacion(false, QString(), false), std::nullopt);
}

// The branch check's three messages by letter; without a record, with the free profile and for
// " " it passes.
TEST(ReglasCargo, BranchCheckMessages)
{
    const AgenciasRelacion rel = relacionCargo("000001", "000002", "000003");
    const QString carga = u"La agencia que carga debe ser la agencia cargo del envío/recogida."_s;
    const QString origen = u"La agencia que soporta el cargo debe ser la agencia origen de la recogida."_s;
    const QString destino = u"La agencia que soporta el cargo debe ser la agencia destino del envío."_s;
    struct Caso {
        const char* nombre;
        const char* letra;
        AgenciasCargo cargo;
        bool relacionado;
        bool libre;
        QString error;
    };
    const Caso casos[] = {
        {"R right", "R", {u"000001 "_s, u" 000002"_s}, true, false, {}},
        {"R, wrong charging", "R", {u"000009"_s, u"000002"_s}, true, false, carga},
        {"R, wrong bearing", "R", {u"000001"_s, u"000003"_s}, true, false, origen},
        {"P right", "P", {u"000001"_s, u"000003"_s}, true, false, {}},
        {"P, bearing not the destination", "P", {u"000001"_s, u"000002"_s}, true, false, destino},
        {"P, wrong charging first", "P", {u"000002"_s, u"000002"_s}, true, false, carga},
        {"I, any bearing", "I", {u"000001"_s, u"000009"_s}, true, false, {}},
        {"I, wrong charging", "I", {u"000003"_s, u"000009"_s}, true, false, carga},
        {"blank letter", " ", {u"000009"_s, u"000009"_s}, true, false, {}},
        {"no record", "P", {u"000009"_s, u"000009"_s}, false, false, {}},
        {"free profile", "P", {u"000009"_s, u"000009"_s}, true, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ErrorAgencias(QString::fromLatin1(c.letra), c.cargo, rel, c.relacionado, c.libre), c.error);
    }
    EXPECT_EQ(CodigoConCeros(u" 123 "_s), u"0000000123"_s);
    EXPECT_EQ(CodigoConCeros(u"12"_s, 6), u"000012"_s);
    EXPECT_EQ(CodigoConCeros(u"  "_s), QString());
}

// The creator's kind in front of its code: courier, department, customer and user; none empty.
TEST(ReglasCargoTest, CreatorKindLabel)
{
    const std::pair<std::optional<int>, QString> casos[]{{0, u"Repartidor"_s}, {1, u"Departamento"_s}, {2, u"Cliente"_s},
                                                         {3, u"Usuario"_s},    {std::nullopt, QString()}};
    for (const auto& [tipo, texto] : casos)
        EXPECT_EQ(cargos::TextoTipoAlta(tipo), texto) << tipo.value_or(-1);
}
