/*
 * Checks an anchor that remembers where a view sat in its window, so that something can still be
 * placed there after the view is gone. While the view lives, the source is the view itself with
 * its own rectangle. A capture records the window and the rectangle in window coordinates, and
 * once the view is deleted the source falls back to the window's content item with that rectangle.
 * The fixture's window is never shown.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <memory>

#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Components/UIPresentationAnchorView.h"

namespace quorla::ui {
namespace {

// A window with a 30 x 40 button at (10, 20) whose anchor view registers it.
class AnchorFixture {
public:
    AnchorFixture() {
        window = std::make_unique<QQuickWindow>();
        window->resize(200, 200);
        button = new QQuickItem(window->contentItem());
        button->setPosition({10, 20});
        button->setSize({30, 40});
        // The anchor view is a child of the button, so deleting the button deletes it too.
        anchorView = new UIPresentationAnchorView(button);
        anchorView->setAnchor(&anchor);
    }

    // Declared before the window and so destroyed after it, which lets the anchor outlive the view
    // registered with it.
    UIPresentationAnchor anchor;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* button = nullptr;
    UIPresentationAnchorView* anchorView = nullptr;
};

TEST(UIPresentationAnchorTest, ANewAnchorHasNoSourceAndCaptureChangesNothing) {
    UIPresentationAnchor anchor;
    anchor.capture();
    EXPECT_EQ(anchor.source(), std::nullopt);
    EXPECT_EQ(anchor.window(), nullptr);
    EXPECT_EQ(anchor.windowRect(), QRectF());
}

TEST(UIPresentationAnchorTest, TheAnchorViewTakesTheViewsFrameAndNoInput) {
    AnchorFixture fixture;
    EXPECT_EQ(fixture.anchor.view(), fixture.anchorView);
    EXPECT_EQ(fixture.anchorView->size(), QSizeF(30, 40));
    EXPECT_EQ(fixture.anchorView->acceptedMouseButtons(), Qt::NoButton);
    // Nothing tells the anchor view about the new width; it follows its parent. The source below
    // then starts at (0, 0), because its rectangle is in the view's own coordinates.
    fixture.button->setWidth(50);
    EXPECT_EQ(fixture.anchorView->width(), 50);
    const auto source = fixture.anchor.source();
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->item, fixture.anchorView);
    EXPECT_EQ(source->rect, QRectF(0, 0, 50, 40));
}

TEST(UIPresentationAnchorTest, CaptureKeepsTheLastWindowPlaceOnceTheViewLeaves) {
    AnchorFixture fixture;
    fixture.anchor.capture();
    EXPECT_EQ(fixture.anchor.window(), fixture.window.get());
    EXPECT_EQ(fixture.anchor.windowRect(), QRectF(10, 20, 30, 40));

    // Out of the window: a capture keeps the earlier one.
    fixture.button->setParentItem(nullptr);
    fixture.anchor.capture();
    EXPECT_EQ(fixture.anchor.windowRect(), QRectF(10, 20, 30, 40));

    delete fixture.button;
    EXPECT_EQ(fixture.anchor.view(), nullptr);
    const auto source = fixture.anchor.source();
    ASSERT_TRUE(source.has_value());
    // The content item sits at the window's origin, so the captured window rectangle serves
    // unchanged as a rectangle in that item.
    EXPECT_EQ(source->item, fixture.window->contentItem());
    EXPECT_EQ(source->rect, QRectF(10, 20, 30, 40));
}

TEST(UIPresentationAnchorTest, AnEmptyCapturedRectangleGivesNoSourceOnceTheViewIsGone) {
    AnchorFixture fixture;
    // The capture then records a rectangle 0 wide and 40 high, which counts as empty.
    fixture.button->setWidth(0);
    fixture.anchor.capture();
    delete fixture.button;
    EXPECT_EQ(fixture.anchor.source(), std::nullopt);
}

TEST(UIPresentationAnchorTest, CaptureFromCopiesTheOtherAnchorEvenWhenItSawNothing) {
    AnchorFixture fixture;
    UIPresentationAnchor shared;
    // The test has not called capture() on either anchor, yet the copy has to end up with the
    // window and rectangle.
    shared.captureFrom(&fixture.anchor);
    EXPECT_EQ(shared.view(), fixture.anchorView);
    EXPECT_EQ(shared.window(), fixture.window.get());
    EXPECT_EQ(shared.windowRect(), QRectF(10, 20, 30, 40));

    UIPresentationAnchor neverShown;
    // The copy replaces rather than merges: an anchor without a view or capture clears everything
    // taken before.
    shared.captureFrom(&neverShown);
    EXPECT_EQ(shared.view(), nullptr);
    EXPECT_EQ(shared.window(), nullptr);
    EXPECT_EQ(shared.windowRect(), QRectF());
    EXPECT_EQ(shared.source(), std::nullopt);
}

}  // namespace
}  // namespace quorla::ui
