// Hands one cached attachment file to the desktop's own app chooser, which lets the user pick the
// program that takes it.
#pragma once

#include <vector>

#include <QCoro/QCoroTask>
#include <QRectF>
#include <QString>
#include <QUrl>

class QDBusConnection;
class QQuickItem;

namespace quorla::files::AttachmentShareSheet {

// present(..., QDBusConnection::sessionBus()).
[[nodiscard]] QCoro::Task<void> present(QUrl fileURL, QString fileName, QQuickItem* source,
                                        QRectF rect);

// Main thread. Checks, in this order: `source` is in a window (else openFailed, nothing done);
// `fileURL` is a local file URL with no host, user, password, query, fragment or ".." segment
// (else invalidFileReference); its stat(2) works (else that std::filesystem::filesystem_error)
// and shows a regular file (else invalidFileReference). Then a copy named by `fileName`
// (attachmentShareFileName) goes to the portal's OpenURI.OpenFile with "ask", and the call returns
// once the portal took it; the presentation is kept until the portal's Response. Without the
// portal the copy goes to QDesktopServices::openUrl; when that fails too, unavailable. `rect` is
// unused: the desktop places its chooser.
[[nodiscard]] QCoro::Task<void> present(QUrl fileURL, QString fileName, QQuickItem* source,
                                        QRectF rect, QDBusConnection bus);

// The portal request object paths of the presentations still open, sorted. Main thread.
[[nodiscard]] std::vector<QString> activeSharePresentations();

}  // namespace quorla::files::AttachmentShareSheet
