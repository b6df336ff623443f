/*
 * Checks which text a subtask edit has to save: the trimmed draft, or nothing when that is empty
 * or equals the original.
 */
#include "AppLogic/TaskDetail/TaskDetailSubtaskEditLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace {

TEST(TaskDetailSubtaskEditLogicTest, SavesTheTrimmedTextWhenItChanged) {
    struct Case {
        const char* name;
        std::string draft;
        std::string original;
        std::optional<std::string> expected;
    };
    // Only the draft is trimmed, so "milk" against " milk " is still a change. The comparison does
    // not normalize Unicode: "e" with a combining accent differs from the single accented letter
    // although both look alike.
    const std::vector<Case> cases{
        {"spaces added around", "  milk  ", "milk", std::nullopt},
        {"another original", "  milk  ", "bread", "milk"},
        {"no-break spaces only", "\u00A0\u00A0", "milk", std::nullopt},
        {"an original with outer spaces is saved trimmed", "milk", " milk ", "milk"},
        {"a decomposed letter differs", "Cafe\u0301", "Caf\u00E9", "Cafe\u0301"},
        {"a line separator is trimmed", "\u2028milk", "milk", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskDetailSubtaskEditLogic::textToSave(row.draft, row.original), row.expected);
    }
}

}  // namespace
}  // namespace quorla::app_logic
