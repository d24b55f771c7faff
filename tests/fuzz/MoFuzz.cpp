// libFuzzer entry: gettext message catalogues (.mo), as the program's translations load them.
#include "platform/core/MoCatalog.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::attempt([&] {
        const core::MoCatalog catalog = core::MoCatalog::fromBytes(fuzz::bytesOf(data, size));
        catalog.find(QStringLiteral("Cancelar"));
        catalog.find(QString());
    });
    return 0;
}
