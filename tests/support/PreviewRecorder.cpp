/*
 * Takes over the report preview while the object lives, opening the real dialog for each document,
 * processing events once and noting what it shows before closing it.
 */
#include "support/PreviewRecorder.h"

#include "platform/report/Output.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <memory>

namespace vek::test {

PreviewRecorder::PreviewRecorder()
{
    vek::report::setPreviewHandler([this](const vek::report::Document &doc) {
        std::unique_ptr<QPrintPreviewDialog> dlg(vek::report::createPreviewDialog(doc));
        dlg->show();
        QCoreApplication::processEvents();
        const auto *widget = dlg->findChild<QPrintPreviewWidget *>();
        // The three lists grow together, one entry per preview; -1 marks a dialog without a
        // preview widget.
        shownPages << (widget ? widget->pageCount() : -1);
        shownZooms << (widget && widget->zoomMode() == QPrintPreviewWidget::CustomZoom ? widget->zoomFactor() : 0.0);
        documents << doc;
        dlg->close();
    });
}

PreviewRecorder::~PreviewRecorder()
{
    // The handler captured this, so it must be removed before the object is gone.
    vek::report::setPreviewHandler(nullptr);
}

} // namespace vek::test
