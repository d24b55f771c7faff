// With "--restart" first it restarts itself with the arguments after it; else it writes the number of
// its arguments and each of them, one a line, to the file named by VELDA_RESTART_MARKER.
#include "platform/os/Opener.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QStringLiteral("--restart"))
        os::Opener::restartApplication(arguments.mid(1));
    const QString marker = qEnvironmentVariable("VELDA_RESTART_MARKER");
    QFile file(marker + QStringLiteral(".tmp"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QByteArray::number(arguments.size()));
    for (const QString& argument : arguments)
        file.write('\n' + argument.toLocal8Bit());
    file.close();
    return QFile::rename(marker + QStringLiteral(".tmp"), marker) ? 0 : 1;
}
