// The dispatcher of the tools that change data.
#include "AppLogic/LocalMCP/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/LocalMCPToolService.h"
#include "AppLogic/LocalMCP/LocalMCPValueOrThrow.h"

namespace quorla::app_logic {

// The body has no co_await or co_return, so this is a plain function: its exceptions leave from
// the call itself, not from awaiting the task.
QCoro::Task<LocalMCPJSON> LocalMCPToolService::runMutationTool(std::string /*name*/,
                                                               LocalMCPJSONObject arguments) {
    // The text is dropped; the read only makes a bad workspace_id fail first, as invalid
    // arguments.
    valueOrThrow(requiredString("workspace_id", arguments));
    throw LocalMCPToolError::withCode(kUnknownTool);
}

}  // namespace quorla::app_logic
