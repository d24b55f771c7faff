#pragma once

#include <QtCore/QString>

namespace core {

class MoCatalog;

// The process-wide message catalogue: texts are looked up with their Spanish original as the
// key, and fall back to it. Safe to read from any thread.
class Translator {
public:
    // Loads "<localeDir>/<language>/LC_MESSAGES/default.mo". Without that file (or with an empty
    // language) every text stays Spanish. Returns whether a catalogue was loaded; a catalogue
    // that exists but is malformed throws FormatError (IoError when unreadable) and leaves the
    // previous one in force.
    static bool setLanguage(const QString& localeDir, const QString& language);
    // Puts a catalogue in force that came from no language folder (language() becomes empty).
    static void setCatalog(const MoCatalog& catalog);
    static void clear();
    // The language whose catalogue setLanguage loaded; empty while the texts are Spanish.
    static QString language();

    static QString translate(const QString& spanish);
};

// A message of the system's message tables: its Spanish text, translated when shown.
class ResString {
public:
    constexpr explicit ResString(const char* spanishUtf8) : m_spanish(spanishUtf8) {}

    QString spanish() const { return QString::fromUtf8(m_spanish); }
    QString text() const { return Translator::translate(spanish()); }
    operator QString() const { return text(); }

private:
    const char* m_spanish;
};

} // namespace core
