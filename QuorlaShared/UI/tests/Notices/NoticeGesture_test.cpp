/*
 * Checks the rules for pressing or dragging a notice card, where a negative height is a move
 * upward. A state passes through changed for each move, ending then chooses between dismiss and
 * snapBack from that state and the last move, and ended applies the choice.
 */
#include "UI/Notices/NoticeGesture.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::ui {
namespace {

// The distance from where the press began, not from the move before: a drag up and back ends at 0,
// 0.
struct Move {
    double w;
    double h;
};

// Runs the moves of one gesture with threshold 8 and ends it at the last one.
std::pair<NoticeGestureState, NoticeGestureEnding> gesture(const std::vector<Move>& moves) {
    NoticeGestureState state;
    for (const Move& move : moves) {
        state = NoticeGesture::changed(state, move.w, move.h, 8);
    }
    const Move last = moves.empty() ? Move{0, 0} : moves.back();
    const NoticeGestureEnding ending = NoticeGesture::ending(state, last.w, last.h);
    return {NoticeGesture::ended(state, ending), ending};
}

TEST(NoticeGestureTest, EndsAsTheRulesSay) {
    struct Row {
        const char* name;
        std::vector<Move> moves;
        NoticeGestureEnding ending;
    };
    using enum NoticeGestureEnding;
    // A gesture that stays under 8 on both axes counts as a press and dismisses. Once 8 is
    // reached, it dismisses only if it ends further up than sideways: 30 against 10 does, 30
    // against 30 does not.
    const std::vector<Row> rows = {
        {"a press without moving", {}, dismiss},
        {"under 8 on both axes", {{7.9, -3}, {-7.9, 7.9}, {2, 2}}, dismiss},
        {"10 up and back", {{0, -10}, {0, 0}}, snapBack},
        {"exactly 8 sideways, back to h 0", {{8, 0}}, snapBack},
        {"30 up, 10 sideways", {{10, -30}}, dismiss},
        {"30 up, 40 sideways", {{40, -30}}, snapBack},
        {"30 up, exactly 30 sideways", {{30, -30}}, snapBack},
        {"20 straight down", {{0, 20}}, snapBack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [state, ending] = gesture(row.moves);
        EXPECT_EQ(ending, row.ending);
        EXPECT_FALSE(state.hasDragged);
        EXPECT_EQ(state.isDismissing, row.ending == dismiss);
    }
}

TEST(NoticeGestureTest, TheCardFollowsUpwardOnlyAndKeepsItsOffsetWhenDismissed) {
    // The 20 downward passes the threshold, so the gesture counts as a drag even though the offset
    // is held at 0.
    NoticeGestureState state = NoticeGesture::changed({}, 3, 20, 8);
    EXPECT_EQ(state.dragOffset, 0) << "moving down holds the card";
    EXPECT_TRUE(state.hasDragged);
    // A move of 2 is under the threshold, but the drag has already begun, so the card still
    // follows it.
    state = NoticeGesture::changed(state, 0, -2, 8);
    EXPECT_EQ(state.dragOffset, -2);
    EXPECT_TRUE(state.hasDragged) << "stays dragged until the end";

    state = NoticeGesture::changed(state, 1, -25, 8);
    // Both endings are applied to the same state: dismiss keeps the offset of -25, while snapBack
    // returns it to 0.
    const NoticeGestureState dismissed = NoticeGesture::ended(state, NoticeGestureEnding::dismiss);
    EXPECT_EQ(dismissed.dragOffset, -25);
    EXPECT_TRUE(dismissed.isDismissing);
    EXPECT_EQ(NoticeGesture::ended(state, NoticeGestureEnding::snapBack).dragOffset, 0);
}

}  // namespace
}  // namespace quorla::ui
