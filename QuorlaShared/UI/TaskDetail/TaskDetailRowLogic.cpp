#include "UI/TaskDetail/TaskDetailRowLogic.h"

#include "AppLogic/Attachments/AttachmentByteSize.h"
#include "DesignTokens/DesignTokens.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

namespace TaskDetailAttachmentRowLogic {

using app_logic::TaskAttachmentPreviewPhase;

std::string statusLine(const app_logic::TaskDetailAttachment& attachment,
                       const TaskAttachmentWork& work, l10n::AppLocale locale) {
    namespace texts = l10n::AppShell::TaskDetail;
    if (work.deletingID == attachment.id) {
        return texts::attachmentDeletingLabel(locale);
    }
    if (work.openingID == attachment.id) {
        return texts::attachmentOpeningLabel(locale);
    }
    return app_logic::AttachmentByteSize::of(attachment.byteSize)
        .formatted(domain::toRawValue(locale));
}

ClickAction clickAction(std::optional<TaskAttachmentPreviewPhase> preview) {
    if (!preview) {
        return ClickAction::open;
    }
    switch (*preview) {
        case TaskAttachmentPreviewPhase::loaded:
            return ClickAction::showImage;
        case TaskAttachmentPreviewPhase::failed:
            return ClickAction::retryPreview;
        case TaskAttachmentPreviewPhase::waiting:
        case TaskAttachmentPreviewPhase::loading:
            break;
    }
    return ClickAction::nothing;
}

bool mainButtonEnabled(const TaskAttachmentWork& work) {
    return deleteEnabled(work) && !work.viewDisabled;
}

bool deleteEnabled(const TaskAttachmentWork& work) {
    return !work.openingID && !work.deletingID;
}

bool busy(const std::string& attachmentID, const TaskAttachmentWork& work) {
    return work.openingID == attachmentID || work.deletingID == attachmentID;
}

double labelSpacing(bool hasPreview) {
    return hasPreview ? design_tokens::Spacing::medium : design_tokens::Spacing::small;
}

AddControl addControl(const TaskAttachmentWork& work) {
    if (work.uploading) {
        return AddControl::uploading;
    }
    return work.canCancelUpload ? AddControl::retry : AddControl::menu;
}

}  // namespace TaskDetailAttachmentRowLogic

namespace TaskDetailCommentRowLogic {

std::string header(const std::string& authorLabel, const std::optional<std::string>& postedAt) {
    return postedAt ? authorLabel + " \u00B7 " + *postedAt : authorLabel;
}

}  // namespace TaskDetailCommentRowLogic

}  // namespace quorla::ui
