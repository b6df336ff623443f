#include "AppComposition/TaskDetail/DesktopNoteURLOpener.h"

#include <stdexcept>

#include <QDesktopServices>
#include <QUrl>

namespace quorla::app_composition {

QCoro::Task<void> openNoteURLOnDesktop(std::string address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // Only web addresses become note links; nothing else reaches the desktop's handlers.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        throw std::runtime_error("not a web address");
    }
    if (!QDesktopServices::openUrl(url)) {
        throw std::runtime_error("the desktop did not open the address");
    }
    co_return;
}

}  // namespace quorla::app_composition
