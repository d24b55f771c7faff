// The imports of pickup tracking, incidents and states at the stand-in: the importer is the
// session whatever the client sends, a customer cannot write what its rights do not let it, a
// stream without rows is refused as a whole and a broken one fails the call.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/RecEstadosNoImpStructArray.h"
#include "service/RecIncidenciasNoImpStructArray.h"
#include "service/RecogidasNoImpStructArray.h"
#include "service/TablaStructArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// The rows as the import window sends them: one text column per name, then the alta time.
QByteArray filasEventosImp(const QStringList& columnas, const QList<QStringList>& filas, const core::Variant& alta = {})
{
    dataset::MemTable t;
    t.setObjectName(s("tbTabla"));
    QList<dataset::Field> campos;
    for (const QString& c : columnas)
        campos.append(dataset::Field(c, dataset::FieldType::String, 10));
    campos.append(dataset::Field(s("D_FEC_HORA_ALTA"), dataset::FieldType::DateTime));
    t.setFields(campos);
    t.open();
    for (const QStringList& f : filas) {
        t.append();
        for (qsizetype i = 0; i < columnas.size(); ++i)
            t.setValue(columnas[i], f.value(i));
        if (!alta.isEmpty())
            t.setValue(s("D_FEC_HORA_ALTA"), alta);
        t.post();
    }
    return dataset::TableStream::write(t, {});
}

std::unique_ptr<dataset::MemTable> filasEventosDe(ServerTestClient& c, const QString& tabla, const QString& parametro, const QString& recogida)
{
    TablaStructArray list;
    list.AddValue(std::make_unique<TablaStruct>(servertest::request(tabla, {parametro}, {recogida})));
    return servertest::loadTable(c.mantenimientos->GetDataTablas(list), tabla);
}

class PickupEventImportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new VeldaServer(servertest::demoWithLookups()); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static VeldaServer* server;
};

VeldaServer* PickupEventImportTest::server = nullptr;

} // namespace

TEST_F(PickupEventImportTest, TheImporterIsTheSessionAndTheRowsTimeIsKept)
{
    ServerTestClient c{*server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    const core::DateTime alta = core::DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 5), QTime(11, 0)));
    int imp = -1, noImp = -1;
    std::optional<RecEstadosNoImpStructArray> estados;
    c.mantenimientos->GrabaRecEstadosImp(filasEventosImp({s("V_COD_REC"), s("V_COD_TIPO_EST")}, {{s("0000000954"), s("PNR")}}, alta), s("OTRO"),
                                         s("000002"), s("3"), imp, noImp, estados);
    EXPECT_EQ(imp, 1);
    EXPECT_EQ(noImp, 0);
    ASSERT_TRUE(estados);
    EXPECT_EQ(estados->Count(), 0);
    std::unique_ptr<dataset::MemTable> filas = filasEventosDe(c, s("REC_ESTADOS"), s("V_COD_REC"), s("0000000954"));
    ASSERT_TRUE(filas->locate(s("B_ULT"), true));
    EXPECT_EQ(filas->value(s("V_COD_TIPO_EST")).toString(), s("PNR"));
    EXPECT_EQ(filas->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));
    EXPECT_EQ(filas->value(s("D_FEC_HORA_ALTA")).toDateTime().toQDateTime(), QDateTime(QDate(2026, 3, 5), QTime(11, 0)));

    std::optional<RecIncidenciasNoImpStructArray> incidencias;
    c.mantenimientos->GrabaRecIncidenciasImp(filasEventosImp({s("V_COD_REC"), s("V_COD_TIPO_INC")}, {{s("0000000954"), s("CON")}}), s("OTRO"),
                                             s("000002"), s("3"), imp, noImp, incidencias);
    EXPECT_EQ(imp, 1);
    std::unique_ptr<dataset::MemTable> inc = filasEventosDe(c, s("REC_INCIDENCIAS"), s("V_COD_REC"), s("0000000954"));
    ASSERT_TRUE(inc->locate(s("V_COD_TIPO_INC"), s("CON")));
    EXPECT_EQ(inc->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));
    const QStringList log = [&] {
        QStringList out;
        for (const auto& e : server->callLog())
            if (e.method == u"GrabaRecIncidenciasImp")
                out.append(e.detail);
        return out;
    }();
    // The parameters are noted, never used.
    EXPECT_TRUE(log.contains(s("1;OTRO;000002;3"))) << log.join(u'|').toStdString();
}

