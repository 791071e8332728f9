/*
 * Reads a spreadsheet by running a Python script on it and parsing the JSON it prints; a failed
 * start or a nonzero exit logs the script's error output.
 */
#include "support/Xlsx.h"

#include "support/TestDb.h"
#include "support/Tool.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>

namespace vek::test {

QJsonObject readXlsx(const QString &path)
{
    const QString script = QDir(testsDir()).filePath(QStringLiteral("support/xlsx_dump.py"));
    const ToolRun r = runTool(debianPython(), {script, path});
    if (!r.started || r.exitCode != 0) {
        qWarning().noquote() << "xlsx_dump.py failed:" << r.err;
        return {};
    }
    return QJsonDocument::fromJson(r.out).object();
}

} // namespace vek::test
