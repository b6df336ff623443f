/*
 * Keeps one workspace's background image in step with the signed-in user and with whether its view
 * is shown. The scope, user plus workspace, is the shared key: `follow` derives it from the task
 * list's ready state whenever the account data changes, and loading, the actions and the change
 * signal all go by it. Loads run only between `appeared` and `disappeared`. Saving checks the
 * scope again and measures the screen before it hands the image to the store. Failures of a load
 * or an action end in one and the same notice, while cancelled loads stay silent.
 */
#include "Quorla/Root/Workspace/RootWorkspaceBackgroundImageHost.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/Root/RootNoticeLocale.h"
#include "Runtime/CancellationError.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {

namespace {

constexpr double kRootBackgroundNoticeMilliseconds = 4000;

}  // namespace

// The longer side in device pixels, with the fraction cut off: 1920 x 1080 at ratio 1.5 gives
// 2880, and 1366 x 768 at 1.25 gives 1707 from 1707.5.
std::int64_t backgroundImageMaximumPixelSize(QSizeF points, double ratio) {
    return static_cast<std::int64_t>(std::max(points.width(), points.height()) * ratio);
}

RootWorkspaceBackgroundImageHost::RootWorkspaceBackgroundImageHost(
    RootWorkspaceBackgroundImageStores stores, std::string workspaceID, QObject* parent)
    : QObject(parent), stores_(stores), workspaceID_(std::move(workspaceID)) {
    if (stores_.accountData != nullptr) {
        connect(stores_.accountData, &app_composition::AccountDataStore::stateChanged, this,
                &RootWorkspaceBackgroundImageHost::follow);
    }
    if (stores_.images != nullptr) {
        connect(stores_.images, &app_composition::WorkspaceBackgroundImageStore::imageChanged, this,
                [this](const app_logic::WorkspaceBackgroundImageScope& changed) {
                    // The store reports images of other scopes too. While `scope_` is empty
                    // nothing matches, so no signal goes out.
                    if (changed == scope_) {
                        Q_EMIT this->changed();
                    }
                });
    }
    // Takes up a state that was ready before the connections were made; no signal would come for
    // it.
    follow();
}

RootWorkspaceBackgroundImageHost::~RootWorkspaceBackgroundImageHost() = default;

// Empty until the task list is ready, because the user is known only from there; the workspace is
// fixed at construction.
std::optional<app_logic::WorkspaceBackgroundImageScope> RootWorkspaceBackgroundImageHost::scope()
    const {
    const local_db::LocalReadyTaskListState* ready =
        stores_.taskList != nullptr ? stores_.taskList->ready() : nullptr;
    if (ready == nullptr) {
        return std::nullopt;
    }
    return app_logic::WorkspaceBackgroundImageScope{.userID = ready->user.id.value,
                                                    .workspaceID = workspaceID_};
}

bool RootWorkspaceBackgroundImageHost::hasImage() const {
    return scope_ && stores_.images != nullptr && stores_.images->imageData(*scope_).has_value();
}

void RootWorkspaceBackgroundImageHost::appeared() {
    shown_ = true;
    loadShownScope();
}

// Only the load stops. Scope and actions stay, so the next `appeared` loads for the same scope
// without another `follow`.
void RootWorkspaceBackgroundImageHost::disappeared() {
    shown_ = false;
    load_.cancel();
}

void RootWorkspaceBackgroundImageHost::follow() {
    const std::optional<app_logic::WorkspaceBackgroundImageScope> next = scope();
    // Account data also changes for other reasons; returning here keeps those changes from
    // starting the load over and replacing the actions.
    if (next == scope_) {
        return;
    }
    // Scope and actions are both replaced before `changed` goes out, so a listener reading them
    // never sees the new one beside the old.
    scope_ = next;
    actions_ = scope_ ? makeActions(*scope_) : ui::WorkspaceBackgroundImageActions{};
    loadShownScope();
    Q_EMIT changed();
}

