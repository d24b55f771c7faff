#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStream.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/VeldaServer.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using servertest::ServerTestClient;

namespace {

// One change of a delta as a user sends it: a deletion's old values or an insertion's new ones.
dataset::ChangeResult seguimientoAplica(ServerTestClient& c, const QString& tabla, dataset::ChangeType tipo,
                                        const QList<std::pair<QString, core::Variant>>& campos)
{
    dataset::Delta d;
    d.tableName = tabla;
    dataset::DeltaChange cambio;
    cambio.id = 1;
    cambio.type = tipo;
    for (const auto& [nombre, valor] : campos) {
        const bool entero = nombre == u"I_ID" || nombre == u"B_GRAVE";
        d.fields.append(dataset::Field(nombre, entero ? dataset::FieldType::Integer : dataset::FieldType::String, entero ? 0 : 250));
        (tipo == dataset::ChangeType::Delete ? cambio.oldValues : cambio.newValues).append(valor);
    }
    d.changes.append(cambio);
    const QByteArray r = c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(d)).value_or(QByteArray());
    return dataset::TableStream::readResults(r).value(0);
}

} // namespace

// The pickup's charges are deleted by a branch's staff only where their branch supports them, and
// its tracking entries written by staff only for the pickups they see, numbered by the server.
TEST(PickupFollowRights, AChargeDeleteFollowsTheSupportingBranchAndATrackingEntryItsPickup)
{
    testsupport::VeldaServer server(servertest::demoWithLookups());
    using T = dataset::ChangeType;
    const struct {
        const char* nombre;
        const char16_t* usuario;
        const char16_t* tabla;
        T tipo;
        QList<std::pair<QString, core::Variant>> campos;
        bool aplicado;
    } casos[] = {
        {"a charge another branch supports", u"DEMO", u"CARGOS_REC", T::Delete, {{u"V_COD"_s, u"CR0802B"_s}}, false},
        {"a charge its branch supports", u"DEMO", u"CARGOS_REC", T::Delete, {{u"V_COD"_s, u"CR0802A"_s}}, true},
        {"an administrator, any charge", u"ADM01", u"CARGOS_REC", T::Delete, {{u"V_COD"_s, u"CR0802B"_s}}, true},
        {"an entry of a pickup it sees", u"DEMO", u"REC_SEGUIMIENTO", T::Insert,
         {{u"V_COD"_s, u"0000000802"_s}, {u"I_ID"_s, -1}, {u"T_OBS"_s, u"Llamar antes"_s}, {u"V_COD_USU_ALTA"_s, u"DEMO"_s}}, true},
        {"an entry of a pickup that is not there", u"DEMO", u"REC_SEGUIMIENTO", T::Insert,
         {{u"V_COD"_s, u"0000009999"_s}, {u"I_ID"_s, -1}, {u"T_OBS"_s, u"Fuera"_s}}, false},
        {"an entry named for another branch", u"DEMO", u"REC_SEGUIMIENTO", T::Insert,
         {{u"V_COD"_s, u"0000000802"_s}, {u"I_ID"_s, -2}, {u"V_COD_AGE_ALTA"_s, u"000002"_s}}, false},
        {"a regional user's entry", u"CR01", u"REC_SEGUIMIENTO", T::Insert,
         {{u"V_COD"_s, u"0000000802"_s}, {u"I_ID"_s, -1}, {u"T_OBS"_s, u"Del centro"_s}}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServerTestClient cliente(server);
        ASSERT_TRUE(cliente.loginSimple(QString::fromUtf16(c.usuario), u"demo"_s));
        const dataset::ChangeResult r = seguimientoAplica(cliente, QString::fromUtf16(c.tabla), c.tipo, c.campos);
        EXPECT_EQ(r.status == dataset::ChangeStatus::Resolved, c.aplicado) << r.message.toStdString();
        if (c.aplicado && c.tipo == T::Insert) {
            bool numerado = false;
            for (const dataset::FieldValue& v : r.serverValues)
                numerado = numerado || (v.fieldName == u"I_ID" && v.value.toInt() > 2);
            EXPECT_TRUE(numerado) << "the server's number replaces the temporary one";
        }
    }
}
