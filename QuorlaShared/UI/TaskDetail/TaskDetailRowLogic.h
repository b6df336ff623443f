// What the task detail's comment and attachment rows and the add control show, and what the
// attachment rows' clicks do, from the attachment work the screen is shown with.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/Attachments/TaskAttachmentPreviewState.h"
#include "AppLogic/TaskDetail/TaskDetailViewData.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// The part of the screen's attachment presentation the rows decide from; the thumbnails stay
// with the views.
struct TaskAttachmentWork {
    bool uploading = false;
    bool canCancelUpload = false;
    std::optional<std::string> openingID{};
    std::optional<std::string> deletingID{};
    std::optional<std::string> deleteFailedID{};
    bool viewDisabled = false;

    bool operator==(const TaskAttachmentWork&) const = default;
};

namespace TaskDetailAttachmentRowLogic {

enum class ClickAction { nothing, showImage, retryPreview, open };
enum class AddControl { uploading, retry, menu };

// Deleting, then opening, then the file's size in the locale.
[[nodiscard]] std::string statusLine(const app_logic::TaskDetailAttachment& attachment,
                                     const TaskAttachmentWork& work, l10n::AppLocale locale);
// A loaded preview shows the image, a failed one loads again, a pending one waits; a file
// without a preview opens.
[[nodiscard]] ClickAction clickAction(std::optional<app_logic::TaskAttachmentPreviewPhase> preview);
// No row opens while any attachment opens or deletes, nor while viewing is off.
[[nodiscard]] bool mainButtonEnabled(const TaskAttachmentWork& work);
// Deleting waits for any opening or deletion, not for viewing.
[[nodiscard]] bool deleteEnabled(const TaskAttachmentWork& work);
// Whether this row shows the progress indicator: it is the one opening or deleting.
[[nodiscard]] bool busy(const std::string& attachmentID, const TaskAttachmentWork& work);
// Between the thumbnail and the texts: medium as soon as a preview entry exists, else small.
[[nodiscard]] double labelSpacing(bool hasPreview);
// Uploading, then a pending upload's retry, then the menu.
[[nodiscard]] AddControl addControl(const TaskAttachmentWork& work);

}  // namespace TaskDetailAttachmentRowLogic

namespace TaskDetailCommentRowLogic {

// The author and, when there is one, the time, joined by " · "; an empty author is joined too.
[[nodiscard]] std::string header(const std::string& authorLabel,
                                 const std::optional<std::string>& postedAt);

}  // namespace TaskDetailCommentRowLogic

}  // namespace quorla::ui
