/*
 * Pins the compiled description of the service contract: its records, arrays, services, methods
 * and parameters. Each test walks the tables returned by the contract functions and compares them
 * with totals, names and orders written out here, and the record and array tests also compare them
 * with the class information of the real types. Positions count as much as names, since services,
 * operations and methods are compared by index. A change to the contract therefore has to be
 * repeated in the expected values, and often in more than one total.
 */
#include "service/ContractTables.h"

#include "platform/remoting/ClassInfo.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

#include <algorithm>
#include <map>
#include <string>

using contract::FieldKind;

// Two descriptions of each record are compared: the contract table's name and field list, and the
// class information of the type itself. A field added on one side only shows up as a different
// fieldCount.
TEST(ContractTablesTest, RecordsAndFieldsMatchTheirKnownTotals)
{
    EXPECT_EQ(contract::records().size(), 136u);
    std::map<FieldKind, int> perKind;
    int fields = 0;
    QSet<QString> names;
    for (const contract::Record& r : contract::records()) {
        const QString name = QString::fromLatin1(r.name);
        names.insert(name);
        // Two records do not end in Struct and are let through by name; a third would have to be
        // added here.
        EXPECT_TRUE(name.endsWith(u"Struct") || name == u"ImagenesGuid" || name == u"EnvModImg") << r.name;
        EXPECT_EQ(QString(r.classInfo().name), name);
        EXPECT_EQ(r.classInfo().fieldCount, int(r.fields.size())) << r.name;
        for (const contract::Field& f : r.fields) {
            ++perKind[f.kind];
            ++fields;
        }
    }
    // The set drops repeated names, so 136 here as well as above means that no two records share
    // one.
    EXPECT_EQ(names.size(), 136);
    // The eight counts by kind below add up to 1043, so a field of any other kind would break the
    // balance. Adding one field changes this total and one of those.
    EXPECT_EQ(fields, 1043);
    EXPECT_EQ(perKind[FieldKind::Text], 649);
    EXPECT_EQ(perKind[FieldKind::Integer], 88);
    EXPECT_EQ(perKind[FieldKind::Int64], 43);
    EXPECT_EQ(perKind[FieldKind::Double], 80);
    EXPECT_EQ(perKind[FieldKind::DateTime], 26);
    EXPECT_EQ(perKind[FieldKind::Boolean], 79);
    EXPECT_EQ(perKind[FieldKind::Variant], 66);
    EXPECT_EQ(perKind[FieldKind::Array], 12);
}

// Ties each array field to the class of its elements' array. TablaStruct.arrTablasDet holds its
// own kind, which is what lets tables nest.
TEST(ContractTablesTest, TheTwelveArrayFieldsHoldTheirClasses)
{
    std::map<std::string, std::string> arrayFields;
    for (const contract::Record& r : contract::records()) {
        for (const contract::Field& f : r.fields) {
            // The array class is read only for fields of kind Array.
            if (f.kind == FieldKind::Array)
                arrayFields[std::string(r.name) + "." + f.name] = f.arrayClass;
        }
    }
    const std::map<std::string, std::string> expected = {
        {"TablaStruct.arrParams", "StringArray"},
        {"TablaStruct.arrValores", "VariantArray"},
        {"TablaStruct.arrTablasDet", "TablaStructArray"},
        {"RecogidasSolFactuStruct.arrEnviosAsoc", "RecEnviosAsocFactuStructArray"},
        {"LogModTablasStruct.arrCampos", "LogModTablasCamposStructArray"},
        {"FacturasCliSAGEX3Struct.arrFactCliDetalle", "FacturasCliSAGEX3DetalleStructArray"},
        {"FacturasProveSAGEX3Struct.arrFactProveDetalle", "FacturasProveSAGEX3DetalleStructArray"},
        {"FacturasMatSAGEX3Struct.arrFactMatDetalle", "FacturasMatSAGEX3DetalleStructArray"},
        {"ArchivosAgenciaStruct.arrArchivos", "StringArray"},
        {"ArchivosAgeProveStruct.arrArchivos", "StringArray"},
        {"DatosSAGEX3Struct.arrDatos", "StringArray"},
        {"DatosFactuFacturasCliSAGEX3Struct.arrDatos", "StringArray"},
    };
    // Comparing the whole maps catches a missing field, an extra one and a changed class alike.
    EXPECT_EQ(arrayFields, expected);
}

