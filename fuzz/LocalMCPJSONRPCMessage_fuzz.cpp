// The local MCP server's reading of a JSON-RPC body, which any local process sends: a body the
// nesting scan lets through reads and is written again without exhausting the stack, and what
// is written reads back equal; the scan of an answer's top-level members accepts exactly the
// objects the parser accepts, and its members read back as that object; a usable id survives the
// trip through its JSON form, and the oversize answer for it reads back with that id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FirestoreContract/FirestoreJSON.h"
#include "LocalMCP/LocalMCPJSONMembers.h"
#include "LocalMCP/LocalMCPJSONRPCMessage.h"
#include "LocalMCP/LocalMCPOversizeAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::local_mcp;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (nestsDeeperThan(bytes, quorla::firestore::kMaximumJsonNestingDepth)) {
        return 0;
    }
    const auto message = parseJSONRPC(bytes);
    const auto members = topLevelMembers(bytes);
    if (members.has_value() != (!message.is_discarded() && message.is_object())) {
        std::abort();
    }
    if (message.is_discarded()) {
        return 0;
    }
    if (parseJSONRPC(encodeJSONRPC(message)) != message) {
        std::abort();
    }
    if (members) {
        auto rebuilt = nlohmann::json::object();
        for (const auto& member : *members) {
            const auto value = parseJSONRPC(member.value);
            if (value.is_discarded()) {
                std::abort();
            }
            rebuilt[member.name] = value;
        }
        if (rebuilt != message) {
            std::abort();
        }
    }
    const auto id = decodeRequestID(message);
    if (!id) {
        return 0;
    }
    const nlohmann::json carrier = {{"id", requestIDJSON(*id)}};
    const auto oversize = parseJSONRPC(oversizeAnswerBody(*id));
    if (decodeRequestID(carrier) != id || !oversize.is_object() ||
        decodeRequestID(oversize) != id || oversize["result"]["isError"] != true) {
        std::abort();
    }
    return 0;
}
