#pragma once

#include "platform/report/PageModel.h"

#include <QList>

namespace vek::test {

// While it lives, every report preview opens the real preview window
// offscreen, lets it draw its pages, closes it without waiting and keeps the
// document and the number of pages the window showed.
class PreviewRecorder {
public:
    PreviewRecorder();
    ~PreviewRecorder();
    PreviewRecorder(const PreviewRecorder &) = delete;
    PreviewRecorder &operator=(const PreviewRecorder &) = delete;

    QList<vek::report::Document> documents;
    QList<int> shownPages;
};

} // namespace vek::test
