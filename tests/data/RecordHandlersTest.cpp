/*
 * Drives the record handlers against small in-memory tables and checks what they raise, store or
 * undo. The error mapper is called through a helper that turns a thrown exception into a class and
 * message pair, so a refusal and silence are compared in the same way. The required-field check
 * and the hour adjustment are hooked into a table instead, and run when a test posts or sets a
 * value. The cancel handler is called on a table left in different states.
 */
#include "data/RecordHandlers.h"

#include "base/AppCom.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/Printers.h"
#include "tests/support/TableValues.h"
#include "tests/support/TestTableAdapter.h"

#include <gtest/gtest.h>

using dataset::ChangeType;
using dataset::MemTable;

namespace {

using testsupport::text;

dataset::Change failed(ChangeType type, dataset::ChangeStatus status = dataset::ChangeStatus::Failed)
{
    dataset::Change c;
    c.type = type;
    c.status = status;
    return c;
}

// Runs the handler and gives the class and message of what it raised; empty when nothing.
std::pair<QString, QString> mapped(const dataset::Change& change, const QString& message, const QString& component)
{
    // The adapter has no fields and the table is not opened: the mapper has to decide from the
    // change, the message and the table's object name.
    TestTableAdapter adapter(QStringLiteral("MantenimientosService"), QStringLiteral("X"), {});
    MemTable table;
    table.setObjectName(component);
    try {
        MapeaErrorActualizacion(adapter, change, message, table);
    } catch (const core::Exception& e) {
        return {e.className(), e.message()};
    }
    return {};
}

} // namespace

