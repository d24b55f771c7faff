/*
 * Swaps the process's catalogue and its language name as one pair: setLanguage, setCatalog and
 * clear all end in publish, and translate looks texts up in the catalogue then current.
 */
#include "platform/core/Translator.h"

#include "platform/core/MoCatalog.h"

#include <QtCore/QFileInfo>

#include <memory>
#include <mutex>

namespace core {

namespace {

// Readers copy the pointer under the lock and look up outside it; a catalogue is never changed
// once published.
struct State {
    std::mutex mutex;
    std::shared_ptr<const MoCatalog> catalog;
    QString language;
};

State& state()
{
    // Built on first use, which C++ makes thread-safe, so calls made during static initialisation
    // find it ready.
    static State s;
    return s;
}

void publish(std::shared_ptr<const MoCatalog> catalog, const QString& language)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.catalog = std::move(catalog);
    s.language = language;
}

} // namespace

bool Translator::setLanguage(const QString& localeDir, const QString& language)
{
    if (language.isEmpty()) {
        clear();
        return false;
    }
    const QString fileName = localeDir + u'/' + language + QStringLiteral("/LC_MESSAGES/default.mo");
    if (!QFileInfo(fileName).isFile()) {
        clear();
        return false;
    }
    // The file is read before publish takes the lock, so other threads go on translating with the
    // earlier catalogue meanwhile.
    auto catalog = std::make_shared<const MoCatalog>(MoCatalog::load(fileName));
    publish(std::move(catalog), language);
    return true;
}

void Translator::setCatalog(const MoCatalog& catalog)
{
    publish(std::make_shared<const MoCatalog>(catalog), QString());
}

void Translator::clear()
{
    publish(nullptr, QString());
}

QString Translator::language()
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    return s.language;
}

QString Translator::translate(const QString& spanish)
{
    std::shared_ptr<const MoCatalog> catalog;
    {
        State& s = state();
        const std::lock_guard lock(s.mutex);
        // The copy shares ownership: a catalogue replaced during the lookup below lives until that
        // lookup ends.
        catalog = s.catalog;
    }
    if (!catalog)
        return spanish;
    return catalog->find(spanish).value_or(spanish);
}

} // namespace core