TEST_F(PickupEventImportTest, ACustomerWritesNoEventItsRightsDoNotGive)
{
    ServerTestClient c{*server};
    ASSERT_TRUE(c.loginCustomer(s("000001"), s("00001"), s("demo")));
    int imp = -1, noImp = -1;
    std::optional<RecogidasNoImpStructArray> seguimiento;
    c.mantenimientos->GrabaRecSeguimientoImp(filasEventosImp({s("V_COD"), s("T_OBS")}, {{s("R000000001"), s("Nota del cliente")}}), imp, noImp,
                                             seguimiento);
    EXPECT_EQ(imp, 0);
    ASSERT_TRUE(seguimiento && seguimiento->Count() == 1);
    // The pickup is the customer's to read, not to write a remark on: the gate refuses it.
    EXPECT_EQ(seguimiento->ItemAt(0)->strCodRec, s("R000000001"));
    EXPECT_EQ(seguimiento->ItemAt(0)->intError, 3);
    EXPECT_EQ(filasEventosDe(c, s("REC_SEGUIMIENTO"), s("V_COD"), s("R000000001"))->recordCount(), 0);

    std::optional<RecEstadosNoImpStructArray> estados;
    c.mantenimientos->GrabaRecEstadosImp(filasEventosImp({s("V_COD_REC"), s("V_COD_TIPO_EST")}, {{s("R000000001"), s("PNR")}}), QString(),
                                         s("000001"), QString(), imp, noImp, estados);
    ASSERT_TRUE(estados && estados->Count() == 1);
    EXPECT_EQ(estados->ItemAt(0)->intError, -2);
}

TEST_F(PickupEventImportTest, AStreamWithoutRowsIsRefusedAsAWholeAndABrokenOneFails)
{
    ServerTestClient c{*server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    for (const std::optional<QByteArray>& vacio : {std::optional<QByteArray>(), std::optional(filasEventosImp({s("V_COD_REC")}, {}))}) {
        int imp = -1, noImp = -1;
        std::optional<RecIncidenciasNoImpStructArray> incidencias;
        c.mantenimientos->GrabaRecIncidenciasImp(vacio, s("DEMO"), s("000001"), s("1"), imp, noImp, incidencias);
        EXPECT_EQ(imp, 0);
        EXPECT_EQ(noImp, 1);
        ASSERT_TRUE(incidencias && incidencias->Count() == 1);
        EXPECT_EQ(incidencias->ItemAt(0)->strCodRec, QString());
        EXPECT_EQ(incidencias->ItemAt(0)->intError, -1);
    }
    int imp = -1, noImp = -1;
    std::optional<RecogidasNoImpStructArray> seguimiento;
    EXPECT_THROW(c.mantenimientos->GrabaRecSeguimientoImp(QByteArray("\x9f\x01\x02", 3), imp, noImp, seguimiento), std::exception);
}

// A file sent again with its key (a lost reply, a client that died before it removed the file) is
// answered row by row with the codes of the first send and stores nothing again; the same rows as
// another file (another key) are another import.
TEST_F(PickupEventImportTest, AFileSentAgainWithItsKeyIsAnsweredAsBeforeAndStoredOnce)
{
    ServerTestClient c{*server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    const auto conClave = [](const QByteArray& filas, const QString& clave) {
        dataset::TableStream stream(filas);
        dataset::MemTable t;
        t.setLogicalName(stream.names().first());
        stream.load(t, stream.names().first());
        dataset::MemTable k;
        k.setLogicalName(s("CLAVE_IMPORTACION"));
        k.addField(dataset::Field(s("V_CLAVE"), dataset::FieldType::String, 1024));
        k.open();
        k.append();
        k.setValue(s("V_CLAVE"), clave);
        k.post();
        return dataset::TableStream::write({&t, &k}, {});
    };
    const QByteArray filas = filasEventosImp({s("V_COD"), s("T_OBS")}, {{s("0000000954"), s("Reenviada")}, {s("0000000954"), QString()},
                                                                     {s("0000009999"), s("Sin rec")}});
    const auto envia = [&](const QByteArray& flujo) {
        int imp = -1, noImp = -1;
        std::optional<RecogidasNoImpStructArray> rechazadas;
        c.mantenimientos->GrabaRecSeguimientoImp(flujo, imp, noImp, rechazadas);
        QStringList codigos;
        for (int i = 0; rechazadas && i < rechazadas->Count(); ++i)
            codigos.append(rechazadas->ItemAt(i)->strCodRec + u'=' + QString::number(rechazadas->ItemAt(i)->intError));
        return u"%1;%2;%3"_s.arg(imp).arg(noImp).arg(codigos.join(u','));
    };
    const auto notas = [&] {
        const std::unique_ptr<dataset::MemTable> t = filasEventosDe(c, s("REC_SEGUIMIENTO"), s("V_COD"), s("0000000954"));
        int n = 0;
        for (int i = 0; i < t->recordCount(); ++i)
            n += t->valueAt(i, t->fieldIndex(s("T_OBS"))).toString() == u"Reenviada" ? 1 : 0;
        return n;
    };
    const QString primera = envia(conClave(filas, s("resumen-a|120|2026-03-05T10:00:00.000Z|seguimientos.csv")));
    EXPECT_EQ(primera, s("1;2;0000000954=2,0000009999=1"));
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(envia(conClave(filas, s("resumen-a|120|2026-03-05T10:00:00.000Z|seguimientos.csv"))), primera);
    EXPECT_EQ(notas(), 1) << "the same file is stored once";
    EXPECT_EQ(envia(conClave(filas, s("resumen-b|120|2026-03-06T10:00:00.000Z|otro.csv"))), primera);
    EXPECT_EQ(notas(), 2) << "another file is another import";
    EXPECT_EQ(envia(filas), primera);
    EXPECT_EQ(notas(), 3) << "a stream without a key has no promise";
}
