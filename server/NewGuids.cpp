#include "server/NewGuids.h"

#include "server/ServerError.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>

namespace server {

namespace {

constexpr size_t guidBytes = 16;
constexpr size_t guidsPerBlock = 256;

struct GuidBlock {
    std::array<unsigned char, guidBytes * guidsPerBlock> bytes;
    size_t next = guidsPerBlock; // the next identifier's index; all used when guidsPerBlock
};

void fill(GuidBlock& block)
{
    size_t done = 0;
    while (done < block.bytes.size()) {
        const ssize_t n = getrandom(block.bytes.data() + done, block.bytes.size() - done, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ServerError(QStringLiteral("No random bytes for a new row identifier"));
        }
        done += size_t(n);
    }
    block.next = 0;
}

} // namespace

QString newGuid()
{
    thread_local GuidBlock block;
    if (block.next == guidsPerBlock)
        fill(block);
    unsigned char* b = block.bytes.data() + block.next * guidBytes;
    ++block.next;
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // the RFC 4122 variant
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    QString out(38, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    *o++ = u'{';
    for (size_t i = 0; i < guidBytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *o++ = u'-';
        *o++ = hex[b[i] >> 4];
        *o++ = hex[b[i] & 0x0F];
    }
    *o = u'}';
    return out;
}

} // namespace server
