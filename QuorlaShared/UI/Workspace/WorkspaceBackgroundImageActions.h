// What the workspace background image row asks of its owner, as callbacks the owner fills.
#pragma once

#include <functional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>

#include "UI/TaskDetail/ScreenCallback.h"

namespace quorla::ui {

// Main thread only. An empty `onSelect` or `onRemove` does nothing and succeeds; an empty
// `onFailure` does nothing.
struct WorkspaceBackgroundImageActions {
    Q_GADGET
    QML_VALUE_TYPE(workspaceBackgroundImageActions)

public:
    // Stores the chosen photo's bytes as they were picked; throws when it fails.
    std::function<QCoro::Task<void>(QByteArray image)> onSelect;
    // Removes the image; throws when it fails.
    std::function<QCoro::Task<void>()> onRemove;
    // Choosing or removing failed; the error stays the row's.
    ScreenCallback<> onFailure;

    WorkspaceBackgroundImageActions() = default;
    WorkspaceBackgroundImageActions(std::function<QCoro::Task<void>(QByteArray image)> onSelect,
                                    std::function<QCoro::Task<void>()> onRemove,
                                    ScreenCallback<> onFailure)
        : onSelect(std::move(onSelect)),
          onRemove(std::move(onRemove)),
          onFailure(std::move(onFailure)) {}
};

}  // namespace quorla::ui
