/*
 * Uploads tables of offline shipments through GrabaEnviosSC and checks what the server stored,
 * what it left out and what it reported meanwhile. Each test builds its stream with envios, sends
 * it under a logged-in session, and then reads the result back through a session's own view or
 * from the detail in the server's call log. Progress is read from a separate command by session id
 * and process number, which lets one session watch another. The rows carry their values by
 * position, so the column order set in envios governs every test here.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/Field.h"
#include "service/TablaStructArray.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;
using namespace Qt::StringLiterals;

namespace {

using servertest::parameters;

// Offline shipments as the client streams them: the key, the service type, the remarks, a column
// the server's table lacks, and then the postcodes and one parcel unless a row gives its own.
QByteArray envios(const QList<QStringList>& filas, const QStringList& mas = {})
{
    // Columns 0 to 5 are the key, service, remarks and the column unknown to the server; 6 and 7
    // are the postcodes and 8 the parcels. Columns named in mas follow from 9 on, and a row must
    // fill all the earlier positions to reach them.
    dataset::MemTable tabla;
    tabla.setObjectName(u"tbEnviosLocal"_s);
    for (const char* campo : {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_ALBARAN", "V_COD_TIPO_SERV", "V_OBS", "V_SOLO_CLIENTE", "V_CP_ORI", "V_CP_DES"})
        tabla.addField(dataset::Field(QString::fromLatin1(campo), dataset::FieldType::String, 250));
    tabla.addField(dataset::Field(u"I_PAQ"_s, dataset::FieldType::Integer));
    // The type of an added column follows its first letter: F gives a float, B a boolean and
    // anything else a string.
    for (const QString& campo : mas)
        tabla.addField(dataset::Field(campo, campo.startsWith(u'F') ? dataset::FieldType::Float : campo.startsWith(u'B') ? dataset::FieldType::Boolean
                                                                                                          : dataset::FieldType::String, 250));
    tabla.open();
    for (const QStringList& fila : filas) {
        tabla.append();
        // The defaults go in first and the row's own values are written over them by position. A
        // row of five or six values keeps both postcodes, while one of eight can blank the last
        // with an empty string, which is how a shipment that must be refused is made.
        tabla.setValue(6, u"28001"_s);
        tabla.setValue(7, u"28002"_s);
        tabla.setValue(8, 1);
        for (int i = 0; i < fila.size(); ++i)
            tabla.setValue(i, fila[i]);
        tabla.post();
    }
    return dataset::TableStream::write(tabla, {});
}

// "cargo ori albaran=remarks" of every shipment the session sees, in key order.
QStringList enviosGuardados(ServerTestClient& client)
{
    // Reads through GetDataTablas, so the session's rights decide what comes back. A shipment
    // missing here may be stored and merely not visible, which is why the tests look again as
    // administrator.
    TablaStructArray peticion;
    peticion.AddValue(std::make_unique<TablaStruct>(servertest::request(u"ENVIOS"_s)));
    const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(client.mantenimientos->GetDataTablas(peticion), u"ENVIOS"_s);
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(QStringList{t->value(u"V_COD_AGE_CARGO"_s).toString(), t->value(u"V_COD_AGE_ORI"_s).toString(),
                               t->value(u"V_ALBARAN"_s).toString()}
                       .join(u' ')
                   + u'=' + t->value(u"V_OBS"_s).toString());
    // Sorted so the lists can be compared whatever order the server sends. The codes have a fixed
    // width, so sorting the text sorts by key.
    out.sort();
    return out;
}

// "cargo ori albaran=code importer" of the shipments not imported the session sees.
QStringList noImportados(ServerTestClient& client, const QString& tabla)
{
    // The user and customer importer columns are joined without a separator, so the text ends with
    // whichever is set: a refusal of user USU1 ends in " USU1".
    TablaStructArray peticion;
    peticion.AddValue(std::make_unique<TablaStruct>(servertest::request(tabla)));
    const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(client.mantenimientos->GetDataTablas(peticion), tabla);
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(QStringList{t->value(u"V_COD_AGE_CARGO"_s).toString(), t->value(u"V_COD_AGE_ORI"_s).toString(),
                               t->value(u"V_ALBARAN"_s).toString()}
                       .join(u' ')
                   + u'=' + t->value(u"I_COD_ERROR"_s).toString() + u' ' + t->value(u"V_COD_USU_IMP"_s).toString()
                   + t->value(u"V_COD_CLI_IMP"_s).toString());
    out.sort();
    return out;
}

// Detail of the last GrabaEnviosSC call, since later entries replace earlier ones, or an empty
// string if there was none. It holds the second argument of the call, the rows received and the
// rows stored: "L0001;5;3" is five received and three stored.
QString detalleGrabaEnviosSC(const VeldaServer& server)
{
    QString detalle;
    for (const VeldaServer::CallLogEntry& e : server.callLog())
        if (e.method == u"GrabaEnviosSC")
            detalle = e.detail;
    return detalle;
}

// Message and percentage noted for a process of the given session; the server answers -1 and 0
// when none runs. The starting values, 0 and -1, are neither that answer nor a running one, so an
// output that is missing makes the comparison fail.
std::pair<int, int> progreso(ServerTestClient& client, const QString& sesion, int proceso)
{
    std::optional<remoting::DataParameterArray> out;
    client.mantenimientos->ExecuteCommandEx(u"PA_SIS_PROGR_PROC_GET"_s, parameters({{u"vIdSesion"_s, sesion}, {u"iIdProceso"_s, proceso}}), out);
    int mensaje = 0, porcentaje = -1;
    for (int i = 0; out && i < out->Count(); ++i) {
        if (out->ItemAt(i)->Name == u"iIdMensaje")
            mensaje = out->ItemAt(i)->Value.toInt();
        if (out->ItemAt(i)->Name == u"iProgreso")
            porcentaje = out->ItemAt(i)->Value.toInt();
    }
    return {mensaje, porcentaje};
}

// The seeded server with a shipment of branch 000001 stored before, remarks "guardado antes".
VeldaServer::Options conEnvioGuardado(const QString& albaran)
{
    VeldaServer::Options options = servertest::seeded();
    options.seed += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_OBS=guardado antes\n"_s.arg(albaran);
    return options;
}

} // namespace

TEST(GrabaEnviosSCTest, StoresEachShipmentTheSessionMayWriteOnceAndASecondSendingStoresNothing)
{
    VeldaServer server(conEnvioGuardado(u"9000000009"_s));
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(u"USU1"_s, u"secreto"_s));
    // Of the five rows three are stored: 9000000001, 9000000002 and 9000000004. The last has
    // another branch as origin but is charged to 000001, and that is accepted.
    const QByteArray stream = envios({{u"000001"_s, u"000001"_s, u"9000000001"_s, u"24"_s, u"uno"_s, u"x"_s},
                                      {u"000001"_s, u"000001"_s, u"9000000002"_s, u"24"_s, u"dos"_s, u"x"_s},
                                      // Another branch's: the rights refuse it, the others go on.
                                      {u"000002"_s, u"000002"_s, u"9000000003"_s, u"24"_s, u"ajeno"_s, u"x"_s},
                                      {u"000001"_s, u"000001"_s, u"9000000009"_s, u"24"_s, u"repetido"_s, u"x"_s},
                                      {u"000001"_s, u"000002"_s, u"9000000004"_s, u"24"_s, u"cuatro"_s, u"x"_s}});
    // 9000000009 keeps the remarks it had before, so a repeated shipment does not overwrite the
    // stored one.
    const QStringList esperados{u"000001 000001 9000000001=uno"_s, u"000001 000001 9000000002=dos"_s,
                                u"000001 000001 9000000009=guardado antes"_s, u"000001 000002 9000000004=cuatro"_s};

    client.mantenimientos->GrabaEnviosSC(stream, u"L0001"_s);
    EXPECT_EQ(detalleGrabaEnviosSC(server), u"L0001;5;3"_s);
    EXPECT_EQ(enviosGuardados(client), esperados);

    // The same bytes again, as after a lost reply: five rows are received, none is stored and the
    // remarks stay as they were.
    client.mantenimientos->GrabaEnviosSC(stream, u"L0001"_s);
    EXPECT_EQ(detalleGrabaEnviosSC(server), u"L0001;5;0"_s);
    EXPECT_EQ(enviosGuardados(client), esperados);
    // A shipment already stored under its key is no refusal.
    EXPECT_EQ(noImportados(client, u"ENVIOS_NO_IMP"_s), QStringList());

    // The administrator sees the other branches too, so the absence of 9000000003 here means it
    // was not stored, not that it was hidden.
    ServerTestClient admin(server);
    ASSERT_TRUE(admin.loginSimple(u"ADM"_s, u"x"_s));
    EXPECT_FALSE(enviosGuardados(admin).join(u' ').contains(u"9000000003"_s));

    // An empty table and no stream store nothing; bytes that are no table stream fail the call.
    client.mantenimientos->GrabaEnviosSC(envios({}), u"L0001"_s);
    EXPECT_EQ(detalleGrabaEnviosSC(server), u"L0001;0;0"_s);
    client.mantenimientos->GrabaEnviosSC(std::nullopt, u"L0001"_s);
    EXPECT_EQ(detalleGrabaEnviosSC(server), u"L0001;0;0"_s);
    EXPECT_FALSE(servertest::serverException([&] { client.mantenimientos->GrabaEnviosSC(QByteArray("no stream"), u"L0001"_s); }).isEmpty());
    EXPECT_EQ(enviosGuardados(client), esperados);
}

TEST(GrabaEnviosSCTest, ARefusedOrRepeatedShipmentIsLeftOutAloneAmongTheOthersOfItsPercent)
{
    VeldaServer server(conEnvioGuardado(u"9000000999"_s));
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(u"USU1"_s, u"secreto"_s));
    // Two rows a percent: a shipment of its own, then one that fails by the case of its percent.
    struct Fallo {
        const char* what;
        QString cargo;
        QString albaran;
    };
    // Taken in turn by the parity of i. An empty albaran stands for a new number made in the loop;
    // a given one is used as it is.
    const Fallo fallos[] = {
        {"another branch's, which the rights refuse", u"000002"_s, QString()},
        {"a note already stored", u"000001"_s, u"9000000999"_s},
    };
    QList<QStringList> filas;
    QStringList esperados{u"000001 000001 9000000999=guardado antes"_s};
    // For i = 0 the pair is 9000000001 and the other branch's 9000000501; for i = 1 it is
    // 9000000002 and the stored 9000000999. The padded numbers run from 1 to 100 for the good rows
    // and from 501 for the refused ones, so none meets another by accident.
    for (int i = 0; i < 100; ++i) {
        const QString albaran = u"9%1"_s.arg(i + 1, 9, 10, QChar(u'0'));
        filas.append({u"000001"_s, u"000001"_s, albaran, u"24"_s, u"propio %1"_s.arg(i)});
        esperados.append(u"000001 000001 "_s + albaran + u"=propio %1"_s.arg(i));
        const Fallo& f = fallos[i % std::size(fallos)];
        filas.append({f.cargo, f.cargo, f.albaran.isEmpty() ? u"9%1"_s.arg(i + 501, 9, 10, QChar(u'0')) : f.albaran, u"24"_s,
                      QString::fromLatin1(f.what)});
    }
    esperados.sort();

    client.mantenimientos->GrabaEnviosSC(envios(filas), u"L0002"_s);
    // 200 rows received and 100 stored: each failing row cost only itself, not the good one beside
    // it.
    EXPECT_EQ(detalleGrabaEnviosSC(server), u"L0002;200;100"_s);
    EXPECT_EQ(enviosGuardados(client), esperados);
    // A refresh by row versions finds every stored shipment after the one stored before.
    TablaStructArray peticion;
    peticion.AddValue(std::make_unique<TablaStruct>(servertest::request(u"ENVIOS"_s)));
    const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(client.mantenimientos->GetDataTablas(peticion), u"ENVIOS"_s);
    qint64 antes = -1;
    QList<qint64> subidos;
    // The conditional chooses where the version is written: into antes for the shipment stored
    // before, otherwise into a new element of subidos. The element is appended only in that second
    // case, so the count of 100 checked next is that of the uploaded rows.
    for (t->first(); !t->eof(); t->next())
        (t->value(u"V_ALBARAN"_s).toString() == u"9000000999" ? antes : subidos.emplace_back()) = t->value(u"RV_VERSION"_s).toInt64();
    ASSERT_EQ(subidos.size(), 100);
    for (const qint64 v : std::as_const(subidos))
        EXPECT_GT(v, antes);
    ServerTestClient admin(server);
    ASSERT_TRUE(admin.loginSimple(u"ADM"_s, u"x"_s));
    EXPECT_FALSE(enviosGuardados(admin).join(u' ').contains(u"000002 000002"_s));
}

// The trigger copies the progress at the moment of each insert into the shipment itself, so the
// test can examine every step afterwards without polling while the upload runs. The other
// procedure writes a progress row by hand, which gives a running process that stays in place while
// several sessions ask for it.
TEST(GrabaEnviosSCTest, TheUploadReportsItsProgressAsProcessThreeOfItsSessionToItsOwnLoginOnly)
{
    // Each stored shipment notes in its remarks the progress of process 3 when it was stored; a
    // second procedure marks a process of the caller's session as running.
    VeldaServer::Options options = servertest::seeded();
    options.procedures = u"procedure\tPA_PRUEBA_ANOTA_PROGRESO\n"
                         "sql\tCREATE TRIGGER anota_progreso AFTER INSERT ON ENVIOS BEGIN UPDATE ENVIOS SET V_OBS = (SELECT "
                         "group_concat(id_sesion || ':' || id_mensaje || ':' || progreso) FROM srv_progreso WHERE id_proceso = 3)"
                         " WHERE rowid = NEW.rowid; END\n"
                         "procedure\tPA_PRUEBA_PROCESO\n"
                         "in\tvIdSesion\tstring\n"
                         "sql\tINSERT INTO srv_progreso VALUES (upper(:vIdSesion), 3, 0, 42, velda_session('user'), "
                         "velda_session('customer'), velda_session('department'))\n"_s;
    VeldaServer server(options);
    ServerTestClient uploader(server);
    ASSERT_TRUE(uploader.loginSimple(u"USU1"_s, u"secreto"_s));
    const QString sesion = uploader.clientId().mid(1, 36);
    ASSERT_EQ(sesion.size(), 36);
    std::optional<remoting::DataParameterArray> out;
    // Running the procedure creates the trigger, so this must come before the upload.
    uploader.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_ANOTA_PROGRESO"_s, parameters({}), out);

    QList<QStringList> filas;
    for (int i = 1; i <= 200; ++i)
        filas.append({u"000001"_s, u"000001"_s, u"9%1"_s.arg(i, 9, 10, QChar(u'0')), u"24"_s, QString(), QString()});
    uploader.mantenimientos->GrabaEnviosSC(envios(filas), u"L0001"_s);
    const QStringList guardados = enviosGuardados(uploader);
    ASSERT_EQ(guardados.size(), 200);
    // Two rows a percent: the first two before any, then each pair one percent further.
    EXPECT_EQ(guardados[0], u"000001 000001 9000000001="_s + sesion + u":0:0");
    EXPECT_EQ(guardados[1], u"000001 000001 9000000002="_s + sesion + u":0:0");
    EXPECT_EQ(guardados[2], u"000001 000001 9000000003="_s + sesion + u":0:1");
    EXPECT_EQ(guardados[199], u"000001 000001 9000000200="_s + sesion + u":0:99");

    // Once the call returned nothing runs.
    ServerTestClient otra(server);
    ASSERT_TRUE(otra.loginSimple(u"USU1"_s, u"secreto"_s));
    // A second session of the same login asks with the uploader's id, so the idle answer means the
    // note is gone and not that it belongs to somebody else.
    EXPECT_EQ(progreso(otra, sesion, 3), std::make_pair(-1, 0));

    // A running process is seen by the sessions of its login, under its id in any letter case,
    // and by no other login.
    uploader.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_PROCESO"_s, parameters({{u"vIdSesion"_s, sesion}}), out);
    EXPECT_EQ(progreso(otra, sesion, 3), std::make_pair(0, 42));
    EXPECT_EQ(progreso(otra, sesion.toLower(), 3), std::make_pair(0, 42));
    // The process number counts as well: process 3 is running, so asking for process 1 under the
    // same id finds nothing.
    EXPECT_EQ(progreso(otra, sesion, 1), std::make_pair(-1, 0));
    ServerTestClient admin(server);
    ASSERT_TRUE(admin.loginSimple(u"ADM"_s, u"x"_s));
    // Being administrator gives no view of it: the login that started the process decides.
    EXPECT_EQ(progreso(admin, sesion, 3), std::make_pair(-1, 0));
}

TEST(GrabaEnviosSCTest, AProgressPollIsAnsweredWhileAnotherWriterHoldsTheDatabase)
{
    // The database must be a file so that the second connection below can open the same one. The
    // login comes before the lock is taken, so the poll is the only call that meets it.
    VeldaServer::Options options = servertest::seeded();
    options.databaseFile = true;
    VeldaServer server(options);
    ServerTestClient poller(server);
    ASSERT_TRUE(poller.loginSimple(u"USU1"_s, u"secreto"_s));
    // A write transaction kept open beside the server, as a long upload keeps its own.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(server.databaseFile().toUtf8().constData(), &writer), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first change. Another
    // writer would then have to wait or fail, while reading may go on, so a poll that needed to
    // write could not answer here.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QString message;
    std::pair<int, int> answer;
    EXPECT_TRUE(servertest::serverException([&] { answer = progreso(poller, poller.clientId().mid(1, 36), 3); }, &message).isEmpty())
        << message.toStdString();
    EXPECT_EQ(answer, std::make_pair(-1, 0));
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

// A shipment the save's checks refuse is kept among the shipments not imported with its code and
// the session as importer, at each send; a stored one is not.
TEST(GrabaEnviosSCTest, ARefusedShipmentIsKeptWithItsCodeAmongTheShipmentsNotImported)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(u"USU1"_s, u"secreto"_s));
    // The second row gives all eight values and its last, the destination postcode, is empty; the
    // first keeps the defaults and is stored.
    const QByteArray stream = envios({{u"000001"_s, u"000001"_s, u"9000000001"_s, u"24"_s, u"bueno"_s, u"x"_s},
                                      {u"000001"_s, u"000001"_s, u"9000000002"_s, u"24"_s, u"sin cp"_s, u"x"_s, u"28001"_s, QString()}});
    client.mantenimientos->GrabaEnviosSC(stream, u"L0001"_s);
    EXPECT_EQ(detalleGrabaEnviosSC(server), u"L0001;2;1"_s);
    const QStringList rechazados = noImportados(client, u"ENVIOS_NO_IMP"_s);
    ASSERT_EQ(rechazados.size(), 1) << rechazados.join(u'|').toStdString();
    EXPECT_TRUE(rechazados[0].startsWith(u"000001 000001 9000000002="_s)) << rechazados[0].toStdString();
    // The code kept must not be 0, so the row says why it was refused and not only that it was.
    EXPECT_FALSE(rechazados[0].startsWith(u"000001 000001 9000000002=0"_s)) << rechazados[0].toStdString();
    EXPECT_TRUE(rechazados[0].endsWith(u" USU1"_s)) << rechazados[0].toStdString();
    client.mantenimientos->GrabaEnviosSC(stream, u"L0001"_s);
    // The second send adds one row, not two: the good shipment is by now a repeated one, which is
    // left out without being noted as refused.
    EXPECT_EQ(noImportados(client, u"ENVIOS_NO_IMP"_s).size(), 2) << "each send keeps its own refusals; the client reads and deletes them";
}
