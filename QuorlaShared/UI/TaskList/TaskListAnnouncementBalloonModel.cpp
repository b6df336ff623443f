/*
 * Decides from the screen's state whether a balloon is offered and where, and runs its timed
 * showing. Changes of the screen's balloon, frames or direction all lead to follow, which
 * recomputes the whole offer and compares it with the stored one. A new identifier ends the
 * running showing and starts another coroutine, while a mere move only updates the placement.
 * Visibility has its own signal, since a balloon can be offered yet hidden.
 */
#include "UI/TaskList/TaskListAnnouncementBalloonModel.h"

#include <functional>
#include <utility>

#include "DesignTokens/DesignTokens.h"
#include "Runtime/CancellationError.h"

namespace quorla::ui {

TaskListAnnouncementBalloonModel::TaskListAnnouncementBalloonModel(QObject* parent)
    : QObject(parent) {}

TaskListAnnouncementBalloonModel::~TaskListAnnouncementBalloonModel() {
    if (showing_) {
        showing_->cancel();
    }
}

void TaskListAnnouncementBalloonModel::setScreen(TaskListScreenModel* screen) {
    if (screen_ == screen) {
        return;
    }
    // Without this the former screen's signals would go on calling follow.
    for (const QMetaObject::Connection& connection : connections_) {
        disconnect(connection);
    }
    connections_.clear();
    screen_ = screen;
    if (screen_) {
        for (const auto signal :
             {&TaskListScreenModel::balloonChanged, &TaskListScreenModel::framesChanged,
              &TaskListScreenModel::rightToLeftChanged}) {
            connections_.append(
                connect(screen_, signal, this, &TaskListAnnouncementBalloonModel::follow));
        }
    }
    Q_EMIT screenChanged();
    // The new screen may already have a balloon to offer, and no signal would tell of it.
    follow();
}

QString TaskListAnnouncementBalloonModel::balloonID() const {
    return offeredID_ ? QString::fromStdString(*offeredID_) : QString();
}

int TaskListAnnouncementBalloonModel::shadowBlur() {
    return static_cast<int>(design_tokens::Elevation::notice.blurRadius);
}

double TaskListAnnouncementBalloonModel::shadowOffsetY() {
    return design_tokens::Elevation::notice.offsetY;
}

void TaskListAnnouncementBalloonModel::follow() {
    std::optional<TaskListAnnouncementBalloonPlacement> placement;
    if (screen_ && screen_->settingsBalloonAnchor() && screen_->listBalloonAnchor()) {
        placement = resolveBalloonPlacement(*screen_->settingsBalloonAnchor(),
                                            *screen_->listBalloonAnchor(), screen_->rightToLeft());
    }
    std::optional<std::string> offeredID;
    if (screen_ && screen_->balloonOffered(placement.has_value())) {
        offeredID = screen_->inputs().announcementBalloon->id;
    }
    // With no placement now, the last one is kept, so withdrawing the offer does not also move the
    // balloon to 0, 0.
    const TaskListAnnouncementBalloonPlacement shownPlacement = placement.value_or(placement_);
    const bool restarts = offeredID != offeredID_;
    if (!restarts && shownPlacement == placement_) {
        return;
    }
    placement_ = shownPlacement;
    if (restarts) {
        // Runs while `offeredID_` still holds the old identifier, so the old balloon is hidden
        // before the new one is announced.
        endShowing();
        offeredID_ = std::move(offeredID);
        if (offeredID_) {
            startShowing();
        }
    }
    Q_EMIT offerChanged();
}

void TaskListAnnouncementBalloonModel::startShowing() {
    // Copied out, so the showing does not have to read the screen's inputs again; follow has just
    // found the balloon present.
    std::function<bool()> claim = screen_->inputs().announcementBalloon->claim;
    showing_ =
        runtime::spawn([self = QPointer(this), clock = screen_->clock(), claim = std::move(claim)](
                           runtime::CancellationToken token) -> QCoro::Task<void> {
            // The token is tested before the claim, because a claim that answers true is recorded
            // as shown and must not be spent on a showing that has already ended.
            if (token.isCancelled() || !self || !claim || !claim()) {
                co_return;
            }
            self->setVisible(true);
            try {
                // The sleep takes a point in time, not a length: started at 10000, it ends at
                // 13000.
                co_await clock->sleep(clock->nowMilliseconds() + kShownMilliseconds, token);
            } catch (const runtime::CancellationError&) {
                co_return;
            }
            // Another showing may have begun during the wait, and this one must not hide its
            // balloon.
            if (self && !token.isCancelled()) {
                self->setVisible(false);
            }
        });
}

void TaskListAnnouncementBalloonModel::endShowing() {
    if (showing_) {
        showing_->cancel();
        showing_.reset();
    }
    // A cancelled showing returns without hiding anything, so it is done here.
    setVisible(false);
}

void TaskListAnnouncementBalloonModel::setVisible(bool visible) {
    if (visible != visible_) {
        visible_ = visible;
        Q_EMIT visibleChanged();
    }
}

void TaskListAnnouncementBalloonModel::open() {
    // The showing is left running; its later hide finds the balloon hidden already and signals
    // nothing.
    setVisible(false);
    if (screen_ && screen_->inputs().onNavigate) {
        screen_->inputs().onNavigate(app_logic::AnnouncementsRoute{});
    }
}

}  // namespace quorla::ui
