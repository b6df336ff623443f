/*
 * Measures and places the card and button from plain numbers. Both size and arrange derive the
 * card's width through cardProposal, so they agree as long as they get the same width and measure.
 */
#include "UI/TaskList/TaskListComposerLayoutLogic.h"

#include <algorithm>

namespace quorla::ui::TaskListComposerLayoutLogic {

namespace {

// With a button of 40 and spacing of 8, a width of 300 leaves the card 252, and a width of 30
// leaves it 0 instead of -18.
double cardProposal(const TaskListComposerSlots& slots, double width) {
    return slots.vertical ? width : std::max(width - slots.buttonWidth - slots.spacing, 0.0);
}

}  // namespace

TaskListComposerSize size(const TaskListComposerSlots& slots, std::optional<double> proposedWidth,
                          const TaskListComposerCardMeasure& measure) {
    // Without a proposal the card's ideal width stands for the whole row: an ideal of 200 beside
    // 48 of button and spacing has the card measured again at 152.
    const double width = proposedWidth.value_or(measure(std::nullopt).width);
    const TaskListComposerSize card = measure(cardProposal(slots, width));
    if (slots.vertical) {
        return {std::max(card.width, slots.buttonWidth),
                card.height + slots.spacing + slots.buttonWidth};
    }
    return {card.width + slots.spacing + slots.buttonWidth, card.height};
}

TaskListComposerArrangement arrange(const TaskListComposerSlots& slots, double boundsWidth,
                                    const TaskListComposerCardMeasure& measure) {
    const TaskListComposerSize card = measure(cardProposal(slots, boundsWidth));
    TaskListComposerArrangement arrangement{.card = card, .buttonSide = slots.buttonWidth};
    if (slots.vertical) {
        arrangement.buttonY = card.height + slots.spacing;
    } else {
        arrangement.buttonX = card.width + slots.spacing;
    }
    return arrangement;
}

TaskListComposerInsets placementInsets(
    double availableWidth, const std::optional<app_logic::TaskListColumnRegion>& region) {
    if (!region) {
        return {0, availableWidth, 0};
    }
    // In 1000 of width, a region at 200 that is 500 wide leaves 300 trailing.
    return {region->minX, region->width, availableWidth - region->minX - region->width};
}

}  // namespace quorla::ui::TaskListComposerLayoutLogic
