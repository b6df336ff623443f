/*
 * Gates an action behind the installed prepare; the QML overload wraps its function and passes
 * through the same gate.
 */
#include "UIKitText/TextInputSubmission.h"

#include <utility>

namespace quorla::uikit_text {

TextInputSubmission::TextInputSubmission(QObject* parent) : QObject(parent) {}

void TextInputSubmission::setPrepare(Prepare prepare) {
    prepare_ = std::move(prepare);
}

void TextInputSubmission::submit(const std::function<void()>& action) {
    if (prepare_ && prepare_()) {
        action();
    }
}

void TextInputSubmission::submit(const QJSValue& action) {
    submit([action]() mutable {
        // Checked only after prepare answered true, so the input is committed even when the action
        // is not callable.
        if (action.isCallable()) {
            action.call();
        }
    });
}

}  // namespace quorla::uikit_text
