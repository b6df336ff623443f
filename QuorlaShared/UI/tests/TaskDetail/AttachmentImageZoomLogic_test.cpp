/*
 * Pins the arithmetic behind zooming an attachment picture: the size that fits the container, the
 * scale limits of 1 to 5, and the size of the scrollable content that follows from both.
 */
#include <gtest/gtest.h>

#include "UI/TaskDetail/AttachmentImageZoomLogic.h"

namespace quorla::ui {
namespace {

namespace zoom = AttachmentImageZoomLogic;

// The tighter side decides: 4000 x 3000 in 800 x 400 is limited by height, so the width is 400 * 4
// / 3, about 533.3. Small pictures grow too, and a zero side in the image yields the container's
// size.
TEST(AttachmentImageZoomLogicTest, TheImageFitsTheContainerOrTakesItsSize) {
    const struct {
        const char* name;
        ZoomSize image;
        ZoomSize container;
        ZoomSize expected;
    } cases[] = {
        {"wide into wider", {4000, 3000}, {800, 400}, {400.0 * 4 / 3, 400}},
        {"tall", {100, 400}, {800, 400}, {100, 400}},
        {"small grows", {40, 30}, {800, 600}, {800, 600}},
        {"no width", {0, 300}, {800, 400}, {800, 400}},
        {"no image", {0, 0}, {800, 400}, {800, 400}},
        {"no container", {400, 300}, {0, 400}, {0, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoomSize fitted = zoom::fittedSize(c.image, c.container);
        EXPECT_DOUBLE_EQ(fitted.width, c.expected.width);
        EXPECT_DOUBLE_EQ(fitted.height, c.expected.height);
    }
}

TEST(AttachmentImageZoomLogicTest, PinchesAndDoubleClicksStayWithinOneToFive) {
    const struct {
        double committed;
        double magnification;
        // The product is clamped: 2.5 * 3 = 7.5 becomes 5, and 4 * 0.1 = 0.4 becomes 1. The live
        // and the committed scale must agree, or the picture would jump when the pinch ends.
        double live;
    } pinches[] = {{2.5, 3, 5.0}, {1.0, 0.5, 1.0}, {2.0, 1.5, 3.0}, {4.0, 0.1, 1.0}};
    for (const auto& c : pinches) {
        SCOPED_TRACE(c.committed * 10 + c.magnification);
        EXPECT_DOUBLE_EQ(zoom::effectiveScale(c.committed, c.magnification), c.live);
        EXPECT_DOUBLE_EQ(zoom::committedScale(c.committed, c.magnification), c.live);
    }
    EXPECT_DOUBLE_EQ(zoom::doubleTapScale(1.0), 2.5);
    // A scale barely above 1 still counts as unzoomed, so a double click zooms in; from 1.5 it
    // goes back to 1.
    EXPECT_DOUBLE_EQ(zoom::doubleTapScale(1.01), 2.5);
    EXPECT_DOUBLE_EQ(zoom::doubleTapScale(1.5), 1.0);
    EXPECT_DOUBLE_EQ(zoom::doubleTapScale(2.5), 1.0);
    EXPECT_EQ(MacAttachmentImageZoom{}.committedScale, 1.0);
}

TEST(AttachmentImageZoomLogicTest, TheContentScrollsOnlyOnceTheImageOutgrowsTheContainer) {
    const ZoomSize container{800, 400};
    const ZoomSize fitted = zoom::fittedSize({4000, 3000}, container);
    EXPECT_EQ(zoom::contentSize(container, fitted, 1.0), container) << "nothing scrolls";
    const ZoomSize zoomed = zoom::contentSize(container, fitted, 2.5);
    EXPECT_DOUBLE_EQ(zoomed.width, fitted.width * 2.5);
    EXPECT_DOUBLE_EQ(zoomed.height, fitted.height * 2.5);
    // 200 x 100 doubled is 400 x 200, still inside 800 x 400.
    EXPECT_EQ(zoom::contentSize(container, {200, 100}, 2.0), container) << "still smaller";
}

}  // namespace
}  // namespace quorla::ui
