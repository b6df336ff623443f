/*
 * Checks that the composer can submit when no save is running and the text holds something other
 * than white space.
 */
#include "AppLogic/TaskDetail/TaskDetailInlineComposerLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorla::app_logic {
namespace {

TEST(TaskDetailInlineComposerLogicTest, SubmitsVisibleTextWhileNotSaving) {
    struct Case {
        std::string text;
        bool saving;
        bool expected;
    };
    // The fifth row strings together a next-line control, a line separator, an ideographic space
    // and a no-break space, so a test for ASCII blanks alone would wrongly accept it.
    const std::vector<Case> cases{
        {"milk", false, true},
        {"  milk\n", false, true},
        {"milk", true, false},
        {" \t\n\r", false, false},
        {"\u0085\u2028\u3000\u00A0", false, false},
        {"", false, false},
        // U+FEFF is no white space here, unlike the composer's trimming.
        {"\uFEFF", false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);

        EXPECT_EQ(TaskDetailInlineComposerLogic::canSubmit(row.text, row.saving), row.expected);
    }
}

}  // namespace
}  // namespace quorla::app_logic
