/*
 * Generates a package through the export module, then unpacks it with unzip and finds the
 * extracted file by comparing the directory's listing before and after.
 */
#include "support/Pacote.h"

#include "submission/GeraArquivo.h"

#include "support/Tool.h"

#include <QDir>

namespace vek::test {

QString ExtraiPacote(const QString &pacote, const QString &dir)
{
    if (runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), pacote}).exitCode != 0)
        return {};
    // A dir that does not exist yet lists as empty. A name already here is overwritten by -o but
    // not returned, so dir must not hold the entry beforehand.
    const QStringList antes = QDir(dir).entryList(QDir::Files);
    if (runTool(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-j"), QStringLiteral("-q"), pacote,
                                          QStringLiteral("-d"), dir})
            .exitCode > 1) // 1: a warning, such as the entry's absolute path being made relative
        return {};
    for (const QString &f : QDir(dir).entryList(QDir::Files))
        if (!antes.contains(f))
            return QDir(dir).filePath(f);
    return {};
}

QString GeraEExtraiPacote(const QString &dir, QString &erro)
{
    TdmGeraArquivo modulo;
    QString pacote;
    erro.clear();
    modulo.GeraBaseExportacao(nullptr, 1, false, QDir(dir).absolutePath() + QLatin1Char('/'), erro, 0, pacote);
    if (!erro.isEmpty())
        return {};
    // The subdirectory keeps the extracted file apart from the package.
    return ExtraiPacote(pacote, QDir(dir).filePath(QStringLiteral("lido")));
}

} // namespace vek::test
