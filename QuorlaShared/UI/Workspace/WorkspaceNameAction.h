// The commit a workspace name field runs on Return, as its caller hands it over.
#pragma once

#include <functional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>

namespace quorla::ui {

// `disabled` while the caller allows no commit; `onCommit` performs it and answers whether it
// succeeded. The default one has nothing to commit.
class WorkspaceNameAction {
    Q_GADGET
    QML_VALUE_TYPE(workspaceNameAction)
    Q_PROPERTY(bool disabled READ disabled CONSTANT)

public:
    using Commit = std::function<QCoro::Task<bool>()>;

    WorkspaceNameAction() = default;
    WorkspaceNameAction(bool disabled, Commit onCommit)
        : disabled_(disabled), onCommit_(std::move(onCommit)) {}

    [[nodiscard]] bool disabled() const { return disabled_; }
    [[nodiscard]] const Commit& onCommit() const { return onCommit_; }

private:
    bool disabled_ = false;
    Commit onCommit_;
};

}  // namespace quorla::ui
