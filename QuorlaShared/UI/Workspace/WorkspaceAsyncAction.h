// An asynchronous action of a workspace screen (create, start personal use, join), for QML to
// start per press.
#pragma once

#include <functional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>

namespace quorla::ui {

// The default one does nothing.
class WorkspaceAsyncAction {
    Q_GADGET
    QML_VALUE_TYPE(workspaceAsyncAction)

public:
    using Run = std::function<QCoro::Task<void>()>;

    WorkspaceAsyncAction() = default;
    explicit WorkspaceAsyncAction(Run run) : run_(std::move(run)) {}

    // Starts the action as a task of its own on the next loop turn and returns at once; its end,
    // and what it throws, are nobody's business.
    Q_INVOKABLE void start() const;

private:
    Run run_;
};

}  // namespace quorla::ui
