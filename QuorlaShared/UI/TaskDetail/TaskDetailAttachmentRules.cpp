/*
 * Turns the screen's attachment presentation into plain values for QML and passes the user's
 * actions on to the host's TaskAttachmentActions. The value calls keep no state: each derives a
 * TaskAttachmentWork from the presentation it is given and lets the shared row logic decide, so
 * QML has to call again when the presentation changes. The action calls first narrow the QObject
 * they receive, then either call it directly or spawn a task that holds only guarded pointers and
 * copies.
 */
#include "UI/TaskDetail/TaskDetailAttachmentRules.h"

#include <optional>
#include <string>

#include <QPointer>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/TaskHandle.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"
#include "UI/TaskDetail/TaskDetailRowLogic.h"

namespace quorla::ui {
namespace {

namespace attachmentRowLogic = TaskDetailAttachmentRowLogic;
using app_logic::TaskAttachmentPreviewPhase;

// The enumerations cross to QML as integers through plain casts, so both sides must number their
// members alike. Each check compares the last member of the QML enum (Open is 3, Menu 2, Failed 3,
// Files 1), which catches a member added or removed before it on one side; the order of the
// earlier members has to be kept by hand.
static_assert(static_cast<int>(attachmentRowLogic::ClickAction::open) ==
              TaskDetailAttachmentRules::Open);
static_assert(static_cast<int>(attachmentRowLogic::AddControl::menu) ==
              TaskDetailAttachmentRules::Menu);
static_assert(static_cast<int>(TaskAttachmentPreviewPhase::failed) ==
              TaskDetailAttachmentRules::Failed);
static_assert(static_cast<int>(app_logic::AttachmentSelectionSource::files) ==
              TaskDetailAttachmentRules::Files);

// Copies what the row logic needs and leaves out the previews, which `row` looks up itself.
// Designated initialisers must stay in the order in which TaskAttachmentWork declares its fields.
TaskAttachmentWork workOf(const TaskAttachmentPresentation& presentation) {
    return {.uploading = presentation.uploading,
            .canCancelUpload = presentation.canCancelUpload,
            .openingID = presentation.openingID,
            .deletingID = presentation.deletingID,
            .deleteFailedID = presentation.deleteFailedID,
            .viewDisabled = presentation.viewDisabled};
}

// Gives null for a null argument and for an object of another class, so callers treat both as
// having no actions.
TaskAttachmentActions* actionsOf(QObject* actions) {
    return qobject_cast<TaskAttachmentActions*>(actions);
}

}  // namespace

TaskDetailAttachmentRules::TaskDetailAttachmentRules(QObject* parent) : QObject(parent) {}

QVariantMap TaskDetailAttachmentRules::row(const TaskAttachmentPresentation& presentation,
                                           const QString& attachmentID, double byteSize,
                                           l10n::AppLocale locale) {
    const TaskAttachmentWork work = workOf(presentation);
    // QML numbers are doubles, which hold whole numbers exactly up to 2^53; the cast drops any
    // fraction.
    const app_logic::TaskDetailAttachment attachment{
        .id = attachmentID.toStdString(), .byteSize = static_cast<std::int64_t>(byteSize)};
    // `preview` points into the presentation's own map, so it may be used only within this call;
    // the thumbnail is copied into the result for that reason.
    const auto found = presentation.previews.find(attachment.id);
    const TaskAttachmentPreview* preview =
        found == presentation.previews.end() ? nullptr : &found->second;
    // Having no entry is kept apart from an entry that is waiting: `clickAction` gets the empty
    // optional, while QML sees `previewPhase` Waiting in both cases and tells them apart by
    // `hasPreview`.
    const std::optional<TaskAttachmentPreviewPhase> phase =
        preview ? std::optional(preview->phase) : std::nullopt;
    const bool failed = phase == TaskAttachmentPreviewPhase::failed;
    // Every key is present on every path, with a default SharedImage or an empty hint where there
    // is nothing to show, so QML bindings never read an undefined value. Only a failed preview has
    // a hint, the retry label.
    return {
        {QStringLiteral("statusLine"),
         QString::fromStdString(attachmentRowLogic::statusLine(attachment, work, locale))},
        {QStringLiteral("busy"), attachmentRowLogic::busy(attachment.id, work)},
        {QStringLiteral("deleteFailed"), work.deleteFailedID == attachment.id},
        {QStringLiteral("mainEnabled"), attachmentRowLogic::mainButtonEnabled(work)},
        {QStringLiteral("deleteEnabled"), attachmentRowLogic::deleteEnabled(work)},
        {QStringLiteral("hasPreview"), preview != nullptr},
        {QStringLiteral("previewPhase"), phase ? static_cast<int>(*phase) : Waiting},
        {QStringLiteral("thumbnail"),
         QVariant::fromValue(preview ? preview->thumbnail : SharedImage())},
        {QStringLiteral("clickAction"), static_cast<int>(attachmentRowLogic::clickAction(phase))},
        {QStringLiteral("labelSpacing"), attachmentRowLogic::labelSpacing(preview != nullptr)},
        {QStringLiteral("hint"),
         failed ? QString::fromStdString(
                      l10n::AppShell::TaskDetail::attachmentPreviewRetryLabel(locale))
                : QString()},
    };
}

// The result is the number of an AddControl member, for example 2 for Menu.
int TaskDetailAttachmentRules::addControl(const TaskAttachmentPresentation& presentation) {
    return static_cast<int>(attachmentRowLogic::addControl(workOf(presentation)));
}

QVariantMap TaskDetailAttachmentRules::texts(l10n::AppLocale locale) {
    namespace texts = l10n::AppShell::TaskDetail;
    // Accepts only catalog functions that take nothing but the locale; a text with further
    // arguments needs its own call.
    const auto text = [locale](std::string (*catalog)(l10n::AppLocale)) {
        return QString::fromStdString(catalog(locale));
    };
    return {{QStringLiteral("uploading"), text(&texts::attachmentUploadingLabel)},
            {QStringLiteral("add"), text(&texts::addAttachmentLabel)},
            {QStringLiteral("photoLibrary"), text(&texts::attachmentPhotoLibraryLabel)},
            {QStringLiteral("files"), text(&texts::attachmentFilesLabel)},
            {QStringLiteral("onlineHint"), text(&texts::attachmentOnlineMessage)},
            {QStringLiteral("cancelUpload"), text(&texts::attachmentCancelLabel)},
            {QStringLiteral("cancelOpen"), text(&texts::attachmentViewCancelLabel)},
            {QStringLiteral("retryDelete"), text(&texts::attachmentDeleteRetryLabel)},
            {QStringLiteral("dismissDelete"), text(&texts::attachmentDeleteDismissLabel)},
            {QStringLiteral("delete"), text(&texts::childDeleteLabel)},
            {QStringLiteral("share"), text(&texts::attachmentShareLabel)}};
}

void TaskDetailAttachmentRules::upload(QObject* actions, int source) {
    const QPointer target = actionsOf(actions);
    // `source` is any integer QML passes, so it is checked before the cast to the enumeration; a
    // 2, for example, starts nothing.
    if (!target || (source != PhotoLibrary && source != Files)) {
        return;
    }
    runtime::spawn([target, source]() -> QCoro::Task<void> {
        // The actions object belongs to others and the task does not keep it alive, so the guarded
        // pointer is tested again before use.
        if (target) {
            co_await target->upload(static_cast<app_logic::AttachmentSelectionSource>(source));
        }
    });
}

void TaskDetailAttachmentRules::cancelUpload(QObject* actions) {
    if (TaskAttachmentActions* target = actionsOf(actions)) {
        target->cancelUpload();
    }
}

void TaskDetailAttachmentRules::open(QObject* actions, const QString& attachmentID,
                                     UIPresentationAnchor* anchor) {
    // Runs before the actions are checked and before the task exists, so the position is that of
    // the click itself. A null anchor is allowed and reaches `open` as null.
    if (anchor != nullptr) {
        anchor->capture();
    }
    const QPointer target = actionsOf(actions);
    if (!target) {
        return;
    }
    // The identifier is copied because the QString reference is good only for this call. The
    // anchor is guarded, so one destroyed before the task reads it becomes null rather than
    // dangling.
    runtime::spawn([target, id = attachmentID.toStdString(),
                    anchor = QPointer(anchor)]() -> QCoro::Task<void> {
        if (target) {
            co_await target->open(id, anchor.data());
        }
    });
}

void TaskDetailAttachmentRules::cancelOpen(QObject* actions) {
    // A raw pointer is enough here, as it is used at once and never outlives the call.
    if (TaskAttachmentActions* target = actionsOf(actions)) {
        target->cancelOpen();
    }
}

void TaskDetailAttachmentRules::retryDelete(QObject* actions, const QString& attachmentID) {
    const QPointer target = actionsOf(actions);
    if (!target) {
        return;
    }
    runtime::spawn([target, id = attachmentID.toStdString()]() -> QCoro::Task<void> {
        if (target) {
            co_await target->retryDelete(id);
        }
    });
}

void TaskDetailAttachmentRules::dismissDeleteFailure(QObject* actions) {
    if (TaskAttachmentActions* target = actionsOf(actions)) {
        target->dismissDeleteFailure();
    }
}

void TaskDetailAttachmentRules::retryPreview(QObject* actions, const QString& attachmentID) {
    if (TaskAttachmentActions* target = actionsOf(actions)) {
        target->retryPreview(attachmentID.toStdString());
    }
}

}  // namespace quorla::ui
