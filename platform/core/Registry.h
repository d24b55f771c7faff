#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace core {

// Withdraws what was registered when it ends, or earlier through withdraw(); move-only. A
// registration that outlives its registry withdraws nothing.
class Registration {
public:
    Registration() = default;
    explicit Registration(std::function<void()> withdraw) : m_withdraw(std::move(withdraw)) {}
    Registration(Registration&& other) noexcept : m_withdraw(std::exchange(other.m_withdraw, {})) {}
    Registration& operator=(Registration&& other) noexcept
    {
        if (this != &other) {
            withdraw();
            m_withdraw = std::exchange(other.m_withdraw, {});
        }
        return *this;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { withdraw(); }

    void withdraw()
    {
        if (std::function<void()> w = std::exchange(m_withdraw, {}))
            w();
    }

private:
    std::function<void()> m_withdraw;
};

// The registrations one party holds, withdrawn in the reverse order of their making when it ends.
class Registrations {
public:
    Registrations() = default;
    Registrations(Registrations&&) noexcept = default;
    Registrations& operator=(Registrations&& other) noexcept
    {
        if (this != &other) {
            withdraw();
            m_items = std::move(other.m_items);
        }
        return *this;
    }
    ~Registrations() { withdraw(); }

    Registrations& operator+=(Registration registration)
    {
        m_items.push_back(std::move(registration));
        return *this;
    }
    Registrations& operator+=(Registrations&& other)
    {
        for (Registration& r : other.m_items)
            m_items.push_back(std::move(r));
        other.m_items.clear();
        return *this;
    }
    void withdraw()
    {
        while (!m_items.empty()) {
            Registration last = std::move(m_items.back());
            m_items.pop_back();
        }
    }
    bool empty() const { return m_items.empty(); }

private:
    std::vector<Registration> m_items;
};

// What a later entry under a name already held does.
enum class Duplicates {
    Shadow,  // hides the earlier ones until it is withdrawn
    Queue,   // waits behind the earlier ones; found once they are withdrawn
    Replace, // takes the earlier one's place and name (the earlier one's registration withdraws nothing)
    Ignore,  // is not kept (its registration withdraws nothing)
};

struct RegistryOptions {
    Qt::CaseSensitivity names = Qt::CaseSensitive;
    Duplicates duplicates = Duplicates::Shadow;
};

// The options of the global registry of an entry kind; a kind may specialise it.
template <class Entry>
inline constexpr RegistryOptions registryOptions{};

// The one way a lower layer reaches what a higher one offers it. The lower layer declares the
// kind of entry (an interface pointer, a record of handlers, a factory with what it sets); the
// higher layer adds entries at start-up, each under a name (the one implementation of a kind under
// the empty name), and holds the registration, which withdraws its entry; the lower layer finds
// them by name. Entries keep their registration order. Lookups copy the entry and may run on any
// thread.
template <class Entry>
class Registry {
public:
    Registry() : Registry(RegistryOptions{}) {}
    explicit Registry(RegistryOptions options) : m_state(std::make_shared<State>(options)) {}
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The process's registry of the kind.
    static Registry& global()
    {
        static Registry registry(registryOptions<Entry>);
        return registry;
    }

    [[nodiscard]] Registration add(const QString& name, Entry entry)
    {
        const std::optional<quint64> id = m_state->add(name, std::move(entry));
        if (!id)
            return {};
        return Registration([weak = std::weak_ptr<State>(m_state), id = *id] {
            if (const std::shared_ptr<State> state = weak.lock())
                state->withdraw(id);
        });
    }
    // An entry that stays until remove() withdraws it, for registries with an explicit removal.
    void insert(const QString& name, Entry entry) { m_state->add(name, std::move(entry)); }
    // Withdraws the entry a lookup of the name finds; nothing when none.
    void remove(QStringView name) { m_state->remove(name); }

    std::optional<Entry> find(QStringView name) const { return m_state->find(name); }
    bool contains(QStringView name) const { return m_state->find(name).has_value(); }
    // The names held, each once, in the order of their first registration.
    QStringList names() const { return m_state->names(); }

private:
    struct Item {
        quint64 id;
        QString name;
        Entry entry;
    };

    struct State {
        explicit State(RegistryOptions o) : options(o) {}

        QString key(QStringView name) const { return options.names == Qt::CaseSensitive ? name.toString() : name.toString().toCaseFolded(); }

        // The position in its list of the entry a lookup finds.
        qsizetype visible(const QList<Item>& list) const { return options.duplicates == Duplicates::Shadow ? list.size() - 1 : 0; }

        std::optional<quint64> add(const QString& name, Entry entry)
        {
            const QString k = key(name);
            std::unique_lock lock(mutex);
            QList<Item>& list = byKey[k];
            if (list.isEmpty())
                order.append(k);
            else if (options.duplicates == Duplicates::Ignore)
                return std::nullopt;
            const quint64 id = ++lastId;
            keyOf.insert(id, k);
            if (!list.isEmpty() && options.duplicates == Duplicates::Replace) {
                keyOf.remove(list.first().id);
                list.first().id = id;
                list.first().entry = std::move(entry);
            } else {
                list.append(Item{id, name, std::move(entry)});
            }
            return id;
        }
        void erase(const QString& k, qsizetype at)
        {
            QList<Item>& list = byKey[k];
            keyOf.remove(list.at(at).id);
            list.removeAt(at);
            if (list.isEmpty()) {
                byKey.remove(k);
                order.removeOne(k);
            }
        }
        void withdraw(quint64 id)
        {
            std::unique_lock lock(mutex);
            const auto k = keyOf.constFind(id);
            if (k == keyOf.cend())
                return;
            const QString found = *k;
            const QList<Item>& list = byKey[found];
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (list.at(i).id == id) {
                    erase(found, i);
                    return;
                }
            }
        }
        void remove(QStringView name)
        {
            const QString k = key(name);
            std::unique_lock lock(mutex);
            const auto it = byKey.constFind(k);
            if (it != byKey.cend())
                erase(k, visible(*it));
        }
        std::optional<Entry> find(QStringView name) const
        {
            const QString k = key(name);
            std::shared_lock lock(mutex);
            const auto it = byKey.constFind(k);
            if (it == byKey.cend())
                return std::nullopt;
            return it->at(visible(*it)).entry;
        }
        QStringList names() const
        {
            std::shared_lock lock(mutex);
            QStringList out;
            for (const QString& k : order)
                out.append(byKey.value(k).first().name);
            return out;
        }

        const RegistryOptions options;
        mutable std::shared_mutex mutex;
        // The entries of each name (folded when names are compared without case), in the order
        // of their registration, and the names in the order of their first registration.
        QHash<QString, QList<Item>> byKey;
        QStringList order;
        QHash<quint64, QString> keyOf;
        quint64 lastId = 0;
    };

    std::shared_ptr<State> m_state;
};

// The one implementation of a kind registered globally, or an empty entry (a null pointer, an
// empty handler) when none is.
template <class Entry>
Entry registered()
{
    return Registry<Entry>::global().find({}).value_or(Entry{});
}

// Registers the one implementation of a kind globally; a later one shadows it while it lives.
template <class Entry>
[[nodiscard]] Registration registerOne(Entry entry)
{
    return Registry<Entry>::global().add(QString(), std::move(entry));
}

} // namespace core
