#pragma once

#include "data/RemoteDataAdapter.h"

#include <functional>

// A standard remote adapter that tells its owner about each apply: before the delta is sent, and
// after the server answered (also when it refused changes).
class NotifyingRemoteAdapter : public RemoteDataAdapter {
public:
    using BeforeHandler = std::function<void(const dataset::Delta&)>;
    using AfterHandler = std::function<void(const dataset::Delta&)>;

    using RemoteDataAdapter::RemoteDataAdapter;

    void setBeforeUpdates(BeforeHandler handler) { m_before = std::move(handler); }
    void setAfterUpdates(AfterHandler handler) { m_after = std::move(handler); }

protected:
    QList<dataset::ChangeResult> sendUpdates(const dataset::Delta& delta) override;

private:
    BeforeHandler m_before;
    AfterHandler m_after;
};
