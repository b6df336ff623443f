/*
 * Shows a NoticeView in a test window and drives it with mouse, keyboard and accessibility
 * actions, checking which of them raise a dismissal. The QML handler merely adds one to a root
 * property, so the card stays in place after a dismissal and one window can count several. show()
 * must run before drag() or dismissals(), because it fills in the window, the card and the press
 * point they use. Animated results are polled with runUntil, while immediate ones are compared
 * directly.
 */
#include <memory>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace {

using uikit_text::testing::QmlTestWindow;

const QString kNoticeIdentifier = QStringLiteral("app-shell-task-list-notice");

// One notice card 300 wide inside a display settings scope; "dismissals" counts its requests.
std::unique_ptr<testing::DisplayScopeWindow> noticeWindow(bool reduceMotion = false) {
    // The view sits at y 40, so an upward drag of 30 from the card's centre still ends inside the
    // window. %1 and %2 are filled by one arg() call, and root.dismissals exists because the
    // property map passed to show() defines it.
    auto scope = std::make_unique<testing::DisplayScopeWindow>();
    scope->show(
        QStringLiteral("Item { anchors.fill: parent; Env.reduceMotion: %1\n"
                       "  NoticeView { objectName: \"view\"; y: 40; width: 300\n"
                       "    message: \"Saved\"; dismissLabel: \"Close\"; tone: \"success\"\n"
                       "    identifier: \"%2\"; onDismissed: root.dismissals += 1 } }\n")
            .arg(reduceMotion ? "true" : "false", kNoticeIdentifier),
        {{QStringLiteral("dismissals"), 0}}, 300, 120);
    return scope;
}

class NoticeViewTest : public ::testing::Test {
protected:
    // Each call replaces the whole scope, so pointers taken from an earlier one must not be kept.
    // A failed ASSERT here returns from show() alone, not from the test that called it.
    void show(bool reduceMotion = false) {
        scope = noticeWindow(reduceMotion);
        window = &scope->window();
        card = window->findByIdentifier(kNoticeIdentifier);
        ASSERT_NE(card, nullptr);
        start = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
    }

    [[nodiscard]] int dismissals() const { return window->root()->property("dismissals").toInt(); }

    // Presses the card's centre, moves through `moves` (offsets from the press) and releases at
    // the last.
    void drag(const std::vector<QPoint>& moves) {
        QTest::mousePress(&window->window(), Qt::LeftButton, {}, start);
        QPoint last = start;
        for (const QPoint& move : moves) {
            last = start + move;
            QTest::mouseMove(&window->window(), last);
        }
        QTest::mouseRelease(&window->window(), Qt::LeftButton, {}, last);
    }

    // Owns the window; the two raw pointers below borrow from it and are valid until the next
    // show().
    std::unique_ptr<testing::DisplayScopeWindow> scope;
    QmlTestWindow* window = nullptr;
    QQuickItem* card = nullptr;
    QPoint start;
};

TEST_F(NoticeViewTest, AClickOrAnUpwardDragDismissesAndOtherDragsSnapBack) {
    struct Row {
        const char* name;
        std::vector<QPoint> moves;
        int dismissals;
    };
    // A press that stays under 8 counts as a click. Past that, the drag must end upward and more
    // up than sideways: {10, -30} dismisses, {40, -30} does not, and going 10 up and back is
    // neither a click nor an upward drag.
    const std::vector<Row> rows = {
        {"a click", {}, 1},
        {"a press moving under 8", {{3, -2}, {5, 1}}, 1},
        {"10 up and back", {{0, -5}, {0, -10}, {0, 0}}, 0},
        {"30 up, 10 sideways", {{5, -15}, {10, -30}}, 1},
        {"30 up, 40 sideways", {{20, -15}, {40, -30}}, 0},
        {"20 down", {{0, 10}, {0, 20}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        show();
        drag(row.moves);
        EXPECT_EQ(dismissals(), row.dismissals);
        if (row.dismissals == 0) {
            QQuickItem* view = window->findByIdentifier(QStringLiteral("view"));
            EXPECT_FALSE(
                view->property("gesture").value<QObject*>()->property("isDismissing").toBool());
            // The return is animated, so the position is polled. y is relative to the card's
            // parent, hence 0 at rest although the view is at 40.
            ASSERT_TRUE(runtime::runUntil([this] { return card->y() == 0; })) << "snaps back";
        }
    }
}

TEST_F(NoticeViewTest, PressedItShrinksAndFollowsUpwardButNotWithReduceMotion) {
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        show(reduceMotion);
        QTest::mousePress(&window->window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&window->window(), start + QPoint(0, -5));
        QTest::mouseMove(&window->window(), start + QPoint(0, -20));
        // Without motion the card must not move at all, so both values are checked at once with no
        // waiting. With motion the shrinking takes time and is polled, after which y equals the
        // full 20 of the drag.
        if (reduceMotion) {
            EXPECT_EQ(card->scale(), 1);
            EXPECT_EQ(card->y(), 0);
        } else {
            ASSERT_TRUE(runtime::runUntil([this] { return card->scale() < 0.97; }));
            EXPECT_EQ(card->y(), -20);
            scope->snapshotEachLook(QStringLiteral("pressed"));
        }
        QTest::mouseRelease(&window->window(), Qt::LeftButton, {}, start + QPoint(0, -20));
        EXPECT_EQ(dismissals(), 1) << "an upward drag dismisses in both";
    }
}

TEST_F(NoticeViewTest, ItIsOneAccessibleElementWhosePressActionAndEscapeDismiss) {
    show();
    scope->snapshotEachLook(QStringLiteral("resting"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(card);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Saved"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Close"));
    // The message and the dismiss label are exposed as the name and description of the card
    // itself, so a screen reader meets no separate children.
    EXPECT_EQ(accessible->childCount(), 0);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dismissals(), 1);

    // Key events go to the focused item, so the card needs focus before Escape can reach it. The
    // count goes from 1 to 2 because the press action left the card in place.
    card->forceActiveFocus();
    QTest::keyClick(&window->window(), Qt::Key_Escape);
    EXPECT_EQ(dismissals(), 2);
}

}  // namespace
}  // namespace quorla::ui
