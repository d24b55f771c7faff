#pragma once

#include <QtCore/QByteArray>

#include <random>

namespace testsupport {

// What a mutation may do besides replacing, flipping a bit of, inserting or removing a byte.
struct MutationOptions {
    int maxEdits = 4;        // edits per mutation, from 1
    bool hugeHeads = false;  // also insert a count or length head that claims far more than is there
    int maxRemoved = 1;      // bytes a removal takes, from 1
};

// The bytes with a few deterministic random edits, for decoders that must fail cleanly on any
// input; the same generator and options give the same sequence of mutations.
inline QByteArray mutated(QByteArray bytes, std::mt19937& random, const MutationOptions& options = {})
{
    const int edits = 1 + int(random() % quint32(options.maxEdits));
    for (int e = 0; e < edits; ++e) {
        const qsizetype at = qsizetype(random() % quint32(bytes.size()));
        const quint32 kind = random() % (options.hugeHeads ? 5u : 4u);
        if (kind == 0) {
            bytes[at] = char(random());
        } else if (kind == 1) {
            bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
        } else if (kind == 2) {
            bytes.insert(at, char(random()));
        } else if (kind == 3 && options.hugeHeads) {
            bytes.insert(at, QByteArray::fromHex(random() % 2 ? "9bffffffffffffff00" : "7a7fffffff"));
        } else {
            bytes.remove(at, options.maxRemoved > 1 ? 1 + qsizetype(random() % quint32(options.maxRemoved)) : 1);
        }
    }
    return bytes;
}

} // namespace testsupport
