// The process's notice presenters, one per top-level window, and the window and application
// changes that move or hide their panels.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QObject>

#include "Runtime/TaskHandle.h"

class QQmlEngine;
class QQuickWindow;

namespace quorla::app_logic {
class AppLifecycleSource;
}

namespace quorla::ui {

class NoticeScenePresenter;
class NoticeStore;

// Main thread only. A window's presenter lives from its first store's attachment until the window
// closes (seen one loop turn after its close request) or is destroyed; then its slot's notice is
// dismissed and the presenter dropped. A resize or activation of the window lays its panel out
// again, a change of the application's phase every panel.
class NoticeSceneRegistry final : public QObject {
    Q_OBJECT

public:
    explicit NoticeSceneRegistry(std::shared_ptr<app_logic::AppLifecycleSource> activity);
    ~NoticeSceneRegistry() override;

    // The process's registry, made on first use, over the activity given before it
    // (`setSharedActivity`), else over the application's state.
    [[nodiscard]] static NoticeSceneRegistry& shared();
    // What the shared registry follows, for a program whose foreground is not Qt's application
    // state (the application's window shown, whatever has the keyboard). Before its first use.
    static void setSharedActivity(std::shared_ptr<app_logic::AppLifecycleSource> activity);

    // The window's presenter; a new one is made on the store's current slot, its panel from
    // `engine`.
    NoticeScenePresenter& presenter(QQuickWindow& window, NoticeStore& store, QQmlEngine& engine);
    // The window's presenter when it has one.
    [[nodiscard]] NoticeScenePresenter* presenterOf(const QQuickWindow* window) const;

protected:
    // A window's close request: once the window has handled it, the presenter of a window that
    // closed is dropped.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closed(const QQuickWindow* window);

    std::shared_ptr<app_logic::AppLifecycleSource> activity_;
    // Keyed by the window's identity; the key is never read through.
    std::map<const QQuickWindow*, std::unique_ptr<NoticeScenePresenter>> presenters_;
    std::optional<runtime::TaskHandle<>> activityObservation_;
};

}  // namespace quorla::ui
