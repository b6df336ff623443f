// Local MCP tool arguments, which any local process may send: any bytes either fail to read or read
// as a JSON value whose text reads back equal; for any tool, arguments that pass its schema and
// rules pass again once written, with the same count of mutations (none for a read-only tool).
//
// Input: one byte choosing the tool (in catalogue order), then the arguments' JSON text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::app_logic;
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto value = LocalMCPJSON::read(text);
    if (!value) {
        return 0;
    }
    const auto reread = LocalMCPJSON::read(value->data());
    if (!reread || *reread != *value) {
        std::abort();
    }

    const auto tools = LocalMCPTools::definitions();
    const auto& tool = tools[data[0] % tools.size()];
    const auto arguments = LocalMCPTools::arguments(tool.name, text);
    if (!arguments) {
        return 0;
    }
    const std::string written = LocalMCPJSON(*arguments).data();
    const auto again = LocalMCPTools::arguments(tool.name, written);
    const auto count = LocalMCPTools::mutationCount(tool.name, text);
    if (!again || *again != *arguments || !count || *count < 0 || (tool.readOnly && *count != 0) ||
        LocalMCPTools::mutationCount(tool.name, written) != count) {
        std::abort();
    }
    return 0;
}
