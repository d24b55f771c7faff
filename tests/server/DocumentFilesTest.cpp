/*
 * Checks that a shipment's document lives on the server as two parts, a record and a file, which
 * are saved in that order and removed together. The helpers save records, read them back as text
 * and send pieces of a file through the client's calls, while the tests look at the stored files
 * directly on disk. A record has to be saved before its pieces, since a piece for an unknown GUID
 * is refused, and the first piece has to come before the rest. The tests share the constants for
 * the default shipment, GUIDs and folder, but each starts its own server and so its own records
 * and files.
 */
#include "tests/support/ServerTestClient.h"
#include "tests/support/ShipmentSeed.h"
#include "tests/support/TempDir.h"

#include "platform/dataset/MemTable.h"
#include "service/EnvDocStructArray.h"
#include "service/TablaStructArray.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// Used for both V_COD_AGE_CARGO and V_COD_AGE_ORI of the default shipment.
const QString cargo = QStringLiteral("000001");
const QString albaran = QStringLiteral("0000000001");
// Written in lower case and without braces, as the client sends them. The server lists them in
// upper case within braces and names the file in upper case, so the expectations convert them.
const QString guidUno = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const QString guidDos = QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7");
// The form the server accepts has backslashes, the last one included. On disk it becomes
// 2026/1217/ under the base's folder; the refused cases further down vary this form.
const QString carpeta = QStringLiteral("2026\\1217\\");

// The user is set to OTRO on purpose: the rows read back must show the session's user instead. New
// documents carry a negative temporary id, while removals pass the id the server gave and an empty
// name.
EnvDocStruct documento(const QString& guid, const QString& nombre, int id = -1)
{
    EnvDocStruct d;
    d.intId = id;
    d.strGuidDoc = guid;
    d.strNomFic = nombre;
    d.strCodUsuAlta = QStringLiteral("OTRO");
    d.strDirDocServ = carpeta;
    return d;
}

// AddNew hands back the new element, which is then overwritten with the document from the list.
EnvDocStructArray documentos(const QList<EnvDocStruct>& lista)
{
    EnvDocStructArray a;
    for (const EnvDocStruct& d : lista)
        a.AddNew() = d;
    return a;
}

// GrabaEnvDoc of the shipment 000001 000001 0000000001 (or another): the code and what came back.
std::pair<int, QList<EnvDocStruct>> graba(ServerTestClient& client, const QList<EnvDocStruct>& nuevos, const QList<EnvDocStruct>& borrados = {},
                                          const QString& cargoEnvio = cargo, const QString& albaranEnvio = albaran)
{
    // Goes in with the new documents and is read again after the call for the server's version of
    // them.
    std::optional<EnvDocStructArray> arr = documentos(nuevos);
    // Starts at -1 so that a call which left it untouched would not pass for the 0 of success. The
    // tests below also meet 1, for a shipment the session may not change, and 2, for a malformed
    // GUID.
    int codigo = -1;
    client.mantenimientos->GrabaEnvDoc(cargoEnvio, cargoEnvio, albaranEnvio, documentos(borrados), arr, codigo);
    QList<EnvDocStruct> vuelta;
    for (int i = 0; arr && i < arr->Count(); ++i)
        vuelta.append(*arr->ItemAt(i));
    return {codigo, vuelta};
}

// The shipment's documents as the server holds them: "I_ID;V_NOM_FIC;V_COD_USU_ALTA;U_GUID_DOC".
QStringList filas(ServerTestClient& client)
{
    // Asks for the default shipment whatever graba was given, so documents saved to another
    // shipment would not appear here.
    TablaStructArray peticion;
    peticion.AddValue(std::make_unique<TablaStruct>(servertest::request(QStringLiteral("ENV_DOC"),
                                                                        {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"),
                                                                         QStringLiteral("V_ALBARAN")},
                                                                        {cargo, cargo, albaran})));
    const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(client.mantenimientos->GetDataTablas(peticion), QStringLiteral("ENV_DOC"));
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(QStringList{t->value(QStringLiteral("I_ID")).toString(), t->value(QStringLiteral("V_NOM_FIC")).toString(),
                               t->value(QStringLiteral("V_COD_USU_ALTA")).toString(), t->value(QStringLiteral("U_GUID_DOC")).toString()}
                       .join(u';'));
    return out;
}

