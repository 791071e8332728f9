#pragma once

#include <QString>

namespace vek::test {

// Reads a submission package back with the system's unzip: checks the archive
// (unzip -t), extracts its one entry into dir without the entry's directories
// and returns the extracted file's path; an empty text when either step fails.
QString ExtraiPacote(const QString &pacote, const QString &dir);

// Makes the package of the current reference into dir, as the disk window
// does, and reads it back: the extracted database's path; an empty text when
// the package could not be made (its message in erro) or read.
QString GeraEExtraiPacote(const QString &dir, QString &erro);

} // namespace vek::test
