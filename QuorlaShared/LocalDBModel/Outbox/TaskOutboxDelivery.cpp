/*
 * Converts a task delivery to and from its JSON object and derives the outbox state from the case
 * it holds. Both directions ask the lease's `isValid` before accepting a widget delivery, so an
 * empty owner or an out-of-range expiry is neither written nor read. A refusal is thrown, not
 * returned, so callers of either conversion must expect an exception.
 */
#include "LocalDBModel/Outbox/TaskOutboxDelivery.h"

#include <cstdint>
#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

namespace {

constexpr char kInvalidTaskOutboxDelivery[] = "Invalid Task Outbox delivery";

}  // namespace

sync::OutboxStatus TaskOutboxDelivery::state() const {
    return std::holds_alternative<Queued>(value) ? sync::OutboxStatus::queued
                                                 : sync::OutboxStatus::inFlight;
}

void to_json(nlohmann::ordered_json& json, const TaskOutboxDelivery& delivery) {
    if (std::holds_alternative<TaskOutboxDelivery::Queued>(delivery.value)) {
        json = nlohmann::ordered_json{{"kind", "QUEUED"}};
    } else if (std::holds_alternative<TaskOutboxDelivery::App>(delivery.value)) {
        json = nlohmann::ordered_json{{"kind", "APP"}};
    } else {
        const WidgetTaskMutationLease& lease =
            std::get<TaskOutboxDelivery::Widget>(delivery.value).lease;
        // Checked before `json` is assigned, so a refused lease leaves the target as it was. The
        // check also keeps the cast below defined, since a NaN or an expiry beyond the 64-bit
        // range has no integer value.
        if (!lease.isValid()) {
            domain::throwDataCorrupted(nlohmann::json(nlohmann::ordered_json(lease)),
                                       kInvalidTaskOutboxDelivery);
        }
        json = nlohmann::ordered_json::object();
        json["kind"] = "WIDGET";
        json["ownerToken"] = lease.ownerToken;
        // A valid expiry is a whole number within 2^53 - 1, so it is written without a fraction.
        json["expiresAtMilliseconds"] = static_cast<std::int64_t>(lease.expiresAtMilliseconds);
    }
}

void from_json(const nlohmann::json& json, TaskOutboxDelivery& delivery) {
    const nlohmann::json& kind = json.at("kind");
    const auto text = kind.get<std::string>();
    if (text == "QUEUED") {
        delivery = {TaskOutboxDelivery::Queued{}};
    } else if (text == "APP") {
        delivery = {TaskOutboxDelivery::App{}};
    } else if (text == "WIDGET") {
        // The lease is read from the delivery object itself, beside `kind`; a missing key or a
        // wrong type throws here, before the validity check.
        auto lease = json.get<WidgetTaskMutationLease>();
        if (!lease.isValid()) {
            domain::throwDataCorrupted(json, kInvalidTaskOutboxDelivery);
        }
        delivery = {TaskOutboxDelivery::Widget{std::move(lease)}};
    } else {
        domain::throwDataCorrupted(kind, kInvalidTaskOutboxDelivery);
    }
}

}  // namespace quorla::local_db
