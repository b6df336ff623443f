/*
 * Passes the link to Qt and returns its answer unchanged.
 */
#include "UI/Environment/DesktopURLOpener.h"

#include <QDesktopServices>

namespace quorla::ui {

bool DesktopURLOpener::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace quorla::ui
