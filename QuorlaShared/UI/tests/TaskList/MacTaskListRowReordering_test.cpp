/*
 * Checks the pure functions behind dragging a task row: writing and reading the JSON payload that
 * carries the task id, and choosing the side of a row on which a drop lands.
 */
#include "UI/TaskList/MacTaskListRowReordering.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorla::ui {
namespace row_reordering_test {

namespace Reordering = MacTaskListRowReordering;

TEST(MacTaskListRowReorderingTest, ThePayloadIsTheOneMemberObjectAndReadsBackItsTask) {
    EXPECT_EQ(Reordering::dragPayload("abc"), R"({"taskID":"abc"})");
    // The quote is escaped, while the slash and the two UTF-8 bytes stay as they are. The expected
    // text is split because a raw string literal does not process \x escapes.
    EXPECT_EQ(Reordering::dragPayload("a\"b/\xC3\xA9"), R"({"taskID":"a\"b/)"
                                                        "\xC3\xA9"
                                                        R"("})");
    // The empty id is among the round trips: it reads back as an empty string, not as nullopt.
    for (const char* taskID : {"abc", "", "a\"b/\xC3\xA9", "list:L 2"}) {
        SCOPED_TRACE(taskID);
        EXPECT_EQ(Reordering::draggedTaskID(Reordering::dragPayload(taskID)), taskID);
    }
    EXPECT_EQ(Reordering::dragKey(), QUORLA_REVERSE_DNS_PREFIX ".task-reorder");
}

// The member name is case sensitive, a second member spoils the object, and so does a byte that is
// not valid UTF-8.
TEST(MacTaskListRowReorderingTest, AnythingButOneStringMemberTaskIDIsUnreadable) {
    for (const char* payload :
         {"", "abc", R"("abc")", "[]", "{}", R"({"taskID":3})", R"({"taskID":null})",
          R"({"taskID":["a"]})", R"({"taskId":"a"})", R"({"taskID":"a","more":1})",
          R"({"taskID":"a")", "{\"taskID\":\"\xFF\"}"}) {
        SCOPED_TRACE(payload);
        EXPECT_EQ(Reordering::draggedTaskID(payload), std::nullopt);
    }
}

// The limit is half the height and belongs to the lower half: for 44 high, 21.9 means before and
// 22 means after. At height 0 the limit is 0, so both 0 and 30 mean after.
TEST(MacTaskListRowReorderingTest, TheLowerHalfFromTheMiddleOnMeansAfter) {
    struct Case {
        double y;
        double height;
        bool after;
    };
    for (const Case& each : {Case{21.9, 44, false}, Case{22, 44, true}, Case{43, 44, true},
                             Case{0, 44, false}, Case{0, 0, true}, Case{30, 0, true}}) {
        SCOPED_TRACE(testing::Message() << each.y << " of " << each.height);
        EXPECT_EQ(Reordering::dropsAfter(each.y, each.height), each.after);
    }
}

}  // namespace row_reordering_test
}  // namespace quorla::ui
