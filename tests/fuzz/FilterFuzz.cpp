// libFuzzer entry: filter expressions (the grid's filter row, saved filters, the filters the
// windows build), compiled against a table's fields and run over its rows.
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/MemTable.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The table is built on the first call and kept for the whole process, so the inputs share it.
// Each input must therefore leave it unfiltered, or its filter would act on the next one.
dataset::MemTable& rows()
{
    static dataset::MemTable* table = [] {
        auto* t = new dataset::MemTable;
        t->setFields(dataset::FieldDefParser::parse(QStringLiteral(
            "V_COD t10 K; V_NOM t60; I_NUM i; L_BIG li; F_PESO r; D_FECHA dt; B_ACTIVO b; M_OBS m; X_ANY u; LV_DES t20 L")));
        t->open();
        // One full row (a quote inside a text, a number too big for 32 bits), one with nulls mixed
        // in, and one left unassigned. Each has nine values for ten fields, so LV_DES is not set
        // in any row.
        const QList<QList<core::Variant>> values = {
            {QStringLiteral("A1"), QStringLiteral("O'Brien"), 5, qint64(5000000000LL), 2.5, core::DateTime(45306.0), true,
             QStringLiteral("x"), core::Variant(7)},
            {QStringLiteral("b2"), core::Variant::null(), -1, core::Variant::null(), core::Variant::null(),
             core::Variant::null(), false, QString(), core::Variant(QStringLiteral("t"))},
            {core::Variant(), core::Variant(), core::Variant(), core::Variant(), core::Variant(), core::Variant(), core::Variant(),
             core::Variant(), core::Variant()},
        };
        for (const QList<core::Variant>& row : values) {
            t->append();
            for (int i = 0; i < row.size(); ++i)
                t->setValue(i, row[i]);
            t->post();
        }
        return t;
    }();
    return *table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    dataset::MemTable& table = rows();
    for (const bool caseInsensitive : {false, true}) {
        table.setFilterCaseInsensitive(caseInsensitive);
        fuzz::attempt([&] {
            table.setFilter(text);
            table.setFiltered(true);
            // Walking the rows makes the filter meet values, nulls and unassigned fields, beyond
            // being compiled.
            for (table.first(); !table.eof(); table.next())
                table.value(0);
        });
        // This stands outside attempt so that it also runs after a refused text, before the next
        // pass.
        table.setFiltered(false);
        table.setFilter(QString());
    }
    // There is no attempt around this call: a core::Exception from it would end the run as a
    // finding.
    dataset::FilterExpression::gridFilterRefusal(text, table.fields());
    return 0;
}
