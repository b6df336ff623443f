// The comment rows of the task detail screen's model, with their times, and the intents of the
// comment and attachment sections.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QVariantMap>

#include "AppLogic/TaskDetail/TaskCommentDateLogic.h"
#include "UI/TaskDetail/TaskDetailRowLogic.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"

namespace quorla::ui {
namespace {

// What a comment row shows; its time against `now`, in the locale and zone.
TaskDetailRowsModel::Row commentRowOf(const app_logic::TaskDetailComment& comment,
                                      l10n::AppLocale locale, const std::string& zone, double now) {
    // A comment without createdAt gets no time: postedAt stays nullopt, and header() has only the
    // author label to work with.
    const std::optional<std::string> postedAt =
        comment.createdAt ? app_logic::TaskCommentDateLogic::formatCreatedAt(
                                *comment.createdAt, domain::toRawValue(locale), zone, now)
                          : std::nullopt;
    const QString rowID = QString::fromStdString(comment.id);
    // The row's identity is the comment's id as UTF-8, not its text or position, so a comment
    // whose text or time changes is still the same row to the model.
    return {.identity = rowID.toUtf8(),
            .id = rowID,
            .values = {
                {QStringLiteral("authorLabel"), QString::fromStdString(comment.authorLabel)},
                {QStringLiteral("header"), QString::fromStdString(TaskDetailCommentRowLogic::header(
                                               comment.authorLabel, postedAt))},
                {QStringLiteral("isOwn"), comment.isOwn},
                {QStringLiteral("text"), QString::fromStdString(comment.text)}}};
}

}  // namespace

// Rebuilds every row from the current view data. The header text has the locale, zone and current
// time already worked into it, so the three setters below call this to renew it. Without view data
// an empty list is applied, which leaves no rows from an earlier task.
void TaskDetailScreenModel::applyCommentRows() {
    std::vector<TaskDetailRowsModel::Row> rows;
    if (const app_logic::TaskDetailViewData* data = viewData_.data()) {
        // The clock is read once before the loop, so all rows are measured against the same
        // instant. Calling an empty std::function would throw, hence the fallback to the system
        // clock.
        const double now = nowMilliseconds_
                               ? nowMilliseconds_()
                               : static_cast<double>(QDateTime::currentMSecsSinceEpoch());
        const std::string zone = deviceTimeZone_.toStdString();
        for (const app_logic::TaskDetailComment& comment : data->comments) {
            rows.push_back(commentRowOf(comment, locale_, zone, now));
        }
    }
    comments_.apply(std::move(rows));
}

// An equal locale causes neither a rebuild nor a signal. Otherwise the rows are renewed before
// localeChanged, so a directly connected handler already finds the new texts.
void TaskDetailScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale != locale_) {
        locale_ = locale;
        applyCommentRows();
        Q_EMIT localeChanged();
    }
}

void TaskDetailScreenModel::setDeviceTimeZone(const QString& zone) {
    if (zone != deviceTimeZone_) {
        deviceTimeZone_ = zone;
        applyCommentRows();
        Q_EMIT deviceTimeZoneChanged();
    }
}

// Two std::function values cannot be compared, so the rows are rebuilt on every call. Passing an
// empty function returns to the system clock.
void TaskDetailScreenModel::setNowMilliseconds(std::function<double()> now) {
    nowMilliseconds_ = std::move(now);
    applyCommentRows();
}

void TaskDetailScreenModel::deleteComment(const QString& commentID) const {
    actions_.onDeleteComment(commentID.toStdString());
}

// Looks the attachment up by id and keeps the whole entry as the one awaiting confirmation;
// nothing is deleted until confirmAttachmentDeletion(). An id that is not in the view data, or no
// view data at all, leaves the pending attachment as it was.
void TaskDetailScreenModel::requestAttachmentDeletion(const QString& attachmentID) {
    const app_logic::TaskDetailViewData* data = viewData_.data();
    if (data == nullptr) {
        return;
    }
    const std::string id = attachmentID.toStdString();
    const auto found =
        std::ranges::find(data->attachments, id, &app_logic::TaskDetailAttachment::id);
    if (found != data->attachments.end()) {
        setDeletingAttachment(*found);
    }
}

}  // namespace quorla::ui
