// libFuzzer entry: a local .dmt file, read from disk into a cached table with declared fields,
// as the local cache reads its files at start-up.
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString file = (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
        + QStringLiteral("/velda-fuzz-%1.dmt").arg(QCoreApplication::applicationPid());
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(file));
        out.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    dataset::MemTable table;
    table.setLogicalName(QStringLiteral("AGENCIAS"));
    table.setFields(dataset::FieldDefParser::parse(
        QStringLiteral("V_COD t6 K; V_NOM t60; I_ID i; L_VER li; F_LAT r; D_ALTA dt; B_ACTIVO b; M_OBS m; IM_LOGO bl; U_GUID g")));
    fuzz::attempt([&] {
        dataset::TableStream::loadFile(table, file);
        for (table.first(); !table.eof(); table.next())
            table.value(0);
    });
    return 0;
}
