#pragma once

// The report chooser's printing of ticked quadros as a test sees it: the one
// document previewed, or the lines of the PDF file printed.

#include "platform/report/Output.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace vek::test {

// The document the chooser previewed for the quadros; an empty one unless
// exactly one was previewed.
inline vek::report::Document previaDosQuadros(const QStringList &quadros)
{
    PreviewRecorder gravador;
    TfrmRelatorios::ImprimeRelatorios(quadros, true);
    return gravador.documents.size() == 1 ? gravador.documents.first() : vek::report::Document();
}

// The lines of the PDF file the chooser printed the quadros into, the printing
// time left out of the title's line; a dialog asked for and not shown goes
// into pendente.
inline QStringList quadrosEmPdf(const QStringList &quadros, QString &pendente)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("quadros.pdf"));
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(arquivo);
    {
        DialogScript script;
        script.saveFile(arquivo);
        TfrmRelatorios::ImprimeRelatorios(quadros, false);
        pendente = script.finished() ? QString() : script.pending();
    }
    QStringList linhas = pdfLines(arquivo);
    linhas.replaceInStrings(QRegularExpression(QStringLiteral(" em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")), QString());
    return linhas;
}

} // namespace vek::test
