#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

struct PopupCase {
    const char* kind;
    // A popup with the id `popup` that takes the focus when it opens.
    QString popup;
};

// A keyboard user opens a menu, a dialog or a sheet from a button and closes it with Escape: the
// focus is back on the button, so the next Tab goes on from there.
TEST(FocusReturnTest, EscapeOnAPopupGivesTheFocusBackToItsOpener) {
    const std::vector<PopupCase> cases = {
        {"menu", QStringLiteral("Menu { id: popup; UIMenuItem { text: \"Rename\" } "
                                "UIMenuItem { text: \"Delete\" } }")},
        {"dialog", QStringLiteral("Dialog { id: popup; title: \"Delete?\"; modal: true; "
                                  "standardButtons: Dialog.Ok | Dialog.Cancel }")},
        {"sheet", QStringLiteral("Popup { id: popup; modal: true; focus: true; width: 200; "
                                 "height: 80; UITextButton { text: \"Close\" } }")},
    };
    for (const PopupCase& popupCase : cases) {
        SCOPED_TRACE(popupCase.kind);
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("Column { UITextButton { objectName: \"first\"; text: \"A\" } "
                                  "UITextButton { objectName: \"opener\"; text: \"More\"; "
                                  "onClicked: popup.open() } ") +
                       popupCase.popup + QStringLiteral(" }"),
                   {}, 320, 300);
        QQuickItem* first = scope.item(QStringLiteral("first"));
        QQuickItem* opener = scope.item(QStringLiteral("opener"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(opener, nullptr);
        QQuickWindow& window = scope.window().window();
        first->forceActiveFocus(Qt::TabFocusReason);
        scope.window().pressKey(Qt::Key_Tab);
        ASSERT_TRUE(opener->hasActiveFocus());

        scope.window().pressKey(Qt::Key_Space);
        ASSERT_TRUE(runtime::runUntil([&] {
            return window.activeFocusItem() != nullptr && window.activeFocusItem() != opener &&
                   window.activeFocusItem() != window.contentItem();
        })) << "the popup takes the focus";
        scope.window().pressKey(Qt::Key_Escape);

        EXPECT_TRUE(runtime::runUntil([&] { return opener->hasActiveFocus(); }));
        EXPECT_TRUE(opener->property("visualFocus").toBool()) << "with its ring, as Tab left it";
        scope.window().pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(first->hasActiveFocus()) << "Tab goes on from the opener";
    }
}

// Only a closing popup gives the focus back: a control that lets its own focus go (a field that
// ends editing) is left without it.
TEST(FocusReturnTest, FocusLetGoOutsideAPopupStaysGone) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("UITextButton { objectName: \"button\"; text: \"A\" }"));
    QQuickItem* button = scope.item(QStringLiteral("button"));
    ASSERT_NE(button, nullptr);
    button->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasActiveFocus());

    button->setFocus(false);
    runtime::runUntilIdle();

    EXPECT_FALSE(button->hasActiveFocus());
}

}  // namespace
}  // namespace quorla::ui
