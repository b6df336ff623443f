/*
 * Finds an input's caret by its object name and hands its blink a clock of the test's choosing.
 * The caret must have been shown once before blinkCaretOn is called.
 */
#include "UIKitText/testing/CaretDriving.h"

#include <utility>

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Runtime/Clock.h"
#include "UIKitText/CaretBlink.h"

namespace quorla::uikit_text::testing {

QQuickItem* caretOf(const QQuickItem& input) {
    const QString name = input.objectName() + QStringLiteral("-caret");
    // Looks at direct children only; a caret nested deeper would not be found.
    for (QQuickItem* child : input.childItems()) {
        if (child->objectName() == name) {
            return child;
        }
    }
    return nullptr;
}

bool showsCaret(const QQuickItem& input) {
    const QQuickItem* caret = caretOf(input);
    return caret != nullptr && caret->isVisible();
}

void blinkCaretOn(const QQuickItem& input, std::shared_ptr<runtime::Clock> clock) {
    QQuickItem* caret = caretOf(input);
    // A failed assertion returns from this function only, so the calling test runs on.
    ASSERT_NE(caret, nullptr) << qPrintable(input.objectName()) << " has no caret";
    auto* blink = caret->findChild<CaretBlink*>();
    ASSERT_NE(blink, nullptr) << "the caret of " << qPrintable(input.objectName())
                              << " does not blink";
    blink->setClock(std::move(clock));
}

}  // namespace quorla::uikit_text::testing
