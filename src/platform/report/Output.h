#pragma once

#include "platform/core/Exception.h"
#include "platform/report/PageModel.h"
#include "platform/report/Printer.h"

#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrintPreviewDialog;
class QTextDocument;
class QWidget;

// Where laid-out pages go: a PDF file, the current printer (Printer.h), the preview.
namespace vek::report {

// Draws the pages on a paged device (PDF writer, printer), one device page
// per page, each with its own paper and orientation; onPage, when given, is
// told each page (from 1) before it is drawn.
void render(const Document &doc, QPagedPaintDevice &device,
            const std::function<void(int page, int count)> &onPage = {});

// While set, told every document drawn on a device (a file, a printer, the
// preview's pages) before it is drawn: tests check what is printed.
using RenderObserver = std::function<void(const Document &)>;
void setRenderObserver(RenderObserver observer);

// Writes the pages to a PDF file; throws Exception when it cannot be written.
void writePdf(const Document &doc, const QString &fileName);

// Prints at once on the current printer, without a dialog, with a progress
// window ("printProgress": "Imprimindo página n de m") on the screen while the
// pages are drawn; it goes on every path. On the PDF file the pages join the
// run's document when a run is on (PrintBatch); otherwise they are a run of
// their own: the file is asked for (askPrintFile), written and named to the
// user (setWrittenHandler). False when the user gave no file: nothing printed.
// Throws PrinterUnavailable when the current printer is a system printer and
// none is installed, or when it refuses to start.
bool print(const Document &doc);

namespace output_detail {
class PrintProgress;
}

// One run of prints, as a printer queue holds it: while one lives, what
// print() and the previews' "Imprimir" send to the PDF file is gathered, and
// finish() asks for the file once (askPrintFile, proposing the run's name,
// setFileName) and writes it as one document, in the order printed, its pages
// numbered 1 to the last when it holds more than one report, titled for the
// run (setTitle; a single report keeps its own title). On a system printer
// each report prints at once. A run started within another hands its pages to
// the outer one. Not finished, what was gathered is dropped: printRun writes
// it also when the run fails. A run that wrote no file tells so
// (setWrittenHandler, an empty file), so that nothing names the file of an
// earlier run as if it were this one's.
//
// A run that counts its reports (countReports) has a progress window
// ("printProgress") from its first report until its file is written: above
// every other window, the previews and boxes the run opens included, at the
// foot of the screen, where it hides none of their buttons.
class PrintBatch {
public:
    PrintBatch();
    ~PrintBatch();
    PrintBatch(const PrintBatch &) = delete;
    PrintBatch &operator=(const PrintBatch &) = delete;
    // True when pages were written, or printed on a system printer.
    bool finish();
    // The user was asked for the file of what the run printed and gave none:
    // nothing was written.
    bool cancelled() const { return cancelled_; }
    // The document's title when it holds more than one report.
    void setTitle(const QString &title) { title_ = title; }
    // The name the file question proposes for the run's file ("05432-201102.pdf"),
    // in the folder of the last file.
    void setFileName(const QString &name) { fileName_ = name; }
    // The name of the file the run's pages go into: the outermost run's.
    QString writtenName() const { return previous_ ? previous_->writtenName() : fileName_; }

    // The progress window counts the run's reports while they are made:
    // label holds %1 (this one) and %2 (count), "Quadro %1 de %2".
    void countReports(int count, const QString &label);
    void nextReport();

private:
    void release();
    PrintBatch *previous_;
    QList<Document> gathered_;
    std::unique_ptr<output_detail::PrintProgress> progress_;
    int count_ = 0, done_ = 0;
    QString label_;
    QString title_;
    QString fileName_;
    bool cancelled_ = false;
    bool printedOnPrinter_ = false; // a system printer printed some of it at once
    friend bool print(const Document &doc);
};

// How a run ended: its pages written (or printed on a system printer), nothing
// printed, or the file question answered with no file.
enum class RunEnd { Printed, NothingPrinted, Cancelled };

// Runs body as one print run. A failure inside it is shown in an error box
// first; then what was printed before it is still written, and the failure
// leaves as vek::Abort (silent: the box was shown).
RunEnd printRun(const std::function<void(PrintBatch &run)> &body);

// Prints a rich-text page (the HTML viewer) on the current printer, as print()
// does, with 2 cm margins and the page number at the foot of each page, as a
// browser prints; no page is printed past the last that holds something. The
// printed document is titled by the page's own title. On the PDF file it
// proposes name (askPrintFile). False when the user gave no file.
bool printTextDocument(const QTextDocument &doc, QWidget *parent = nullptr, const QString &name = QString());

// The preview window over the pages, not shown. Its "Imprimir" (the action
// "actImprimir") prints the pages as print() does, so that within a run they
// join the run's document, and closes the window once they are printed.
QPrintPreviewDialog *createPreviewDialog(const Document &doc, QWidget *parent = nullptr);

// The preview window opens at the document's zoom (Report::previewZoom), or
// fits the page when it has none.
// Shows the preview as a modal window of the dialog service and returns when
// the user closes it. A handler set with setPreviewHandler takes its place
// (tests show the window without waiting).
void preview(const Document &doc, QWidget *parent = nullptr);
using PreviewHandler = std::function<void(const Document &)>;
void setPreviewHandler(PreviewHandler handler);

} // namespace vek::report
