#include "service/ContractTables.h"

#include "platform/remoting/ClassInfo.h"
#include "platform/remoting/RecordingSerializer.h"
#include "tests/service/ContractTestSupport.h"

#include <algorithm>

using contract::FieldKind;

namespace {

QString serializerKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text: return QStringLiteral("AnsiString");
    case FieldKind::Integer: return QStringLiteral("Integer");
    case FieldKind::Int64: return QStringLiteral("Int64");
    case FieldKind::Double: return QStringLiteral("Double");
    case FieldKind::DateTime: return QStringLiteral("DateTime");
    case FieldKind::Boolean: return QStringLiteral("Boolean");
    case FieldKind::Variant: return QStringLiteral("Variant");
    case FieldKind::Array: return QStringLiteral("Array");
    }
    return QString();
}

QStringList declarationOrder(const contract::Record& r)
{
    QStringList names;
    for (const contract::Field& f : r.fields)
        names.append(QString::fromLatin1(f.name));
    return names;
}

// The wire order, computed independently: a case-insensitive comparison.
QStringList alphabeticalOrder(const contract::Record& r)
{
    QStringList names = declarationOrder(r);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

const contract::Record& record(const char* name)
{
    for (const contract::Record& r : contract::records()) {
        if (std::string(r.name) == name)
            return r;
    }
    throw std::logic_error(name);
}

QStringList writeOrder(const contract::Record& r, bool strict)
{
    remoting::ObjectPtr object = r.classInfo().create();
    remoting::RecordingSerializer recorder(strict);
    r.classInfo().write(object.get(), recorder);
    return recorder.names(QStringLiteral("write"));
}

qsizetype position(const QStringList& names, const char* name)
{
    return names.indexOf(QString::fromLatin1(name));
}

} // namespace

TEST(RecordTypesTest, EveryRecordWritesAndReadsItsFieldsInAlphabeticalOrderWithTheirKinds)
{
    for (const contract::Record& r : contract::records()) {
        SCOPED_TRACE(r.name);
        remoting::ObjectPtr object = r.classInfo().create();
        remoting::RecordingSerializer writer;
        r.classInfo().write(object.get(), writer);
        const QStringList expected = alphabeticalOrder(r);
        EXPECT_EQ(writer.names(QStringLiteral("write")), expected);
        EXPECT_TRUE(writer.names(QStringLiteral("announce")).isEmpty());
        for (const remoting::RecordingSerializer::Entry& e : writer.entries()) {
            const auto field = std::find_if(r.fields.begin(), r.fields.end(), [&e](const contract::Field& f) { return e.name == QLatin1StringView(f.name); });
            ASSERT_NE(field, r.fields.end());
            EXPECT_EQ(e.kind, serializerKind(field->kind)) << field->name;
        }

        remoting::RecordingSerializer reader;
        r.classInfo().read(object.get(), reader);
        EXPECT_EQ(reader.names(QStringLiteral("read")), expected);
    }
}

TEST(RecordTypesTest, StrictOrderAnnouncesTheClassAndKeepsTheDeclarationOrder)
{
    for (const contract::Record& r : contract::records()) {
        SCOPED_TRACE(r.name);
        remoting::ObjectPtr object = r.classInfo().create();
        remoting::RecordingSerializer writer(true);
        r.classInfo().write(object.get(), writer);
        ASSERT_FALSE(writer.entries().isEmpty());
        EXPECT_EQ(writer.entries().first().operation, QStringLiteral("announce"));
        EXPECT_EQ(writer.entries().first().name, QString::fromLatin1(r.name));
        EXPECT_EQ(writer.names(QStringLiteral("write")), declarationOrder(r));

        remoting::RecordingSerializer reader(true);
        r.classInfo().read(object.get(), reader);
        EXPECT_EQ(reader.names(QStringLiteral("read")), declarationOrder(r));
    }
}

