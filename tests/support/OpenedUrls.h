#pragma once

#include <QList>
#include <QUrl>

namespace vek::test {

// Every test process starts with a desktop that launches nothing: whatever
// the code hands to vek::ui::openWithDesktop (a spreadsheet, a web page) is
// recorded here instead of being opened.
QList<QUrl> openedUrls();
void clearOpenedUrls();

} // namespace vek::test
