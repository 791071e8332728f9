#pragma once

// Where the files that live "beside the program" are: the shipped databases,
// installation markers, logs and print-outs. They live in the directory of the
// program file when the user may write there, otherwise in the user's data
// directory (QStandardPaths::AppDataLocation, ~/.local/share/KERVO/VEKKERVO).
// Names are found without regard to case, since the system spells each file
// name in one case and files copied from elsewhere may differ.

#include <QString>
#include <functional>

namespace vek::system {

// The directory of the program file, ending in "/".
QString programDirectory();
// Tests (and tools) put the program somewhere else; an empty text restores it.
void setProgramDirectory(const QString &dir);

// Where files beside the program are written, ending in "/": the program
// directory when writable, otherwise the user's data directory (created).
QString filesDirectory();

// A file beside the program to be read: found, without regard to case, in the
// files directory and then in the program directory; when it is in neither,
// its path in the files directory.
QString besideProgram(const QString &name);
// A file beside the program to be written: always in the files directory, in
// the spelling of a file of that name already there.
QString besideProgramForWriting(const QString &name);

// The path of a file in a directory: the existing entry whose name matches
// without regard to case, else dir joined with name as given.
QString findFile(const QString &dir, const QString &name);
bool fileExists(const QString &dir, const QString &name); // without regard to case
// The path in dir of name(n) for the smallest n from 1 whose file does not
// exist (without regard to case): the free name of a numbered backup.
QString firstFreeName(const QString &dir, const std::function<QString(int n)> &name);

} // namespace vek::system
