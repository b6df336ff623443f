/*
 * Wraps QDesktopServices in a callable; StrictMode makes QUrl reject a malformed address instead
 * of repairing it.
 */
#include "FirebaseAdapters/SignIn/SystemBrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorla::firebase_adapters {

OpenBrowser systemBrowser() {
    return [](const std::string& url) {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    };
}

}  // namespace quorla::firebase_adapters
