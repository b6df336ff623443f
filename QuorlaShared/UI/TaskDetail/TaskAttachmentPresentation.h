// What the task detail screen shows about its attachments: the running operations and each
// attachment's preview.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "AppLogic/Attachments/TaskAttachmentPreviewState.h"
#include "UI/Components/SharedImage.h"

namespace quorla::ui {

// Where one attachment's thumbnail load stands, and the thumbnail once loaded; thumbnails compare
// by object.
struct TaskAttachmentPreview {
    app_logic::TaskAttachmentPreviewPhase phase = app_logic::TaskAttachmentPreviewPhase::waiting;
    SharedImage thumbnail{};

    bool operator==(const TaskAttachmentPreview&) const = default;
};

// Built by the host each time it shows the screen, which never changes it. QML reads the flags.
struct TaskAttachmentPresentation {
    Q_GADGET
    QML_VALUE_TYPE(taskAttachmentPresentation)
    Q_PROPERTY(bool uploading MEMBER uploading CONSTANT)
    Q_PROPERTY(bool canCancelUpload MEMBER canCancelUpload CONSTANT)
    Q_PROPERTY(bool canCancelOpen MEMBER canCancelOpen CONSTANT)
    Q_PROPERTY(bool uploadDisabled MEMBER uploadDisabled CONSTANT)
    Q_PROPERTY(bool viewDisabled MEMBER viewDisabled CONSTANT)
    Q_PROPERTY(bool retryPending READ retryPending CONSTANT)

public:
    bool uploading = false;
    bool canCancelUpload = false;
    std::optional<std::string> openingID{};
    bool canCancelOpen = false;
    std::optional<std::string> deletingID{};
    std::optional<std::string> deleteFailedID{};
    bool uploadDisabled = false;
    bool viewDisabled = false;
    std::map<std::string, TaskAttachmentPreview> previews{};

    // A pending upload waits for a retry: it can be discarded and is not running.
    [[nodiscard]] bool retryPending() const { return canCancelUpload && !uploading; }

    bool operator==(const TaskAttachmentPresentation&) const = default;
};

}  // namespace quorla::ui
