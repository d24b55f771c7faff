// libFuzzer entry: table streams, deltas and change results, as the server's answers and the
// local files carry them. The first byte picks raw bytes or a payload wrapped in a sound
// envelope (so that mutations reach past the checksum).
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QtCore/QCborStreamWriter>

#include <array>

namespace {

// Table-driven CRC-32 in its reflected form, starting from all ones and inverted at the end. Empty
// input skips the loop and gives 0xFFFFFFFF ^ 0xFFFFFFFF = 0. It has to agree with the checksum
// the reader computes, or wrapped payloads would be refused before they are decoded.
quint32 crc32(const QByteArray& bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        // Each entry is one byte value pushed through eight shifts. Entry 128 becomes 1 after
        // seven of them, and the eighth turns it into 0xEDB88320.
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ uchar(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Builds a CBOR array of four items in fixed order: the magic text, the number 1, the payload as a
// byte string and its checksum.
QByteArray envelope(const char* magic, const QByteArray& payload)
{
    QByteArray out;
    QCborStreamWriter w(&out);
    w.startArray(4);
    w.append(QLatin1String(magic));
    w.append(quint64(1));
    w.append(payload);
    w.append(quint64(crc32(payload)));
    w.endArray();
    return out;
}

void loadEveryTable(const QByteArray& bytes)
{
    // The outer attempt takes a refusal of the whole stream; the inner ones let the next table be
    // tried after one is refused.
    fuzz::attempt([&] {
        dataset::TableStream stream(bytes);
        for (const QString& name : stream.names()) {
            dataset::MemTable loose;
            loose.setLogicalName(name);
            fuzz::attempt([&] { stream.load(loose, name); });
            // A table still closed after a refused load has nothing to write back.
            if (loose.isActive()) {
                // What was read writes back and reads again whole.
                const QByteArray again = dataset::TableStream::write(loose, {true, {}});
                fuzz::mustHold([&] { dataset::TableStream(again).load(loose, name); });
            }
            // The same table is also read into fields declared beforehand, so the stream's types
            // meet types that may not match.
            dataset::MemTable declared;
            declared.setFields(dataset::FieldDefParser::parse(
                QStringLiteral("V_COD t10 K; I_NUM i; L_BIG li; F_REAL r; D_FECHA dt; B_FLAG b; M_MEMO m; IM_BLOB bl; X_ANY u")));
            fuzz::attempt([&] { stream.take(declared, name); });
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no selector, and size - 1 below would wrap around to a huge
    // length.
    if (size == 0)
        return 0;
    // These bytes still belong to the fuzzer and are valid only during this call.
    const QByteArray rest = fuzz::bytesOf(data + 1, size - 1);
    // The remainder picks the path: a first byte of 6 gives 6 % 4 = 2, a wrapped delta.
    switch (data[0] % 4) {
    case 0:
        loadEveryTable(rest);
        // Each decoder has its own attempt, so a refusal by one does not keep the bytes from the
        // next.
        fuzz::attempt([&] { dataset::TableStream::readDelta(rest); });
        fuzz::attempt([&] { dataset::TableStream::readResults(rest); });
        break;
    case 1: loadEveryTable(envelope("VeldaTables", rest)); break;
    case 2:
        fuzz::attempt([&] {
            const dataset::Delta delta = dataset::TableStream::readDelta(envelope("VeldaDelta", rest));
            // A refusal of the input itself ends quietly in the outer attempt, but once the delta
            // is accepted, failing to write or reread it is fatal.
            fuzz::mustHold([&] { dataset::TableStream::readDelta(dataset::TableStream::writeDelta(delta)); });
        });
        break;
    case 3:
        fuzz::attempt([&] {
            const QList<dataset::ChangeResult> results = dataset::TableStream::readResults(envelope("VeldaResults", rest));
            fuzz::mustHold([&] { dataset::TableStream::readResults(dataset::TableStream::writeResults(results)); });
        });
        break;
    }
    return 0;
}
