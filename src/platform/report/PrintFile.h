#pragma once

class QWidget;

namespace vek::report {

// When the current printer is pointed at a file, asks for the file's name
// (proposing the last one; the file dialog asks before replacing a file) and
// points the printer at it; false when the user gives none. True at once for
// a real printer. Every direct print asks so, once per run of prints.
bool askPrintFile(QWidget *parent = nullptr);

} // namespace vek::report
