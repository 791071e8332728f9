/*
 * Before main runs, installs a hook that appends URLs to one process-wide list, which tests copy
 * or empty.
 */
#include "support/OpenedUrls.h"

#include "platform/ui/Desktop.h"

#include <QtGlobal>

namespace vek::test {

namespace openedurls_detail {

QList<QUrl> &recorded()
{
    // Built on first use, so the order of static initialisers does not matter.
    static QList<QUrl> urls;
    return urls;
}

void installRecorder()
{
    vek::ui::setOpenUrlHook([](const QUrl &url) {
        recorded() << url;
        return true;
    });
}
Q_CONSTRUCTOR_FUNCTION(installRecorder)

} // namespace openedurls_detail

QList<QUrl> openedUrls()
{
    return openedurls_detail::recorded();
}

void clearOpenedUrls()
{
    openedurls_detail::recorded().clear();
}

} // namespace vek::test
