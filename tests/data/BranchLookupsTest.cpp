/*
 * Checks the lookups that screens make for currencies, branches, images and temporary table names.
 * The currency and branch tests run on small tables built in memory, and the currency lookup
 * writes its result into the global SesionActiva. The image tests log a client module in on a test
 * server, store pictures through the maintenance service and read them back with TraeImagenes into
 * a local table. The last test covers names that are chosen by looking at the application's
 * objects.
 */
#include "data/BranchLookups.h"

#include "tests/support/SessionGuard.h"

#include "data/AppComCanales.h"
#include "base/appGlobales.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "service/IMantenimientosService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Appends one row from name and value pairs. The values belong to a pending row until post()
// stores it, so that call must come last.
void addRow(dataset::MemTable& t, const QList<std::pair<const char*, core::Variant>>& values)
{
    t.append();
    for (const auto& [name, value] : values)
        t.setValue(QString::fromLatin1(name), value);
    t.post();
}

} // namespace

TEST(BranchLookups, CurrencyOfAKnownCodeReplacesTheSessionsAndAnUnknownOneLeavesIt)
{
    // CargaDatosMoneda writes to the global session, so the guard is set up before the first call.
    SessionGuard guard;
    dataset::MemTable monedas;
    monedas.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t3 K; V_ABREV t5; B_ABREV_DEL b; I_DEC i")));
    monedas.open();
    addRow(monedas, {{"V_COD", QStringLiteral("001")}, {"V_ABREV", QStringLiteral("€")}, {"B_ABREV_DEL", false}, {"I_DEC", 2}});
    addRow(monedas, {{"V_COD", QStringLiteral("002")}, {"V_ABREV", QStringLiteral("$")}, {"B_ABREV_DEL", true}, {"I_DEC", 3}});

    // Asks for the second row, so a lookup that simply took the first record would fail on all
    // four values.
    CargaDatosMoneda(QStringLiteral("002"), monedas);
    EXPECT_EQ(SesionActiva.CodMoneda, QStringLiteral("002"));
    EXPECT_EQ(SesionActiva.SimboloMoneda, QStringLiteral("$"));
    EXPECT_TRUE(SesionActiva.SimboloDelante);
    EXPECT_EQ(SesionActiva.DecimalesMoneda, 3);

    // No row has code 999. The session keeps code 002 and its 3 decimals instead of being cleared
    // or half overwritten.
    CargaDatosMoneda(QStringLiteral("999"), monedas);
    EXPECT_EQ(SesionActiva.CodMoneda, QStringLiteral("002"));
    EXPECT_EQ(SesionActiva.DecimalesMoneda, 3);
}

TEST(BranchLookups, RegionalCentreAndBranchRelation)
{
    dataset::MemTable agencias;
    agencias.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6 K; V_COD_CR t6")));
    agencias.open();
    addRow(agencias, {{"V_COD", QStringLiteral("000100")}, {"V_COD_CR", QStringLiteral("CR1")}});
    EXPECT_EQ(CodigoCentroRegional(agencias, QStringLiteral("000100")), QStringLiteral("CR1"));
    // An unknown branch gives an empty string and not an error.
    EXPECT_EQ(CodigoCentroRegional(agencias, QStringLiteral("000200")), QString());

    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    // The first code is compared with the other two. Equal to both gives a blank, equal to the
    // second alone "P", to the third alone "R", and to neither "I". The blank is one space, not an
    // empty string.
    EXPECT_EQ(TipoRelacionAgencia(a, a, a), QStringLiteral(" "));
    EXPECT_EQ(TipoRelacionAgencia(a, a, b), QStringLiteral("P"));
    EXPECT_EQ(TipoRelacionAgencia(a, b, a), QStringLiteral("R"));
    EXPECT_EQ(TipoRelacionAgencia(a, b, c), QStringLiteral("I"));
}

namespace {

using Registration = testsupport::ContractRegistration;

testsupport::VeldaServer::Options demo()
{
    testsupport::VeldaServer::Options o;
    o.demo = true;
    return o;
}

// The client data module logged in on the stand-in, and the image service calls of an image edit
// form.
struct ImageClient {
    // The order matters: the channel needs the server's address before the login service is used,
    // and the login comes before the maintenance service is created. The checks are EXPECT because
    // the ASSERT macros of GoogleTest cannot be used in a constructor.
    ImageClient()
    {
        module.canalHTTP->setTargetUrl(server.binUrl());
        module.CreaServicioLogin(false, CanalPrincipal());
        QString error;
        EXPECT_TRUE(clienttest::loginDemo(module, nullptr, &error)) << error.toStdString();
        module.CreaServicioMantenimientos(false, CanalPrincipal());
        imagenes.setObjectName(u"tbImagenes"_s);
        imagenes.setFields(dataset::FieldDefParser::parse(
            u"U_GUID g; U_GUID_OBJ_PERD t38; V_NOM_FIC t255; V_TIPO_FIC t10; V_OBS m; D_FEC_HORA_ALTA dt; IM_IMAGEN bl; V_LOCAL t5"_s));
    }
    // The new image's GUID, in braces.
    QString guarda(const QString& tabla, const QString& duenno, const QString& nombre, const std::optional<QByteArray>& bytes,
                   const QString& guid = QString())
    {
        // Filled by the call, together with the time of storage. With the default empty guid a new
        // image is created; a picture of std::nullopt stores a row without one.
        QString nueva;
        core::DateTime alta;
        EXPECT_TRUE(module.ServicioMantenimientos()->TransfImg(guid, duenno, nombre, u"jpg"_s, u"obs "_s + nombre, QString(),
                                                               core::DateTime(), tabla, bytes, nueva, alta));
        EXPECT_GT(alta.days(), 40000);
        return nueva;
    }

