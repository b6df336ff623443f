#include "UI/TaskList/TaskListComposerLayoutLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quorla::ui {
namespace {

namespace ComposerLayout = TaskListComposerLayoutLogic;

// A card that fills what it is offered, at a fixed height, recording the widths proposed.
struct FillingCard {
    double idealWidth = 200;
    double height = 60;
    std::vector<std::optional<double>> proposals;

    // The returned function points back at this card, so the card must outlive it. Without a width
    // it answers with `idealWidth`.
    TaskListComposerCardMeasure measure() {
        return [this](std::optional<double> width) {
            proposals.push_back(width);
            return TaskListComposerSize{width.value_or(idealWidth), height};
        };
    }
};

// The fields are whether the button goes under the card, the spacing, and the button's side.
// Beside the card, the button thus takes 8 + 48 = 56 of the width.
constexpr TaskListComposerSlots kBeside{false, 8, 48};
constexpr TaskListComposerSlots kUnder{true, 8, 48};

TEST(TaskListComposerLayoutLogicTest, BesideTheCardTheButtonTakesItsSquareFromTheProposal) {
    struct Case {
        const char* name;
        std::optional<double> proposed;
        double cardProposal;
        TaskListComposerSize size;
    };
    // Of 300, the card is offered 300 - 56 = 244. Of 40 nothing is left, so the card gets 0 rather
    // than a negative width and the total stays 56. With no proposal the ideal 200 stands in,
    // which leaves 144.
    const Case cases[] = {
        {"300 wide", 300, 244, {300, 60}},
        {"narrower than the button and spacing", 40, 0, {56, 60}},
        {"no proposal: the card's ideal width", std::nullopt, 144, {200, 60}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        FillingCard card;
        EXPECT_EQ(ComposerLayout::size(kBeside, each.proposed, card.measure()), each.size);
        ASSERT_FALSE(card.proposals.empty());
        // The last proposal is the one that counts; earlier measuring passes are left open.
        EXPECT_EQ(card.proposals.back(), each.cardProposal);
    }

    FillingCard card;
    const TaskListComposerArrangement arrangement =
        ComposerLayout::arrange(kBeside, 40, card.measure());
    EXPECT_EQ(arrangement.card, (TaskListComposerSize{0, 60}));
    EXPECT_EQ(arrangement.buttonSide, 48) << "the button keeps its full square";
    // The button then ends at 8 + 48 = 56, beyond the 40 proposed.
    EXPECT_EQ(arrangement.buttonX, 8) << "after the card's own width, not the bounds' end";
    EXPECT_EQ(arrangement.buttonY, 0);
}

TEST(TaskListComposerLayoutLogicTest, UnderTheCardTheButtonAddsItsSquareAndSpacing) {
    FillingCard card;
    EXPECT_EQ(ComposerLayout::size(kUnder, std::nullopt, card.measure()),
              (TaskListComposerSize{200, 116}));
    // The ideal width is proposed back to the card as a definite one. The height is 60 + 8 + 48 =
    // 116.
    EXPECT_EQ(card.proposals.back(), 200);

    FillingCard narrow;
    narrow.idealWidth = 30;
    EXPECT_EQ(ComposerLayout::size(kUnder, std::nullopt, narrow.measure()),
              (TaskListComposerSize{48, 116}))
        << "at least the button wide";

    // The card keeps the full 300, and the button starts below it at 60 + 8 = 68.
    FillingCard placed;
    EXPECT_EQ(ComposerLayout::arrange(kUnder, 300, placed.measure()),
              (TaskListComposerArrangement{
                  .card = {300, 60}, .buttonX = 0, .buttonY = 68, .buttonSide = 48}));
}

TEST(TaskListComposerLayoutLogicTest, PlacementFollowsTheRegionOrTakesTheWholeWidth) {
    app_logic::TaskListColumnRegion region;
    region.minX = 300;
    region.width = 400;
    // The region starts at 300 and is 400 wide, which leaves 1000 - 300 - 400 = 300 after it.
    EXPECT_EQ(ComposerLayout::placementInsets(1000, region),
              (TaskListComposerInsets{300, 400, 300}));
    EXPECT_EQ(ComposerLayout::placementInsets(1000, std::nullopt),
              (TaskListComposerInsets{0, 1000, 0}));
}

}  // namespace
}  // namespace quorla::ui
