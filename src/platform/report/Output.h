#pragma once

#include "platform/core/Exception.h"
#include "platform/report/PageModel.h"

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// Where laid-out pages go: a PDF file, the current printer, the preview.
namespace vek::report {

// Printing was asked for and there is no printer to print on.
class PrinterUnavailable : public Exception {
public:
    PrinterUnavailable();
};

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

// The printer reports print on: the one chosen last in the printer set-up,
// the system's default at first. Lives until the program ends.
QPrinter &currentPrinter();
bool printerAvailable();
// The current printer can print: it is pointed at a file, or a printer is installed.
bool printerReady();

// Prints at once on the current printer, without a dialog, with a progress
// window ("printProgress": "Imprimindo página n de m") on the screen while the
// pages are drawn; it goes on every path. A printer pointed at a file first
// asks for the file's name (PrintFile.h), and nothing is printed when the user
// gives none. Throws PrinterUnavailable when no printer is installed (unless
// the current printer was pointed at a file).
void print(const Document &doc);

// While one lives, the reports print() sends to a PDF file are gathered and
// written as one file by finish(), in the order printed, after one question
// for the file's name, instead of each one asking and overwriting the file;
// printing on a printer goes on at once as before. Not finished (an
// exception on the way), what was gathered is dropped.
class PrintBatch {
public:
    PrintBatch();
    ~PrintBatch();
    PrintBatch(const PrintBatch &) = delete;
    PrintBatch &operator=(const PrintBatch &) = delete;
    void finish();

private:
    PrintBatch *previous_;
    Document gathered_;
    friend void print(const Document &doc);
};

// The preview window over the pages, not shown; printing from it is its own.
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
