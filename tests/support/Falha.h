#pragma once

#include "platform/core/Exception.h"

#include <QString>
#include <functional>

namespace vek::test {

// The text of the exception of this system that f raised; empty when it raised none.
inline QString MensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vek::Exception &e) {
        return e.message();
    }
    return {};
}

} // namespace vek::test
