#pragma once

#include "platform/remoting/Serializer.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace remoting {

// A serializer for tests: notes every operation with its kind, name and value, in order. Reads
// leave the variables as they are and find no arrays and no records.
class RecordingSerializer final : public Serializer {
public:
    struct Entry {
        QString operation; // "write", "read", "announce" or "element"
        QString kind;      // "AnsiString", "Integer", ..., "Array", "Record"
        QString name;
        QString value;     // writes: the value as text; "absent"/"null" for missing objects
        bool operator==(const Entry&) const = default;
    };

    explicit RecordingSerializer(bool strictOrder = false);

    const QList<Entry>& entries() const { return m_entries; }
    // Names of the entries of one operation, in order.
    QStringList names(const QString& operation) const;
    // Name and value of the writes, "name=value", in order.
    QStringList writes() const;
    void clear() { m_entries.clear(); }

    bool requiresStrictOrder() const override { return m_strictOrder; }
    void announceClass(const ClassInfo& recordClass) override;
    QString elementName(QLatin1StringView itemType, int index) override;

    void writeAnsiString(QLatin1StringView name, const QString& value) override;
    void writeUtf8String(QLatin1StringView name, const QString& value) override;
    void writeWideString(QLatin1StringView name, const QString& value) override;
    void writeInteger(QLatin1StringView name, int value) override;
    void writeInt64(QLatin1StringView name, qint64 value) override;
    void writeDouble(QLatin1StringView name, double value) override;
    void writeDateTime(QLatin1StringView name, core::DateTime value) override;
    void writeBoolean(QLatin1StringView name, bool value) override;
    void writeVariant(QLatin1StringView name, const core::Variant& value) override;
    void writeBinary(QLatin1StringView name, const std::optional<QByteArray>& value) override;
    void writeArray(QLatin1StringView name, const ClassInfo& arrayClass, const void* array) override;
    void writeRecord(QLatin1StringView name, const ClassInfo& recordClass, const void* record) override;

    void readAnsiString(QLatin1StringView name, QString& value) override;
    void readUtf8String(QLatin1StringView name, QString& value) override;
    void readWideString(QLatin1StringView name, QString& value) override;
    void readInteger(QLatin1StringView name, int& value) override;
    void readInt64(QLatin1StringView name, qint64& value) override;
    void readDouble(QLatin1StringView name, double& value) override;
    void readDateTime(QLatin1StringView name, core::DateTime& value) override;
    void readBoolean(QLatin1StringView name, bool& value) override;
    void readVariant(QLatin1StringView name, core::Variant& value) override;
    void readBinary(QLatin1StringView name, std::optional<QByteArray>& value) override;
    bool readArray(QLatin1StringView name, const ClassInfo& arrayClass, void* array) override;
    ObjectPtr readRecord(QLatin1StringView name, const ClassInfo& recordClass) override;

    // The text under which a variant is noted: its kind name, ":" and its text.
    static QString variantText(const core::Variant& value);

private:
    void note(const char* operation, const char* kind, QLatin1StringView name, QString value = QString());

    bool m_strictOrder;
    QList<Entry> m_entries;
};

} // namespace remoting
