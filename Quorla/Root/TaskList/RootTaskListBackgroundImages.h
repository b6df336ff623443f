// The workspaces' background images for QML: "image://quorla-task-list-background/<user>/
// <workspace>/<revision>" (identifiers percent-encoded) is the scope's image as the store holds it.
#pragma once

#include <QPointer>
#include <QQuickImageProvider>

class QQmlEngine;

namespace quorla::app_composition {
class WorkspaceBackgroundImageStore;
}

namespace quorla::app {

// Requested on the main thread (an image provider, not an asynchronous one); data that does not
// decode gives an empty image. The revision only makes a changed image a new address.
class RootTaskListBackgroundImages final : public QQuickImageProvider {
public:
    explicit RootTaskListBackgroundImages(app_composition::WorkspaceBackgroundImageStore* store);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QPointer<app_composition::WorkspaceBackgroundImageStore> store_;
};

// Registers the provider under its name on `engine`, which then owns it.
void addRootTaskListBackgroundImages(QQmlEngine& engine,
                                     app_composition::WorkspaceBackgroundImageStore* store);

}  // namespace quorla::app
