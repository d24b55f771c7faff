#include "service/TransferPlan.h"

#include <QtCore/QtGlobal>

#include <algorithm>

namespace contract {

TransferPlan::TransferPlan(qint64 size) : m_size(size)
{
    Q_ASSERT(size >= 0);
    m_size = std::max<qint64>(size, 0);
}

TransferPlan::Piece TransferPlan::piece(qint64 index) const
{
    Q_ASSERT(index >= 0 && index < count());
    const qint64 offset = index * PieceSize;
    return {offset, std::min(PieceSize, m_size - offset), index == 0, index == count() - 1};
}

std::vector<TransferPlan::Piece> TransferPlan::pieces() const
{
    std::vector<Piece> out;
    out.reserve(size_t(count()));
    for (qint64 i = 0; i < count(); ++i)
        out.push_back(piece(i));
    return out;
}

} // namespace contract
