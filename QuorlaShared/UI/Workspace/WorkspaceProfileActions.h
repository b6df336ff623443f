// What the member profile editor reports to its host.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>

#include "UI/TaskDetail/ScreenCallback.h"

namespace quorla::ui {

// Main thread only. An empty callback does nothing; an empty `onPickImage` answers no and an
// empty `onSave` saves nothing.
struct WorkspaceProfileActions {
    Q_GADGET
    QML_VALUE_TYPE(workspaceProfileActions)

public:
    // The avatar controls ask for the emoji avatar.
    ScreenCallback<> onEmojiAvatar;
    ScreenCallback<const std::string&> onEmoji;
    // True lets the editor open the photo picker.
    std::function<bool()> onPickImage;
    // The chosen photo's bytes, which decode as a picture.
    ScreenCallback<const QByteArray&> onImageSelected;
    ScreenCallback<> onImageLoadFailed;
    std::function<QCoro::Task<void>()> onSave;

    WorkspaceProfileActions() = default;
    WorkspaceProfileActions(ScreenCallback<> onEmojiAvatar,
                            ScreenCallback<const std::string&> onEmoji,
                            std::function<bool()> onPickImage,
                            ScreenCallback<const QByteArray&> onImageSelected,
                            ScreenCallback<> onImageLoadFailed,
                            std::function<QCoro::Task<void>()> onSave)
        : onEmojiAvatar(std::move(onEmojiAvatar)),
          onEmoji(std::move(onEmoji)),
          onPickImage(std::move(onPickImage)),
          onImageSelected(std::move(onImageSelected)),
          onImageLoadFailed(std::move(onImageLoadFailed)),
          onSave(std::move(onSave)) {}

    [[nodiscard]] bool pickImage() const { return onPickImage && onPickImage(); }
    // Starts `onSave` as a task of its own on the next loop turn and returns at once; its end,
    // and what it throws, are nobody's business.
    void startSave() const;
};

}  // namespace quorla::ui
