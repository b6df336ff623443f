/*
 * Writes shared text or links to the system clipboard, replacing what it held before.
 */
#include "UI/Components/ClipboardShare.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>

namespace quorla::ui {

void ClipboardShare::shareText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void ClipboardShare::shareURL(const QUrl& url) {
    if (url.isEmpty() || !url.isValid()) {
        return;
    }
    // The clipboard takes ownership of the data.
    auto* data = new QMimeData();
    // The encoded form keeps a space as %20, so a pasted link stays in one piece.
    data->setText(url.toString(QUrl::FullyEncoded));
    data->setUrls(QList<QUrl>{url});
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace quorla::ui
