#pragma once

#include "data/RemoteDataAdapter.h"
#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "tests/session/ServerSession.h"
#include "tests/support/ServerTestClient.h"

#include <QtCore/QStringList>

namespace sessiontest {

inline widgets::BarItem barItem(const QString& name, widgets::BarItem::Kind kind, const QString& parent, const QString& caption)
{
    widgets::BarItem i;
    i.name = name;
    i.kind = kind;
    i.parent = parent;
    i.caption = caption;
    return i;
}

// A table filled by the test, logging changes once filled.
inline void openLocal(dataset::MemTable& t, const QString& logicalName, const QString& fields, const QList<dataset::FieldValues>& rows)
{
    t.setLogicalName(logicalName);
    t.setFields(dataset::FieldDefParser::parse(fields));
    t.setFetchEnabled(false);
    t.setLogChanges(false);
    t.open();
    t.insertRows(rows, false);
    t.setLogChanges(true);
}

// The session's own rights (tbPerfiles) for the windows under test; put back on destruction.
struct OwnRights {
    explicit OwnRights(const QList<std::pair<QString, QString>>& rights)
    {
        QList<dataset::FieldValues> rows;
        for (const auto& [menu, tipo] : rights)
            rows.append({{u"V_NOM_MENU"_s, menu}, {u"V_TIPO"_s, tipo}});
        openLocal(table, u"PERFILES"_s, u"V_NOM_MENU t50; V_TIPO t2"_s, rows);
        TfFormBase::setTablaPerfiles(&table);
        SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
    }
    ~OwnRights() { TfFormBase::setTablaPerfiles(nullptr); }
    dataset::MemTable table;
};

// The stand-in with the profile tables seeded, logged in as the administrator ("ADM", type "3")
// or as the demo's branch user; the SQL command is the maintenance module's.
struct ProfileServer : ServerSession {
    static constexpr const char* seed = "login\tadm\tkind=user\tcod=ADM\tnom=Administrador\tpass=adm\tage=000001\ttipo=3\n"
                                        "row\tACC_PERFILES_AGE_D\tI_ID_PERF=1\tV_NOM_MENU=acMuestra\tV_TIPO=LE\n"
                                        "row\tUSUARIOS\tV_COD=ANA\tV_NOM=Ana\tV_COD_AGE=000001\tI_ID_PERF_AGE=1\n"
                                        "row\tUSUARIOS\tV_COD=LUIS\tV_NOM=Luis\tV_COD_AGE=000001\tI_ID_PERF_AGE=1\n";
    explicit ProfileServer(bool administrador)
        : ServerSession(QString::fromUtf8(seed), QString(), administrador ? u"ADM"_s : u"DEMO"_s, administrador ? u"adm"_s : u"demo"_s)
    {
        handlers += core::registerOne(ModuleCommand{&rcRemoteCommand});
        server.clearCallLog();
    }

    // The rows of a server table as the seed's administrator reads them (a branch user reads no
    // other branch's rows), the values of the columns joined by ";" per row, in the server's order.
    QStringList rows(const QString& logicalName, const QString& fields, const QStringList& columns)
    {
        servertest::ServerTestClient admin(server);
        EXPECT_TRUE(admin.loginUser(u"ADM"_s, u"adm"_s).ok);
        dataset::MemTable t;
        t.setLogicalName(logicalName);
        t.setFields(dataset::FieldDefParser::parse(fields));
        dataset::TableStream(admin.mantenimientos->GetData(servertest::strings({logicalName}), std::nullopt).value_or(QByteArray()))
            .load(t, logicalName);
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList values;
            for (const QString& c : columns)
                values.append(t.value(c).toString());
            out.append(values.join(u';'));
        }
        return out;
    }
    // The texts the server received through SQLExecuteCommand.
    QStringList sqlSent() const
    {
        QStringList out;
        for (const auto& e : server.callLog())
            if (e.method == u"SQLExecuteCommand"_s)
                out.append(e.detail);
        return out;
    }
};

} // namespace sessiontest
