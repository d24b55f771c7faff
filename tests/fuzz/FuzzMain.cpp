// libFuzzer entry: the contract's message decoders on arbitrary bytes.
#include "service/RegistraClasesServicio.h"
#include "tests/support/ContractFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegistraClasesServicio(), true);
    (void)registered;
    fuzz::decodeContractMessage(data, size);
    return 0;
}