// Sends one piece and returns whether the server took it. With primera set the piece starts the
// file afresh; without it the piece is added to a file that must already exist.
bool pieza(ServerTestClient& client, const QString& guid, const QByteArray& bytes, bool primera, const QString& dir = carpeta,
           const QString& base = QStringLiteral("ENVDOC"))
{
    return client.mantenimientos->TransfiereFraccionDocumento(guid, base, bytes, primera, dir);
}

// Reads the disk without going through the server. A file that cannot be opened gives nullopt,
// which keeps a missing file apart from an empty one.
std::optional<QByteArray> leeFichero(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// Every file under the folder, relative to it.
QStringList ficheros(const QString& raiz)
{
    QStringList out;
    for (QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        out.append(QDir(raiz).relativeFilePath(it.next()));
    // The directory iterator promises no order, so the list is sorted before it is compared.
    // Folders are not listed, so an empty tree of them counts as no files.
    out.sort();
    return out;
}

} // namespace

TEST(DocumentFilesTest, SavedRecordsTakeUploadedPiecesThatDownloadAndGoWithTheirRecords)
{
    VeldaServer server(servertest::shipmentSeeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto")).ok);

    // Two different temporary ids, so that the client can match each returned row to the one it
    // sent.
    const auto [codigo, guardados] = graba(client, {documento(guidUno, QStringLiteral("albarán.pdf"), -1), documento(guidDos, QStringLiteral("foto.jpg"), -2)});
    ASSERT_EQ(codigo, 0);
    ASSERT_EQ(guardados.size(), 2);
    EXPECT_EQ(guardados[0].intId, -1) << "the client finds its row by the temporary id";
    EXPECT_GT(guardados[0].intIdOut, 0);
    EXPECT_GT(guardados[1].intIdOut, guardados[0].intIdOut);
    EXPECT_GT(guardados[0].dtFecHoraAltaOut.days(), 0.0);
    const QString uno = QString::number(guardados[0].intIdOut);
    const QString dos = QString::number(guardados[1].intIdOut);
    EXPECT_EQ(filas(client), (QStringList{uno + u";albarán.pdf;USU1;{" + guidUno.toUpper() + u'}',
                                          dos + u";foto.jpg;USU1;{" + guidDos.toUpper() + u'}'}))
        << "the user of record is the session's";

    // The first piece creates (or empties) the file, the others append.
    const QString fichero = QDir(server.filesRoot()).filePath(u"ENVDOC/2026/1217/"_s + guidUno.toUpper());
    // This content is there to be discarded: the next piece is also a first one and empties the
    // file. The empty piece is accepted and adds nothing, and the upper-case GUID reaches the same
    // file, so "abc" and "def" make "abcdef".
    EXPECT_TRUE(pieza(client, guidUno, "viejo", true));
    EXPECT_TRUE(pieza(client, guidUno, "abc", true));
    EXPECT_TRUE(pieza(client, guidUno, "", false));
    EXPECT_TRUE(pieza(client, guidUno.toUpper(), "def", false));
    EXPECT_EQ(leeFichero(fichero), QByteArray("abcdef"));
    std::optional<QByteArray> bajado;
    EXPECT_TRUE(client.mantenimientos->DescargaEnvDoc(guidUno, carpeta, bajado));
    EXPECT_EQ(bajado, QByteArray("abcdef"));
    // The second document has its record but no piece yet, and a record alone gives nothing to
    // download.
    EXPECT_FALSE(client.mantenimientos->DescargaEnvDoc(guidDos, carpeta, bajado)) << "no file stored";
    // Stores a file for the second document, so that its removal further down has both a record
    // and a file to take away.
    EXPECT_TRUE(pieza(client, guidDos, "foto", true));

    // A removed document leaves with its file; one not transferred likewise.
    const auto [codigoBorrado, nada] = graba(client, {}, {documento(guidUno, {}, guardados[0].intIdOut)});
    EXPECT_EQ(codigoBorrado, 0);
    EXPECT_TRUE(nada.isEmpty());
    EXPECT_EQ(filas(client), QStringList{dos + u";foto.jpg;USU1;{" + guidDos.toUpper() + u'}'});
    EXPECT_FALSE(QFile::exists(fichero));
    // The second document goes by the other call, which must also remove the record and the file.
    client.mantenimientos->BorraEnvDocNoTransferidos(cargo, cargo, albaran, documentos({documento(guidDos, {}, guardados[1].intIdOut)}));
    EXPECT_TRUE(filas(client).isEmpty());
    EXPECT_EQ(ficheros(server.filesRoot()), QStringList{});
    // The same kind of piece was accepted for this GUID while its record existed.
    EXPECT_FALSE(pieza(client, guidDos, "otra", true)) << "no record left to store it for";
}

TEST(DocumentFilesTest, NamesOfAnotherShapeAndDocumentsOfShipmentsTheSessionMayNotChangeAreRefused)
{
    VeldaServer::Options options = servertest::shipmentSeeded();
    // A document of branch 000002's shipment.
    options.seed += QStringLiteral("row\tENV_DOC\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000002\tI_ID=50"
                                   "\tU_GUID_DOC={%1}\tV_NOM_FIC=ajeno.pdf\n")
                        .arg(guidDos.toUpper());
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto")).ok);
    // Gives guidUno a valid record, so the cases that use it are refused for their base or folder
    // and not for lack of a record.
    ASSERT_EQ(graba(client, {documento(guidUno, QStringLiteral("a.pdf"))}).first, 0);

    struct Caso {
        const char* porque;
        QString guid, carpeta, base;
    };
    // Each case departs from an acceptable request in one respect. The 36 dashes have the length
    // of a GUID but no digits, and the braces are refused although the server lists GUIDs with
    // them. The last case has a well-formed GUID with a record, but on a shipment of branch
    // 000002.
    const QList<Caso> casos{
        {"a base of another family", guidUno, carpeta, QStringLiteral("PARTES")},
        {"a base that climbs", guidUno, carpeta, QStringLiteral("../ENVDOC")},
        {"a folder that climbs", guidUno, QStringLiteral("2026\\..\\"), QStringLiteral("ENVDOC")},
        {"a folder with slashes", guidUno, QStringLiteral("2026/1217/"), QStringLiteral("ENVDOC")},
        {"a folder without its last backslash", guidUno, QStringLiteral("2026\\1217"), QStringLiteral("ENVDOC")},
        {"a name that climbs", QStringLiteral("../../../../etc/passwd"), carpeta, QStringLiteral("ENVDOC")},
        {"36 dashes", QString(36, u'-'), carpeta, QStringLiteral("ENVDOC")},
        {"a GUID in braces", u'{' + guidUno + u'}', carpeta, QStringLiteral("ENVDOC")},
        {"a GUID of no record", QStringLiteral("11111111-2222-3333-4444-555555555555"), carpeta, QStringLiteral("ENVDOC")},
        {"a document of another branch's shipment", guidDos, carpeta, QStringLiteral("ENVDOC")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        EXPECT_FALSE(pieza(client, c.guid, "x", true, c.carpeta, c.base));
        std::optional<QByteArray> bajado;
        // This call takes no base, so in the first two cases its arguments are valid and it fails
        // because no file was stored.
        EXPECT_FALSE(client.mantenimientos->DescargaEnvDoc(c.guid, c.carpeta, bajado));
    }
    // Name, base and folder are valid here; what is missing is a file to add to.
    EXPECT_FALSE(pieza(client, guidUno, "resto", false)) << "a later piece without its first";
    // The refused pieces left no file behind, not even an empty one.
    EXPECT_EQ(ficheros(server.filesRoot()), QStringList{});
    // The first three characters are replaced by "../", which keeps the length at 36, so the
    // length alone does not give the name away.
    EXPECT_EQ(graba(client, {documento(u"../"_s + guidUno.mid(3), QStringLiteral("b.pdf"))}).first, 2);
    // The GUID is well formed and new, which leaves the shipment as the reason for the refusal.
    EXPECT_EQ(graba(client, {documento(QStringLiteral("22222222-2222-3333-4444-555555555555"), QStringLiteral("c.pdf"))}, {},
                    QStringLiteral("000002"), QStringLiteral("0000000002"))
                  .first,
              1)
        << "another branch's shipment";

    // A customer reads its shipment's documents but stores none.
    ServerTestClient cliente(server);
    ASSERT_TRUE(cliente.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c")));
    EXPECT_EQ(graba(cliente, {documento(QStringLiteral("33333333-2222-3333-4444-555555555555"), QStringLiteral("d.pdf"))}).first, 1);
    EXPECT_EQ(filas(cliente).size(), 1);
    // No result code is passed to this call, so the refusal is looked for as a server exception.
    EXPECT_NE(servertest::serverException([&] {
                  cliente.mantenimientos->BorraEnvDocNoTransferidos(cargo, cargo, albaran, documentos({documento(guidUno, {}, 1)}));
              }),
              QString());
    // The customer's attempts neither added a record nor removed the clerk's.
    EXPECT_EQ(filas(client).size(), 1);
}

TEST(DocumentFilesTest, TheRefusedPieceIsTheNthFromTheFaultOn)
{
    VeldaServer::Options options = servertest::shipmentSeeded();
    // The count begins with the pieces, not with the record saved before them: "a" passes, "b" is
    // the second and is refused, and "c" passes because the fault is then spent.
    options.arguments = {QStringLiteral("--fault"), QStringLiteral("refuse-piece 2")};
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto")).ok);
    ASSERT_EQ(graba(client, {documento(guidUno, QStringLiteral("a.pdf"))}).first, 0);
    EXPECT_TRUE(pieza(client, guidUno, "a", true));
    EXPECT_FALSE(pieza(client, guidUno, "b", false));
    EXPECT_TRUE(pieza(client, guidUno, "c", false));
    // Sets the fault again on the running server. The count starts anew, so the very next piece,
    // "d", is refused and "e" passes.
    server.control(QStringLiteral("refuse-piece 1"));
    EXPECT_FALSE(pieza(client, guidUno, "d", false));
    EXPECT_TRUE(pieza(client, guidUno, "e", false));
    // The refused "b" and "d" left no bytes, and the pieces after them were still appended.
    EXPECT_EQ(leeFichero(QDir(server.filesRoot()).filePath(u"ENVDOC/2026/1217/"_s + guidUno.toUpper())), QByteArray("ace"));
}

TEST(DocumentFilesTest, WithoutTheOptionTheFilesGoBesideTheDatabase)
{
    // Declared before the server so that it is destroyed after it, once the database in the folder
    // is no longer in use.
    testsupport::TempDir dir;
    VeldaServer::Options options = servertest::shipmentSeeded();
    options.arguments = {QStringLiteral("--database"), dir.file(QStringLiteral("servidor.db")), QStringLiteral("--files"), QString()};
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto")).ok);
    ASSERT_EQ(graba(client, {documento(guidUno, QStringLiteral("a.pdf"))}).first, 0);
    EXPECT_TRUE(pieza(client, guidUno, "junto", true));
    // The folder takes its name from the database: servidor.db gives servidor-files in the same
    // directory.
    EXPECT_EQ(leeFichero(dir.file(u"servidor-files/ENVDOC/2026/1217/"_s + guidUno.toUpper())), QByteArray("junto"));
}
