// The coded JSON of a task input: any bytes either fail to read with the JSON library's error or
// read as an input whose written form reads back to the same written form (the input has no
// equality of its own).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Task/Task.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quorla::domain::CreateTaskInput;
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    CreateTaskInput input;
    try {
        input = json.get<CreateTaskInput>();
    } catch (const nlohmann::ordered_json::exception&) {
        return 0;
    }
    const nlohmann::ordered_json written = input;
    const std::string text = written.dump();
    const nlohmann::ordered_json rewritten =
        nlohmann::ordered_json::parse(text).get<CreateTaskInput>();
    if (rewritten.dump() != text) {
        std::abort();
    }
    return 0;
}
