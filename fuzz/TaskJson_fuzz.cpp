// A task's coded JSON as stored: any bytes either fail to read with the JSON library's error or
// read as a task that is written and read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Domain/Core/Json.h"
#include "Domain/Task/Task.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quorla::domain::Task;
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    Task task;
    try {
        task = json.get<Task>();
    } catch (const nlohmann::ordered_json::exception&) {
        return 0;
    }
    const nlohmann::ordered_json written = task;
    const auto back = nlohmann::ordered_json::parse(written.dump()).get<Task>();
    if (back != task) {
        std::abort();
    }
    return 0;
}
