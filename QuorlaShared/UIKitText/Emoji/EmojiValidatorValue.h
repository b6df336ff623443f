// The caller's test of a one-character emoji candidate, as a QML value.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace quorla::uikit_text {

// Accepts nothing until a screen gives it its test.
class EmojiValidatorValue {
    Q_GADGET
    QML_VALUE_TYPE(emojiValidator)

public:
    using Test = std::function<bool(const std::string&)>;

    EmojiValidatorValue() = default;
    explicit EmojiValidatorValue(Test test) : test_(std::move(test)) {}

    [[nodiscard]] bool accepts(const std::string& candidate) const {
        return test_ && test_(candidate);
    }

private:
    Test test_;
};

}  // namespace quorla::uikit_text
