// The stored JSON of task and list mutations and of their outbox entries: any bytes either fail to
// read with the JSON library's error or read as a value that is written and read back equal.
//
// Input: one byte choosing the form (task mutation, list mutation, pending task entry, pending
// list entry, queued task entry, in-flight task entry, queued list entry, in-flight list entry),
// then the JSON text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Domain/Core/Json.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/Task/TaskMutation.h"

namespace {

using nlohmann::ordered_json;
using namespace quorla::sync;

template <class Value>
void checkRoundTrip(const ordered_json& json) {
    Value value;
    try {
        value = json.get<Value>();
    } catch (const ordered_json::exception&) {
        return;
    }
    const ordered_json written = value;
    if (ordered_json::parse(written.dump()).get<Value>() != value) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto json = ordered_json::parse(data + 1, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    switch (data[0] % 8) {
        case 0:
            checkRoundTrip<TaskMutation>(json);
            break;
        case 1:
            checkRoundTrip<ListMutation>(json);
            break;
        case 2:
            checkRoundTrip<PendingOutboxEntry<TaskMutation>>(json);
            break;
        case 3:
            checkRoundTrip<PendingOutboxEntry<ListMutation>>(json);
            break;
        case 4:
            checkRoundTrip<OutboxEntry<TaskMutation, QueuedOutboxState>>(json);
            break;
        case 5:
            checkRoundTrip<OutboxEntry<TaskMutation, InFlightOutboxState>>(json);
            break;
        case 6:
            checkRoundTrip<OutboxEntry<ListMutation, QueuedOutboxState>>(json);
            break;
        default:
            checkRoundTrip<OutboxEntry<ListMutation, InFlightOutboxState>>(json);
            break;
    }
    return 0;
}