TEST(RecordHandlers, MapeaErrorActualizacionRaisesTheSystemsMessageForEachRefusedKind)
{
    const QString incidencias = QStringLiteral("tbEnvIncidencias");
    const QString otra = QStringLiteral("tbEnvios");
    const QString pendiente = QStringLiteral(
        "No se puede grabar la incidencia pendiente de llegada porque tiene trazabilidad en destino o carga en destino");
    struct Case {
        ChangeType type;
        QString message;
        QString component;
        QString exceptionClass;
        QString text;
    };
    // An insert gives the pending-incident text only when the message contains ERCT-9 in that
    // exact case and the table is tbEnvIncidencias; ERCT-8, a lower-case erct-9 or another table
    // falls back to Clave duplicada. For an update the type decides: ERCT-9 on the same table
    // still gives EgoUpdateModificado. A delete is mapped even with an empty message.
    const Case cases[] = {
        {ChangeType::Insert, QStringLiteral("Violation of PRIMARY KEY"), otra, QStringLiteral("EgoClaveDuplicada"),
         QStringLiteral("Clave duplicada")},
        {ChangeType::Insert, QStringLiteral("Error ERCT-9 en destino"), incidencias, QStringLiteral("EgoClaveDuplicada"), pendiente},
        {ChangeType::Insert, QStringLiteral("Error ERCT-9 en destino"), otra, QStringLiteral("EgoClaveDuplicada"),
         QStringLiteral("Clave duplicada")},
        {ChangeType::Insert, QStringLiteral("Error ERCT-8"), incidencias, QStringLiteral("EgoClaveDuplicada"),
         QStringLiteral("Clave duplicada")},
        {ChangeType::Insert, QStringLiteral("error erct-9"), incidencias, QStringLiteral("EgoClaveDuplicada"),
         QStringLiteral("Clave duplicada")},
        {ChangeType::Update, QStringLiteral("ERCT-9"), incidencias, QStringLiteral("EgoUpdateModificado"),
         QStringLiteral("No se encontró el registro a modificar. Se procederá a refrescar la tabla.")},
        {ChangeType::Delete, QString(), otra, QStringLiteral("EgoDeleteNoExiste"),
         QStringLiteral("No se encontró el registro a eliminar. Se procederá a refrescar la tabla.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.component.toStdString());
        const auto [cls, message] = mapped(failed(c.type), c.message, c.component);
        EXPECT_EQ(cls, c.exceptionClass);
        EXPECT_EQ(message, c.text);
    }
    // A change that is not in Failed status must raise nothing, even with the ERCT-9 message and
    // the table that would otherwise match, so mapped() returns its empty pair.
    for (auto status : {dataset::ChangeStatus::Pending, dataset::ChangeStatus::Resolved}) {
        EXPECT_EQ(mapped(failed(ChangeType::Insert, status), QStringLiteral("ERCT-9"), incidencias), (std::pair<QString, QString>{}));
    }
}

TEST(RecordHandlers, CompruebaCamposRequeridosNamesTheFirstEmptyRequiredFieldByItsLabel)
{
    MemTable t;
    // V_NOM is required but has no label, so its message must fall back to the field name; V_OBS
    // is not required and stays unset without blocking a post.
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral(
        "`V_COD` t6 R label \"Código\"; `I_NUM` i R label \"Número\"; `V_NOM` t40 R; `V_OBS` t40")));
    t.setBeforePost(CompruebaCamposRequeridos);
    t.open();
    struct Case {
        core::Variant cod;
        core::Variant num;
        core::Variant nom;
        const char* missing; // nullptr: the post goes through
    };
    // Null and the empty string count as missing, while 0 and strings of blanks count as values.
    // With A, 0 and an empty name the check passes V_COD and I_NUM and stops at V_NOM; with three
    // nulls it reports just the first field, Código.
    const Case cases[] = {
        {core::Variant::null(), core::Variant::null(), core::Variant::null(), "Código"},
        {text(""), 1, text("x"), "Código"},
        {text("A"), core::Variant::null(), text("x"), "Número"},
        {text("A"), 0, text(""), "V_NOM"},
        {text("   "), 0, text(" "), nullptr},
        {text("A"), 7, text("Nombre"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing ? c.missing : "complete");
        t.append();
        t.setValue("V_COD", c.cod);
        t.setValue("I_NUM", c.num);
        t.setValue("V_NOM", c.nom);
        const int before = t.recordCount();
        if (c.missing) {
            try {
                t.post();
                ADD_FAILURE() << "posted";
            } catch (const EgoCampoRequerido& e) {
                EXPECT_EQ(e.message(), QStringLiteral("El campo '%1' debe tener un valor").arg(QString::fromUtf8(c.missing)));
            }
            // The refusal leaves the new row uncommitted and open for correction, so it has to be
            // cancelled before the next case appends its own.
            EXPECT_EQ(t.state(), MemTable::State::Insert);
            EXPECT_EQ(t.recordCount(), before);
            t.cancel();
        } else {
            t.post();
            EXPECT_EQ(t.recordCount(), before + 1);
        }
    }
}

TEST(RecordHandlers, AjustaCampoHoraStoresTheHourAndMinuteOnTheFirstOfJanuary1900)
{
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("`I_ID` i K; `SD_HORA` dt")));
    int calls = 0;
    // The handler changes the very field whose change started it, so the wrapper counts the runs:
    // one per typed value means the corrected value did not start it again.
    t.setFieldChangeHandler(QStringLiteral("SD_HORA"), [&calls](MemTable& table, const dataset::Field& field) {
        ++calls;
        AjustaCampoHora(table, field);
    });
    t.open();
    t.append();
    struct Case {
        core::Variant typed;
        core::Variant stored;
    };
    const core::DateTime expected = *core::DateTime::fromParts(1900, 1, 1, 17, 45);
    // Date, seconds and milliseconds are dropped, not rounded: 17:45:59 stays 17:45, and 00:00:30
    // becomes midnight. A null stays null instead of turning into midnight.
    const Case cases[] = {
        {*core::DateTime::fromParts(1899, 12, 30, 17, 45, 59), expected},
        {*core::DateTime::fromParts(2024, 3, 9, 17, 45, 0, 999), expected},
        {*core::DateTime::fromParts(1900, 1, 1, 0, 0, 30), *core::DateTime::fromParts(1900, 1, 1)},
        {core::Variant::null(), core::Variant::null()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.isNull() ? std::string("null") : c.typed.toString().toStdString());
        calls = 0;
        t.setValue("SD_HORA", c.typed);
        EXPECT_EQ(t.value("SD_HORA"), c.stored);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(t.fieldChangeHandler(QStringLiteral("SD_HORA")));
    }
}

TEST(RecordHandlers, CancelaAntesBorrarDropsAnEditOrInsertInProgress)
{
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("`I_ID` i K; `V_NOM` t20")));
    t.open();
    t.insertRows({{{QStringLiteral("I_ID"), 1}, {QStringLiteral("V_NOM"), text("uno")}}}, false);
    // Takes the starting row out of the log, so that hasChanges() below reports just what the
    // cancelled edit or insert left behind.
    t.clearChanges();
    for (const char* start : {"edit", "insert", "browse"}) {
        SCOPED_TRACE(start);
        t.first();
        if (std::string(start) == "edit")
            t.edit();
        else if (std::string(start) == "insert")
            t.append();
        if (t.state() != MemTable::State::Browse)
            t.setValue("V_NOM", text("cambiado"));
        CancelaAntesBorrar(t);
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        EXPECT_EQ(t.recordCount(), 1);
        EXPECT_EQ(t.value("V_NOM"), text("uno"));
        EXPECT_FALSE(t.hasChanges());
    }
}
