// An asynchronous action answering yes or no, handed to QML by a screen.
#pragma once

#include <functional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>

namespace quorla::ui {

// The default one answers no at once.
class AsyncAnswer {
    Q_GADGET
    QML_VALUE_TYPE(asyncAnswer)

public:
    using Answer = std::function<QCoro::Task<bool>()>;

    AsyncAnswer() = default;
    explicit AsyncAnswer(Answer answer) : answer_(std::move(answer)) {}

    // Runs the action; what it throws reaches the awaiter.
    [[nodiscard]] QCoro::Task<bool> answer() const;

private:
    Answer answer_;
};

}  // namespace quorla::ui
