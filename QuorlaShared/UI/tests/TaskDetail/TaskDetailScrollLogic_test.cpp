/*
 * Checks the scroll decisions of the task detail screen as plain calls with values, with no window
 * or event loop. Keys are byte lists that change when a scroll may be due, targets name the row to
 * show and how to anchor it, and the destination turns a row's place into a scroll offset. The
 * tests follow that path from key to target to offset, mostly as tables whose row name is traced
 * on a failure.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UI/TaskDetail/TaskDetailScreenLogic.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace scroll_logic_test {

using app_logic::TaskDetailComment;
using app_logic::TaskDetailSubtask;
using Anchor = TaskDetailScrollAnchor;
using Kind = TaskDetailScrollIdentity::Kind;
using Text = std::optional<std::string>;
namespace logic = TaskDetailScreenLogic;

// Copies the text byte for byte, so a character outside ASCII becomes several entries.
logic::Bytes bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TaskDetailScrollTarget input(std::string_view identifier, Anchor anchor) {
    return {.identity = {.kind = Kind::input, .bytes = bytes(identifier)}, .anchor = anchor};
}

// The ID doubles as the text, and the remaining fields are left empty because the scroll logic is
// tested on identities.
TaskDetailComment comment(const char* id) {
    return {.id = id, .authorLabel = "", .isOwn = false, .text = id, .createdAt = std::nullopt};
}

TEST(TaskDetailScrollLogicTest, TheFocusKeyJoinsItsFourPartsWithColons) {
    EXPECT_EQ(logic::focusScrollKey("app-shell-task-detail-subtask", "s9", 3, 2),
              bytes("app-shell-task-detail-subtask:s9:3:2"));
    // Absent parts become empty text but keep their colons, so the key still has four fields.
    EXPECT_EQ(logic::focusScrollKey(std::nullopt, std::nullopt, 0, 0), bytes("::0:0"));
    // The é is two bytes in UTF-8, C3 A9, and the numbers are written in decimal without padding.
    EXPECT_EQ(logic::focusScrollKey("é", std::nullopt, 10, 100), bytes("\xC3\xA9::10:100"));
}

TEST(TaskDetailScrollLogicTest, TheCommentKeyIsTheRequestThenEveryCommentIdentity) {
    // The requested ID comes first and is then repeated at its place in the list. The key
    // therefore changes when the request changes and also when a comment arrives.
    EXPECT_EQ(logic::commentScrollKey("c2", {comment("c1"), comment("c2")}),
              (std::vector<logic::Bytes>{bytes("c2"), bytes("c1"), bytes("c2")}));
    // No request still gives one empty entry, so the first place belongs to the request even when
    // there are no comments.
    EXPECT_EQ(logic::commentScrollKey(std::nullopt, {}), std::vector<logic::Bytes>{bytes("")});
}

TEST(TaskDetailScrollLogicTest, TheFocusedInputOrTheSubtaskAddedLastIsTheTarget) {
    // One added subtask is open ("s9") and one completed ("s7"). "s5" in the cases below is in
    // neither state, as it is not in the list.
    const std::vector<TaskDetailSubtask> subtasks{{.id = "s1", .text = "a", .completed = false},
                                                  {.id = "s9", .text = "b", .completed = false},
                                                  {.id = "s7", .text = "c", .completed = true}};
    struct Case {
        const char* name;
        Text focused;
        Text lastAdded;
        std::optional<TaskDetailScrollTarget> target;
    };
    // The subtask added last replaces the composer as the target when the composer has the focus
    // and that subtask is listed and still open. Otherwise the composer itself goes to the top.
    // Other inputs ignore the added subtask and need no more than to be in view, which is anchor
    // none.
    const Case cases[] = {
        {"nothing focused", std::nullopt, "s9", std::nullopt},
        {"the composer after an open subtask was added", "app-shell-task-detail-subtask", "s9",
         input("app-shell-task-detail-subtask-s9-edit", Anchor::none)},
        {"the composer after a subtask that is completed now", "app-shell-task-detail-subtask",
         "s7", input("app-shell-task-detail-subtask", Anchor::top)},
        {"the composer, the added subtask gone", "app-shell-task-detail-subtask", "s5",
         input("app-shell-task-detail-subtask", Anchor::top)},
        {"the composer, nothing added", "app-shell-task-detail-subtask", std::nullopt,
         input("app-shell-task-detail-subtask", Anchor::top)},
        {"the comment input", "app-shell-task-detail-comment", "s9",
         input("app-shell-task-detail-comment", Anchor::none)},
        {"a subtask's editor", "app-shell-task-detail-subtask-s1-edit", std::nullopt,
         input("app-shell-task-detail-subtask-s1-edit", Anchor::none)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(logic::focusScrollTarget(row.focused, row.lastAdded, subtasks), row.target);
    }
}

TEST(TaskDetailScrollLogicTest, AFocusedCommentIsTheTargetOncePerRequest) {
    const std::vector<TaskDetailComment> comments{comment("c1"), comment("c2")};
    const TaskDetailScrollTarget c2{.identity = {.kind = Kind::comment, .bytes = bytes("c2")},
                                    .anchor = Anchor::top};
    struct Case {
        const char* name;
        Text requested;
        std::optional<logic::Bytes> lastScrolled;
        std::optional<TaskDetailScrollTarget> target;
    };
    // A target needs a request, a loaded comment with that ID, and a last scrolled ID that
    // differs. With "c2" requested, a last scroll to "c1" still gives a target while one to "c2"
    // gives none.
    const Case cases[] = {
        {"no request", std::nullopt, std::nullopt, std::nullopt},
        {"a comment not loaded", "c3", std::nullopt, std::nullopt},
        {"a loaded comment", "c2", std::nullopt, c2},
        {"after another", "c2", bytes("c1"), c2},
        {"scrolled to already", "c2", bytes("c2"), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(logic::commentScrollTarget(row.requested, comments, row.lastScrolled),
                  row.target);
    }
    // Both identities hold the bytes "c2", so the kind alone tells them apart.
    EXPECT_NE(c2.identity, input("c2", Anchor::top).identity) << "a comment is not an input";
}

TEST(TaskDetailScrollLogicTest, TheDestinationShowsTheRowWithinTheContent) {
    struct Case {
        const char* name;
        double rowTop;
        double rowHeight;
        double viewportTop;
        Anchor anchor;
        double destination;
    };
    // A visible area 400 high over content 2000 high.
    const Case cases[] = {
        {"top anchor below", 900, 50, 100, Anchor::top, 900},
        {"top anchor above", 40, 50, 100, Anchor::top, 40},
        {"top anchor near the end", 1900, 50, 100, Anchor::top, 1600},
        {"none, in view", 200, 50, 100, Anchor::none, 100},
        {"none, above", 40, 50, 100, Anchor::none, 40},
        {"none, below", 900, 50, 100, Anchor::none, 550},
        {"none, taller than the area", 900, 600, 100, Anchor::none, 900},
        {"none, past the end", 1990, 50, 100, Anchor::none, 1600},
    };
    // The largest offset is 2000 - 400 = 1600, which caps the row at 1900. With anchor none, a row
    // at 900 needs 900 + 50 - 400 = 550 to show its lower edge; a row 600 high cannot fit, so its
    // top is shown at 900; a row at 1990 would need 1640 and is held at 1600. A row from 200 to
    // 250 is inside the view from 100 to 500, so nothing moves.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(logic::scrollDestination(row.rowTop, row.rowHeight, row.viewportTop, 400, 2000,
                                           row.anchor),
                  row.destination);
    }
    // Content 350 high in an area of 400 would give a largest offset of -50; the result is held at
    // 0.
    EXPECT_EQ(logic::scrollDestination(300, 50, 0, 400, 350, Anchor::top), 0) << "content fits";
}

}  // namespace scroll_logic_test
}  // namespace quorla::ui
