#include "platform/report/Output.h"

#include "platform/ui/Dialogs.h"
#include "platform/report/Export.h"

#include <QAbstractTextDocumentLayout>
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
#include <QScreen>
#include <QStyle>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace vek::report {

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
    painter.setFont(it.font);
    painter.setPen(it.color);
    const double block = it.lines.size() * it.lineHeight;
    double top = it.rect.top() + it.shift;
    if (it.alignment & Qt::AlignVCenter)
        top += (it.rect.height() - block) / 2;
    else if (it.alignment & Qt::AlignBottom)
        top += it.rect.height() - block;
    // The clip keeps a text within its column; its lines (a box a little
    // shorter than a line holds one) are never cut at the foot. A unit of
    // slack, so that a device that draws a little wider cuts nothing.
    if (it.clip) {
        const QRectF lines(it.rect.left(), top, it.rect.width(), block);
        painter.setClipRect(s(it.rect.united(lines).adjusted(-1, -1, 1, 1)));
    }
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

namespace output_detail {

// Where a small window sits at the foot of the screen the user works on,
// centred, clear of the panel and with room for its frame.
QPoint footOfScreen(const QSize &size)
{
    const QWidget *active = QApplication::activeWindow();
    QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect free = screen->availableGeometry();
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    return {free.left() + (free.width() - size.width()) / 2,
            std::max(free.top(), free.bottom() - size.height() - frame - 16)};
}

// The progress window of a printing: on the screen from its first text to
// the end of the printing (or of the run), whichever way it ends. It stays
// above the previews, boxes and file question the run opens, at the foot of
// the screen, so that it covers none of their buttons.
class PrintProgress {
public:
    PrintProgress()
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return; // a program without windows prints without one
        dialog_ = new QProgressDialog;
        dialog_->setObjectName(QStringLiteral("printProgress"));
        dialog_->setWindowTitle(QStringLiteral("Imprimindo"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setWindowFlag(Qt::WindowStaysOnTopHint);
        dialog_->setCancelButton(nullptr);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumWidth(300);
    }
    ~PrintProgress() { delete dialog_; }
    PrintProgress(const PrintProgress &) = delete;
    PrintProgress &operator=(const PrintProgress &) = delete;

    void show(const QString &text, int done, int count)
    {
        if (!dialog_)
            return;
        dialog_->setLabelText(text);
        dialog_->setRange(0, std::max(count, 1));
        dialog_->setValue(done);
        if (!dialog_->isVisible()) {
            dialog_->adjustSize();
            dialog_->move(footOfScreen(dialog_->size()));
        }
        dialog_->show();
        // Paints the window; the user's clicks wait until the printing ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void page(int page, int count)
    {
        show(QStringLiteral("Imprimindo página %1 de %2").arg(page).arg(count), page - 1, count);
    }

private:
    QProgressDialog *dialog_ = nullptr;
};

PrintBatch *&activeBatch()
{
    static PrintBatch *batch = nullptr;
    return batch;
}

// Draws the pages on the current printer, the progress window showing each
// page; a printer that will not start is told as the printer's failure, a
// file that cannot be written by its name.
void printPages(const Document &doc, PrintProgress &progress)
{
    QPrinter &printer = currentPrinter();
    printer.setDocName(doc.title.isEmpty() ? QStringLiteral("VEKKERVO") : doc.title);
    progress.page(1, doc.pageCount()); // on the screen before the printer opens, which may take a while
    try {
        render(doc, printer, [&progress](int page, int count) { progress.page(page, count); });
    } catch (const Exception &) {
        if (!printsToFile())
            throw PrinterUnavailable();
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(printer.outputFileName()));
    }
}

// The reports of a run as one document, its pages numbered in order, titled
// for the run (the first report's title when the run has none).
Document joined(const QList<Document> &docs, const QString &title)
{
    if (docs.size() == 1)
        return docs.first();
    Document doc = docs.first();
    for (qsizetype i = 1; i < docs.size(); ++i)
        doc.pages += docs.at(i).pages;
    numberPagesInOrder(doc);
    if (!title.isEmpty())
        doc.title = title;
    return doc;
}

} // namespace output_detail

PrintBatch::PrintBatch() : previous_(output_detail::activeBatch())
{
    output_detail::activeBatch() = this;
}

PrintBatch::~PrintBatch()
{
    release();
}

void PrintBatch::release()
{
    if (output_detail::activeBatch() == this)
        output_detail::activeBatch() = previous_;
    progress_.reset();
}

void PrintBatch::countReports(int count, const QString &label)
{
    count_ = count;
    done_ = 0;
    label_ = label;
}

void PrintBatch::nextReport()
{
    if (count_ <= 0)
        return;
    if (!progress_)
        progress_ = std::make_unique<output_detail::PrintProgress>();
    ++done_;
    progress_->show(label_.arg(done_).arg(count_), done_ - 1, count_);
}

bool PrintBatch::finish()
{
    // The run's progress window stays while its file is asked for and written.
    const std::unique_ptr<output_detail::PrintProgress> progress = std::move(progress_);
    release();
    // A run within a run: its pages are the outer run's.
    const bool inner = previous_ && previous_ == output_detail::activeBatch();
    if (gathered_.isEmpty()) {
        // Nothing went to the file: the file of an earlier run is not this one's.
        if (inner)
            previous_->printedOnPrinter_ = previous_->printedOnPrinter_ || printedOnPrinter_;
        else
            tellWritten(QString(), 0);
        return printedOnPrinter_;
    }
    if (inner) {
        previous_->gathered_ += std::exchange(gathered_, {});
        return true;
    }
    const Document doc = output_detail::joined(std::exchange(gathered_, {}), title_);
    if (!askPrintFile(nullptr, fileName_)) {
        cancelled_ = true;
        return false;
    }
    if (progress) {
        output_detail::printPages(doc, *progress);
    } else {
        output_detail::PrintProgress own;
        output_detail::printPages(doc, own);
    }
    tellWritten(currentPrinter().outputFileName(), doc.pageCount());
    return true;
}

bool print(const Document &doc)
{
    if (!printerReady())
        throw PrinterUnavailable();
    PrintBatch *batch = output_detail::activeBatch();
    if (printsToFile()) {
        if (batch) {
            batch->gathered_ << doc;
            return true;
        }
        PrintBatch run;
        run.gathered_ << doc;
        return run.finish();
    }
    // A system printer prints at once, in the run's progress window when there is one.
    if (batch && batch->progress_) {
        output_detail::printPages(doc, *batch->progress_);
    } else {
        output_detail::PrintProgress progress;
        output_detail::printPages(doc, progress);
    }
    if (batch)
        batch->printedOnPrinter_ = true;
    return true;
}

RunEnd printRun(const std::function<void(PrintBatch &run)> &body)
{
    PrintBatch run;
    try {
        body(run);
    } catch (const std::exception &e) {
        ui::showException(e);
        run.finish();
        throw Abort();
    }
    if (run.finish())
        return RunEnd::Printed;
    return run.cancelled() ? RunEnd::Cancelled : RunEnd::NothingPrinted;
}

namespace output_detail {

// Whether a block of rich text puts anything on paper.
bool blockShows(const QTextBlock &block)
{
    return !block.text().trimmed().isEmpty();
}

// The number of pages up to the last one that holds something: what stands
// after it (empty paragraphs, a page break) would print blank pages.
int pagesWithContent(QTextDocument &doc)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    double bottom = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!blockShows(b))
            continue;
        QRectF r = layout->blockBoundingRect(b);
        // A block in a table: the table ends below it, with its borders.
        QTextFrame *outer = nullptr;
        for (QTextFrame *f = QTextCursor(b).currentFrame(); f && f != doc.rootFrame(); f = f->parentFrame())
            outer = f;
        if (outer)
            r = r.united(layout->frameBoundingRect(outer));
        bottom = std::max(bottom, r.bottom());
    }
    const double height = doc.pageSize().height();
    if (height <= 0)
        return doc.pageCount();
    return std::clamp(int(std::floor((bottom - 0.5) / height)) + 1, 1, doc.pageCount());
}

