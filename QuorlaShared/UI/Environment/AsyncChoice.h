// An asynchronous action taking a yes or no, for QML to start.
#pragma once

#include <functional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>

namespace quorla::ui {

// The default one does nothing.
class AsyncChoice {
    Q_GADGET
    QML_VALUE_TYPE(asyncChoice)

public:
    using Choose = std::function<QCoro::Task<void>(bool)>;

    AsyncChoice() = default;
    explicit AsyncChoice(Choose choose) : choose_(std::move(choose)) {}

    // Starts the action as a task of its own on the next loop turn and returns at once; its end,
    // and what it throws, are nobody's business.
    Q_INVOKABLE void start(bool choice) const;

private:
    Choose choose_;
};

}  // namespace quorla::ui
