#include "platform/core/JsonValue.h"

#include "platform/core/Cp1252.h"

#include <utility>

namespace core {

JsonValue::JsonValue(bool value) : m_kind(Kind::Bool), m_integer(value ? 1 : 0) {}

JsonValue::JsonValue(int value) : m_kind(Kind::Integer), m_integer(value) {}

JsonValue::JsonValue(qint64 value) : m_kind(Kind::Integer), m_integer(value) {}

JsonValue::JsonValue(const QString& value) : m_kind(Kind::String), m_string(value) {}

JsonValue JsonValue::array()
{
    JsonValue v;
    v.m_kind = Kind::Array;
    return v;
}

JsonValue JsonValue::object()
{
    JsonValue v;
    v.m_kind = Kind::Object;
    return v;
}

void JsonValue::clear()
{
    m_names.clear();
    m_items.clear();
}

void JsonValue::append(JsonValue value)
{
    Q_ASSERT(m_kind == Kind::Array);
    m_items.push_back(std::move(value));
}

void JsonValue::insert(const QString& name, JsonValue value)
{
    Q_ASSERT(m_kind == Kind::Object);
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) {
            m_items[i] = std::move(value);
            return;
        }
    }
    m_names.push_back(name);
    m_items.push_back(std::move(value));
}

const JsonValue* JsonValue::value(const QString& name) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return &m_items[i];
    return nullptr;
}

QByteArray JsonValue::toJson() const
{
    QByteArray out;
    write(out);
    return out;
}

QByteArray JsonValue::quote(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = Cp1252::encode(text);
    QByteArray out;
    out.reserve(bytes.size() + 2);
    out.append('"');
    char previous = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\t': out.append("\\t"); break;
        case '\n': out.append("\\n"); break;
        case '\f': out.append("\\f"); break;
        case '\r': out.append("\\r"); break;
        case '/': out.append(previous == '<' ? "\\/" : "/"); break;
        default:
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                || QByteArrayView(" @!$'()*-._").contains(c)) {
                out.append(c);
            } else {
                out.append("\\u00");
                out.append(hex[b >> 4]);
                out.append(hex[b & 0xF]);
            }
        }
        previous = c;
    }
    out.append('"');
    return out;
}

void JsonValue::write(QByteArray& out) const
{
    switch (m_kind) {
    case Kind::Null: out.append("null"); break;
    case Kind::Bool: out.append(m_integer ? "true" : "false"); break;
    case Kind::Integer: out.append(QByteArray::number(m_integer)); break;
    case Kind::String: out.append(quote(m_string)); break;
    case Kind::Array:
        out.append('[');
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i)
                out.append(',');
            m_items[i].write(out);
        }
        out.append(']');
        break;
    case Kind::Object:
        out.append('{');
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i)
                out.append(',');
            out.append(quote(m_names[i]));
            out.append(':');
            m_items[i].write(out);
        }
        out.append('}');
        break;
    }
}

} // namespace core