// A paragraph that captions a table (right above it, with only blank
// paragraphs between) never ends a page: where the table's first row goes
// to the next page, the caption goes with it.
void keepCaptionsWithTables(QTextDocument &doc)
{
    const double height = doc.pageSize().height();
    if (height <= 0)
        return;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const auto page = [height](double y) { return std::floor(y / height); };
    QTextBlock caption;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            const auto *table = qobject_cast<QTextTable *>(frame);
            if (table && caption.isValid() && table->rows() > 0) {
                const double top = layout->blockBoundingRect(caption).top();
                const double row = layout->blockBoundingRect(table->cellAt(0, 0).firstCursorPosition().block()).top();
                // A caption at the top of its page stays: its row would not fit there either.
                if (page(top) < page(row) && top - page(top) * height > 1) {
                    QTextBlockFormat format = caption.blockFormat();
                    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
                    QTextCursor(caption).setBlockFormat(format);
                }
            }
            caption = QTextBlock();
        } else if (blockShows(it.currentBlock())) {
            caption = it.currentBlock();
        }
    }
}

// Prints the page on the device as a browser does: 2 cm margins, the page
// number at the foot of each page on the right. Returns the pages printed.
int paintTextDocument(const QTextDocument &source, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    const double marginX = 2 / 2.54 * printer.logicalDpiX();
    const double marginY = 2 / 2.54 * printer.logicalDpiY();
    const QSizeF body(printer.width() - 2 * marginX, printer.height() - 2 * marginY);

    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->documentLayout()->setPaintDevice(&printer);
    doc->setPageSize(body);
    keepCaptionsWithTables(*doc);
    const int pages = pagesWithContent(*doc);

    const QFont numberFont = doc->defaultFont();
    const QFontMetricsF numberMetrics(numberFont, &printer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            printer.newPage();
        painter.save();
        painter.translate(marginX, marginY - i * body.height());
        const QRectF view(0, i * body.height(), body.width(), body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = view;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();

        const QString number = QString::number(i + 1);
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(printer.width() - marginX - numberMetrics.horizontalAdvance(number),
                                 printer.height() - marginY + numberMetrics.ascent() + 5 * printer.logicalDpiY() / 72.0),
                         number);
    }
    painter.end();
    return pages;
}

} // namespace output_detail

