#include "platform/ui/HtmlViewer.h"

#include "platform/report/Output.h"
#include "platform/report/PrintFile.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vek::ui {

QWidget *openHtmlFile(const QString &path, QWidget *parent)
{
    if (openFileWithDesktop(path))
        return nullptr;
    auto *viewer = new HtmlViewer(path, parent);
    viewer->show();
    return viewer;
}

HtmlViewer::HtmlViewer(const QString &path, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HtmlViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(path).fileName());
    resize(800, 600);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    browser_->setOpenLinks(false);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        browser_->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
        browser_->setHtml(vek::text::fromCp1252(file.readAll()));
    } else {
        browser_->setPlainText(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file.errorString()));
    }

    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(imprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }, this); });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addLayout(botoes);
}

void HtmlViewer::print()
{
    if (vek::report::printerReady()) {
        if (vek::report::askPrintFile(this))
            browser_->document()->print(&vek::report::currentPrinter());
        return;
    }
    const QString pdf = chooseSaveFile(QStringLiteral("Salvar como PDF"), windowTitle().section(QLatin1Char('.'), 0, 0)
                                                                              + QStringLiteral(".pdf"),
                                       QStringLiteral("Arquivos PDF (*.pdf)"), this);
    if (pdf.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    browser_->document()->print(&printer);
}

} // namespace vek::ui
