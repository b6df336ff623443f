/*
 * Maps a task status to its raw text and back, and codes it in JSON as that bare text. The texts
 * in the switch repeat those of RawValues<TaskStatus>, so both must change together.
 */
#include "Domain/Task/TaskStatus.h"

#include <string>

#include <nlohmann/json.hpp>

namespace quorla::domain {

std::string_view toRawValue(TaskStatus status) {
    switch (status) {
        case TaskStatus::open:
            return "OPEN";
        case TaskStatus::completed:
            return "COMPLETED";
    }
    // Reached only by a value that matches no enumerator, which gives an empty text.
    return {};
}

template <>
std::optional<TaskStatus> fromRawValue<TaskStatus>(std::string_view rawValue) {
    return findByRawValue<TaskStatus>(kAllTaskStatuses, rawValue);
}

void to_json(nlohmann::json& json, TaskStatus status) {
    json = std::string(toRawValue(status));
}

void from_json(const nlohmann::json& json, TaskStatus& status) {
    status = rawValueFromJson<TaskStatus>(json);
}

}  // namespace quorla::domain
