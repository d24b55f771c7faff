#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace server {

// The windows from which each service method or stored procedure writes (server/windows.tsv),
// one road a line, tab-separated:
//
//   ROAD  WINDOWS  [WHO]
//
// ROAD is a method as SERVICE.METHOD, a procedure's name, or SERVICE.METHOD:NAME for one road of a
// method (the validation of a pickup's save). WINDOWS are the menu names of the profile's windows,
// joined by ",", or "-" for none: the road writes only while the session's profile gives one of
// them "LE" (no write with "SL" or no profile row, as the window's buttons stay disabled). WHO, the
// kinds of session of branch, region, admin, customer, department joined by ",", narrows the kinds
// that may write by it at all (a customer has no validation window). A road without a line writes
// under the tables' rights alone. The server does not start while a line names a method that no
// service of the contract has or a procedure that is not declared (checkNames).
//
// While a Scope lives, the calling thread's writes need its road's right too: the write gate
// refuses any row of a call whose roads the session lacks.
class WindowRights {
public:
    struct Road {
        QString name;
        QStringList windows;
        int kinds = 0; // bits by user type "1" to "5"; 0 for every kind
        QString source; // the file and number of its line
        int line = 0;
    };

    // core::FormatError naming the line when the text is not sound.
    static WindowRights parse(const QString& text, const QString& sourceName);
    // The server's own file.
    static WindowRights standard();
    // The methods of the contract's services (service/services.tsv), as SERVICE.METHOD in upper case.
    static QSet<QString> contractMethods();

    // A road's line of more replaces this one's.
    void merge(const WindowRights& more);
    // core::FormatError naming the first line whose method (a sub-road's too) is none of methods
    // or whose procedure is not declared.
    void checkNames(const QSet<QString>& methods, const std::function<bool(const QString&)>& declared) const;

    // The line of a road, null without one. Names match without regard to case.
    const Road* road(const QString& name) const;
    const Road* method(const QString& service, const QString& method) const;

    // The thread's session may write by the road (the server itself by any).
    static bool allows(const Road& road);

    class Scope {
    public:
        explicit Scope(const Road* road);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        const Road* m_road;
    };
    // The first road of the thread's scopes its session may not write by; null when none.
    static const Road* refusedNow();

private:
    QHash<QString, Road> m_roads; // upper case
};

} // namespace server
