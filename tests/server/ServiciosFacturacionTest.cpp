// The stand-in's invoicing service on the demo data: a service is fetched with its lines in one
// multi-table request as the session may read it, numbered from its branch's counter "ALBARANES"
// (not the server's counters of that name), and saved whole by GrabaServicio under the session's
// rights; a refused save stores nothing in any table and a resent one stores nothing twice.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/CoSincFactuService.h"
#include "service/ISincFactuService.h"
#include "service/IntegerArray.h"
#include "service/ServPuenteFactuStructArray.h"
#include "service/ServUrbFactuStructArray.h"
#include "service/TablaStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

#include <memory>
#include <thread>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using Values = QList<std::pair<QString, core::Variant>>;

enum class Quien { Sucursal, Cliente, Departamento, ClienteSoloLectura, SucursalSoloLectura, SucursalBorra };

// A table's stream of the rows, its fields those the rows name (a row's others null): texts of
// 4000 characters, so that the server judges their size; a null value makes its column a text.
QByteArray filasStream(const QString& table, const QList<Values>& rows)
{
    using dataset::FieldType;
    dataset::MemTable t;
    t.setLogicalName(table);
    QStringList nombres;
    for (const Values& row : rows)
        for (const auto& [name, value] : row) {
            if (nombres.contains(name))
                continue;
            nombres.append(name);
            const core::VariantKind kind = value.kind();
            const FieldType type = kind == core::VariantKind::Boolean    ? FieldType::Boolean
                                   : kind == core::VariantKind::DateTime ? FieldType::DateTime
                                   : kind == core::VariantKind::Integer  ? FieldType::Integer
                                   : kind == core::VariantKind::Double   ? FieldType::Float
                                                                         : FieldType::String;
            t.addField(dataset::Field(name, type, type == FieldType::String ? 4000 : 0));
        }
    t.open();
    for (const Values& row : rows) {
        t.append();
        for (const auto& [name, value] : row)
            t.setValue(name, value);
        t.post();
    }
    return dataset::TableStream::write(t, {});
}

Values con(Values values, const Values& changes)
{
    for (const auto& change : changes) {
        const auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == change.first; });
        if (it != values.end())
            it->second = change.second;
        else
            values.append(change);
    }
    return values;
}

const core::Variant hoy(core::DateTime::fromDate(QDate::currentDate()));

// A header as the services form sends it for customer 00001.
Values cabecera(const QString& codigo, const Values& changes = {})
{
    return con({{s("V_COD"), codigo},
                {s("V_COD_CLI"), s("00001")},
                {s("V_COD_CLI_DEP"), core::Variant::null()},
                {s("V_REF"), s("Pedido")},
                {s("B_FACT_MAN_REP"), false},
                {s("D_FECHA"), hoy},
                {s("V_OBS"), s("Observaciones")},
                {s("V_COD_VEH"), s("MOT")},
                {s("V_COD_PRIOR"), s("N")},
                {s("B_COMPLETO"), false},
                {s("V_COD_CLI_ALTA"), s("00001")}},
               changes);
}

// A new urban line of the service (a negative id, changed).
Values urbana(const QString& codigo, int id, const Values& changes = {})
{
    return con({{s("V_COD_SERV"), codigo},
                {s("I_ID"), id},
                {s("V_EMPRESA"), s("Empresa")},
                {s("V_POB"), s("Valdemora")},
                {s("V_DIR"), s("Calle Mayor")},
                {s("V_CP"), s("28001")},
                {s("F_KMS"), 2.5},
                {s("V_COD_CLI_ALTA"), s("00001")},
                {s("B_ACEPTADO_REP"), false},
                {s("D_FEC_HORA_ENTR"), core::Variant::null()},
                {s("B_MODIFICADO"), true}},
               changes);
}

// A bridge line of the service: its delivery note, new and changed unless said otherwise.
Values puente(const QString& codigo, const QString& sub, const Values& changes = {})
{
    return con({{s("V_ALBARAN"), codigo},
                {s("V_SUBALBARAN"), sub},
                {s("D_FECHA"), hoy},
                {s("V_COD_CLI"), s("00001")},
                {s("V_NOM_DES"), s("Destinatario")},
                {s("V_COD_AGE_ORI"), s("000001")},
                {s("V_COD_AGE_DES"), s("000001")},
                {s("V_COD_ARTI"), s("NAC")},
                {s("I_NUM_FACT"), 0},
                {s("V_SERIE_FACT"), core::Variant::null()},
                {s("V_DES_MOVILES"), s("600000000")},
                {s("B_NUEVO"), true},
                {s("B_MODIFICADO"), true}},
               changes);
}

struct Envio {
    QList<Values> servicio;
    QList<Values> urbanas;
    QList<Values> puentes;
    QList<int> borradasUrb;
    QStringList borradasPuente;
    bool insercion = true;
};

struct Grabado {
    QString excepcion; // the server exception's class, empty when none
    QString mensaje;
    bool resultado = false;
    int codError = 0;
    core::DateTime alta;
    QList<std::pair<int, int>> ids; // sent, given
    QStringList guids;
    QList<int> codigosUrb, codigosPuente;
};

class ServiciosFacturacionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(clientes[int(Quien::Sucursal)]->loginSimple(s("DEMO"), s("demo")));
        ASSERT_TRUE(clientes[int(Quien::Cliente)]->loginCustomer(s("000001"), s("00001"), s("demo")));
        ASSERT_TRUE(clientes[int(Quien::Departamento)]->loginDepartment(s("000001"), s("00001"), s("DEP1"), s("demo")));
        ASSERT_TRUE(clientes[int(Quien::ClienteSoloLectura)]->loginCustomer(s("000001"), s("00002"), s("demo")));
        ASSERT_TRUE(clientes[int(Quien::SucursalSoloLectura)]->loginSimple(s("LEC01"), s("x")));
        ASSERT_TRUE(clientes[int(Quien::SucursalBorra)]->loginSimple(s("BOR01"), s("x")));
    }

    std::shared_ptr<ISincFactuService> factu(Quien quien)
    {
        ServerTestClient& c = *clientes[int(quien)];
        return CoSincFactuService::Create(c.message, c.channel);
    }

    // The delta sent by UpdateData: the refusal of a change or of the call, empty when all resolve.
    QString rechazo(Quien quien, const dataset::Delta& delta)
    {
        QString mensaje;
        servertest::serverException(
            [&] {
                for (const dataset::ChangeResult& r : dataset::TableStream::readResults(
                         factu(quien)->UpdateData(dataset::TableStream::writeDelta(delta)).value_or(QByteArray())))
                    if (r.status != dataset::ChangeStatus::Resolved)
                        mensaje = r.message;
            },
            &mensaje);
        return mensaje;
    }

    // The service with its lines as the services form fetches them, in one request: the rows of
    // each table.
    std::array<int, 4> servicio(Quien quien, const QString& codigo)
    {
        TablaStruct cabecera = servertest::request(s("SERVICIOS"), {s("V_COD_SERV"), s("V_COD_AGE"), s("V_TIPO_USU"), s("V_COD_CLI"), s("V_COD_CLI_DEP")},
                                                   {codigo, s("000001"), s(" "), s(" "), s(" ")});
        for (const char* detalle : {"SERV_URB", "SERV_PUENTE", "SERV_ARTI_CONFORME_CLI"})
            cabecera.arrTablasDet->AddValue(
                std::make_unique<TablaStruct>(servertest::request(s(detalle), {s("V_COD_SERV"), s("V_COD_AGE")}, {codigo, s("000001")})));
        TablaStructArray tablas;
        tablas.AddValue(std::make_unique<TablaStruct>(cabecera));
        const std::optional<QByteArray> stream = factu(quien)->GetDataTablas(tablas);
        std::array<int, 4> cuentas{};
        int i = 0;
        for (const char* t : {"SERVICIOS", "SERV_URB", "SERV_PUENTE", "SERV_ARTI_CONFORME_CLI"})
            cuentas[size_t(i++)] = servertest::loadTable(stream, s(t))->recordCount();
        return cuentas;
    }

    qint64 contador(Quien quien, QString* mensaje = nullptr)
    {
        qint64 valor = -1;
        QString m;
        servertest::serverException([&] { factu(quien)->ProxContador(s("ALBARANES"), valor); }, &m);
        if (mensaje)
            *mensaje = m;
        return valor;
    }

    QString numero(Quien quien) { return s("%1").arg(contador(quien), 7, 10, QLatin1Char('0')); }

    Grabado graba(Quien quien, const Envio& e)
    {
        Grabado g;
        IntegerArray borradasUrb;
        for (const int id : e.borradasUrb)
            borradasUrb.AddValue(id);
        remoting::StringArray borradasPuente;
        for (const QString& sub : e.borradasPuente)
            borradasPuente.AddValue(sub);
        core::DateTime asig, completo;
        std::optional<ServUrbFactuStructArray> urbanas;
        std::optional<ServPuenteFactuStructArray> puentes;
        g.excepcion = servertest::serverException(
            [&] {
                g.resultado = factu(quien)->GrabaServicio(
                    filasStream(s("SERVICIOS"), e.servicio), e.urbanas.isEmpty() ? std::optional<QByteArray>() : filasStream(s("SERV_URB"), e.urbanas),
                    e.puentes.isEmpty() ? std::optional<QByteArray>() : filasStream(s("SERV_PUENTE"), e.puentes), borradasUrb, borradasPuente,
                    e.insercion, g.alta, asig, completo, g.codError, urbanas, puentes);
            },
            &g.mensaje);
        for (int i = 0; urbanas && i < urbanas->Count(); ++i) {
            g.ids.append({urbanas->ItemAt(i)->intId, urbanas->ItemAt(i)->intIdOut});
            g.guids.append(urbanas->ItemAt(i)->strGuidOut);
            g.codigosUrb.append(urbanas->ItemAt(i)->intCodErrorOut);
        }
        for (int i = 0; puentes && i < puentes->Count(); ++i)
            g.codigosPuente.append(puentes->ItemAt(i)->intCodErrorOut);
        return g;
    }

    QString dump() const { return testsupport::storedDump(server.databaseFile()); }
    QString stored(const QString& sql) const { return QString::fromUtf8(testsupport::storedBlob(server.databaseFile(), sql)); }

    VeldaServer server{[] {
        VeldaServer::Options o;
        o.demo = true;
        o.databaseFile = true;
        // A clerk of the branch who reads the services and the counters only.
        o.seed = s("login\tlector\tkind=user\tcod=LEC01\tpass=x\tage=000001\ttipo=1\n"
                   "right\tlector\tmenu=bbtnContadores\ttipo=SL\nright\tlector\tmenu=bbtnServicios\ttipo=SL\n"
                   "advanced\tlector\tnom=BorraAlbaran\tvalor=True\n"
                   // A clerk of the branch who changes services and deletes their notes.
                   "login\tborrador\tkind=user\tcod=BOR01\tpass=x\tage=000001\ttipo=1\n"
                   "right\tborrador\tmenu=bbtnServicios\ttipo=LE\nadvanced\tborrador\tnom=BorraAlbaran\tvalor=True\n"
                   // The branches the notes travel between.
                   "row\tAGENCIAS\tV_COD=000002\tV_NOM=Agencia Norte\tV_COD_CR=000001\n"
                   "row\tAGENCIAS\tV_COD=000012\tV_NOM=Agencia Sur\tV_COD_CR=000001\n");
        return o;
    }()};
    std::array<std::unique_ptr<ServerTestClient>, 6> clientes{std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server),
                                                               std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server),
                                                               std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server)};

    // A copy of the stored note 0000042/001 and its notices under another branch, key and
    // values ("COLUMN = 'value'" each), as another road would have stored it.
    void plantaNota(const char* agencia, const char* numero, const char* sub, const QStringList& cambios = {})
    {
        const QString clave = s("V_COD_AGE = '%1', V_ALBARAN = '%2', V_SUBALBARAN = '%3', U_GUID = lower(hex(randomblob(16)))")
                                  .arg(QLatin1StringView(agencia), QLatin1StringView(numero), QLatin1StringView(sub));
        QString sql;
        for (const char* tabla : {"ALBARANES", "ALB_AVISOS"})
            sql += s("CREATE TEMP TABLE copia AS SELECT * FROM %1 WHERE V_COD_AGE = '000001' AND V_ALBARAN = '0000042' AND V_SUBALBARAN = '001';"
                     "UPDATE copia SET %2%3; INSERT INTO %1 SELECT * FROM copia; DROP TABLE copia;")
                       .arg(QLatin1StringView(tabla), clave,
                            QLatin1StringView(tabla) == u"ALBARANES" && !cambios.isEmpty() ? u", " + cambios.join(s(", ")) : QString());
        testsupport::storedExec(server.databaseFile(), sql);
    }
};

} // namespace

