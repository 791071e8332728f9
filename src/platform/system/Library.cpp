/*
 * Loads a library, calls its registration entry if exported, and unloads it last, since the
 * entry's address holds only while it is loaded.
 */
#include "platform/system/Library.h"

#include <QLibrary>

namespace vek::system {

bool registerServerLibrary(const QString &path)
{
    QLibrary library(path);
    if (!library.load())
        return false;
    using Entry = int (*)();
    bool called = false;
    if (auto entry = reinterpret_cast<Entry>(library.resolve("DllRegisterServer"))) {
        entry();
        called = true;
    }
    library.unload();
    return called;
}

} // namespace vek::system
