#pragma once

#include <exception>
#include <functional>

namespace vek {

// What happens to an exception that leaves an event handler of a control: the
// application installs a handler that shows the text in an error box; an
// Abort is always silent. Without a handler the text goes to the log.
using ExceptionHandler = std::function<void(const std::exception &)>;

void setExceptionHandler(ExceptionHandler handler);
void handleException(const std::exception &e);

// Runs f; an exception that leaves it goes to handleException (Qt slots and
// event overrides must not let exceptions reach the event loop). Returns
// whether f finished without one.
template <typename F>
bool guarded(F &&f)
{
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        handleException(e);
    }
    return false;
}

} // namespace vek