// Checks that records and their arrays match one to one. The 141 arrays are 136 of records and 5
// of simple values, and both parts are counted separately.
TEST(ContractTablesTest, EveryRecordHasOneArrayNamedAfterIt)
{
    EXPECT_EQ(contract::arrays().size(), 141u);
    std::map<std::string, std::string> recordOfArray;
    int simple = 0;
    for (const contract::Array& a : contract::arrays()) {
        EXPECT_EQ(QString(a.classInfo().name), QString::fromLatin1(a.name));
        // An element starting with "@" marks an array of simple values. It has no class for its
        // elements and is left out of the naming rule.
        if (a.element[0] == '@') {
            ++simple;
            EXPECT_EQ(a.classInfo().elementClass, nullptr) << a.name;
            continue;
        }
        recordOfArray[a.name] = a.element;
        // Stops the test here, because the next line follows the pointer.
        ASSERT_NE(a.classInfo().elementClass, nullptr) << a.name;
        EXPECT_STREQ(a.classInfo().elementClass->name.data(), a.element);
    }
    EXPECT_EQ(simple, 5);
    EXPECT_EQ(recordOfArray.size(), 136u);
    QSet<QString> elements;
    for (const auto& [array, record] : recordOfArray) {
        elements.insert(QString::fromStdString(record));
        // The usual name is the record's plus Array. Two do not follow it: EnvModImg gains
        // StructArray, and RepReembolsoStruct has an extra s in its array's name.
        if (array == "EnvModImgStructArray")
            EXPECT_EQ(record, "EnvModImg");
        else if (array == "RepReembolsosStructArray")
            EXPECT_EQ(record, "RepReembolsoStruct");
        else
            EXPECT_EQ(array, record + "Array");
    }
    // 136 array names leading to 136 different records: no record is held by two arrays.
    EXPECT_EQ(elements.size(), 136);
    // These five names account for all the simple arrays counted above. StringArray and
    // VariantArray, though used by record fields, are therefore not entries of this table.
    for (const char* name : {"DateTimeArray", "IntegerArray", "BinaryArray", "BooleanArray", "Int64Array"})
        EXPECT_TRUE(std::any_of(contract::arrays().begin(), contract::arrays().end(),
                                [name](const contract::Array& a) { return std::string(a.name) == name; }))
            << name;
}

