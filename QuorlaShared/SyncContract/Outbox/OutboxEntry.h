// Outbox entries shared by the task and list outboxes: a mutation with its delivery state, fixed
// by the entry's type, or held as a field where it is known only at run time.
#pragma once

#include <array>
#include <concepts>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::sync {

// Waiting to be pushed, or part of a push that has not been settled.
enum class OutboxStatus { queued, inFlight };

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::OutboxStatus> {
    using enum quorla::sync::OutboxStatus;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::sync::OutboxStatus>>({
        {queued, "QUEUED"},
        {inFlight, "IN_FLIGHT"},
    });
    static constexpr bool codedInJson = true;
};

namespace quorla::sync {

// A state marker: a type that only names a status, used as a type parameter and never made.
template <class State>
concept OutboxEntryState = requires {
    { State::value } -> std::convertible_to<OutboxStatus>;
};

// Marks an entry waiting to be pushed.
struct QueuedOutboxState {
    static constexpr OutboxStatus value = OutboxStatus::queued;
    QueuedOutboxState() = delete;
};

// Marks an entry taken into a push that has not been settled.
struct InFlightOutboxState {
    static constexpr OutboxStatus value = OutboxStatus::inFlight;
    InFlightOutboxState() = delete;
};

// An entry whose state is part of its type, so an entry of the wrong state does not compile where
// the other is expected. The mutation is kept unchanged from when it was created.
template <class Mutation, OutboxEntryState State>
struct OutboxEntry {
    static constexpr OutboxStatus state = State::value;

    Mutation mutation;

    bool operator==(const OutboxEntry&) const = default;
};

// An entry whose state is known only at run time (a stored row, a pending change on show).
template <class Mutation>
struct PendingOutboxEntry {
    Mutation mutation{};
    OutboxStatus state = OutboxStatus::queued;

    PendingOutboxEntry() = default;
    PendingOutboxEntry(Mutation mutation, OutboxStatus state)
        : mutation(std::move(mutation)), state(state) {}
    // The entry's mutation with its marker's status.
    template <OutboxEntryState State>
    explicit PendingOutboxEntry(OutboxEntry<Mutation, State> entry)
        : mutation(std::move(entry.mutation)), state(State::value) {}

    bool operator==(const PendingOutboxEntry&) const = default;
};

// Fails reading an entry whose "state" is not its type's: a data-corrupted error at `state`
// ending in "Outbox state mismatch".
[[noreturn]] void throwOutboxStateMismatch(const nlohmann::ordered_json& state);

// Both entries code to the ordered object {"mutation", "state"}, both keys required. A typed entry
// reads "state" first and fails on another status with "Outbox state mismatch" before reading the
// mutation; a pending entry reads "mutation", then "state", and takes either status. A status
// other than "QUEUED" or "IN_FLIGHT" fails as an unknown raw value. The mutation needs an
// ordered_json coding. (`Json` is nlohmann::ordered_json; a parameter only so that this header
// needs the library's declarations alone.)
template <class Json, class Mutation, class State>
requires std::same_as<Json, nlohmann::ordered_json>
void to_json(Json& json, const OutboxEntry<Mutation, State>& entry) {
    json = Json::object();
    json["mutation"] = Json(entry.mutation);
    json["state"] = Json(entry.state);
}

template <class Json, class Mutation, class State>
requires std::same_as<Json, nlohmann::ordered_json>
void from_json(const Json& json, OutboxEntry<Mutation, State>& entry) {
    const Json& state = json.at("state");
    if (state.template get<OutboxStatus>() != State::value) {
        throwOutboxStateMismatch(state);
    }
    entry.mutation = json.at("mutation").template get<Mutation>();
}

template <class Json, class Mutation>
requires std::same_as<Json, nlohmann::ordered_json>
void to_json(Json& json, const PendingOutboxEntry<Mutation>& entry) {
    json = Json::object();
    json["mutation"] = Json(entry.mutation);
    json["state"] = Json(entry.state);
}

template <class Json, class Mutation>
requires std::same_as<Json, nlohmann::ordered_json>
void from_json(const Json& json, PendingOutboxEntry<Mutation>& entry) {
    auto mutation = json.at("mutation").template get<Mutation>();
    entry = PendingOutboxEntry<Mutation>(std::move(mutation),
                                         json.at("state").template get<OutboxStatus>());
}

}  // namespace quorla::sync
