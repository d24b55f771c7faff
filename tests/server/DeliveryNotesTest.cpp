// The half-day delivery notes on the stand-in over HTTP: the window's fragments, byte for byte,
// select the notes and the parcels of the half-day shipments the session sees, by assignment days,
// regional centre and route exit, in the couriers' order; the demo's two notes of the platform 000012
// assigned today.
#include "tests/support/ServerTestClient.h"

#include "tests/support/AlbaranEntrSMDFragmentos.h"
#include "tests/support/Utf8.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <memory>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

class DeliveryNotesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("SUR01"), s("demo")).ok); }

    // The rows' delivery notes (and parcels, "981:001"), in the server's order.
    QStringList rows(const char* table, const QString& fragment, ServerTestClient* c = nullptr)
    {
        const QString name = QString::fromLatin1(table);
        const auto t = servertest::loadTable((c ? *c : client).consultas->TraeRegAddSQL(name, strings({}), variants({}), fragment), name);
        QStringList out;
        for (t->first(); !t->eof(); t->next()) {
            QString r = t->value(s("V_ALBARAN")).toString().right(3);
            if (t->fieldIndex(s("V_BUL")) >= 0)
                r += u':' + t->value(s("V_BUL")).toString();
            out.append(r);
        }
        return out;
    }
    static QDate today() { return QDate::currentDate(); }

    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient client{server};
};

const char* const visibleNotes = " and (E.V_COD_AGE_CARGO = '000012' or E.V_COD_AGE_ORI = '000012' or E.V_COD_AGE_DES = '000012')";

} // namespace

TEST_F(DeliveryNotesTest, TheFragmentsSelectTheHalfDayNotesAndTheirParcels)
{
    using testsupport::albaranSMDCentro;
    using testsupport::albaranSMDCondiciones;
    const QDate d = today();
    const QString v = QString::fromUtf8(visibleNotes);
    const struct {
        const char* name;
        QString c;
        QString orden;
        QStringList notes;
        QStringList parcels;
    } cases[] = {
        {"every centre and exit", albaranSMDCondiciones(d, d, s("10"), v), QString(), {s("981"), s("982")},
         {s("981:001"), s("981:002"), s("982:001")}},
        {"the morning exit", albaranSMDCondiciones(d, d, s("10"), s(" and (E.V_COD_SAL_RUTA = 'M')") + v), QString(), {s("981")},
         {s("981:001"), s("981:002")}},
        {"two exits", albaranSMDCondiciones(d, d, s("10"), s(" and (E.V_COD_SAL_RUTA = 'M' or E.V_COD_SAL_RUTA = 'T')") + v), QString(),
         {s("981"), s("982")}, {s("981:001"), s("981:002"), s("982:001")}},
        {"the branches' centre", albaranSMDCondiciones(d, d, s("10"), s(" and (") + albaranSMDCentro(s("000001")) + u')' + v), QString(),
         {s("981"), s("982")}, {s("981:001"), s("981:002"), s("982:001")}},
        {"another centre, then the branches'",
         albaranSMDCondiciones(d, d, s("10"), s(" and (") + albaranSMDCentro(s("000009")) + s(" or ") + albaranSMDCentro(s("000001")) + u')' + v),
         QString(), {s("981"), s("982")}, {s("981:001"), s("981:002"), s("982:001")}},
        {"only another centre", albaranSMDCondiciones(d, d, s("10"), s(" and (") + albaranSMDCentro(s("000009")) + u')' + v), QString(), {}, {}},
        {"no half-day type set: the empty type", albaranSMDCondiciones(d, d, QString(), v), QString(), {}, {}},
        {"tomorrow", albaranSMDCondiciones(d.addDays(1), d.addDays(1), s("10"), v), QString(), {}, {}},
        {"yesterday", albaranSMDCondiciones(d.addDays(-1), d.addDays(-1), s("10"), v), QString(), {}, {}},
        {"a range up to today", albaranSMDCondiciones(d.addDays(-3), d, s("10"), v), QString(), {s("981"), s("982")},
         {s("981:001"), s("981:002"), s("982:001")}},
        {"by consignee", albaranSMDCondiciones(d, d, s("10"), v), s(", E.V_NOM_DES"), {s("981"), s("982")},
         {s("981:001"), s("981:002"), s("982:001")}},
        {"by postcode then assignment", albaranSMDCondiciones(d, d, s("10"), v), s(", E.V_CP_DES, E.D_FEC_HORA_ASIG_REP, V_ULT_DIR"),
         {s("981"), s("982")}, {s("981:001"), s("981:002"), s("982:001")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows("CONS_ALBARAN_ENTR_PDA", testsupport::albaranSMDNotas(c.c, c.orden)), c.notes);
        EXPECT_EQ(rows("CONS_ALBARAN_ENTR_PDA_DET_BULTOS", testsupport::albaranSMDBultos(c.c)), c.parcels);
    }
}

TEST_F(DeliveryNotesTest, ANoteCarriesItsNamesAndOtherBranchesSeeNone)
{
    const QDate d = today();
    const QString c = testsupport::albaranSMDCondiciones(d, d, s("10"), s(" and (E.V_COD_SAL_RUTA = 'M')") + QString::fromUtf8(visibleNotes));
    const auto t = servertest::loadTable(
        client.consultas->TraeRegAddSQL(s("CONS_ALBARAN_ENTR_PDA"), strings({}), variants({}), testsupport::albaranSMDNotas(c)),
        s("CONS_ALBARAN_ENTR_PDA"));
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->value(s("V_NOM_DES")).toString(), s("Farmacia del Norte"));
    EXPECT_EQ(t->value(s("V_DES_TIPO_SERV")).toString(), s("Entrega antes de las 10"));
    EXPECT_EQ(t->value(s("V_NOM_AGE_CARGO")).toString(), s("Agencia Sur"));
    EXPECT_EQ(t->value(s("V_ENVIO")).toString(), s("0000120000120000000981"));

    // Another branch's clerk sees none of them, whatever its visibility says; a fragment outside
    // the window's forms is refused before it runs.
    ServerTestClient north{server};
    ASSERT_TRUE(north.loginUser(s("NOR01"), s("demo")).ok);
    const QString vNorth = s(" and (E.V_COD_AGE_CARGO = '000002' or E.V_COD_AGE_ORI = '000002' or E.V_COD_AGE_DES = '000002')");
    EXPECT_EQ(rows("CONS_ALBARAN_ENTR_PDA", testsupport::albaranSMDNotas(testsupport::albaranSMDCondiciones(d, d, s("10"), vNorth)), &north),
              QStringList());
    const QString vSouth = QString::fromUtf8(visibleNotes);
    EXPECT_EQ(rows("CONS_ALBARAN_ENTR_PDA", testsupport::albaranSMDNotas(testsupport::albaranSMDCondiciones(d, d, s("10"), vSouth)), &north),
              QStringList());
    for (const char* table : {"CONS_ALBARAN_ENTR_PDA", "CONS_ALBARAN_ENTR_PDA_DET_BULTOS"}) {
        SCOPED_TRACE(table);
        const QString c = testsupport::albaranSMDCondiciones(d, d, s("10"), s(" or 1 = 1"));
        const QString fragment = QString::fromLatin1(table).endsWith(u"BULTOS") ? testsupport::albaranSMDBultos(c) : testsupport::albaranSMDNotas(c);
        QString message;
        EXPECT_EQ(servertest::serverException([&] { rows(table, fragment, &north); }, &message), u"ServerError");
        EXPECT_TRUE(message.contains(u"takes no such fragment")) << message.toStdString();
    }
}
