/*
 * Checks the composer's rules for a new task: which titles are valid, when there is enough text to
 * submit, how assignees are kept free of repeats and what is left after creation. The calls take a
 * text or a state and return a new value, so the tests share no state and can run in any order.
 * Results are compared as whole values where a state is returned, which also catches a member that
 * changed by accident.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskListComposerDraft.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"

namespace quorla::app_logic {
namespace {

std::string repeatedText(const std::string& unit, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += unit;
    }
    return text;
}

TEST(TaskListComposerDraftLogicTest, TitlesCountScalarsWithoutTrimming) {
    struct Case {
        const char* name;
        std::string title;
        std::optional<std::string> error;
    };
    // The limit of 200 counts Unicode scalars, neither bytes nor visible letters. The emoji is one
    // scalar of four UTF-8 bytes, so 200 of them pass at 800 bytes. A decomposed letter is two
    // scalars, so 100 letters pass and 101, at 202 scalars, fail.
    const std::vector<Case> cases{
        {"200 letters", repeatedText("a", 200), std::nullopt},
        {"201 letters", repeatedText("a", 201), "TASK_TITLE_TOO_LONG"},
        {"200 supplementary scalars", repeatedText("\U0001F600", 200), std::nullopt},
        {"100 decomposed letters", repeatedText("e\u0301", 100), std::nullopt},
        {"101 decomposed letters", repeatedText("e\u0301", 101), "TASK_TITLE_TOO_LONG"},
        {"empty", "", "TASK_TITLE_REQUIRED"},
        {"one space", " ", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const auto result = TaskListComposerLogic::validateTitle(row.title);

        if (row.error) {
            EXPECT_EQ(result, std::unexpected(domain::DomainError{*row.error}));
        } else {
            EXPECT_EQ(result, row.title);
        }
    }
}

TEST(TaskListComposerDraftLogicTest, SubmitNeedsMoreThanComposerWhiteSpace) {
    // A single space passes validateTitle but counts as empty here, so neither check can stand in
    // for the other.
    EXPECT_TRUE(TaskListComposerLogic::isEmptyForSubmit(" "));
    EXPECT_TRUE(TaskListComposerLogic::isEmptyForSubmit("\u3000\uFEFF\t\n"));
    EXPECT_TRUE(TaskListComposerLogic::isEmptyForSubmit(""));
    EXPECT_FALSE(TaskListComposerLogic::isEmptyForSubmit(" a "));
    // U+0085 has Unicode's White_Space property, so a general Unicode trim cannot replace the
    // composer's own set, which also takes in U+FEFF.
    EXPECT_FALSE(TaskListComposerLogic::isEmptyForSubmit("\u0085")) << "no composer white space";
}

TEST(TaskListComposerDraftLogicTest, AssigneesOnceEachInOrder) {
    const domain::UserId a{"a"};
    const domain::UserId b{"b"};
    const domain::UserId c{"c"};
    const ComposerDueState withRepeat{.assigneeUserIds = {a, b, a}};

    EXPECT_EQ(TaskListComposerLogic::setAssignees({}, {a, b, a, c}).assigneeUserIds,
              (std::vector{a, b, c}));
    // Toggling an assignee who is present removes both copies, so a, b, a becomes b. Toggling an
    // absent one appends it and also drops the earlier repeat.
    EXPECT_EQ(TaskListComposerLogic::toggleAssignee(withRepeat, a).assigneeUserIds, std::vector{b});
    EXPECT_EQ(TaskListComposerLogic::toggleAssignee(withRepeat, c).assigneeUserIds,
              (std::vector{a, b, c}));
}

TEST(TaskListComposerDraftLogicTest, AfterCreationOnlyTheFocusStays) {
    const ComposerDueState busy{.applied = ComposerAppliedDue{.accessibilityWhen = "w",
                                                              .appliedText = "Call",
                                                              .due = domain::NoDue{},
                                                              .originalText = "Call today",
                                                              .when = "w"},
                                .text = "Call",
                                .selectedDue = domain::Due{domain::NoDue{}},
                                .isFocused = true,
                                .assigneeUserIds = {domain::UserId{"a"}}};

    // Focus is carried over alone; text, applied due, selected due and assignees return to their
    // defaults.
    EXPECT_EQ(TaskListComposerLogic::didCreate(busy), ComposerDueState{.isFocused = true});
    EXPECT_EQ(TaskListComposerLogic::didCreate(ComposerDueState{.text = "x"}),
              ComposerDueState::empty());
    EXPECT_EQ(TaskListComposerDraft::empty(),
              (TaskListComposerDraft{.state = ComposerDueState::empty(),
                                     .scheduleDraft = std::nullopt,
                                     .errorCode = std::nullopt,
                                     .creating = false}));
}

}  // namespace
}  // namespace quorla::app_logic
