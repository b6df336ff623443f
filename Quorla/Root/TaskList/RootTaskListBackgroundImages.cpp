/*
 * Answers QML's image requests from the encoded bytes the background store holds. A request's path
 * is split into user and workspace, the store's data for that scope is decoded, and the picture is
 * scaled when a size was asked for. A path of another shape, a store that is gone or a scope
 * without data gives an empty image.
 */
#include "Quorla/Root/TaskList/RootTaskListBackgroundImages.h"

#include <optional>
#include <string>

#include <QQmlEngine>
#include <QUrl>

#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageScope.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"

namespace quorla::app {

RootTaskListBackgroundImages::RootTaskListBackgroundImages(
    app_composition::WorkspaceBackgroundImageStore* store)
    : QQuickImageProvider(QQuickImageProvider::Image), store_(store) {}

QImage RootTaskListBackgroundImages::requestImage(const QString& id, QSize* size,
                                                  const QSize& requestedSize) {
    // Splitting comes before decoding, so an encoded slash stays inside its part: "u1/w%2F2/7"
    // gives user "u1" and workspace "w/2". The third part is counted but not read.
    const QStringList parts = id.split(QLatin1Char('/'));
    QImage image;
    if (store_ && parts.size() == 3) {
        const app_logic::WorkspaceBackgroundImageScope scope{
            .userID = QUrl::fromPercentEncoding(parts[0].toUtf8()).toStdString(),
            .workspaceID = QUrl::fromPercentEncoding(parts[1].toUtf8()).toStdString()};
        if (const std::optional<std::string> data = store_->imageData(scope)) {
            image.loadFromData(reinterpret_cast<const uchar*>(data->data()),
                               static_cast<int>(data->size()));
        }
    }
    // Expanding fills the asked size and may exceed it on one side: a 400x200 picture asked for at
    // 100x100 becomes 200x100.
    if (!image.isNull() && requestedSize.isValid()) {
        image =
            image.scaled(requestedSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

void addRootTaskListBackgroundImages(QQmlEngine& engine,
                                     app_composition::WorkspaceBackgroundImageStore* store) {
    engine.addImageProvider(QString::fromLatin1(RootTaskListHost::kBackgroundImages),
                            new RootTaskListBackgroundImages(store));
}

}  // namespace quorla::app
