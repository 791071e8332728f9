#include "platform/report/Output.h"
#include "platform/report/PrintFile.h"

#include "platform/ui/Dialogs.h"
#include "platform/report/Export.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace vek::report {

PrinterUnavailable::PrinterUnavailable()
    : Exception(QStringLiteral("Não foi possível realizar a impressão dos relatórios. Por favor verifique se sua "
                               "impressora está instalada corretamente."))
{
}

namespace output_detail {

QPageLayout pageLayoutOf(const Page &page)
{
    return QPageLayout(QPageSize(page.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter),
                       page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Report units to device pixels.
struct Scale {
    double sx, sy;
    QRectF operator()(const QRectF &r) const { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); }
    QPen pen(const QPen &p) const
    {
        QPen q = p;
        if (p.widthF() > 0)
            q.setWidthF(p.widthF() * sx);
        return q;
    }
};

void drawText(QPainter &painter, const Scale &s, const PageItem &it)
{
    if (it.background.isValid())
        painter.fillRect(s(it.rect), it.background);
    // The clip lives in a saved state: a clip left behind, even switched off,
    // is replayed on the next page of a preview and hides what is drawn there
    // before the first text.
    painter.save();
    // A unit of slack, so that a device that draws a little wider cuts nothing.
    if (it.clip)
        painter.setClipRect(s(it.rect.adjusted(-1, -1, 1, 1)));
    painter.setFont(it.font);
    painter.setPen(it.color);
    const double block = it.lines.size() * it.lineHeight;
    double top = it.rect.top();
    if (it.alignment & Qt::AlignVCenter)
        top += (it.rect.height() - block) / 2;
    else if (it.alignment & Qt::AlignBottom)
        top += it.rect.height() - block;
    const int flags = int(it.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip
                      | Qt::TextSingleLine;
    for (int i = 0; i < it.lines.size(); ++i) {
        const QRectF line(it.rect.left(), top + i * it.lineHeight, it.rect.width(), it.lineHeight);
        painter.drawText(s(line), flags, it.lines[i]);
    }
    painter.restore();
}

void drawShape(QPainter &painter, const Scale &s, const PageItem &it)
{
    const QRectF r = s(it.rect);
    painter.setPen(s.pen(it.pen));
    switch (it.shape) {
    case ShapeKind::Rectangle:
        painter.setBrush(it.brush);
        painter.drawRect(r);
        break;
    case ShapeKind::RoundRect:
        painter.setBrush(it.brush);
        painter.drawRoundedRect(r, 12, 12, Qt::RelativeSize);
        break;
    case ShapeKind::Ellipse:
        painter.setBrush(it.brush);
        painter.drawEllipse(r);
        break;
    case ShapeKind::HorizontalLine:
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case ShapeKind::VerticalLine:
        painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    case ShapeKind::LeftAndRight:
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topRight(), r.bottomRight());
        break;
    case ShapeKind::TopAndBottom:
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        break;
    }
    painter.setBrush(Qt::NoBrush);
}

void drawPage(QPainter &painter, const Scale &s, const Page &page)
{
    for (const PageItem &it : page.items) {
        switch (it.kind) {
        case PageItem::Text:
            drawText(painter, s, it);
            break;
        case PageItem::Shape:
            drawShape(painter, s, it);
            break;
        case PageItem::Picture:
            if (it.stretch)
                painter.drawImage(s(it.rect), it.picture);
            else
                painter.drawImage(s(QRectF(it.rect.topLeft(), QSizeF(it.picture.size()))), it.picture);
            break;
        }
    }
}

PreviewHandler &previewHandler()
{
    static PreviewHandler handler;
    return handler;
}

RenderObserver &renderObserver()
{
    static RenderObserver observer;
    return observer;
}

} // namespace output_detail

void render(const Document &doc, QPagedPaintDevice &device, const std::function<void(int page, int count)> &onPage)
{
    using namespace output_detail;
    if (const RenderObserver &observer = renderObserver())
        observer(doc);
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true); // our coordinates start at the paper's corner
    if (!doc.pages.isEmpty())
        device.setPageLayout(pageLayoutOf(doc.pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (onPage)
            onPage(i + 1, int(doc.pages.size()));
        if (i > 0) {
            // The preview keeps one paper for all pages; files and printers change it per page.
            const QPageLayout layout = pageLayoutOf(doc.pages[i]);
            if (!device.pageLayout().isEquivalentTo(layout))
                device.setPageLayout(layout);
            device.newPage();
        }
        const Scale s{device.logicalDpiX() / UnitsPerInch, device.logicalDpiY() / UnitsPerInch};
        drawPage(painter, s, doc.pages[i]);
    }
    painter.end();
}

void writePdf(const Document &doc, const QString &fileName)
{
    QPdfWriter pdf(fileName);
    pdf.setTitle(doc.title);
    pdf.setCreator(QStringLiteral("VEKKERVO"));
    pdf.setResolution(1200);
    render(doc, pdf);
}

QPrinter &currentPrinter()
{
    // Kept to the end of the program on purpose: a printer must not be
    // destroyed after the application object.
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool printerAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool printerReady()
{
    const QPrinter &printer = currentPrinter();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printerAvailable();
}

namespace output_detail {

// The progress window of a direct printing: on the screen from the first page
// to the end of the printing, whichever way it ends.
class PrintProgress {
public:
    explicit PrintProgress(int count)
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return; // a program without windows prints without one
        dialog_ = new QProgressDialog;
        dialog_->setObjectName(QStringLiteral("printProgress"));
        dialog_->setWindowTitle(QStringLiteral("Imprimindo"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setCancelButton(nullptr);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setRange(0, std::max(count, 1));
        dialog_->setMinimumWidth(300);
        // On the screen before the printer is opened, which may take a while.
        page(1, count);
    }
    ~PrintProgress() { delete dialog_; }
    PrintProgress(const PrintProgress &) = delete;
    PrintProgress &operator=(const PrintProgress &) = delete;

    void page(int page, int count)
    {
        if (!dialog_)
            return;
        dialog_->setLabelText(QStringLiteral("Imprimindo página %1 de %2").arg(page).arg(count));
        dialog_->setValue(page - 1);
        dialog_->show();
        // Paints the window; the user's clicks wait until the printing ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressDialog *dialog_ = nullptr;
};

PrintBatch *&activeBatch()
{
    static PrintBatch *batch = nullptr;
    return batch;
}
} // namespace output_detail

PrintBatch::PrintBatch() : previous_(output_detail::activeBatch())
{
    output_detail::activeBatch() = this;
}

PrintBatch::~PrintBatch()
{
    if (output_detail::activeBatch() == this)
        output_detail::activeBatch() = previous_;
}

void PrintBatch::finish()
{
    if (output_detail::activeBatch() == this)
        output_detail::activeBatch() = previous_;
    if (gathered_.pages.isEmpty())
        return;
    Document doc = std::exchange(gathered_, Document());
    print(doc);
}

bool askPrintFile(QWidget *parent)
{
    QPrinter &printer = currentPrinter();
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    const QString nome = ui::chooseSaveFile(QStringLiteral("Imprimir em arquivo"), printer.outputFileName(),
                                            QStringLiteral("Arquivos PDF (*.pdf)"), parent);
    if (nome.isEmpty())
        return false;
    printer.setOutputFileName(nome);
    return true;
}

void print(const Document &doc)
{
    QPrinter &printer = currentPrinter();
    if (!printerReady())
        throw PrinterUnavailable();
    if (PrintBatch *batch = output_detail::activeBatch(); batch && printer.outputFormat() == QPrinter::PdfFormat) {
        if (batch->gathered_.title.isEmpty())
            batch->gathered_.title = doc.title;
        batch->gathered_.pages += doc.pages;
        return;
    }
    if (!askPrintFile())
        return;
    printer.setDocName(doc.title.isEmpty() ? QStringLiteral("VEKKERVO") : doc.title);
    output_detail::PrintProgress progress(doc.pageCount());
    render(doc, printer, [&progress](int page, int count) { progress.page(page, count); });
}

QPrintPreviewDialog *createPreviewDialog(const Document &doc, QWidget *parent)
{
    auto *dlg = new QPrintPreviewDialog(&currentPrinter(), parent);
    dlg->setObjectName(QStringLiteral("previewDialog"));
    dlg->setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Visualização de impressão")
                                            : QStringLiteral("Visualização de impressão - ") + doc.title);
    dlg->resize(900, 700);
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [doc](QPrinter *printer) {
        render(doc, *printer);
    });
    if (doc.zoom > 0) {
        if (auto *widget = dlg->findChild<QPrintPreviewWidget *>())
            widget->setZoomFactor(doc.zoom / 100.0);
    }
    // A report with export filters can be saved as text from its preview.
    if (!doc.exports.isEmpty()) {
        auto *salvar = new QAction(QStringLiteral("Salvar"), dlg);
        salvar->setObjectName(QStringLiteral("actSalvar"));
        salvar->setToolTip(QStringLiteral("Salvar o relatório em um arquivo"));
        if (QToolBar *barra = dlg->findChild<QToolBar *>())
            barra->addAction(salvar);
        else
            dlg->addAction(salvar);
        QObject::connect(salvar, &QAction::triggered, dlg,
                         [doc, dlg] { ui::runGuarded([&doc, dlg] { saveDocumentAs(doc, dlg); }, dlg); });
    }
    return dlg;
}

void preview(const Document &doc, QWidget *parent)
{
    if (const PreviewHandler &handler = output_detail::previewHandler()) {
        handler(doc);
        return;
    }
    std::unique_ptr<QPrintPreviewDialog> dlg(createPreviewDialog(doc, parent));
    vek::ui::execDialog(dlg.get()); // the report's caller waits until the preview is closed
}

void setRenderObserver(RenderObserver observer)
{
    output_detail::renderObserver() = std::move(observer);
}

void setPreviewHandler(PreviewHandler handler)
{
    output_detail::previewHandler() = std::move(handler);
}

} // namespace vek::report
