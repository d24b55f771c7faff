#pragma once

#include "platform/dataset/MemTable.h"

#include <QtCore/QStringList>

class RemoteDataAdapter;

// What the generated data modules are built from: one constant entry per memory table, read when
// the module is made.
namespace datamodule {

enum class Adapter : quint8 { Standard, Paged, Filtered, Local };

enum : quint8 {
    F_ReadOnly = 0x01,
    F_NoFetch = 0x02,
    F_NoLog = 0x04,
    F_LocalStream = 0x08, // saved and loaded through the local streamer
    F_KeepFields = 0x10,  // keeps its declared fields over a stream's schema
    F_Clone = 0x20,       // a second cursor on another table, made at run time
};

// The handler slots of a table, in the order of TableEntry::handlers.
enum HandlerSlot { BeforeOpen, AfterScroll, BeforePost, BeforeDelete, NewRecord, CalcFields, HandlerSlots };

template <class Module>
using Handler = void (*)(Module&, dataset::MemTable&);

struct TableInfo {
    const char* name;
    const char* logicalName; // "" for none
    Adapter adapter;
    quint8 flags;
    const char* params;      // joined by ";"
    const char* keys;        // joined by ";", in key order
    const char* dataSource;  // "" for none
    quint16 handlers[HandlerSlots]; // 1-based indexes into the module's handler list, 0 for none
    const char* timeFields;  // joined by ";"
    const char* columns;     // dataset::FieldDefParser notation, UTF-8
};

template <class Module>
struct TableEntry : TableInfo {
    constexpr TableEntry(dataset::MemTable Module::*m, const char* n, const char* l, Adapter a, quint8 f,
                        const char* p, const char* k, const char* d, std::initializer_list<quint16> h,
                        const char* t, const char* c)
        : TableInfo{n, l, a, f, p, k, d, {}, t, c}, member(m)
    {
        int i = 0;
        for (quint16 x : h)
            handlers[i++] = x;
    }
    dataset::MemTable Module::*member;
};

struct Adapters {
    RemoteDataAdapter* standard;
    RemoteDataAdapter* paged;
    RemoteDataAdapter* filtered;
};

QStringList splitList(const char* joined);

// Names, logical name, fields, parameters (null values; a row version 0), adapter, switches and the
// time-of-day handlers; the handlers of the slots are the caller's.
void setupTable(dataset::MemTable& table, const TableInfo& info, const Adapters& adapters);

template <class Module>
void buildTable(Module& module, const TableEntry<Module>& entry, const Adapters& adapters, const Handler<Module>* handlers)
{
    dataset::MemTable& table = module.*entry.member;
    setupTable(table, entry, adapters);
    auto bind = [&](HandlerSlot slot) -> dataset::MemTable::TableHandler {
        const quint16 index = entry.handlers[slot];
        if (index == 0)
            return {};
        const Handler<Module> h = handlers[index];
        Module* m = &module;
        return [m, h](dataset::MemTable& t) { h(*m, t); };
    };
    dataset::MemTable::Handlers h = table.handlers();
    h.beforeOpen = bind(BeforeOpen);
    h.afterScroll = bind(AfterScroll);
    h.beforePost = bind(BeforePost);
    h.beforeDelete = bind(BeforeDelete);
    h.newRecord = bind(NewRecord);
    h.calcFields = bind(CalcFields);
    table.setHandlers(h);
}

template <class Entry, std::size_t N>
QStringList dataSourceNames(const Entry (&entries)[N], const char* const* unbound)
{
    QStringList names;
    for (const Entry& entry : entries)
        if (*entry.dataSource)
            names.append(QString::fromLatin1(entry.dataSource));
    for (; *unbound; ++unbound)
        names.append(QString::fromLatin1(*unbound));
    return names;
}

} // namespace datamodule