// The expected rows stand in the contract's own order and are compared by position, so moving a
// service fails even when its data is the same. The interface identifiers are compared as text,
// braces and capitals included.
TEST(ContractTablesTest, ThirteenServicesWithTheirIdentifiersAndMethodCounts)
{
    struct Expected {
        const char* name;
        const char* guid;
        bool dataAbstract;
        int methods;
        // Null for a service that has no factory class.
        const char* factory;
    };
    const Expected expected[] = {
        {"LoginService", "{C872839D-4800-4D7C-AE36-5E4C3EB286CF}", true, 17, "CoLoginService"},
        {"MantenimientosService", "{BE207EFF-A9F8-4A77-9693-4E6D64A1DE26}", true, 170, "CoMantenimientosService"},
        {"ComunicacionesService", "{26D99B57-D2BD-4EDD-BAB9-881C0E28E885}", true, 0, nullptr},
        {"ConsultasService", "{C3FBE5A7-886E-4C5A-9066-99F414B49CD7}", true, 32, "CoConsultasService"},
        {"ReportsService", "{7E021838-233F-4EC7-8E08-C803243CBD62}", true, 2, "CoReportsService"},
        {"ImpExpService", "{256048F4-7C4C-48DE-9ABB-623859CEDF7F}", true, 0, nullptr},
        {"MovilidadService", "{EE78D45D-7E8B-4491-B066-D927B1B78832}", false, 18, nullptr},
        {"PDALectorService", "{27C09F49-9EB3-4353-8604-9E12F6C4F2B5}", false, 6, nullptr},
        {"LoginWSService", "{113D38B7-0F11-4658-A940-7D8E2C71B126}", false, 3, nullptr},
        {"WebServService", "{48FDC295-BB4F-46F7-A4E0-6540DAB9D7D1}", false, 48, nullptr},
        {"ImgService", "{96106CB4-84E2-45E3-8C43-4131D48C316F}", true, 2, nullptr},
        {"FactuService", "{47074504-E038-4397-B12F-D1B1CD6E4E38}", false, 38, nullptr},
        {"SincFactuService", "{4D4ACBB3-9954-4ED6-8219-36D138D02EF0}", true, 21, "CoSincFactuService"},
    };
    const auto services = contract::services();
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(services.size(), std::size(expected));
    int total = 0;
    for (size_t i = 0; i < services.size(); ++i) {
        const contract::Service& s = services[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(s.name, e.name);
        // Both names derive from the service's: LoginService gives TLoginService_Proxy and
        // ILoginService.
        EXPECT_EQ(std::string(s.proxyClass), "T" + std::string(e.name) + "_Proxy");
        EXPECT_EQ(std::string(s.interfaceName), "I" + std::string(e.name));
        EXPECT_STREQ(s.interfaceId, e.guid);
        EXPECT_EQ(s.dataAbstract, e.dataAbstract);
        EXPECT_EQ(s.ownMethodCount, e.methods);
        // A std::string cannot be built from a null pointer, so a missing factory is compared as
        // an empty string.
        EXPECT_EQ(s.factory ? std::string(s.factory) : std::string(), e.factory ? std::string(e.factory) : std::string());
        EXPECT_EQ(int(s.methods.size()), s.ownMethodCount) << "every method is written down";
        // Method indexes start at 1 and have no gaps: the entry at position 0 must carry 1. The
        // report stream catalogue refers to methods by this index.
        for (size_t k = 0; k < s.methods.size(); ++k)
            EXPECT_EQ(s.methods[k].index, int(k) + 1) << s.methods[k].name;
        total += s.ownMethodCount;
    }
    // The sum of the method counts above; a method added to any service changes its row and this
    // total.
    EXPECT_EQ(total, 357);
}

// These operations are kept in a list of their own and are not part of the services'
// ownMethodCount.
TEST(ContractTablesTest, TheFourteenDataAbstractOperationsInTheirOrder)
{
    const char* names[] = {"GetSchema",         "GetData",           "UpdateData",         "ExecuteCommand",
                           "ExecuteCommandEx",  "GetTableSchema",    "GetCommandSchema",   "SQLGetData",
                           "SQLGetDataEx",      "SQLExecuteCommand", "SQLExecuteCommandEx", "GetDatasetScripts",
                           "RegisterForDataChangeNotification", "UnregisterForDataChangeNotification"};
    const auto ops = contract::inheritedOperations();
    ASSERT_EQ(ops.size(), std::size(names));
    for (size_t i = 0; i < ops.size(); ++i)
        EXPECT_STREQ(ops[i].name, names[i]);
}

TEST(ContractTablesTest, LoginServiceMethodsInTheirOrder)
{
    const char* names[] = {"Login",          "LoginCli",          "LoginDep",       "LoginImg",      "LoginSimple",   "LoginCliSimple",
                           "LoginDepSimple", "LoginMovilidad",    "LoginUsuMovilidad", "LoginPDALector", "LoginImgSimple",
                           "CaducidadPassword", "LoginFactu",     "LoginSincFactu", "LogoutSincFactu", "HayQueVerificarUsuario",
                           "VerificaUsuario"};
    // LoginService is the first service, as the test of the thirteen services requires.
    const auto methods = contract::services()[0].methods;
    ASSERT_EQ(methods.size(), std::size(names));
    for (size_t i = 0; i < methods.size(); ++i)
        EXPECT_STREQ(methods[i].name, names[i]);
    // Position 14 is LogoutSincFactu. A result of "-" means that the method returns nothing.
    EXPECT_STREQ(methods[14].result, "-");
    EXPECT_TRUE(methods[14].params.empty());
    // Login's 21 parameters are the 8 in and 13 out listed for it in the parameter count test.
    EXPECT_EQ(methods[0].params.size(), 21u);
}

namespace {

// Names must match exactly, capitals included. The result points into the contract's table, and
// null covers an unknown service or method, so callers check it before use unless an earlier
// assertion has proved the name.
const contract::Method* findMethod(const char* service, const char* method)
{
    for (const contract::Service& s : contract::services()) {
        if (std::string(s.name) != service)
            continue;
        for (const contract::Method& m : s.methods) {
            if (std::string(m.name) == method)
                return &m;
        }
    }
    return nullptr;
}

} // namespace

// Counts parameters by direction for methods with signatures too long to compare by eye. A
// parameter that changes from out to inout keeps the total but fails here.
TEST(ContractTablesTest, TheLargeMethodsHaveTheParameterCountsTheyAreKnownBy)
{
    struct Expected {
        const char* service;
        const char* method;
        int in, inout, out;
    };
    const Expected expected[] = {
        {"MantenimientosService", "GrabaEnvParteCobertura", 22, 2, 4},
        {"MantenimientosService", "GrabaEnvGarantia", 32, 2, 8},
        {"MantenimientosService", "GrabaIncidenciaEnvio", 9, 0, 13},
        {"MantenimientosService", "GrabaActuacionEnvio", 31, 0, 13},
        {"MantenimientosService", "GrabaIncidenciaRecogida", 9, 0, 15},
        {"MantenimientosService", "GrabaActuacionRecogida", 29, 0, 21},
        {"WebServService", "GrabaEnvio", 67, 0, 23},
        {"WebServService", "GrabaEnvio2", 67, 0, 21},
        {"WebServService", "GrabaRecogida", 63, 0, 9},
        {"WebServService", "GrabaRecogida2", 63, 0, 10},
        {"WebServService", "GrabaRecDestino", 43, 0, 0},
        {"WebServService", "GrabaTralvo", 53, 0, 6},
        {"FactuService", "GrabaEnvioSinc", 86, 0, 3},
        {"SincFactuService", "Sincroniza", 41, 0, 0},
        {"SincFactuService", "Sincroniza2", 43, 0, 0},
        {"SincFactuService", "Sincroniza3", 37, 0, 0},
        {"SincFactuService", "Sincroniza4", 39, 0, 0},
        {"SincFactuService", "SincronizaOut", 1, 0, 13},
        {"SincFactuService", "SincronizaOut2", 1, 0, 17},
        {"SincFactuService", "SincronizaOut3", 1, 0, 21},
        {"LoginService", "Login", 8, 0, 13},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.service) + "." + e.method);
        const contract::Method* m = findMethod(e.service, e.method);
        ASSERT_NE(m, nullptr);
        // Reading a direction that never occurred creates it with zero, so methods without inout
        // parameters need no special case.
        std::map<std::string, int> perDirection;
        for (const contract::Param& p : m->params)
            ++perDirection[p.direction];
        EXPECT_EQ(perDirection["in"], e.in);
        EXPECT_EQ(perDirection["inout"], e.inout);
        EXPECT_EQ(perDirection["out"], e.out);
    }
    // Each output becomes one letter, i for an int64 and a for anything else. "aaii" passes, while
    // "aia" contains "ia", an array after an Int64, and fails. The lookups need no null check,
    // because the table above has already asserted these three methods.
    for (const char* name : {"SincronizaOut", "SincronizaOut2", "SincronizaOut3"}) {
        SCOPED_TRACE(name);
        std::string types;
        for (const contract::Param& p : findMethod("SincFactuService", name)->params) {
            if (std::string(p.direction) == "out")
                types += std::string(p.type) == "int64" ? 'i' : 'a';
        }
        EXPECT_EQ(types.find("ia"), std::string::npos) << "every array before every Int64: " << types;
    }
    // Positions count from zero, so 85 is the 86th parameter and 66 the 67th, the same numbers as
    // the inputs counted above for these methods. GrabaEnvio and GrabaEnvio2 have equally many
    // inputs but differ in the name at that place.
    EXPECT_STREQ(findMethod("FactuService", "GrabaEnvioSinc")->params[85].name, "boDesEmailEntrega");
    EXPECT_STREQ(findMethod("WebServService", "GrabaEnvio")->params[66].name, "strPinDni");
    EXPECT_STREQ(findMethod("WebServService", "GrabaEnvio2")->params[66].name, "dtFecHoraAlta");
}

