#pragma once

#include "platform/core/Exception.h"

namespace testsupport {

// Exception classes of the tests' own, carried by class name like the system's.
class ETestRefused : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("ETestRefused"); }
};

class ETestGone : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("ETestGone"); }
};

} // namespace testsupport