// Each session reads the services it may: a customer its own, a department its department's,
// the branch every one of the branch; another's number answers an empty service.
TEST_F(ServiciosFacturacionTest, AServiceComesWithItsLinesAsTheSessionMayReadIt)
{
    struct Caso {
        Quien quien;
        const char* codigo;
        std::array<int, 4> cuentas; // header, urban lines, bridge lines, units
    };
    const Caso casos[] = {
        {Quien::Cliente, "0000042", {1, 5, 3, 2}},
        {Quien::Sucursal, "0000042", {1, 5, 3, 2}},
        {Quien::Cliente, "0000051", {0, 0, 0, 0}},
        {Quien::ClienteSoloLectura, "0000051", {1, 1, 1, 1}},
        {Quien::ClienteSoloLectura, "0000042", {0, 0, 0, 0}},
        {Quien::Departamento, "0000043", {1, 1, 1, 0}},
        {Quien::Departamento, "0000042", {0, 0, 0, 0}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(servicio(c.quien, s(c.codigo)), c.cuentas) << c.codigo << " as " << int(c.quien);

    // The services search completes its query with the form's fragment, the service named S.
    const auto busqueda = [this](Quien quien) {
        const auto t = servertest::loadTable(
            factu(quien)->TraeRegAddSQL(s("CONS_SERVICIOS"), servertest::strings({}), servertest::variants({}),
                                        s(" where S.V_COD_AGE = '000001' and S.V_COD_CLI = '00001' order by S.V_COD")),
            s("CONS_SERVICIOS"));
        QStringList filas;
        for (t->first(); !t->eof(); t->next())
            filas.append(t->value(s("V_COD")).toString() + u'/' + t->value(s("V_NOM_DEP")).toString() + u'/' + t->value(s("V_NOM_REP")).toString());
        return filas;
    };
    EXPECT_EQ(busqueda(Quien::Cliente),
              QStringList({s("0000042//"), s("0000043/Departamento de demostración/"), s("0000044//Repartidor Uno")}));
    EXPECT_EQ(busqueda(Quien::Departamento), QStringList({s("0000043/Departamento de demostración/")}));
    EXPECT_EQ(busqueda(Quien::ClienteSoloLectura), QStringList());
}

// The delivery notes and their notices each party reads: the branch every one of its branch, a
// customer its own, a department its department's; an invoiced note is read as any other.
TEST_F(ServiciosFacturacionTest, TheDeliveryNotesAndTheirNoticesAreReadAsTheirServices)
{
    const auto claves = [this](Quien quien, const char* tabla) {
        TablaStructArray tablas;
        tablas.AddValue(std::make_unique<TablaStruct>(servertest::request(s(tabla))));
        const auto t = servertest::loadTable(factu(quien)->GetDataTablas(tablas), s(tabla));
        QStringList filas;
        for (t->first(); !t->eof(); t->next())
            filas.append(t->value(s("V_ALBARAN")).toString() + u'/' + t->value(s("V_SUBALBARAN")).toString());
        filas.sort();
        return filas.join(u' ');
    };
    struct Caso {
        Quien quien;
        const char* notas;
        const char* avisos;
    };
    const Caso casos[] = {
        {Quien::Sucursal, "0000042/001 0000042/002 0000042/003 0000043/001 0000051/001", "0000042/001 0000042/003 0000043/001"},
        {Quien::SucursalSoloLectura, "0000042/001 0000042/002 0000042/003 0000043/001 0000051/001", "0000042/001 0000042/003 0000043/001"},
        {Quien::Cliente, "0000042/001 0000042/002 0000042/003 0000043/001", "0000042/001 0000042/003 0000043/001"},
        {Quien::Departamento, "0000043/001", "0000043/001"},
        {Quien::ClienteSoloLectura, "0000051/001", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(claves(c.quien, "ALBARANES"), s(c.notas)) << int(c.quien);
        EXPECT_EQ(claves(c.quien, "ALB_AVISOS"), s(c.avisos)) << int(c.quien);
    }

    // The note's form fetches a note with its notices in one request by number and sub-number;
    // an empty key (a bridge line being copied) opens both empty, another's note gives nothing.
    const auto nota = [this](Quien quien, const char* numero, const char* sub) {
        const QStringList nombres{s("V_ALBARAN"), s("V_SUBALBARAN")};
        const QList<core::Variant> valores{s(numero), s(sub)};
        TablaStruct nota = servertest::request(s("ALBARANES"), nombres, valores);
        nota.arrTablasDet->AddValue(std::make_unique<TablaStruct>(servertest::request(s("ALB_AVISOS"), nombres, valores)));
        TablaStructArray tablas;
        tablas.AddValue(std::make_unique<TablaStruct>(nota));
        const std::optional<QByteArray> stream = factu(quien)->GetDataTablas(tablas);
        const auto albaranes = servertest::loadTable(stream, s("ALBARANES"));
        const auto avisos = servertest::loadTable(stream, s("ALB_AVISOS"));
        return s("%1/%2 %3").arg(albaranes->recordCount()).arg(avisos->recordCount()).arg(albaranes->value(s("V_COD_PAIS")).toString());
    };
    EXPECT_EQ(nota(Quien::Cliente, "0000042", "003"), s("1/1 PT"));
    EXPECT_EQ(nota(Quien::Departamento, "0000043", "001"), s("1/1 "));
    EXPECT_EQ(nota(Quien::Cliente, "", ""), s("0/0 "));
    EXPECT_EQ(nota(Quien::ClienteSoloLectura, "0000042", "003"), s("0/0 "));
}

// A delivery note and its notices are written only by the services save: a change log of the
// notes' own tables is refused to every party, also its own note with "LE", and stores nothing.
TEST_F(ServiciosFacturacionTest, TheNotesAreWrittenByTheServicesSaveAlone)
{
    using dataset::ChangeType;
    const auto cambio = [this](Quien quien, const char* tabla, ChangeType tipo, const QString& sub) {
        dataset::Delta delta;
        delta.tableName = s(tabla);
        const bool notas = delta.tableName == u"ALBARANES";
        delta.fields = {dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6, dataset::FieldFlag::Key),
                        dataset::Field(s("V_ALBARAN"), dataset::FieldType::String, 7, dataset::FieldFlag::Key),
                        dataset::Field(s("V_SUBALBARAN"), dataset::FieldType::String, 3, dataset::FieldFlag::Key),
                        dataset::Field(notas ? s("V_COD_CLI_DEP") : s("V_DES_MOVILES"), dataset::FieldType::String, 40)};
        dataset::DeltaChange c;
        c.id = 1;
        c.type = tipo;
        const QList<core::Variant> fila{s("000001"), s("0000043"), sub, notas ? s("DEP1") : s("600000000")};
        if (tipo != ChangeType::Insert)
            c.oldValues = fila;
        if (tipo != ChangeType::Delete)
            c.newValues = fila;
        delta.changes.append(c);
        return rechazo(quien, delta);
    };
    struct Caso {
        Quien quien;
        const char* tabla;
        ChangeType tipo;
        const char* sub;
    };
    const Caso casos[] = {
        {Quien::Departamento, "ALBARANES", ChangeType::Delete, "001"},
        {Quien::Cliente, "ALBARANES", ChangeType::Delete, "001"},
        {Quien::Sucursal, "ALBARANES", ChangeType::Insert, "002"},
        {Quien::Departamento, "ALB_AVISOS", ChangeType::Update, "001"},
        {Quien::Cliente, "ALB_AVISOS", ChangeType::Delete, "001"},
    };
    const QString antes = dump();
    for (const Caso& c : casos) {
        const QString mensaje = cambio(c.quien, c.tabla, c.tipo, s(c.sub));
        EXPECT_TRUE(mensaje.contains(s("No right"))) << mensaje.toStdString() << " " << c.tabla << ' ' << int(c.tipo) << " as " << int(c.quien);
        EXPECT_EQ(dump(), antes) << c.tabla << ' ' << int(c.tipo) << " as " << int(c.quien);
    }
}

// The demo's notes set every value the note's form requires (its flags, amounts and counts), so
// that a note copied from a bridge line posts; and their transit is one the form offers.
TEST_F(ServiciosFacturacionTest, TheDemoNotesLeaveNoRequiredValueNull)
{
    const QStringList nota{s("F_BASE_IMP"), s("F_TOTAL"), s("B_FACT_MAN_REP"), s("B_SABADO"), s("B_RETORNO"), s("F_ALTO"), s("F_ANCHO"),
                           s("F_LARGO"), s("F_PESO_REAL"), s("F_PESO_VOL"), s("F_PESO_FACT"), s("B_ACUSE"), s("I_DOC"), s("I_PAQ"),
                           s("I_BUL"), s("F_COB_CLI"), s("F_REEMBOLSO"), s("F_VALOR"), s("F_ANTICIPO"), s("B_FACT_ANTICIPO"),
                           s("B_GEST_ORI"), s("B_GEST_DES"), s("B_ALTA_MAN"), s("B_MANIPULACION"), s("I_NUM_FACT"), s("B_VALORADO"),
                           s("B_CAMPO_5")};
    QStringList avisos;
    for (const char* evento : {"ALTA", "TRANSITO", "ENTREGA", "INCI", "RES_INCI", "REP", "REC_DEL"})
        for (const char* lado : {"REM", "DES"})
            for (const char* medio : {"SMS", "EMAIL"})
                if (QLatin1StringView(lado) == "REM" || QLatin1StringView(evento) != "ENTREGA")
                    avisos.append(s("B_%1_%2_%3").arg(QLatin1StringView(lado), QLatin1StringView(evento), QLatin1StringView(medio)));
    ASSERT_EQ(avisos.size(), 26);
    const auto nulas = [this](const char* tabla, const QStringList& columnas) {
        return stored(s("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(QLatin1StringView(tabla), columnas.join(s(" IS NULL OR "))));
    };
    EXPECT_EQ(nulas("ALBARANES", nota), s("0"));
    EXPECT_EQ(nulas("ALB_AVISOS", avisos), s("0"));
    EXPECT_EQ(stored(s("SELECT count(*) FROM ALBARANES WHERE V_TRANSITO NOT IN ('P', 'R', 'I', 'U')")), s("0"));
}

// "ALBARANES" of the session's branch gives the next number no stored service or note holds, to
// every kind of session and to two clients at once a number each; past seven digits it is
// refused and nothing is drawn. The server's own counters are not touched.
TEST_F(ServiciosFacturacionTest, TheBranchsCounterNumbersServicesWithinSevenDigits)
{
    const QString recogidas = stored(s("SELECT coalesce(max(I_VALOR), 0) FROM CONTADORES"));
    EXPECT_EQ(contador(Quien::Cliente), 12345);
    qint64 a = 0, b = 0;
    std::thread primero([&] { a = contador(Quien::Departamento); });
    std::thread segundo([&] { b = contador(Quien::Sucursal); });
    primero.join();
    segundo.join();
    EXPECT_EQ(QSet<qint64>({a, b}), QSet<qint64>({12346, 12347}));

    // 42, 43 and 44 are services, 42 and 51 notes too.
    testsupport::storedExec(server.databaseFile(), s("UPDATE FACTU_CONTADORES SET I_VALOR = 41 WHERE V_NOM = 'ALBARANES'"));
    EXPECT_EQ(contador(Quien::Cliente), 45);
    testsupport::storedExec(server.databaseFile(), s("UPDATE FACTU_CONTADORES SET I_VALOR = 50 WHERE V_NOM = 'ALBARANES'"));
    EXPECT_EQ(contador(Quien::Cliente), 52);

    testsupport::storedExec(server.databaseFile(), s("UPDATE FACTU_CONTADORES SET I_VALOR = 9999998 WHERE V_NOM = 'ALBARANES'"));
    EXPECT_EQ(contador(Quien::Cliente), 9999999);
    QString mensaje;
    EXPECT_EQ(contador(Quien::Cliente, &mensaje), -1);
    EXPECT_TRUE(mensaje.contains(s("9999999"))) << mensaje.toStdString();
    EXPECT_EQ(stored(s("SELECT I_VALOR FROM FACTU_CONTADORES WHERE V_NOM = 'ALBARANES'")), s("9999999"));
    EXPECT_EQ(stored(s("SELECT coalesce(max(I_VALOR), 0) FROM CONTADORES")), recogidas);
}

// A new service is stored with its lines: ids for the negative ones, the GUIDs and the creation
// time the server gave; the same call sent again answers the same and stores nothing twice.
TEST_F(ServiciosFacturacionTest, ANewServiceIsStoredOnceWithTheServersIdsAndStamps)
{
    const QString codigo = numero(Quien::Cliente);
    Envio e;
    e.servicio = {cabecera(codigo)};
    e.urbanas = {urbana(codigo, -1), urbana(codigo, -2, {{s("V_COD_REP"), s("REP01")}})};
    e.puentes = {puente(codigo, s("001"))};
    const Grabado g = graba(Quien::Cliente, e);
    ASSERT_TRUE(g.resultado) << g.excepcion.toStdString() << ' ' << g.mensaje.toStdString() << " code " << g.codError;
    ASSERT_EQ(g.ids.size(), 2);
    EXPECT_EQ(g.ids[0].first, -1);
    EXPECT_EQ(g.ids[1].first, -2);
    EXPECT_GT(g.ids[0].second, 8);
    EXPECT_EQ(g.ids[1].second, g.ids[0].second + 1);
    EXPECT_EQ(g.guids.size(), 2);
    EXPECT_NE(g.guids[0], g.guids[1]);
    EXPECT_FALSE(g.guids[0].isEmpty());
    EXPECT_GT(g.alta.days(), 1.0);
    EXPECT_EQ(servicio(Quien::Cliente, codigo), (std::array<int, 4>{1, 2, 1, 0}));
    EXPECT_EQ(servicio(Quien::Departamento, codigo), (std::array<int, 4>{0, 0, 0, 0}));
    // The customer's own courier (F6) stays; the creator is the session.
    EXPECT_EQ(stored(s("SELECT V_COD_REP FROM SERV_URB WHERE I_ID = %1").arg(g.ids[1].second)), s("REP01"));
    EXPECT_EQ(stored(s("SELECT V_COD_CLI_ALTA || '/' || V_COD_AGE FROM SERVICIOS WHERE V_COD = '%1'").arg(codigo)), s("00001/000001"));

    const QString antes = dump();
    const Grabado otra = graba(Quien::Cliente, e);
    EXPECT_TRUE(otra.resultado) << otra.mensaje.toStdString();
    EXPECT_EQ(otra.ids, g.ids);
    EXPECT_EQ(otra.guids, g.guids);
    // The same rows from another login are another write on a used number.
    const Grabado ajena = graba(Quien::Sucursal, e);
    EXPECT_FALSE(ajena.resultado);
    EXPECT_TRUE(ajena.mensaje.contains(s("is in use"))) << ajena.mensaje.toStdString();
    EXPECT_EQ(dump(), antes);
}

// A department's service is its department's: stored for it, read by it and its customer.
TEST_F(ServiciosFacturacionTest, ADepartmentsNewServiceIsItsDepartments)
{
    const QString codigo = numero(Quien::Departamento);
    Envio e;
    e.servicio = {cabecera(codigo, {{s("V_COD_CLI_DEP"), s("DEP1")}})};
    e.urbanas = {urbana(codigo, -1, {{s("V_COD_CLI_DEP_ALTA"), s("DEP1")}})};
    const Grabado g = graba(Quien::Departamento, e);
    ASSERT_TRUE(g.resultado) << g.mensaje.toStdString() << " code " << g.codError;
    EXPECT_EQ(servicio(Quien::Departamento, codigo), (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(servicio(Quien::Cliente, codigo), (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(stored(s("SELECT V_COD_CLI_DEP_ALTA FROM SERVICIOS WHERE V_COD = '%1'").arg(codigo)), s("DEP1"));
}

// A save outside what the session may change fails and leaves every table as it was.
TEST_F(ServiciosFacturacionTest, ARefusedSaveStoresNothing)
{
    const QString nuevo = numero(Quien::Cliente);
    QList<Values> demasiadas;
    for (int id = 1; id <= 2001; ++id)
        demasiadas.append(urbana(nuevo, -id));
    const Values invoiced = puente(s("0000042"), s("002"), {{s("I_NUM_FACT"), 15}, {s("V_SERIE_FACT"), s("A")}, {s("B_NUEVO"), false}});
    struct Caso {
        const char* que;
        Quien quien;
        Envio envio;
        const char* motivo; // in the server's message
        int codigo = 0; // the header's code, 0 for a refusal by exception
    };
    const Values otroCliente{{s("V_COD_CLI"), s("00002")}, {s("V_COD_CLI_ALTA"), s("00002")}};
    const char* sinDerecho = "No right to change this row";
    const Caso casos[] = {
        {"another customer's service", Quien::Cliente, {{cabecera(s("0000051"), otroCliente)}, {}, {}, {}, {}, false}, sinDerecho},
        {"a department's change of its customer's other service", Quien::Departamento, {{cabecera(s("0000042"))}, {}, {}, {}, {}, false}, sinDerecho},
        {"a server column of a new line", Quien::Cliente,
         {{cabecera(nuevo)}, {urbana(nuevo, -1, {{s("D_FEC_HORA_ENTR"), hoy}})}, {}, {}, {}, true},
         "D_FEC_HORA_ENTR of \"SERV_URB\" is the server's"},
        {"a courier not the customer's", Quien::Cliente, {{cabecera(nuevo)}, {urbana(nuevo, -1, {{s("V_COD_REP"), s("REP02")}})}, {}, {}, {}, true},
         "V_COD_REP of \"SERV_URB\" is the server's"},
        {"the header's courier", Quien::Cliente, {{cabecera(s("0000042"), {{s("V_COD_REP"), s("REP02")}})}, {}, {}, {}, {}, false},
         "V_COD_REP of \"SERVICIOS\" is the server's"},
        {"an invoiced line changed", Quien::Cliente, {{cabecera(s("0000042"))}, {}, {invoiced}, {}, {}, false}, "this row of \"ALBARANES\""},
        {"an invoiced line deleted", Quien::Cliente, {{cabecera(s("0000042"))}, {}, {}, {}, {s("002")}, false}, "this row of \"ALBARANES\""},
        {"an over-long text", Quien::Cliente, {{cabecera(nuevo, {{s("V_OBS"), QString(251, u'x')}})}, {}, {}, {}, {}, true}, "V_OBS in \"SERVICIOS\" is longer than its 250"},
        {"an over-long line text", Quien::Cliente, {{cabecera(nuevo)}, {urbana(nuevo, -1, {{s("V_EMPRESA"), QString(61, u'x')}})}, {}, {}, {}, true},
         "V_EMPRESA in \"SERV_URB\" is longer than its 60"},
        {"a read-only profile", Quien::ClienteSoloLectura,
         {{cabecera(s("0000051"), con(otroCliente, {{s("V_REF"), s("Otra")}}))}, {}, {}, {}, {}, false}, "from this profile"},
        {"a department's new service without its department", Quien::Departamento, {{cabecera(nuevo)}, {}, {}, {}, {}, true}, "No right"},
        {"a read-only clerk", Quien::SucursalSoloLectura, {{cabecera(s("0000042"), {{s("V_REF"), s("Otra")}})}, {}, {}, {}, {}, false}, "from this profile"},
        {"other rows on a used number", Quien::Cliente, {{cabecera(s("0000042"))}, {urbana(s("0000042"), -1)}, {}, {}, {}, true}, "0000042 is in use"},
        {"more lines than a service holds", Quien::Cliente, {{cabecera(nuevo)}, demasiadas, {}, {}, {}, true}, "At most 2000 lines"},
        {"a sub-number past 999", Quien::Cliente, {{cabecera(nuevo)}, {}, {puente(nuevo, s("1000"))}, {}, {}, true}, "not \"1000\""},
        {"an unknown vehicle", Quien::Cliente, {{cabecera(nuevo, {{s("V_COD_VEH"), s("XXX")}})}, {}, {}, {}, {}, true}, "", 6},
        {"a department of another customer", Quien::Cliente, {{cabecera(nuevo, {{s("V_COD_CLI_DEP"), s("OTRO")}})}, {}, {}, {}, {}, true}, "", 2},
        {"no date", Quien::Cliente, {{cabecera(nuevo, {{s("D_FECHA"), core::Variant::null()}})}, {}, {}, {}, {}, true}, "", 4},
    };
    const QString antes = dump();
    // A line the checks refuse answers its code, the others 0.
    const Grabado urb = graba(Quien::Sucursal, {{cabecera(nuevo)}, {urbana(nuevo, -1), urbana(nuevo, -2, {{s("V_COD_REP"), s("REP77")}})}, {}, {}, {}, true});
    EXPECT_FALSE(urb.resultado);
    EXPECT_EQ(urb.codigosUrb, QList<int>({0, 3})) << urb.mensaje.toStdString();
    const Grabado pte = graba(Quien::Cliente, {{cabecera(nuevo)}, {}, {puente(nuevo, s("001")), puente(nuevo, s("002"), {{s("V_COD_RUTA"), s("R99")}})}, {}, {}, true});
    EXPECT_FALSE(pte.resultado);
    EXPECT_EQ(pte.codigosPuente, QList<int>({0, 5})) << pte.mensaje.toStdString();
    EXPECT_EQ(dump(), antes);
    for (const Caso& c : casos) {
        const Grabado g = graba(c.quien, c.envio);
        EXPECT_FALSE(g.resultado) << c.que;
        EXPECT_EQ(g.codError, c.codigo) << c.que;
        EXPECT_EQ(g.excepcion.isEmpty(), c.codigo != 0) << c.que << ": " << g.mensaje.toStdString();
        EXPECT_TRUE(g.mensaje.contains(QLatin1StringView(c.motivo))) << c.que << ": " << g.mensaje.toStdString();
        EXPECT_EQ(dump(), antes) << c.que;
    }
}

// A customer changes its service: a line edited, one deleted, its invoiced bridge line left as it
// was; the urban lines it did not mark are not written.
TEST_F(ServiciosFacturacionTest, AStoredServiceIsChangedLineByLine)
{
    Envio e;
    e.insercion = false;
    // The creation time as the client shows it; the server's columns it holds as stored.
    const core::DateTime alta(core::DateTime::fromDate(QDate::currentDate().addDays(-1)).days() + 9.0 / 24);
    e.servicio = {cabecera(s("0000042"), {{s("V_REF"), s("Cambiada")}, {s("D_FEC_HORA_ALTA"), core::Variant(alta)}})};
    e.urbanas = {urbana(s("0000042"), 4, {{s("V_EMPRESA"), s("Librería Río Nuevo")}, {s("F_KMS"), 1.0}, {s("V_COD_CLI_ALTA"), s("00001")}}),
                 urbana(s("0000042"), 5, {{s("V_EMPRESA"), s("Sin cambios")}, {s("B_MODIFICADO"), false}})};
    e.borradasUrb = {3};
    e.puentes = {puente(s("0000042"), s("002"), {{s("I_NUM_FACT"), 15}, {s("V_SERIE_FACT"), s("A")}, {s("B_NUEVO"), false}, {s("B_MODIFICADO"), false}})};
    const Grabado g = graba(Quien::Cliente, e);
    ASSERT_TRUE(g.resultado) << g.excepcion.toStdString() << ' ' << g.mensaje.toStdString() << " code " << g.codError;
    EXPECT_EQ(stored(s("SELECT V_REF FROM SERVICIOS WHERE V_COD = '0000042'")), s("Cambiada"));
    EXPECT_EQ(stored(s("SELECT group_concat(I_ID || ':' || V_EMPRESA, ',') FROM (SELECT * FROM SERV_URB WHERE V_COD_SERV = '0000042' ORDER BY I_ID)")),
              s("1:Imprenta Sol,2:Ferretería Luna,4:Librería Río Nuevo,5:Panadería Monte"));
    EXPECT_EQ(stored(s("SELECT I_NUM_FACT FROM ALBARANES WHERE V_ALBARAN = '0000042' AND V_SUBALBARAN = '002'")), s("15"));
}

// The checks of an urban line and of a delivery note answer the codes of their error texts as
// the session reads the rows, write nothing, and refuse another branch, another customer or
// department, an input longer than its column and a note's call that leaves its inputs' order.
TEST_F(ServiciosFacturacionTest, TheLineAndNoteChecksAnswerTheirCodesAndWriteNothing)
{
    const auto comprueba = [this](Quien quien, const char* nombre, const Values& entradas) {
        std::optional<remoting::DataParameterArray> salidas;
        QString mensaje;
        const QString error = servertest::serverException(
            [&] { factu(quien)->ExecuteCommandEx(s(nombre), servertest::parameters(entradas), salidas); }, &mensaje);
        if (!error.isEmpty())
            return mensaje;
        for (int i = 0; salidas && i < salidas->Count(); ++i)
            if (salidas->ItemAt(i)->Name == QLatin1StringView("iCodErrorOut"))
                return salidas->ItemAt(i)->Value.toString();
        return s("no iCodErrorOut");
    };
    const auto linea = [](const char* servicio, const char* cliente, const char* rep, bool nuevo, const char* agencia = "000001") {
        return Values{{s("vCodAge"), s(agencia)},
                      {s("vCodServ"), s(servicio)},
                      {s("vCodCliAlta"), s(cliente)},
                      {s("vCodRep"), s(rep)},
                      {s("bInsertServ"), nuevo}};
    };
    const auto nota = [](const Values& changes = {}) {
        return con({{s("vCodAge"), s("000001")},       {s("vAlbaran"), s("0000042")},   {s("vSubAlbaran"), s("003")},
                    {s("vCodCli"), s("00001")},        {s("vCodCliDep"), s("")},        {s("vCodRep"), s("")},
                    {s("vCodArti"), s("NAC")},         {s("vCodSalRuta"), s("M")},      {s("dFecha"), hoy},
                    {s("vCodRuta"), s("R01")},         {s("vCodAgeOri"), s("000001")},  {s("vCodAgeDes"), s("000001")},
                    {s("vCodPais"), s("")},            {s("vFranjaHoraria"), s(" ")},   {s("sdHoraAlbIni"), core::Variant::null()},
                    {s("sdHoraAlbFin"), core::Variant::null()}},
                   changes);
    };
    struct Caso {
        Quien quien;
        const char* procedimiento;
        Values entradas;
        const char* respuesta; // the code, or a fragment of the refusal
    };
    const char* linea_ = "PA_GRABA_SERV_URB_ERROR";
    const char* nota_ = "PA_GRABA_ALBARAN_ERROR";
    const Caso casos[] = {
        {Quien::Cliente, linea_, linea("0000042", "00001", "", false), "0"},
        {Quien::Cliente, linea_, linea("0000099", "", "", true), "0"},
        {Quien::Cliente, linea_, linea("0000051", "00001", "", false), "1"},
        {Quien::Departamento, linea_, linea("0000042", "", "", false), "1"},
        {Quien::Sucursal, linea_, linea("0000042", "00009", "", false), "2"},
        {Quien::Cliente, linea_, linea("0000042", "00001", "REP77", false), "3"},
        {Quien::Cliente, linea_, linea("0000042", "00002", "", false), "a customer creates its own lines"},
        {Quien::Cliente, linea_, linea("0000042", "00001", "", false, "000002"), "the branch is not the session's"},
        {Quien::Cliente, linea_, linea("00000420", "00001", "", false), "longer than its column"},
        {Quien::Cliente, nota_, nota(), "0"},
        {Quien::Sucursal, nota_, nota({{s("vCodCli"), s("00009")}}), "1"},
        {Quien::Cliente, nota_, nota({{s("vCodCliDep"), s("OTRO")}}), "2"},
        {Quien::Cliente, nota_, nota({{s("vCodRep"), s("REP77")}}), "3"},
        {Quien::Cliente, nota_, nota({{s("vCodRuta"), s("R99")}}), "5"},
        {Quien::Cliente, nota_, nota({{s("vCodArti"), s("URB")}}), "6"},
        {Quien::Cliente, nota_, nota({{s("dFecha"), core::Variant::null()}}), "7"},
        {Quien::Cliente, nota_, nota({{s("vCodSalRuta"), s("X")}}), "10"},
        {Quien::Cliente, nota_, nota({{s("vCodAgeOri"), s("999999")}}), "11"},
        {Quien::Cliente, nota_, nota({{s("vCodAgeDes"), s("999999")}}), "12"},
        {Quien::Cliente, nota_, nota({{s("vCodPais"), s("ZZ")}}), "13"},
        {Quien::Cliente, nota_, nota({{s("vFranjaHoraria"), s("M")}}), "14"},
        {Quien::Cliente, nota_, nota({{s("vCodArti"), s("INT")}, {s("sdHoraAlbIni"), hoy}}), "15"},
        {Quien::Cliente, nota_, nota({{s("vCodCli"), s("00002")}}), "a customer checks its own notes"},
        {Quien::Cliente, nota_, nota({{s("vCodAge"), s("000002")}}), "the branch is not the session's"},
        {Quien::Cliente, nota_, nota({{s("vCodRuta"), s("R0123")}}), "\"vCodRuta\" is longer than 3 characters"},
        {Quien::Departamento, nota_, nota({{s("vCodCliDep"), s("DEP1")}}), "0"},
        {Quien::Departamento, nota_, nota({{s("vCodCliDep"), s("DEP2")}}), "a department checks its own notes"},
        {Quien::Sucursal, nota_, nota({{s("vCodCliDep"), QString(41, u'D')}}), "\"vCodCliDep\" is longer than 40 characters"},
        {Quien::Sucursal, nota_, nota({{s("vCodCli"), s("000010")}}), "\"vCodCli\" is longer than 5 characters"},
        {Quien::Sucursal, nota_, nota().mid(0, 15), "takes 16 inputs, not 15"},
        {Quien::Sucursal, nota_, [&] { Values v = nota(); v.swapItemsAt(3, 4); return v; }(), "input 4 is \"vCodCliDep\", not \"vCodCli\""},
    };
    const QString antes = dump();
    for (const Caso& c : casos) {
        const QString respuesta = comprueba(c.quien, c.procedimiento, c.entradas);
        const QString esperada = s(c.respuesta);
        EXPECT_TRUE(esperada.size() <= 2 ? respuesta == esperada : respuesta.contains(esperada))
            << c.procedimiento << " " << c.entradas.value(1).second.toString().toStdString() << ": " << respuesta.toStdString();
    }
    EXPECT_EQ(dump(), antes);
}

// The invoicing service's CONTADORES are the branch's invoicing counters: its staff with the
// counters window's "LE" change a value and nothing else; a customer reads the one that numbers
// its services and changes none. The server's counters of that name are not its.
TEST_F(ServiciosFacturacionTest, TheInvoicingCountersAreTheBranchsAndOnlyTheirValuesChange)
{
    const auto nombres = [this](Quien quien) {
        TablaStructArray tablas;
        tablas.AddValue(std::make_unique<TablaStruct>(servertest::request(s("CONTADORES"), {s("V_COD_AGE")}, {s("000001")})));
        const auto t = servertest::loadTable(factu(quien)->GetDataTablas(tablas), s("CONTADORES"));
        return servertest::column(*t, s("V_NOM"));
    };
    EXPECT_EQ(nombres(Quien::Sucursal), QStringList({s("ALBARANES"), s("FACTURAS")}));
    EXPECT_EQ(nombres(Quien::Cliente), QStringList({s("ALBARANES")}));

    using dataset::ChangeType;
    using dataset::Field;
    using dataset::FieldType;
    const auto cambio = [this](Quien quien, ChangeType tipo, const QList<core::Variant>& viejos, const QList<core::Variant>& nuevos) {
        dataset::Delta delta;
        delta.tableName = s("CONTADORES");
        delta.fields = {Field(s("V_COD_AGE"), FieldType::String, 6, dataset::FieldFlag::Key),
                        Field(s("V_NOM"), FieldType::String, 50, dataset::FieldFlag::Key), Field(s("I_VALOR"), FieldType::LargeInt)};
        dataset::DeltaChange c;
        c.id = 1;
        c.type = tipo;
        c.oldValues = viejos;
        c.newValues = nuevos;
        delta.changes.append(c);
        return rechazo(quien, delta);
    };
    const QList<core::Variant> albaranes{s("000001"), s("ALBARANES"), qint64(12344)};
    struct Caso {
        const char* que;
        Quien quien;
        ChangeType tipo;
        QList<core::Variant> viejos, nuevos;
    };
    const Caso rechazados[] = {
        {"a customer's value", Quien::Cliente, ChangeType::Update, albaranes, {s("000001"), s("ALBARANES"), qint64(1)}},
        {"a read-only clerk's value", Quien::SucursalSoloLectura, ChangeType::Update, albaranes, {s("000001"), s("ALBARANES"), qint64(1)}},
        {"a new name", Quien::Sucursal, ChangeType::Insert, {}, {s("000001"), s("OTRO"), qint64(1)}},
        {"a deletion", Quien::Sucursal, ChangeType::Delete, albaranes, {}},
        {"a name changed", Quien::Sucursal, ChangeType::Update, albaranes, {s("000001"), s("SERVICIOS"), qint64(12344)}},
    };
    const QString antes = dump();
    for (const Caso& c : rechazados) {
        EXPECT_TRUE(cambio(c.quien, c.tipo, c.viejos, c.nuevos).contains(s("No right"))) << c.que;
        EXPECT_EQ(dump(), antes) << c.que;
    }
    EXPECT_EQ(cambio(Quien::Sucursal, ChangeType::Update, albaranes, {s("000001"), s("ALBARANES"), qint64(20000)}), QString());
    EXPECT_EQ(stored(s("SELECT I_VALOR FROM FACTU_CONTADORES WHERE V_NOM = 'ALBARANES'")), s("20000"));
    EXPECT_EQ(contador(Quien::Cliente), 20001);
}

// A service deleted by its change log takes its urban lines and units with it, for those who may
// write it alone.
TEST_F(ServiciosFacturacionTest, AServiceIsDeletedWithItsLinesByThoseWhoMayWriteIt)
{
    const auto borra = [this](Quien quien, const char* codigo) {
        dataset::Delta delta;
        delta.tableName = s("SERVICIOS");
        delta.fields = {dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6, dataset::FieldFlag::Key),
                        dataset::Field(s("V_COD_SERV"), dataset::FieldType::String, 7, dataset::FieldFlag::Key)};
        dataset::DeltaChange c;
        c.id = 1;
        c.type = dataset::ChangeType::Delete;
        c.oldValues = {s("000001"), s(codigo)};
        delta.changes.append(c);
        return rechazo(quien, delta);
    };
    const QString antes = dump();
    EXPECT_FALSE(borra(Quien::Departamento, "0000042").isEmpty());
    EXPECT_FALSE(borra(Quien::ClienteSoloLectura, "0000051").isEmpty());
    EXPECT_FALSE(borra(Quien::Cliente, "0000051").isEmpty());
    EXPECT_EQ(dump(), antes);
    EXPECT_EQ(borra(Quien::Cliente, "0000042"), QString());
    EXPECT_EQ(stored(s("SELECT (SELECT count(*) FROM SERVICIOS WHERE V_COD_SERV = '0000042') || '/' || "
                       "(SELECT count(*) FROM SERV_URB WHERE V_COD_SERV = '0000042') || '/' || "
                       "(SELECT count(*) FROM SERV_ARTI_CONFORME_CLI WHERE V_COD_SERV = '0000042')")),
              s("0/0/0"));
}

// A service's save deletes the bridge lines the client deleted, with their notices, for a profile
// with "BorraAlbaran" and "LE" on the services window, never an invoiced note or one not stored;
// the same save sent again answers as the first and deletes nothing more.
TEST_F(ServiciosFacturacionTest, ABridgeLineIsDeletedByTheServicesSaveWithTheRightToDeleteNotes)
{
    const auto borrado = [](const QString& codigo, const QString& sub, const Values& changes = {}) {
        return Envio{{cabecera(codigo, changes)}, {}, {}, {}, {sub}, false};
    };
    struct Caso {
        const char* que;
        Quien quien;
        Envio envio;
        const char* motivo;
    };
    const Caso rechazados[] = {
        {"without BorraAlbaran", Quien::Departamento, borrado(s("0000043"), s("001"), {{s("V_COD_CLI_DEP"), s("DEP1")}}), "BorraAlbaran"},
        {"with SL", Quien::SucursalSoloLectura, borrado(s("0000042"), s("001")), "from this profile"},
        {"another customer's note", Quien::Cliente,
         borrado(s("0000051"), s("001"), {{s("V_COD_CLI"), s("00002")}, {s("V_COD_CLI_ALTA"), s("00002")}}), "No right"},
        {"an invoiced note", Quien::Cliente, borrado(s("0000042"), s("002")), "this row of \"ALBARANES\""},
        {"a note not stored", Quien::Cliente, borrado(s("0000042"), s("009")), "No delivery note 0000042/009"},
    };
    const QString antes = dump();
    for (const Caso& c : rechazados) {
        const Grabado g = graba(c.quien, c.envio);
        EXPECT_FALSE(g.resultado) << c.que;
        EXPECT_TRUE(g.mensaje.contains(QLatin1StringView(c.motivo))) << c.que << ": " << g.mensaje.toStdString();
        EXPECT_EQ(dump(), antes) << c.que;
    }

    const auto notas = [this](const char* sub) {
        return stored(s("SELECT (SELECT count(*) FROM ALBARANES WHERE V_ALBARAN = '0000042' AND V_SUBALBARAN = '%1') || '/' || "
                        "(SELECT count(*) FROM ALB_AVISOS WHERE V_ALBARAN = '0000042' AND V_SUBALBARAN = '%1')")
                          .arg(QLatin1StringView(sub)));
    };
    ASSERT_EQ(notas("001"), s("1/1"));
    const Envio e = borrado(s("0000042"), s("001"));
    const Grabado g = graba(Quien::Cliente, e);
    ASSERT_TRUE(g.resultado) << g.mensaje.toStdString() << " code " << g.codError;
    EXPECT_EQ(notas("001"), s("0/0"));
    EXPECT_EQ(notas("003"), s("1/1"));

    // A later save gives the sub-number to a new line; the deleting save sent again keeps it.
    const Grabado nueva = graba(Quien::Cliente, {{cabecera(s("0000042"))}, {}, {puente(s("0000042"), s("001"))}, {}, {}, false});
    ASSERT_TRUE(nueva.resultado) << nueva.mensaje.toStdString() << " code " << nueva.codError;
    const QString conNueva = dump();
    const Grabado otra = graba(Quien::Cliente, e);
    EXPECT_TRUE(otra.resultado) << otra.mensaje.toStdString();
    EXPECT_DOUBLE_EQ(otra.alta.days(), g.alta.days());
    EXPECT_EQ(notas("001"), s("1/1"));
    EXPECT_EQ(dump(), conNueva);
}

// A branch's staff read and, through the services save, write the notes of the branch's services
// that it sends or receives (origin or destination branch its own): not another branch's notes to
// it, not one of its services' notes between two other branches, which its customer reads.
TEST_F(ServiciosFacturacionTest, ABranchReadsAndWritesTheNotesItSendsOrReceives)
{
    plantaNota("000001", "0000042", "004", {s("V_COD_AGE_ORI = '000002'"), s("V_COD_AGE_DES = '000012'")});
    plantaNota("000001", "0000042", "005", {s("V_COD_AGE_ORI = '000002'"), s("V_COD_AGE_DES = '000001'")});
    plantaNota("000002", "0000042", "001", {s("V_COD_AGE_ORI = '000002'"), s("V_COD_AGE_DES = '000001'")});
    const auto claves = [this](Quien quien, const char* tabla) {
        TablaStructArray tablas;
        tablas.AddValue(std::make_unique<TablaStruct>(servertest::request(s(tabla))));
        const auto t = servertest::loadTable(factu(quien)->GetDataTablas(tablas), s(tabla));
        QStringList filas;
        for (t->first(); !t->eof(); t->next())
            if (t->value(s("V_ALBARAN")).toString() == u"0000042")
                filas.append(t->value(s("V_COD_AGE")).toString() + u'/' + t->value(s("V_SUBALBARAN")).toString());
        filas.sort();
        return filas.join(u' ');
    };
    for (const Quien quien : {Quien::Sucursal, Quien::SucursalSoloLectura, Quien::SucursalBorra}) {
        EXPECT_EQ(claves(quien, "ALBARANES"), s("000001/001 000001/002 000001/003 000001/005")) << int(quien);
        EXPECT_EQ(claves(quien, "ALB_AVISOS"), s("000001/001 000001/003 000001/005")) << int(quien);
    }
    EXPECT_EQ(claves(Quien::Cliente, "ALBARANES"), s("000001/001 000001/002 000001/003 000001/004 000001/005"));

    const auto guarda = [this](const Values& nota) {
        return graba(Quien::SucursalBorra, {{cabecera(s("0000042"))}, {}, {nota}, {}, {}, false});
    };
    const Values entreOtras{{s("V_COD_AGE_ORI"), s("000002")}, {s("V_COD_AGE_DES"), s("000012")}};
    const Values cambiada{{s("B_NUEVO"), false}};
    struct Caso {
        const char* que;
        Values nota;
    };
    const Caso rechazados[] = {
        {"a new note between two other branches", puente(s("0000042"), s("006"), entreOtras)},
        {"its note sent between two others", puente(s("0000042"), s("001"), con(entreOtras, cambiada))},
        {"a note between two others changed", puente(s("0000042"), s("004"), con(entreOtras, con(cambiada, {{s("V_NOM_DES"), s("Otro")}})))},
    };
    const QString antes = dump();
    for (const Caso& c : rechazados) {
        const Grabado g = guarda(c.nota);
        EXPECT_FALSE(g.resultado) << c.que;
        EXPECT_TRUE(g.mensaje.contains(s("this row of \"ALBARANES\""))) << c.que << ": " << g.mensaje.toStdString();
        EXPECT_EQ(dump(), antes) << c.que;
    }
    const Grabado g = guarda(puente(s("0000042"), s("006"), {{s("V_COD_AGE_ORI"), s("000012")}, {s("V_COD_AGE_DES"), s("000001")}}));
    ASSERT_TRUE(g.resultado) << g.mensaje.toStdString() << " code " << g.codError;
    EXPECT_EQ(claves(Quien::SucursalBorra, "ALBARANES"), s("000001/001 000001/002 000001/003 000001/005 000001/006"));
}

// A clerk whose profile reads services only ("SL") writes no note through the services save: not
// a new one, not a change, not a deletion, though it holds "BorraAlbaran".
TEST_F(ServiciosFacturacionTest, AReadOnlyBranchProfileWritesNoNote)
{
    const Values cambiada{{s("B_NUEVO"), false}, {s("V_NOM_DES"), s("Otro destinatario")}};
    struct Caso {
        const char* que;
        Envio envio;
    };
    const Caso casos[] = {
        {"a new note", {{cabecera(s("0000042"))}, {}, {puente(s("0000042"), s("004"))}, {}, {}, false}},
        {"a note changed", {{cabecera(s("0000042"))}, {}, {puente(s("0000042"), s("001"), cambiada)}, {}, {}, false}},
        {"a note deleted", {{cabecera(s("0000042"))}, {}, {}, {}, {s("003")}, false}},
        {"a note of a new service",
         {{cabecera(s("0000099"), {{s("V_COD_CLI_ALTA"), core::Variant::null()}})}, {}, {puente(s("0000099"), s("001"))}, {}, {}, true}},
    };
    const QString antes = dump();
    for (const Caso& c : casos) {
        const Grabado g = graba(Quien::SucursalSoloLectura, c.envio);
        EXPECT_FALSE(g.resultado) << c.que;
        EXPECT_TRUE(g.mensaje.contains(s("from this profile"))) << c.que << ": " << g.mensaje.toStdString();
        EXPECT_EQ(dump(), antes) << c.que;
    }
}

// Two sessions delete the same note at once: one deletion is stored, the other is answered as a
// note no longer stored, and nothing is deleted twice; the login that deleted it, sending its save
// again, gets its first answer.
TEST_F(ServiciosFacturacionTest, TwoSessionsDeletingOneNoteAtOnceDeleteItOnce)
{
    const Envio e{{cabecera(s("0000042"))}, {}, {}, {}, {s("001")}, false};
    const auto notas = [this] {
        return stored(s("SELECT (SELECT count(*) FROM ALBARANES WHERE V_ALBARAN = '0000042') || '/' || "
                        "(SELECT count(*) FROM ALB_AVISOS WHERE V_ALBARAN = '0000042')"));
    };
    ASSERT_EQ(notas(), s("3/2"));
    Grabado cliente, sucursal;
    std::thread primero([&] { cliente = graba(Quien::Cliente, e); });
    std::thread segundo([&] { sucursal = graba(Quien::SucursalBorra, e); });
    primero.join();
    segundo.join();
    EXPECT_NE(cliente.resultado, sucursal.resultado) << cliente.mensaje.toStdString() << " | " << sucursal.mensaje.toStdString();
    const Grabado& perdedor = cliente.resultado ? sucursal : cliente;
    EXPECT_EQ(perdedor.excepcion, s("ServerError"));
    EXPECT_TRUE(perdedor.mensaje.contains(s("No delivery note 0000042/001 to delete"))) << perdedor.mensaje.toStdString();
    EXPECT_EQ(notas(), s("2/1"));
    const QString despues = dump();
    const Quien ganador = cliente.resultado ? Quien::Cliente : Quien::SucursalBorra;
    EXPECT_TRUE(graba(ganador, e).resultado);
    EXPECT_EQ(dump(), despues);
}

// A department reads a note of its customer only while the note is the department's: not one of
// another department, not one of the customer alone, by the list or by its number.
TEST_F(ServiciosFacturacionTest, ADepartmentReadsItsCustomersNotesOnlyWhenTheyAreItsOwn)
{
    plantaNota("000001", "0000043", "002", {s("V_COD_CLI_DEP = 'DEP2'")});
    plantaNota("000001", "0000043", "003", {s("V_COD_CLI_DEP = NULL")});
    plantaNota("000001", "0000043", "004", {s("V_COD_CLI_DEP = ''")});
    const auto nota = [this](Quien quien, const char* sub) {
        const QStringList nombres{s("V_ALBARAN"), s("V_SUBALBARAN")};
        const QList<core::Variant> valores{s("0000043"), s(sub)};
        TablaStruct nota = servertest::request(s("ALBARANES"), nombres, valores);
        nota.arrTablasDet->AddValue(std::make_unique<TablaStruct>(servertest::request(s("ALB_AVISOS"), nombres, valores)));
        TablaStructArray tablas;
        tablas.AddValue(std::make_unique<TablaStruct>(nota));
        const std::optional<QByteArray> stream = factu(quien)->GetDataTablas(tablas);
        return s("%1/%2").arg(servertest::loadTable(stream, s("ALBARANES"))->recordCount()).arg(servertest::loadTable(stream, s("ALB_AVISOS"))->recordCount());
    };
    struct Caso {
        const char* sub;
        const char* departamento;
        const char* cliente;
    };
    const Caso casos[] = {{"001", "1/1", "1/1"}, {"002", "0/0", "1/1"}, {"003", "0/0", "1/1"}, {"004", "0/0", "1/1"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(nota(Quien::Departamento, c.sub), s(c.departamento)) << c.sub;
        EXPECT_EQ(nota(Quien::Cliente, c.sub), s(c.cliente)) << c.sub;
    }
    EXPECT_EQ(servicio(Quien::Departamento, s("0000043")), (std::array<int, 4>{1, 1, 1, 0}));
    EXPECT_EQ(servicio(Quien::Cliente, s("0000043")), (std::array<int, 4>{1, 1, 4, 0}));
}
