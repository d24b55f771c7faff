// With arguments it restarts itself; without, it writes the number of its arguments to the file
// named by VELDA_RESTART_MARKER.
#include "platform/os/Opener.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        os::Opener::restartApplication();
    const QString marker = qEnvironmentVariable("VELDA_RESTART_MARKER");
    QFile file(marker + QStringLiteral(".tmp"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QByteArray::number(argc - 1));
    file.close();
    return QFile::rename(marker + QStringLiteral(".tmp"), marker) ? 0 : 1;
}
