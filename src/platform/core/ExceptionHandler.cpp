/*
 * Holds one handler for the whole program and passes reported exceptions to it, leaving out Abort.
 */
#include "platform/core/ExceptionHandler.h"

#include "platform/core/Exception.h"

#include <QtGlobal>

namespace vek {

namespace {
ExceptionHandler &installedExceptionHandler()
{
    // Built on first use, so a handler can be installed even during static initialisation.
    static ExceptionHandler handler;
    return handler;
}
} // namespace

void setExceptionHandler(ExceptionHandler handler)
{
    installedExceptionHandler() = std::move(handler);
}

void handleException(const std::exception &e)
{
    if (dynamic_cast<const Abort *>(&e))
        return;
    if (const ExceptionHandler &h = installedExceptionHandler())
        h(e);
    else
        qWarning("%s", e.what());
}

} // namespace vek
