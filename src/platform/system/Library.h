#pragma once

#include <QString>

namespace vek::system {

// Self-registration of a shared library (the stand-in for registering a COM
// server): loads the library by its path, calls its exported entry
// "DllRegisterServer" (int (*)(void), result ignored) when it has one, and
// unloads it. True when the entry was found and called; false when the
// library cannot be loaded or exports no such entry.
bool registerServerLibrary(const QString &path);

} // namespace vek::system
