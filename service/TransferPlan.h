#pragma once

#include <QtCore/QtGlobal>

#include <vector>

namespace contract {

// The pieces in which a document travels to or from the server, one request each, in order:
// Trunc(size / 1,000,000) + 1 of them, each of 1,000,000 bytes but the last, which holds what
// remains. A size that is a multiple of 1,000,000 thus ends with an empty piece, and an empty file
// is one empty piece.
class TransferPlan {
public:
    static constexpr qint64 PieceSize = 1'000'000;

    struct Piece {
        qint64 offset;
        qint64 length;
        bool first; // boPrimeraFraccion of an upload
        bool last;  // boUltimaFraccion of a download
    };

    explicit TransferPlan(qint64 size);

    qint64 size() const { return m_size; }
    qint64 count() const { return m_size / PieceSize + 1; }
    // index from 0 to count() - 1.
    Piece piece(qint64 index) const;
    std::vector<Piece> pieces() const;

private:
    qint64 m_size;
};

} // namespace contract