    // Members are built from top to bottom and destroyed in reverse. The guards therefore enclose
    // everything else, and the module goes away while the server it talks to still exists.
    clienttest::ModuleGuard moduleGuard;
    SessionGuard sessionGuard;
    Registration registration;
    testsupport::VeldaServer server{demo()};
    TfClientDataModule module;
    dataset::MemTable imagenes;
};

// Holds the 256 values from 0 to 255 in order. The zero byte comes first, so a path that treated
// the picture as zero-terminated text would lose all of it.
QByteArray everyByte()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

} // namespace

TEST(BranchLookups, ImagesOfARecordComeWithTheirBytesAndRowsWithoutPictureStayEmpty)
{
    ImageClient c;
    const QString obj = u"0A1B2C3D-0000-4000-8000-000000000001"_s;
    const QString otro = u"0A1B2C3D-0000-4000-8000-000000000002"_s;
    const QString foto = c.guarda(u"OBJ_PERDIDOS"_s, obj, u"foto"_s, everyByte());
    const QString vacia = c.guarda(u"OBJ_PERDIDOS"_s, obj, u"vacia"_s, std::nullopt);
    // Belongs to another record. It must not show up below, which proves that the condition is
    // applied.
    c.guarda(u"OBJ_PERDIDOS"_s, otro, u"ajena"_s, QByteArray("x"));
    EXPECT_TRUE(foto.startsWith(u'{') && foto.endsWith(u'}'));

    dataset::MemTable& t = c.imagenes;
    t.open();
    // A row that was there beforehand, to show that TraeImagenes replaces the contents: two rows
    // are expected afterwards, not three.
    t.append();
    t.setValue(u"V_NOM_FIC"_s, u"previa"_s);
    t.post();
    TraeImagenes(t, u"OBJ_PERDIDOS"_s, u"U_GUID_OBJ_PERD"_s, u"where U_GUID_OBJ_PERD = '{"_s + obj + u"}'"_s);
    ASSERT_EQ(t.recordCount(), 2) << "the target's rows are replaced";
    ASSERT_TRUE(t.locate(u"U_GUID"_s, core::Variant(foto)));
    EXPECT_EQ(t.value(u"V_NOM_FIC"_s).toString(), u"foto"_s);
    EXPECT_EQ(t.value(u"V_OBS"_s).toString(), u"obs foto"_s);
    EXPECT_EQ(t.value(u"U_GUID_OBJ_PERD"_s).toString(), u"{"_s + obj + u"}"_s);
    EXPECT_GT(t.value(u"D_FEC_HORA_ALTA"_s).toDateTime().days(), 40000);
    EXPECT_EQ(t.value(u"IM_IMAGEN"_s).toBytes(), everyByte()) << "every byte value survives";
    ASSERT_TRUE(t.locate(u"U_GUID"_s, core::Variant(vacia)));
    EXPECT_TRUE(t.value(u"IM_IMAGEN"_s).toBytes().isEmpty());

    // An edit replaces the picture; a deletion removes the row; the image form sees both.
    core::DateTime alta;
    QString mismo;
    // The GUID comes back as 38 characters with its braces; taking 36 from position 1 leaves the
    // bare form that the service is given for existing images.
    const QString sinLlaves = foto.mid(1, 36);
    ASSERT_TRUE(c.module.ServicioMantenimientos()->TransfImg(sinLlaves, obj, u"foto2"_s, u"jpg"_s, QString(), u"jpg"_s, core::DateTime(),
                                                             u"OBJ_PERDIDOS"_s, QByteArray("nueva"), mismo, alta));
    // An edit keeps the image's GUID and returns it in braces, although it was passed without
    // them.
    EXPECT_EQ(mismo, foto);
    c.module.ServicioMantenimientos()->BorraImg(vacia.mid(1, 36), u"jpg"_s, core::DateTime(), u"OBJ_PERDIDOS"_s);
    TraeImagenes(t, u"OBJ_PERDIDOS"_s, u"U_GUID_OBJ_PERD"_s, u"where U_GUID_OBJ_PERD = '{"_s + obj + u"}'"_s);
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.value(u"V_NOM_FIC"_s).toString(), u"foto2"_s);
    EXPECT_EQ(t.value(u"IM_IMAGEN"_s).toBytes(), QByteArray("nueva"));

    // The two calls report a missing image differently: TransfImg returns false, while BorraImg
    // throws, here because the image was already deleted above.
    EXPECT_FALSE(c.module.ServicioMantenimientos()->TransfImg(u"0A1B2C3D-0000-4000-8000-0000000000FF"_s, obj, u"x"_s, u"jpg"_s,
                                                              QString(), u"jpg"_s, core::DateTime(), u"OBJ_PERDIDOS"_s,
                                                              QByteArray("x"), mismo, alta))
        << "no image of that GUID";
    EXPECT_ANY_THROW(c.module.ServicioMantenimientos()->BorraImg(vacia.mid(1, 36), u"jpg"_s, core::DateTime(), u"OBJ_PERDIDOS"_s));
    // The rows of OBJ_PERDIDOS have no such field. The failure must come before the target is
    // emptied, as its single row is still there afterwards.
    EXPECT_THROW(TraeImagenes(t, u"OBJ_PERDIDOS"_s, u"U_GUID_ENV_INC"_s, u"where U_GUID_OBJ_PERD = '{"_s + obj + u"}'"_s),
                 dataset::DatasetError)
        << "a key field the answer lacks";
    EXPECT_EQ(t.recordCount(), 1) << "the target stays as it was";
    // A table that holds no images, and a condition that is not a where clause, both end in an
    // exception.
    EXPECT_ANY_THROW(TraeImagenes(t, u"ENVIOS"_s, u"U_GUID_ENV"_s, QString())) << "not an image table";
    EXPECT_ANY_THROW(TraeImagenes(t, u"OBJ_PERDIDOS"_s, u"U_GUID_OBJ_PERD"_s, u"; delete from ENVIOS"_s));
}

