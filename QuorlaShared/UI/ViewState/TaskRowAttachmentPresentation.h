// How a task row draws its attachments item.
#pragma once

namespace quorla::ui {

enum class TaskRowAttachmentPresentation { thumbnail, icon, count };

}  // namespace quorla::ui
