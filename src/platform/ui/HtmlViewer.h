#pragma once

// Showing an HTML page the system wrote (the questionnaire print-outs): the
// desktop's browser opens it; when the desktop refuses, a small window of our
// own shows it, and "Imprimir" prints it. No browser engine is involved: the
// window reads the page as rich text, once legibleHtml has put its tables in
// order.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace vek::ui {

// The page as a browser would lay it out, in markup the rich-text reader
// takes as meant: a cell or row outside any table becomes a block of its own,
// what stands in a table outside its cells goes before the table, rows and
// cells left open are closed where a browser closes them, a table opened
// outside a cell closes the one before it, a row whose cells hold no text,
// picture or field is left out (a browser draws none), and a check box
// becomes the mark "☒" (checked) or "☐". Anything else passes as it is.
QString legibleHtml(const QString &html);

// Hands the file to the desktop (openFileWithDesktop); when it is refused,
// shows it in an HtmlViewer and returns that window (nullptr otherwise).
QWidget *openHtmlFile(const QString &path, QWidget *parent = nullptr);

// A window over one HTML file written in Windows-1252. It deletes itself
// when closed.
class HtmlViewer : public QWidget {
public:
    explicit HtmlViewer(const QString &path, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return browser_; }
    // Prints the page on the current printer as any report prints
    // (printTextDocument): on the PDF file, into the file the user names,
    // proposed under the page's own name ("x.html" proposes "x.pdf"), never
    // the file of another company's or month's printing.
    void print();

private:
    QTextBrowser *browser_;
    QString printName_;
};

} // namespace vek::ui
