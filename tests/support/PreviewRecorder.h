#pragma once

#include "platform/report/PageModel.h"

#include <QList>

namespace vek::test {

// While it lives, every report preview opens the real preview window
// offscreen, lets it draw its pages, closes it without waiting and keeps the
// document, the number of pages the window showed and its zoom (the factor,
// 1 for 100 %; 0 when the window fits the page to itself).
class PreviewRecorder {
public:
    PreviewRecorder();
    ~PreviewRecorder();
    PreviewRecorder(const PreviewRecorder &) = delete;
    PreviewRecorder &operator=(const PreviewRecorder &) = delete;

    QList<vek::report::Document> documents;
    QList<int> shownPages;
    QList<double> shownZooms;
};

} // namespace vek::test