// Also the way a load ends when its scope is lost: with no scope, view or store, the running one
// is cancelled and none begins.
void RootWorkspaceBackgroundImageHost::loadShownScope() {
    if (!shown_ || !scope_ || stores_.images == nullptr) {
        load_.cancel();
        return;
    }
    // Host and store are held weakly and the scope by value, since the load can still be running
    // when either is gone or `scope_` has moved on.
    load_.run(*scope_,
              [self = QPointer(this), images = QPointer(stores_.images),
               scope = *scope_]() -> QCoro::Task<void> {
                  if (!images) {
                      co_return;
                  }
                  // Named, not a temporary of the awaited call: g++ 12 destroys such a temporary
                  // twice.
                  QCoro::Task<void> loading = images->load(scope);
                  try {
                      co_await std::move(loading);
                  } catch (const runtime::CancellationError&) {
                      // A cancelled load is the normal end after hiding the view or changing the
                      // scope, so it shows no notice.
                      co_return;
                  } catch (...) {
                      if (self) {
                          self->showFailure();
                      }
                  }
              });
}

// The actions stay bound to the scope they were made for, even if the host has since moved to
// another. An image chosen for user A is therefore still saved as A's, and `save` drops it if B is
// signed in by then.
ui::WorkspaceBackgroundImageActions RootWorkspaceBackgroundImageHost::makeActions(
    const app_logic::WorkspaceBackgroundImageScope& scope) {
    const QPointer<RootWorkspaceBackgroundImageHost> self(this);
    return ui::WorkspaceBackgroundImageActions(
        [self, scope](QByteArray image) -> QCoro::Task<void> {
            if (self) {
                QCoro::Task<void> saving = self->save(std::move(image), scope);
                co_await std::move(saving);
            }
        },
        [images = QPointer(stores_.images), scope]() -> QCoro::Task<void> {
            // Removal goes straight to the image store and needs neither the host nor a screen,
            // unlike saving.
            if (images) {
                QCoro::Task<void> removal = images->remove(scope);
                co_await std::move(removal);
            }
        },
        [self] {
            if (self) {
                self->showFailure();
            }
        });
}

QCoro::Task<void> RootWorkspaceBackgroundImageHost::save(
    QByteArray image, app_logic::WorkspaceBackgroundImageScope scope) {
    const local_db::LocalReadyTaskListState* ready =
        stores_.taskList != nullptr ? stores_.taskList->ready() : nullptr;
    // The user may have changed since the actions were made; the save then ends without an error.
    if (ready == nullptr || ready->user.id.value != scope.userID) {
        co_return;
    }
    // `taskList` needs no further check: a ready state above can only have come from it.
    const auto& workspaces = stores_.taskList->workspaces();
    if (std::ranges::none_of(workspaces, [&scope](const domain::Workspace& workspace) {
            return workspace.id.value == scope.workspaceID;
        })) {
        co_return;
    }
    // The size limit depends on the screen the view is on, reached from the anchor's item through
    // its window; each link may be missing.
    const std::optional<ui::UIPresentationAnchor::Source> source = anchor_.source();
    QQuickWindow* window = source && source->item != nullptr ? source->item->window() : nullptr;
    QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr) {
        // Thrown, not passed over like the cases above, so that whoever awaits the save learns
        // that the image was not stored.
        throw PresentationContextError{};
    }
    // Qt gives the geometry in device-independent pixels, hence the ratio.
    const std::int64_t maximumPixelSize = backgroundImageMaximumPixelSize(
        screen->geometry().size().toSizeF(), screen->devicePixelRatio());
    if (stores_.images == nullptr) {
        co_return;
    }
    QCoro::Task<void> saving =
        stores_.images->save(image.toStdString(), std::move(scope), maximumPixelSize);
    co_await std::move(saving);
}

// Without a notice store the failure is dropped.
void RootWorkspaceBackgroundImageHost::showFailure() const {
    if (stores_.notices == nullptr) {
        return;
    }
    stores_.notices->show(
        l10n::WorkspaceSharing::backgroundImageFailed(rootNoticeLocale(stores_.displaySettings)),
        l10n::AppShell::Support::dismissLabel(rootNoticeLocale(stores_.displaySettings)),
        ui::NoticeTone::error, kRootBackgroundNoticeMilliseconds,
        std::string(ui::AppShellIdentifiers::taskListNotice));
}

}  // namespace quorla::app
