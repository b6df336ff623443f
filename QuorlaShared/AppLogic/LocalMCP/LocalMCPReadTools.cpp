// The bodies of the read-only tools.
#include "AppLogic/LocalMCP/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/LocalMCPToolService.h"

namespace quorla::app_logic {

QCoro::Task<LocalMCPJSON> LocalMCPToolService::runReadTool(std::string /*name*/,
                                                           LocalMCPJSONObject /*arguments*/,
                                                           LocalMCPToolLimits /*limits*/) {
    throw LocalMCPToolError::withCode(kUnknownTool);
}

}  // namespace quorla::app_logic
