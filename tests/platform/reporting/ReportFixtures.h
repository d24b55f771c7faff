/*
 * Shared helpers for the report tests: they read a template from the source tree, build an
 * in-memory table of shipments, and switch the default locale for the length of a scope.
 */
#pragma once

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <memory>

// Fixture templates of this folder and the shipment rows they print.
inline QByteArray readFixture(const QString& name)
{
    const QString path = QStringLiteral(VELDA_SOURCE_DIR "/tests/platform/reporting/") + name;
    QFile file(path);
    // Marks the test as failed but doesn't stop it: reading the unopened file then gives an empty
    // array, which the caller receives.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

// Holds bare pointers, meant for string literals; makeShipments() reads them as UTF-8.
struct ShipmentRow {
    const char* agency;
    const char* albaran;
    double amount;
};

// V_COD_AGE, V_ALBARAN, F_IMPORTE; open, in the given order.
inline std::unique_ptr<dataset::MemTable> makeShipments(std::initializer_list<ShipmentRow> rows)
{
    auto table = std::make_unique<dataset::MemTable>();
    table->setObjectName(QStringLiteral("tbEnvios"));
    // The fields have to be set before open(), and their names must match those used with
    // setValue() below.
    table->setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_AGE t6; V_ALBARAN t20; F_IMPORTE r")));
    table->open();
    for (const ShipmentRow& r : rows) {
        table->append();
        table->setValue(QStringLiteral("V_COD_AGE"), QString::fromUtf8(r.agency));
        table->setValue(QStringLiteral("V_ALBARAN"), QString::fromUtf8(r.albaran));
        table->setValue(QStringLiteral("F_IMPORTE"), r.amount);
        table->post();
    }
    return table;
}

// The default locale for one test.
class ScopedLocale {
public:
    // m_saved is built before this body runs, and a default QLocale is a copy of the current
    // default, so it holds the previous locale by the time the new one is set.
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};
