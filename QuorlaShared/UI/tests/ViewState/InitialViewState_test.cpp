/*
 * Pins the named start constants to fixed values, and checks that freshViewStateUUID gives a
 * different, non-null UUID on two calls in a row.
 */
#include <gtest/gtest.h>

#include <QUuid>

#include "UI/ViewState/FreshViewStateUUID.h"
#include "UI/ViewState/InitialViewState.h"

namespace quorla::ui {
namespace {

TEST(InitialViewStateTest, TheNamedStartValuesHoldTheirNumbers) {
    EXPECT_EQ(kTaskListCompletionRingWidth, 1.5);
    EXPECT_EQ(kTaskListCompletionFillGap, 2.5);
    EXPECT_EQ(kAttachmentImageCommittedZoomScale, 1.0);
    EXPECT_EQ(kTaskRowAttachmentPresentation, TaskRowAttachmentPresentation::count);
    EXPECT_EQ(kUsageTipsInitialDevice, UsageTipsDevice::mac);
    EXPECT_EQ(kMacUpdateInitialPhase, MacUpdatePhaseKind::idle);
    EXPECT_EQ(kWidgetTitleLineHeight, 13);
    EXPECT_EQ(kWidgetDueLineHeight, 10);
}

TEST(InitialViewStateTest, EachFreshUUIDIsANewRandomOne) {
    const QUuid first = freshViewStateUUID();
    const QUuid second = freshViewStateUUID();
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.isNull());
    // Random is UUID version 4, so an identifier built from a clock or from a hashed name would
    // fail here even if it were unique.
    EXPECT_EQ(first.version(), QUuid::Random);
}

}  // namespace
}  // namespace quorla::ui
