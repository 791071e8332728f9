/*
 * Sends both addresses and local paths through one shared hook slot, which starts empty and so
 * falls through to the desktop.
 */
#include "platform/ui/Desktop.h"

#include <QDesktopServices>

namespace vek::ui {

namespace desktop_detail {
OpenUrlHook &hook()
{
    static OpenUrlHook h;
    return h;
}
} // namespace desktop_detail

bool openWithDesktop(const QUrl &url)
{
    if (const OpenUrlHook &h = desktop_detail::hook())
        return h(url);
    return QDesktopServices::openUrl(url);
}

bool openFileWithDesktop(const QString &path)
{
    return openWithDesktop(QUrl::fromLocalFile(path));
}

OpenUrlHook setOpenUrlHook(OpenUrlHook hook)
{
    // A moved-from std::function has an unspecified value, so the slot must be reassigned next,
    // even when the new hook is empty.
    OpenUrlHook previous = std::move(desktop_detail::hook());
    desktop_detail::hook() = std::move(hook);
    return previous;
}

} // namespace vek::ui
