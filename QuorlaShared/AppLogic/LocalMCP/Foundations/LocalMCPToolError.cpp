/*
 * Gives a failure its code text: the carried one, or kInvalidArguments for the case that carries
 * none.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"

#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"

namespace quorla::app_logic {

std::string LocalMCPToolError::code() const {
    if (const auto* carried = std::get_if<Code>(&value)) {
        return carried->text;
    }
    return kInvalidArguments;
}

}  // namespace quorla::app_logic
