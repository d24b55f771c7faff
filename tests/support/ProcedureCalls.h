#pragma once

#include "tests/support/VeldaServer.h"

#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>

namespace testsupport {

// The inputs of each call of the stored procedure that the server noted, in order: name to
// "Kind" or "Kind:value" (a value without ';').
inline QList<QMap<QString, QString>> procedureCalls(const VeldaServer& server, const QString& procedure)
{
    QList<QMap<QString, QString>> out;
    for (const VeldaServer::CallLogEntry& e : server.callLog()) {
        if (e.method != u"ExecuteCommandEx")
            continue;
        const QStringList items = e.detail.split(u';');
        if (items.value(0) != procedure)
            continue;
        QMap<QString, QString> inputs;
        for (qsizetype i = 1; i < items.size(); ++i)
            inputs.insert(items[i].section(u'=', 0, 0), items[i].section(u'=', 1));
        out.append(inputs);
    }
    return out;
}

// What xmllint answers for the XPath over the text (its count, its string); empty when the text is
// not well-formed, and "no xmllint" when it is not installed.
inline QString xpathOfXml(const QString& xml, const QString& xpath)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return QStringLiteral("no xmllint");
    QTemporaryFile file;
    if (!file.open())
        return QString();
    file.write(xml.toUtf8());
    file.flush();
    QProcess p;
    p.start(xmllint, {QStringLiteral("--xpath"), xpath, file.fileName()});
    p.waitForFinished(10000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace testsupport
