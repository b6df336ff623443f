/*
 * Checks how tool arguments are read from a JSON object: a required string is strict, while a list
 * of strings is lenient.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalMCP/LocalMCPTestJSON.h"

namespace quorla::app_logic {
namespace {

using testing::json;

// An absent member, a null and a number all give the same invalid-arguments error. Empty or padded
// text is accepted and returned untrimmed.
TEST(LocalMCPArgumentsTest, RequiredStringWantsATextMember) {
    for (const char* arguments : {R"({})", R"({"task_id":null})", R"({"task_id":1})"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(requiredString("task_id", *json(arguments).object()),
                  std::unexpected(LocalMCPToolError::invalidArguments()));
    }
    EXPECT_EQ(requiredString("task_id", *json(R"({"task_id":""})").object()), "");
    EXPECT_EQ(requiredString("task_id", *json(R"({"task_id":" t "})").object()), " t ");
}

// Elements that are not text are skipped without an error, so ["b",1,null,"a"] gives b, a.
TEST(LocalMCPArgumentsTest, StringListKeepsTheTextElementsInOrder) {
    EXPECT_EQ(stringList("assignee_user_ids",
                         *json(R"({"assignee_user_ids":["b",1,null,"a"]})").object()),
              (std::vector<std::string>{"b", "a"}));
    // A member of the wrong kind reads like an absent one: an empty list.
    for (const char* arguments : {R"({"assignee_user_ids":"a"})", R"({})"}) {
        SCOPED_TRACE(arguments);
        EXPECT_TRUE(stringList("assignee_user_ids", *json(arguments).object()).empty());
    }
}

}  // namespace
}  // namespace quorla::app_logic
