#pragma once

namespace vek::sql {

// How the program uses a database file. A file it writes into is marked when
// it is found damaged, so that nothing more is written into it in the run
// (DatabaseFile.h). A file it only reads (an archive chosen for import, a
// backup chosen for restore, a distribution file) is refused by its own check
// each time it is chosen: it is never marked, and no descriptor of it is kept.
enum class FileUse { Written, ReadOnly };

} // namespace vek::sql
