/*
 * Pins the JSON written for a failed tool call, whose message falls back to the code, and the code
 * text that a tool error gives back.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolResult.h"

#include <gtest/gtest.h>

#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "LocalMCP/LocalMCPTestJSON.h"

namespace quorla::app_logic {
namespace {

using testing::json;

TEST(LocalMCPToolResultTest, ErrorCarriesTheCodeAsMessageUnlessOneIsGiven) {
    const LocalMCPToolResult withoutMessage = LocalMCPToolResult::error("TASK_NOT_FOUND");
    const LocalMCPToolResult withMessage = LocalMCPToolResult::error("TASK_NOT_FOUND", "gone");

    // Both sides pass through the JSON reader, so the spacing of the text does not matter.
    EXPECT_EQ(json(withoutMessage.json),
              json(R"({"error":"TASK_NOT_FOUND","message":"TASK_NOT_FOUND"})"));
    EXPECT_TRUE(withoutMessage.isError);
    // An error built from a code alone claims no saved changes.
    EXPECT_EQ(withoutMessage.committedMutations, 0);
    EXPECT_EQ(json(withMessage.json), json(R"({"error":"TASK_NOT_FOUND","message":"gone"})"));
}

TEST(LocalMCPToolResultTest, ToolErrorsGiveTheirCodeText) {
    EXPECT_EQ(LocalMCPToolError::invalidArguments().code(), "INVALID_ARGUMENTS");
    EXPECT_EQ(LocalMCPToolError::withCode("TASK_NOT_FOUND").code(), "TASK_NOT_FOUND");
}

}  // namespace
}  // namespace quorla::app_logic