// Names are part of the contract, so odd spellings are kept as they are. Tidying one, in the table
// or here, breaks this test.
TEST(ContractTablesTest, NamesAreSpeltAsDeclaredSlipsIncluded)
{
    // Name and type must belong to the same parameter. An unknown method gives false, so it fails
    // the expectation without being dereferenced.
    const auto hasParam = [](const char* service, const char* method, const char* param, const char* type) {
        const contract::Method* m = findMethod(service, method);
        return m && std::any_of(m->params.begin(), m->params.end(), [&](const contract::Param& p) {
                   return std::string(p.name) == param && std::string(p.type) == type;
               });
    };
    // The same price version ends in Boor in one method and in Borr in the other; both spellings
    // are required.
    EXPECT_TRUE(hasParam("LoginService", "LoginFactu", "intVersionVarGenCarburantePrecioBoor", "int64"));
    EXPECT_TRUE(hasParam("LoginService", "LoginSincFactu", "intVersionVarGenCarburantePrecioBorr", "int64"));
    EXPECT_TRUE(hasParam("MantenimientosService", "GeneraFacturaRep", "arrFactutasGeneradas", "LiqRepValidadaStructArray"));
    // The interface spells it "SQL"; the adapters send "TraeRegAddSql", which the server takes for it.
    EXPECT_NE(findMethod("MantenimientosService", "TraeRegAddSQL"), nullptr);
    EXPECT_NE(findMethod("ConsultasService", "TraeRegAddSQL"), nullptr);
    // The lookup is sensitive to capitals, so this proves that the table holds no second entry
    // under the adapters' spelling.
    EXPECT_EQ(findMethod("MantenimientosService", "TraeRegAddSql"), nullptr);
    // Names that suggest another type.
    EXPECT_TRUE(hasParam("MantenimientosService", "GenRecDesdeRecFijas", "arrError", "string"));
    // The prefix suggests an array, but the declared type is a single string.
    EXPECT_TRUE(hasParam("MantenimientosService", "GeneraLiqRepExtrasFijos", "arrError", "string"));
    EXPECT_TRUE(hasParam("MantenimientosService", "GrabaIncidenciaRecogida", "vNomPOD", "string"));
    EXPECT_TRUE(hasParam("WebServService", "GrabaEnvIncActuacion", "dFecConcertado", "datetime"));
}

TEST(ContractTablesTest, ProceduresWithoutParametersAndTheSameNameInSeveralServices)
{
    // Counts only methods called exactly Logout, with no parameters and no result. LogoutSincFactu
    // has another name and is not included.
    int logouts = 0;
    for (const contract::Service& s : contract::services()) {
        for (const contract::Method& m : s.methods) {
            if (std::string(m.name) == "Logout" && m.params.empty() && std::string(m.result) == "-")
                ++logouts;
        }
    }
    EXPECT_EQ(logouts, 4) << "MovilidadService, PDALectorService, WebServService, FactuService";
    // LoginService has a Login too; a method is identified by its service and name together, never
    // by name alone.
    EXPECT_NE(findMethod("LoginWSService", "Login"), nullptr);
    EXPECT_NE(findMethod("ConsultasService", "TraeRegPaginacion"), nullptr);
    EXPECT_STREQ(findMethod("MantenimientosService", "SincFechaHora")->result, "datetime");
}
