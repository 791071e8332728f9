#include "platform/report/Printer.h"

#include "platform/settings/Registry.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <utility>

namespace vek::report {

PrinterUnavailable::PrinterUnavailable()
    : Exception(QStringLiteral("Não foi possível realizar a impressão dos relatórios. Por favor verifique se sua "
                               "impressora está instalada corretamente."))
{
}

namespace printer_detail {

QString keyPath;        // where the choice is kept; empty: it is not
bool fileNamed = false; // the set-up named the file: the next run of namedFor asks nothing
QString namedFor;       // the run's name the set-up was opened for (its company and month)
WrittenHandler written;

const QString ValorEmArquivo = QStringLiteral("EmArquivo");
const QString ValorImpressora = QStringLiteral("Impressora");
const QString ValorArquivo = QStringLiteral("Arquivo");

std::optional<PrinterChoice> keptChoice()
{
    if (keyPath.isEmpty())
        return std::nullopt;
    const settings::RegistryKey key(keyPath);
    if (!key.valueExists(ValorEmArquivo))
        return std::nullopt;
    return PrinterChoice{key.readInteger(ValorEmArquivo) != 0, key.readString(ValorImpressora),
                         key.readString(ValorArquivo)};
}

PrinterChoice choiceOf(const QPrinter &p)
{
    PrinterChoice c;
    c.toFile = p.outputFormat() == QPrinter::PdfFormat;
    if (!c.toFile)
        c.device = p.printerName();
    c.file = p.outputFileName();
    return c;
}

void keep(const PrinterChoice &c)
{
    if (keyPath.isEmpty())
        return;
    settings::RegistryKey key(keyPath);
    key.writeInteger(ValorEmArquivo, c.toFile ? 1 : 0);
    key.writeString(ValorImpressora, c.device);
    // A system printer keeps the last file's folder for the next file.
    if (c.toFile || !c.file.isEmpty())
        key.writeString(ValorArquivo, c.file);
    key.sync();
}

void apply(QPrinter &p, const PrinterChoice &c)
{
    if (c.toFile) {
        p.setOutputFileName(c.file);
        p.setOutputFormat(QPrinter::PdfFormat);
    } else {
        p.setOutputFileName(QString());
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(c.device);
    }
}

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

// The name proposed for a file not named yet: the run's own name in the
// folder of the last file (the documents folder while that is gone); a run
// without a name of its own is offered the last file again.
QString proposedFile(const QString &name)
{
    const QString last = currentPrinter().outputFileName();
    if (name.isEmpty())
        return last.isEmpty() ? QDir(documentsFolder()).filePath(QStringLiteral("relatorios.pdf")) : last;
    const QFileInfo lastFile(last);
    const QString folder = !last.isEmpty() && lastFile.absoluteDir().exists() ? lastFile.absolutePath() : documentsFolder();
    return QDir(folder).filePath(name);
}

} // namespace printer_detail

QPrinter &currentPrinter()
{
    // Kept to the end of the program on purpose: a printer must not be
    // destroyed after the application object. Without a system printer Qt
    // starts it on the PDF file already.
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool printerAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool printsToFile()
{
    return currentPrinter().outputFormat() == QPrinter::PdfFormat;
}

bool printerReady()
{
    return printsToFile() || printerAvailable();
}

PrinterChoice startingPrinter(const std::optional<PrinterChoice> &kept, const QStringList &installed,
                              const QString &systemDefault)
{
    PrinterChoice c;
    if (kept)
        c.file = kept->file;
    if (installed.isEmpty() || (kept && kept->toFile)) {
        c.toFile = true;
        return c;
    }
    if (kept && installed.contains(kept->device))
        c.device = kept->device;
    else
        c.device = installed.contains(systemDefault) ? systemDefault : installed.first();
    return c;
}

void keepPrinterChoiceIn(const QString &keyPath)
{
    using namespace printer_detail;
    printer_detail::keyPath = keyPath;
    fileNamed = false;
    apply(currentPrinter(), startingPrinter(keptChoice(), QPrinterInfo::availablePrinterNames(),
                                            QPrinterInfo::defaultPrinterName()));
}

bool setUpPrinter(QWidget *parent, const QString &objectName, PrinterDialog purpose, const QString &name)
{
    QPrinter &printer = currentPrinter();
    // On the PDF file the set-up offers the file the run it is opened for
    // would be proposed, not the last run's file, which may be another
    // company's or month's; given up, the last file stays.
    const bool emArquivo = printsToFile();
    const QString anterior = printer.outputFileName();
    const auto aponta = [&printer](const QString &arquivo) {
        printer.setOutputFileName(arquivo);
        printer.setOutputFormat(QPrinter::PdfFormat); // an empty name would leave the file
    };
    if (emArquivo)
        aponta(printer_detail::proposedFile(name));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(objectName);
    if (purpose == PrinterDialog::SetUp) {
        // Choosing the printer prints nothing: the dialog must not read as if it did.
        dialog.setWindowTitle(QStringLiteral("Configurar Impressora"));
        if (auto *botoes = dialog.findChild<QDialogButtonBox *>())
            if (QPushButton *ok = botoes->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
    }
    if (ui::execDialog(&dialog) != QDialog::Accepted) {
        if (emArquivo)
            aponta(anterior);
        return false;
    }
    printer_detail::fileNamed = printsToFile() && !printer.outputFileName().isEmpty();
    printer_detail::namedFor = name;
    printer_detail::keep(printer_detail::choiceOf(printer));
    return true;
}

bool askPrintFile(QWidget *parent, const QString &name)
{
    QPrinter &printer = currentPrinter();
    if (!printsToFile())
        return true;
    // The set-up's file serves the next run only, and only a run of the name
    // it was taken for: any other run asks its own question.
    if (std::exchange(printer_detail::fileNamed, false) && printer_detail::namedFor == name
        && !printer.outputFileName().isEmpty())
        return true;
    const QString nome = ui::chooseSaveFile(QStringLiteral("Imprimir em arquivo"), printer_detail::proposedFile(name),
                                            QStringLiteral("Arquivos PDF (*.pdf)"), parent);
    if (nome.isEmpty()) {
        tellWritten(QString(), 0);
        return false;
    }
    printer.setOutputFileName(nome);
    printer.setOutputFormat(QPrinter::PdfFormat); // also for a name without ".pdf"
    printer_detail::keep(printer_detail::choiceOf(printer));
    return true;
}

void setWrittenHandler(WrittenHandler handler)
{
    printer_detail::written = std::move(handler);
}

void tellWritten(const QString &file, int pages)
{
    if (printer_detail::written)
        printer_detail::written(file, pages);
}

} // namespace vek::report
