// The arithmetic of the composer's two-slot layout (the card, then the square AI button beside
// or under it) and of its placement under a list column. Pure.
#pragma once

#include <functional>
#include <optional>

#include "AppLogic/TaskList/TaskListLayoutLogic.h"

namespace quorla::ui {

struct TaskListComposerSize {
    double width = 0;
    double height = 0;

    bool operator==(const TaskListComposerSize&) const = default;
};

struct TaskListComposerSlots {
    bool vertical = false;
    double spacing = 0;
    double buttonWidth = 0;

    bool operator==(const TaskListComposerSlots&) const = default;
};

// Where the card and the button go, from the bounds' top-leading corner.
struct TaskListComposerArrangement {
    double cardX = 0;
    double cardY = 0;
    TaskListComposerSize card;
    double buttonX = 0;
    double buttonY = 0;
    // The button's square side.
    double buttonSide = 0;

    bool operator==(const TaskListComposerArrangement&) const = default;
};

// The leading inset, the content's width and the trailing inset across the screen.
struct TaskListComposerInsets {
    double leading = 0;
    double width = 0;
    double trailing = 0;

    bool operator==(const TaskListComposerInsets&) const = default;
};

// The card's size for a proposed width; none asks for its ideal size.
using TaskListComposerCardMeasure = std::function<TaskListComposerSize(std::optional<double>)>;

namespace TaskListComposerLayoutLogic {

// Vertical: the card at the proposed width, then the spacing and the button (at least the
// button's width wide). Horizontal: the card at what the button and the spacing leave (never
// below 0), then both; the button's height does not count. No proposal means the card's ideal
// width.
[[nodiscard]] TaskListComposerSize size(const TaskListComposerSlots& slots,
                                        std::optional<double> proposedWidth,
                                        const TaskListComposerCardMeasure& measure);

// The card measured again for `boundsWidth` at the top-leading corner; the button under it, or
// after the card's own measured width (not at the bounds' end), top-aligned, as a square.
[[nodiscard]] TaskListComposerArrangement arrange(const TaskListComposerSlots& slots,
                                                  double boundsWidth,
                                                  const TaskListComposerCardMeasure& measure);

// The whole width without a region; the region's start and width with one, the rest trailing.
[[nodiscard]] TaskListComposerInsets placementInsets(
    double availableWidth, const std::optional<app_logic::TaskListColumnRegion>& region);

}  // namespace TaskListComposerLayoutLogic

}  // namespace quorla::ui
