#pragma once

// The program's file and folder dialogs: Qt's own dialog, in Portuguese
// throughout. Qt's catalogue lacks the type names of folders and drives, and
// the dialog writes dates and sizes in the system's locale; here the type
// names come from an icon provider of ours and the dates and sizes from the
// program's locale (QLocale()).

#include <QFileDialog>
#include <memory>

class QFileInfo;

namespace vek::ui {

// The type a file dialog shows for a file, folder or drive.
QString fileTypeName(const QFileInfo &info);

// A dialog opened on start (a folder, or a file in it) with Qt's filter
// ("Texto (*.txt);;Todos (*.*)", matched without regard to case), showing
// the Portuguese texts above.
std::unique_ptr<QFileDialog> createFileDialog(QWidget *parent, const QString &caption, const QString &start,
                                              const QString &filter = {});

} // namespace vek::ui
