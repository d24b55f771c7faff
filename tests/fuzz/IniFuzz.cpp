// libFuzzer entry: INI files as the settings and profile files hold them. What is read edits,
// saves and reads again the same.
#include "platform/core/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    core::IniFile ini = core::IniFile::fromBytes(fuzz::bytesOf(data, size));
    const QStringList sections = ini.sections();
    for (const QString& section : sections)
        for (const QString& key : ini.keys(section))
            ini.readInteger(section, key);
    const core::IniFile again = core::IniFile::fromBytes(ini.toBytes());
    if (again.sections() != sections || again.toBytes() != ini.toBytes())
        qFatal("the file reads differently after a save");
    ini.writeString(QStringLiteral("Velda"), QStringLiteral("Clave"), QStringLiteral("valor"));
    if (core::IniFile::fromBytes(ini.toBytes()).readString(QStringLiteral("Velda"), QStringLiteral("Clave")) != QLatin1String("valor"))
        qFatal("a written key does not read back");
    return 0;
}
