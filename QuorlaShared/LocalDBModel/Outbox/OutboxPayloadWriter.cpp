#include "LocalDBModel/Outbox/OutboxPayloadWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Domain/Core/Json.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Text/UnicodeText.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::local_db {
namespace {

// Appends `text` as the JSON library's compact dump writes a string; false, writing nothing, for
// bytes that are not UTF-8, which that dump refuses.
bool appendDumpedString(std::string& out, std::string_view text) {
    if (!domain::isWellFormedUtf8(text)) {
        return false;
    }
    firestore::appendJsonStringLiteral(out, text);
    return true;
}

template <class Enum>
bool appendDumpedRawValue(std::string& out, Enum value) {
    const std::string_view raw = domain::toRawValue(value);
    return !raw.empty() && appendDumpedString(out, raw);
}

// The delivery object as dumping its JSON tree writes it; false for a lease that is not valid or
// an owner that is not UTF-8, whose tree then reports it.
bool appendDumpedDelivery(std::string& out, const TaskOutboxDelivery& delivery) {
    if (std::holds_alternative<TaskOutboxDelivery::Queued>(delivery.value)) {
        out += R"({"kind":"QUEUED"})";
        return true;
    }
    if (std::holds_alternative<TaskOutboxDelivery::App>(delivery.value)) {
        out += R"({"kind":"APP"})";
        return true;
    }
    const WidgetTaskMutationLease& lease =
        std::get<TaskOutboxDelivery::Widget>(delivery.value).lease;
    if (!lease.isValid()) {
        return false;
    }
    out += R"({"kind":"WIDGET","ownerToken":)";
    const bool written = appendDumpedString(out, lease.ownerToken);
    out += R"(,"expiresAtMilliseconds":)";
    // A valid expiry is a whole number within 2^53 - 1, written without a fraction.
    out += std::to_string(static_cast<std::int64_t>(lease.expiresAtMilliseconds));
    out += '}';
    return written;
}

// After the command object's last member: the mutation's ids, then the delivery, closing both.
bool appendMutationIdsAndDelivery(std::string& out, const sync::TaskMutation& mutation,
                                  const TaskOutboxDelivery& delivery) {
    out += R"(},"localOperationId":)";
    bool written = appendDumpedString(out, mutation.localOperationId.value);
    out += R"(,"taskId":)";
    written = written && appendDumpedString(out, mutation.taskId.value);
    out += R"(,"workspaceId":)";
    written = written && appendDumpedString(out, mutation.workspaceId.value);
    out += R"(},"delivery":)";
    written = written && appendDumpedDelivery(out, delivery);
    out += '}';
    return written;
}

// A creation's payload written straight, byte for byte what dumping its JSON tree gives; none
// where a text is not UTF-8, a case has no raw text or the lease is not valid, whose tree then
// reports it as before.
std::optional<std::string> writtenCreationPayload(const sync::TaskMutation& mutation,
                                                  const sync::CreateTaskCommand& command,
                                                  const TaskOutboxDelivery& delivery) {
    std::string out;
    out.reserve(256 + command.title.value.size() + (command.note ? command.note->value.size() : 0) +
                64 * command.subtasks.size());
    out += R"({"mutation":{"command":{"kind":)";
    bool written = appendDumpedString(out, sync::CreateTaskCommand::kind);
    out += R"(,"origin":)";
    written = written && appendDumpedRawValue(out, command.origin);
    out += R"(,"listId":)";
    written = written && appendDumpedString(out, command.listId.value);
    out += R"(,"note":)";
    if (command.note) {
        written = written && appendDumpedString(out, command.note->value);
    } else {
        out += "null";
    }
    out += R"(,"readingLanguageHint":)";
    written = written && appendDumpedRawValue(out, command.readingLanguageHint);
    out += R"(,"title":)";
    written = written && appendDumpedString(out, command.title.value);
    out += R"(,"subtasks":[)";
    for (std::size_t index = 0; index < command.subtasks.size() && written; ++index) {
        out += index == 0 ? R"({"subtaskId":)" : R"(,{"subtaskId":)";
        written = appendDumpedString(out, command.subtasks[index].subtaskId.value);
        out += R"(,"text":)";
        written = written && appendDumpedString(out, command.subtasks[index].text.value);
        out += '}';
    }
    out += ']';
    if (!written || !appendMutationIdsAndDelivery(out, mutation, delivery)) {
        return std::nullopt;
    }
    return out;
}

// A status change's payload written straight, as a creation's is: the widget's completion writes
// one in every commit.
std::optional<std::string> writtenStatusPayload(const sync::TaskMutation& mutation,
                                                const sync::SetTaskStatusCommand& command,
                                                const TaskOutboxDelivery& delivery) {
    std::string out;
    out.reserve(192);
    out += R"({"mutation":{"command":{"kind":)";
    bool written = appendDumpedString(out, sync::SetTaskStatusCommand::kind);
    out += R"(,"status":)";
    written = written && appendDumpedRawValue(out, command.status);
    if (!written || !appendMutationIdsAndDelivery(out, mutation, delivery)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::string writeTaskOutboxPayload(const LocalTaskOutboxPayload& payload) {
    // Creations are the most frequent entry and the one on the create commit's path.
    if (const auto* creation =
            std::get_if<sync::CreateTaskCommand>(&payload.mutation.command.value)) {
        if (auto written = writtenCreationPayload(payload.mutation, *creation, payload.delivery)) {
            return std::move(*written);
        }
    } else if (const auto* status =
                   std::get_if<sync::SetTaskStatusCommand>(&payload.mutation.command.value)) {
        if (auto written = writtenStatusPayload(payload.mutation, *status, payload.delivery)) {
            return std::move(*written);
        }
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["mutation"] = payload.mutation;
    document["delivery"] = payload.delivery;
    return document.dump();
}

std::string writeListOutboxPayload(const sync::ListMutation& mutation) {
    return nlohmann::ordered_json(mutation).dump();
}

}  // namespace quorla::local_db
