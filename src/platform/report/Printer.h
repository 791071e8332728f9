#pragma once

// The printer reports print on. It is a system printer or a PDF file; the file
// stands in for a printer: it is the default where the system has none, the
// choice of it is kept between starts like a printer's, and a run of prints
// goes into one file as into one printer queue (Output.h, PrintBatch).

#include "platform/core/Exception.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace vek::report {

// Printing was asked for and there is no printer to print on, or the printer
// refused to start.
class PrinterUnavailable : public Exception {
public:
    PrinterUnavailable();
};

// The one printer of the program: the system printer or the PDF file chosen
// last (see startingPrinter for the first). Lives until the program ends.
QPrinter &currentPrinter();
// The system has a printer installed.
bool printerAvailable();
// The current printer can print: it is the PDF file (named or still to be
// asked for), or a system printer while one is installed.
bool printerReady();
// The current printer is the PDF file.
bool printsToFile();

// What a printer choice is, as it is kept between starts.
struct PrinterChoice {
    bool toFile = false; // the PDF file rather than a system printer
    QString device;      // the system printer's name
    QString file;        // the PDF file's path; its folder is where the next file is proposed
    bool operator==(const PrinterChoice &) const = default;
};

// The printer a start begins with: the kept system printer while it is
// installed, the kept PDF file, or else the system's default printer; with no
// printer installed, the PDF file (the kept one, if any).
PrinterChoice startingPrinter(const std::optional<PrinterChoice> &kept, const QStringList &installed,
                              const QString &systemDefault);

// Keeps the printer choice under this settings key (RegistryKey path) from
// now on, and points the current printer at the choice kept there (see
// startingPrinter). Called once at start-up; without it a choice lasts until
// the program ends.
void keepPrinterChoiceIn(const QString &keyPath);

// What the printer dialog is opened for: to choose the printer of later
// printings ("Configurar Impressora", its button "OK"), or to print now
// ("Imprimir", its button "Imprimir").
enum class PrinterDialog { SetUp, Print };

// The printer set-up: the platform's print dialog (given this objectName)
// over the current printer. What is chosen serves every later printing and is
// kept. On the PDF file it proposes the file a run named name is proposed
// (askPrintFile), and a file taken there is printed into by the next run
// without asking for it again (the dialog asked before replacing it) only
// when that run has the same name, the same company and month: any other run
// asks its own question. True on OK; given up, the last file stays.
bool setUpPrinter(QWidget *parent, const QString &objectName, PrinterDialog purpose = PrinterDialog::SetUp,
                  const QString &name = QString());

// The file the next run prints into, when the current printer is the PDF
// file: the one named in the printer set-up for a run of this name, once,
// without a question; otherwise asked for ("Imprimir em arquivo"; the file dialog asks before
// replacing a file). It proposes the run's own name (name, when given) in the
// folder of the last file; without one, the last file, or a name in the
// documents folder. False when the user gives none. True at once for a
// system printer.
bool askPrintFile(QWidget *parent = nullptr, const QString &name = QString());

// Told each time a run's pages were written to the PDF file: the file and its
// pages; told an empty file and no pages when a run wrote no file (the user
// gave none, it printed nothing, it printed on a system printer), so that
// nothing still names the file of an earlier printing. The main window names
// them to the user.
using WrittenHandler = std::function<void(const QString &file, int pages)>;
void setWrittenHandler(WrittenHandler handler);
void tellWritten(const QString &file, int pages);

} // namespace vek::report
