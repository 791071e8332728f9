#pragma once

// Packing of one file into a zip archive with one deflated entry: the
// submission database becomes the ".VEK" package this way, and every
// statistics or justification file the package that is uploaded.

#include <QString>
#include <QtGlobal>
#include <optional>

// Packs the source into a new archive at the archive path (".zip" is appended
// when the path holds no "." at all; an existing file is replaced) and returns
// 0. The entry is named with the source path exactly as given. On any failure
// nothing is left at the archive path and EVek is raised with the reason.
int CompactaArquivo(const QString &origem, const QString &arquivoZip);

// The file's last-write time in local time as a DOS date (high word) and time
// (low word); nothing when the file is not found.
std::optional<quint32> DataHoraArquivo(const QString &arquivo);