TEST(RecordTypesTest, TheOrdersTheContractSpellsOut)
{
    EXPECT_EQ(writeOrder(record("TablaStruct"), false),
              (QStringList{"arrParams", "arrTablasDet", "arrValores", "boTodosRegistros", "strAddSQL", "strTabla", "strTablaVersion"}));

    const QStringList articulos = writeOrder(record("SincFactuFactAlbArticulosStruct"), false);
    const qsizetype precio = position(articulos, "dPrecio");
    ASSERT_GE(precio, 0);
    EXPECT_EQ(articulos.mid(precio, 4), (QStringList{"dPrecio", "dtFecha", "dTotal", "dUnidades"}));

    const QStringList clientes = writeOrder(record("SincFactuClientesStruct"), false);
    EXPECT_LT(position(clientes, "strCampo3"), position(clientes, "strCod"));
    EXPECT_LT(position(clientes, "strCodVeh"), position(clientes, "strCP"));
    EXPECT_GE(position(clientes, "strCampo3"), 0);
    EXPECT_GE(position(clientes, "strCodVeh"), 0);

    const QStringList vehiculos = writeOrder(record("SincFactuVehiculosStruct"), false);
    const qsizetype arti1 = position(vehiculos, "strCodArti1");
    ASSERT_GE(arti1, 0);
    EXPECT_EQ(vehiculos.mid(arti1, 3), (QStringList{"strCodArti1", "strCodArti10", "strCodArti2"}));
}

TEST(RecordTypesTest, ANewRecordSendsItsInitialValues)
{
    const contract::Record& tabla = record("TablaStruct");
    remoting::ObjectPtr object = tabla.classInfo().create();
    EXPECT_EQ(written(tabla.classInfo(), object.get()),
              (QStringList{"arrParams=absent", "arrTablasDet=absent", "arrValores=absent", "boTodosRegistros=false", "strAddSQL=",
                           "strTabla=", "strTablaVersion="}));

    for (const contract::Record& r : contract::records()) {
        SCOPED_TRACE(r.name);
        remoting::ObjectPtr blank = r.classInfo().create();
        remoting::RecordingSerializer writer;
        r.classInfo().write(blank.get(), writer);
        for (const remoting::RecordingSerializer::Entry& e : writer.entries()) {
            if (e.kind == u"AnsiString")
                EXPECT_EQ(e.value, QString());
            else if (e.kind == u"Variant")
                EXPECT_EQ(e.value, QStringLiteral("Unassigned"));
            else if (e.kind == u"Array")
                EXPECT_EQ(e.value, QStringLiteral("absent"));
            else if (e.kind == u"Boolean")
                EXPECT_EQ(e.value, QStringLiteral("false"));
            else
                EXPECT_EQ(e.value, QStringLiteral("0")) << e.name.toStdString();
        }
    }
}

class RecordRoundTripTest : public ContractTest {};

TEST_F(RecordRoundTripTest, EveryRecordTypeComesBackWithEveryValue)
{
    for (const contract::Record& r : contract::records()) {
        SCOPED_TRACE(r.name);
        const remoting::ClassInfo& cls = r.classInfo();
        remoting::ObjectPtr sent = cls.create();
        FillingSerializer filler;
        cls.read(sent.get(), filler);

        // No field keeps its initial value.
        const QStringList blank = written(cls, cls.create().get());
        const QStringList full = written(cls, sent.get());
        ASSERT_EQ(blank.size(), int(r.fields.size()));
        for (qsizetype i = 0; i < blank.size(); ++i)
            EXPECT_NE(full[i], blank[i]);

        const QByteArray bytes = encodeOne([&](remoting::BinSerializer& s) { s.writeRecord({}, cls, sent.get()); });
        remoting::ObjectPtr received;
        decodeOne(bytes, [&](remoting::BinSerializer& s) { received = s.readRecord({}, cls); });
        ASSERT_TRUE(received);
        EXPECT_EQ(received.complexClass(), &cls);
        EXPECT_EQ(written(cls, received.get()), full);

        remoting::ObjectPtr copy = cls.create();
        cls.copy(copy.get(), sent.get());
        EXPECT_EQ(written(cls, copy.get()), full);
    }
}

TEST_F(RecordRoundTripTest, EveryArrayTypeComesBackElementByElement)
{
    for (const contract::Array& a : contract::arrays()) {
        SCOPED_TRACE(a.name);
        const remoting::ClassInfo& cls = a.classInfo();
        remoting::ObjectPtr sent = cls.create();
        FillingSerializer filler;
        ASSERT_TRUE(filler.readArray({}, cls, sent.get()));
        ASSERT_EQ(cls.count(sent.get()), 2);
        const QStringList full = written(cls, sent.get());

        const QByteArray bytes = encodeOne([&](remoting::BinSerializer& s) { s.writeArray({}, cls, sent.get()); });
        remoting::ObjectPtr received = cls.create();
        decodeOne(bytes, [&](remoting::BinSerializer& s) { ASSERT_TRUE(s.readArray({}, cls, received.get())); });
        EXPECT_EQ(written(cls, received.get()), full);
    }
}