TEST(BranchLookups, ImagesOfSeveralRecordsByTheirGuidsWithoutBraces)
{
    ImageClient c;
    // Replaces the fields set by the constructor, because these images are tied to their owner
    // through U_GUID_ENV_INC.
    c.imagenes.setFields(dataset::FieldDefParser::parse(
        u"U_GUID g; U_GUID_ENV_INC t38; V_NOM_FIC t255; V_TIPO_FIC t10; V_OBS m; D_FEC_HORA_ALTA dt; IM_IMAGEN bl"_s));
    const QString a = u"0A1B2C3D-0000-4000-8000-00000000000A"_s;
    const QString b = u"0A1B2C3D-0000-4000-8000-00000000000B"_s;
    c.guarda(u"ENV_INCIDENCIAS"_s, a, u"a"_s, QByteArray("A"));
    c.guarda(u"ENV_INCIDENCIAS"_s, b, u"b"_s, QByteArray("B"));
    // Has the same owner as the first image but sits in another table, so it must not be counted
    // among the two rows below.
    c.guarda(u"ENV_IMPUTACIONES"_s, a, u"imputacion"_s, QByteArray("I"));
    TraeImagenes(c.imagenes, u"ENV_INCIDENCIAS"_s, u"U_GUID_ENV_INC"_s, u"where U_GUID_ENV_INC in ('"_s + a + u"','"_s + b + u"')"_s);
    EXPECT_EQ(c.imagenes.recordCount(), 2);
    // The owner's GUID is found here without braces, whereas the test above reads it back with
    // them for OBJ_PERDIDOS.
    ASSERT_TRUE(c.imagenes.locate(u"U_GUID_ENV_INC"_s, core::Variant(b)));
    EXPECT_EQ(c.imagenes.value(u"IM_IMAGEN"_s).toBytes(), QByteArray("B"));
    // In SQL nothing compares equal to null, so this condition selects no rows. The two rows
    // already in the target have to disappear all the same.
    TraeImagenes(c.imagenes, u"ENV_IMPUTACIONES"_s, u"U_GUID_ENV_INC"_s, u"where U_GUID_ENV_IMP in (null)"_s);
    EXPECT_EQ(c.imagenes.recordCount(), 0);
}

TEST(BranchLookups, TheTemporaryNameIsTheFirstThatNoComponentOfTheApplicationUses)
{
    // The names are checked against objects that belong to the application, so an instance must
    // exist.
    ASSERT_TRUE(QCoreApplication::instance());
    EXPECT_EQ(NombreTablaConsulta(), u"tbConsulta0"_s);
    // Held by a pointer so that it can be freed in the middle of the test. Deleting a child also
    // removes it from its parent, which is what releases the name.
    auto primera = std::make_unique<QObject>(QCoreApplication::instance());
    primera->setObjectName(u"tbConsulta0"_s);
    EXPECT_EQ(NombreTablaConsulta(), u"tbConsulta1"_s) << "while the first one exists";
    // This object has a parent but lives on the stack. It is destroyed at the end of the test,
    // before the application, and so is never deleted twice.
    QObject segunda(QCoreApplication::instance());
    segunda.setObjectName(u"tbConsulta1"_s);
    EXPECT_EQ(NombreTablaConsulta(), u"tbConsulta2"_s);
    primera.reset();
    // Number 1 is still taken at this point. The search fills the gap at 0 instead of continuing
    // after the highest number in use.
    EXPECT_EQ(NombreTablaConsulta(), u"tbConsulta0"_s) << "freed: the name is taken again";
}
