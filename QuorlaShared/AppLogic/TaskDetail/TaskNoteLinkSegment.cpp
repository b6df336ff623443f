/*
 * Maps a note segment to and from its two-key JSON object.
 */
#include "AppLogic/TaskDetail/TaskNoteLinkSegment.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

void to_json(nlohmann::json& json, const TaskNoteLinkSegment& segment) {
    json = nlohmann::json{{"kind", segment.kind}, {"value", segment.value}};
}

void from_json(const nlohmann::json& json, TaskNoteLinkSegment& segment) {
    // The new segment is complete before the assignment, so a missing key throws and leaves the
    // target unchanged.
    segment = TaskNoteLinkSegment{.kind = json.at("kind").get<TaskNoteLinkSegment::Kind>(),
                                  .value = json.at("value").get<std::string>()};
}

}  // namespace quorla::app_logic
