#pragma once

// Opening files and addresses with the desktop's default application (a
// spreadsheet for an .xlsx, the browser for a web page). Everything the system
// hands to the desktop goes through openWithDesktop, so that a test can take
// its place with a hook and nothing is ever launched from a test.

#include <QUrl>
#include <functional>

namespace vek::ui {

// Hands the address to the hook when one is installed, else to
// QDesktopServices::openUrl. Returns whether it was accepted.
bool openWithDesktop(const QUrl &url);
bool openFileWithDesktop(const QString &path);

// Installs a hook (an empty function puts the desktop back) and returns the previous one.
using OpenUrlHook = std::function<bool(const QUrl &)>;
OpenUrlHook setOpenUrlHook(OpenUrlHook hook);

} // namespace vek::ui
