// Comment writes, the guide picture, link failures and attachment removal.
#include <algorithm>
#include <utility>

#include <QUrl>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailErrorCodes.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/OnboardingGuide/OnboardingGuideLogic.h"
#include "AppLogic/TaskDetail/TaskDetailInlineComposerLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

void TaskDetailStore::startAddComment() {
    // The bool is dropped here because addCommentOf has by then cleared the draft or updated
    // commentErrorCode_ itself.
    QCoro::connect(addComment(), this, [](bool) {});
}
void TaskDetailStore::startDeleteComment(const QString& commentID) {
    startInScope(deleteComment(commentID.toStdString()));
}

// Runs one comment write inside the child write turn: wait for the turn, read the comments, run
// the action, read again, give the turn back. The coroutine keeps just a weak pointer across each
// wait, so a pending write does not keep the store alive. Once the turn is held, an exit with a
// live store has to call endChildWrite, or the writes queued behind it would keep waiting.
QCoro::Task<bool> TaskDetailStore::runCommentWrite(std::weak_ptr<TaskDetailStore> weak,
                                                   ChildWriteFailure onFailure,
                                                   CommentWrite action) {
    auto turn = childWriteTurn(weak);
    auto self = co_await std::move(turn);
    if (!self) {
        co_return false;
    }
    // Starts from the comments as stored now, as a subtask write starts from the stored task.
    const auto turnBegan = self->commentsReads_.begun;
    self.reset();
    auto current = readSavedComments(weak, turnBegan);
    co_await std::move(current);
    if (!(self = weak.lock())) {
        co_return false;
    }
    // Checked after the read, since the comments or the task can go away while this write waits
    // for its turn.
    if (!self->comments_ || (self->autosave_ && self->autosave_->deleted)) {
        self->endChildWrite();
        co_return false;
    }
    auto controller = self->accountData_->controller();
    // The action gets its own copy, so changes to comments_ during the write cannot alter what it
    // works on.
    domain::TaskComments snapshot = *self->comments_;
    self.reset();
    auto writing = controller->performCommentAction<domain::TaskComments>(
        [action = std::move(action), snapshot = std::move(snapshot)](
            app_logic::CommentActions actions) { return action(std::move(actions), snapshot); });
    auto result = co_await std::move(writing);
    if (!(self = weak.lock())) {
        co_return false;
    }
    self->report(app_logic::ProductTaskAction::updated, result.has_value());
    if (!result) {
        self->reportChildFailure(result.error(), onFailure, domain::kCommentTextTooLong);
        self->endChildWrite();
        co_return false;
    }
    // Sampled after the write has returned, not reused from turnBegan. The turn is held until this
    // second read ends, so the next queued write follows it.
    const auto savedAfter = self->commentsReads_.begun;
    self.reset();
    auto reading = readSavedComments(weak, savedAfter);
    co_await std::move(reading);
    if ((self = weak.lock())) {
        self->endChildWrite();
    }
    // Still true if the store went away during the second read, because the write itself had
    // succeeded.
    co_return true;
}

QCoro::Task<bool> TaskDetailStore::addComment() {
    return addCommentOf(weak_from_this());
}

// Texts being saved are kept in commentPendingAdds_. With "Milk" in flight, a second press on
// "Milk" returns false, while "Eggs" goes on to wait for its own turn.
QCoro::Task<bool> TaskDetailStore::addCommentOf(std::weak_ptr<TaskDetailStore> weak) {
    auto self = weak.lock();
    if (!self) {
        co_return false;
    }
    const std::string text = self->commentDraft_;
    // A second press while the same text is being saved sends nothing.
    if (!app_logic::TaskDetailInlineComposerLogic::canSubmit(text, false) ||
        std::ranges::find(self->commentPendingAdds_, text) != self->commentPendingAdds_.end()) {
        co_return false;
    }
    self->commentPendingAdds_.push_back(text);
    self.reset();
    // Shared because the callback is moved into runCommentWrite while this coroutine reads the
    // code afterwards. If the callback is never called it stays empty, and the assignment below
    // then clears an earlier error.
    auto failureCode = std::make_shared<std::optional<std::string>>();
    ChildWriteFailure onFailure = [failureCode](const std::string& code) { *failureCode = code; };
    CommentWrite action = [text](app_logic::CommentActions actions, domain::TaskComments comments) {
        return actions.add(std::move(comments), text);
    };
    auto writing = runCommentWrite(weak, std::move(onFailure), std::move(action));
    const bool written = co_await std::move(writing);
    if (!(self = weak.lock())) {
        co_return written;
    }
    // The user may have typed on during the save. A draft that differs from the sent text is
    // neither cleared nor marked with an error.
    if (self->commentDraft_ == text) {
        if (written) {
            self->setCommentDraft({});
        } else {
            runtime::assignIfChanged(self->commentErrorCode_, *failureCode,
                                     [&] { Q_EMIT self->commentErrorCodeChanged(); });
        }
    }
    // Done on success and failure alike; a text left in the list could not be sent again.
    std::erase(self->commentPendingAdds_, text);
    co_return written;
}

QCoro::Task<void> TaskDetailStore::deleteComment(std::string commentID) {
    CommentWrite action = [id = domain::CommentId{std::move(commentID)}](
                              app_logic::CommentActions actions, domain::TaskComments comments) {
        return actions.remove(std::move(comments), id);
    };
    // The member is used just before the first wait; after it nothing touches this. The empty
    // callback means a delete has no handler of its own for a failure code.
    auto writing = runCommentWrite(weak_from_this(), {}, std::move(action));
    co_await std::move(writing);
}

std::optional<std::string> TaskDetailStore::guideImageURL(std::string_view locale) const {
    if (!task_ || !task_->onboardingGuide) {
        return std::nullopt;
    }
    // The desktop shows the pictures made for the phone.
    const auto asset = app_logic::OnboardingGuideLogic::resolve(
        guideAssets_, *task_->onboardingGuide, locale, app_logic::OnboardingGuidePlatform::ios);
    if (!asset) {
        return std::nullopt;
    }
    // A relative address such as "images/a.png" parses but names no host to load from, so it
    // counts as no picture.
    const QUrl url(QString::fromStdString(asset->publicURL), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        return std::nullopt;
    }
    return asset->publicURL;
}

void TaskDetailStore::noteURLFailed() {
    raiseNotice(kLinkOpenFailedMessage);
}

QCoro::Task<bool> TaskDetailStore::removeAttachment(domain::AttachmentId attachmentID) {
    return removeAttachmentOf(weak_from_this(), std::move(attachmentID));
}

// Reports nothing and raises no notice; the bool is the whole outcome. It is false when the write
// did not run, when it failed, and also when it succeeded but the store is gone.
QCoro::Task<bool> TaskDetailStore::removeAttachmentOf(std::weak_ptr<TaskDetailStore> weak,
                                                      domain::AttachmentId attachmentID) {
    auto self = weak.lock();
    if (!self || !self->task_ || self->deleting_) {
        co_return false;
    }
    self.reset();
    auto writing =
        performTaskWrite(weak, [attachmentID](app_logic::TaskActions actions, domain::Task task) {
            return actions.removeAttachment(std::move(task), attachmentID);
        });
    const auto result = co_await std::move(writing);
    const bool removed = result && *result;
    co_return removed && !weak.expired();
}

}  // namespace quorla::app_composition
