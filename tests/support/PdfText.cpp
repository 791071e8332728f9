#include "support/PdfText.h"

#include "support/Tool.h"

namespace vek::test {

QString pdfText(const QString &fileName)
{
    const ToolRun r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")}, {},
                              30000);
    if (!r.started || r.exitCode != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(r.err);
    return QString::fromUtf8(r.out);
}

} // namespace vek::test
