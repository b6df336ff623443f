/*
 * Serialises the error object to JSON text; a caller whose call had already committed changes,
 * such as LocalMCPToolService::execute, overwrites the zero count afterwards.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolResult.h"

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"

namespace quorla::app_logic {

LocalMCPToolResult LocalMCPToolResult::error(const std::string& code,
                                             const std::optional<std::string>& message) {
    const LocalMCPJSON object =
        LocalMCPJSONObject{{"error", code}, {"message", message.value_or(code)}};
    return {.json = object.data(), .isError = true, .committedMutations = 0};
}

}  // namespace quorla::app_logic