bool printTextDocument(const QTextDocument &doc, QWidget *parent, const QString &name)
{
    if (!printerReady())
        throw PrinterUnavailable();
    if (!askPrintFile(parent, name))
        return false;
    QPrinter &printer = currentPrinter();
    // Its own title, never the one of whatever was printed before.
    const QString title = doc.metaInformation(QTextDocument::DocumentTitle).simplified();
    printer.setDocName(title.isEmpty() ? QStringLiteral("VEKKERVO") : title);
    int pages = 0;
    try {
        pages = output_detail::paintTextDocument(doc, printer);
    } catch (const Exception &) {
        if (!printsToFile())
            throw PrinterUnavailable();
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(printer.outputFileName()));
    }
    if (printsToFile())
        tellWritten(printer.outputFileName(), pages);
    return true;
}

namespace output_detail {

// The preview's "Imprimir": on the PDF file the pages are printed as print()
// prints them (into the run's document when a run is on); a system printer's
// dialog comes first, as in the platform's own preview. The window closes once
// the pages are printed.
void printFromPreview(const Document &doc, QPrintPreviewDialog *dlg)
{
    // A file chosen in the dialog is the one of the run the pages join.
    const QString nome = activeBatch() ? activeBatch()->writtenName() : QString();
    if (!printsToFile() && !setUpPrinter(dlg, QStringLiteral("printDialog"), PrinterDialog::Print, nome))
        return;
    if (print(doc))
        dlg->accept();
}

} // namespace output_detail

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
    // The window's own "Imprimir" would print these pages alone, each time
    // into a file of their own: it prints them as every other printing does.
    const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *acao : dlg->findChildren<QAction *>()) {
        if (acao->text() != imprimir)
            continue;
        acao->setObjectName(QStringLiteral("actImprimir"));
        acao->disconnect(dlg);
        QObject::connect(acao, &QAction::triggered, dlg, [doc, dlg] {
            ui::runGuarded([&doc, dlg] { output_detail::printFromPreview(doc, dlg); }, dlg);
        });
        break;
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
