/*
 * Keeps the notice presenters of top-level windows and turns window and application events into
 * panel layouts. A presenter is built around the first store's slot and wired to its window's
 * size, activation, close and destruction. A coroutine started by the constructor follows the
 * application's phases and lays the panels out again on each one. Closing and destruction end in
 * the same teardown, which finds the presenter by the window's address.
 */
#include "UI/Notices/NoticeSceneRegistry.h"

#include <utility>

#include <QEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "Runtime/CancellationError.h"
#include "UI/Notices/ApplicationLifecycleSource.h"
#include "UI/Notices/NoticeScenePresenter.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::ui {
namespace {

// Parameters are taken by value so that they live in the coroutine's frame across suspensions.
// `changed` is passed in because this free function can't reach the registry's private presenters,
// while a lambda written in the constructor can.
QCoro::Task<void> followActivity(QPointer<NoticeSceneRegistry> registry,
                                 runtime::AsyncStream<app_logic::AppLifecyclePhase> phases,
                                 runtime::CancellationToken token,
                                 void (*changed)(NoticeSceneRegistry&)) {
    try {
        while (co_await phases.next(token)) {
            if (registry) {
                changed(*registry);
            }
        }
    } catch (const runtime::CancellationError&) {
        co_return;
    }
}

// The shared registry's activity, when the program gave one.
std::shared_ptr<app_logic::AppLifecycleSource>& sharedNoticeActivity() {
    static std::shared_ptr<app_logic::AppLifecycleSource> activity;
    return activity;
}

}  // namespace

NoticeSceneRegistry::NoticeSceneRegistry(std::shared_ptr<app_logic::AppLifecycleSource> activity)
    : activity_(std::move(activity)) {
    activityObservation_ =
        runtime::spawn([registry = QPointer<NoticeSceneRegistry>(this),
                        phases = activity_->phases()](runtime::CancellationToken token) mutable {
            return followActivity(registry, std::move(phases), std::move(token),
                                  [](NoticeSceneRegistry& self) {
                                      for (const auto& [window, presenter] : self.presenters_) {
                                          if (presenter->owner() != nullptr) {
                                              presenter->layoutPanel();
                                          }
                                      }
                                  });
        });
}

NoticeSceneRegistry::~NoticeSceneRegistry() {
    activityObservation_->cancel();
}

NoticeSceneRegistry& NoticeSceneRegistry::shared() {
    // Never destroyed: presenters hold Qt Quick objects that must not outlive the application.
    static auto* registry = new NoticeSceneRegistry(
        sharedNoticeActivity() ? sharedNoticeActivity()
                               : std::make_shared<ApplicationLifecycleSource>());
    return *registry;
}

void NoticeSceneRegistry::setSharedActivity(
    std::shared_ptr<app_logic::AppLifecycleSource> activity) {
    // Read once, when the shared registry is made; an activity set later no longer reaches it.
    sharedNoticeActivity() = std::move(activity);
}

NoticeScenePresenter& NoticeSceneRegistry::presenter(QQuickWindow& window, NoticeStore& store,
                                                     QQmlEngine& engine) {
    if (NoticeScenePresenter* existing = presenterOf(&window)) {
        return *existing;
    }
    // The first store's own slot becomes the window's slot, so moving that store onto it later
    // changes nothing and a notice already displayed stays up.
    auto created =
        std::make_unique<NoticeScenePresenter>(window, store.sharedSlot(), activity_, engine);
    NoticeScenePresenter& presenter = *created;
    presenters_.emplace(&window, std::move(created));
    const QQuickWindow* key = &window;
    window.installEventFilter(this);
    // With the presenter as context, these connections end when it is dropped, so `moved` never
    // runs with a dangling reference. `key` serves only for the lookup, as the window is already
    // being torn down when `destroyed` fires.
    connect(&window, &QObject::destroyed, &presenter, [this, key] { closed(key); });
    const auto moved = [&presenter] {
        if (presenter.owner() != nullptr) {
            presenter.layoutPanel();
        }
    };
    connect(&window, &QWindow::widthChanged, &presenter, moved);
    connect(&window, &QWindow::heightChanged, &presenter, moved);
    connect(&window, &QWindow::activeChanged, &presenter, moved);
    return presenter;
}

NoticeScenePresenter* NoticeSceneRegistry::presenterOf(const QQuickWindow* window) const {
    const auto found = presenters_.find(window);
    return found != presenters_.end() ? found->second.get() : nullptr;
}

bool NoticeSceneRegistry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        // The window's own handlers may still refuse the close: look once they have run.
        QTimer::singleShot(0, this,
                           [this, window = QPointer<QWindow>(qobject_cast<QWindow*>(watched)),
                            key = qobject_cast<QQuickWindow*>(watched)] {
                               // A refused close leaves the window visible and its presenter in
                               // place; a window deleted meanwhile reads null here and is left to
                               // the `destroyed` connection.
                               if (window && !window->isVisible()) {
                                   closed(key);
                               }
                           });
    }
    // The event is only observed; returning true would keep it from the window.
    return false;
}

void NoticeSceneRegistry::closed(const QQuickWindow* window) {
    const auto found = presenters_.find(window);
    if (found == presenters_.end()) {
        return;
    }
    // Taken out of the map before detaching, so a lookup made meanwhile finds nothing; the
    // presenter is destroyed when this scope ends.
    std::unique_ptr<NoticeScenePresenter> presenter = std::move(found->second);
    presenters_.erase(found);
    presenter->detach();
}

}  // namespace quorla::ui
