#include "LocalDBModel/Outbox/OutboxPayloadWriter.h"

#include <nlohmann/json.hpp>

namespace quorla::local_db {

std::string writeTaskOutboxPayload(const LocalTaskOutboxPayload& payload) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["mutation"] = payload.mutation;
    document["delivery"] = payload.delivery;
    return document.dump();
}

std::string writeListOutboxPayload(const sync::ListMutation& mutation) {
    return nlohmann::ordered_json(mutation).dump();
}

}  // namespace quorla::local_db
