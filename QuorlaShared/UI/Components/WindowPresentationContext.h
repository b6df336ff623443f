// The root of a window's content: publishes to everything inside it, sheets presented from there
// included, the regular size class, its own size as `Env.macPresentationBounds` and the
// application's phase as `Env.scenePhase`.
#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

#include "Runtime/TaskHandle.h"

namespace quorla::ui {

class ApplicationLifecycleSource;

// The phase follows an ApplicationLifecycleSource of its own from its completion until it goes.
class WindowPresentationContext : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WindowPresentationContext(QQuickItem* parent = nullptr);
    ~WindowPresentationContext() override;

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void publish();

    std::shared_ptr<ApplicationLifecycleSource> lifecycle_;
    std::optional<runtime::TaskHandle<void>> followingLifecycle_;
};

}  // namespace quorla::ui
