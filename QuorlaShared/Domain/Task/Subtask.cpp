/*
 * Converts Subtask and CreateSubtaskInput to and from keyed JSON. Both writers start from one
 * shared object of four members and then add the reading in their own way. Both readers build the
 * complete value before assigning it, so a missing key or a wrong type throws while the target
 * still holds its old value.
 */
#include "Domain/Task/Subtask.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

// Every member but the reading, which the two forms write differently.
nlohmann::json withoutReading(bool completed, const SubtaskId& id, const OrderKey& orderKey,
                              const std::string& text) {
    return nlohmann::json{
        {"completed", completed}, {"id", id}, {"orderKey", orderKey}, {"text", text}};
}

}  // namespace

void to_json(nlohmann::json& json, const Subtask& subtask) {
    json = withoutReading(subtask.completed, subtask.id, subtask.orderKey, subtask.text.value);
    // Both branches are wrapped in nlohmann::json because the conditional operator needs one
    // common type for a reading and a null.
    json["textReadingJa"] =
        subtask.textReadingJa ? nlohmann::json(*subtask.textReadingJa) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& json, Subtask& subtask) {
    subtask = Subtask{.completed = json.at("completed").get<bool>(),
                      .id = json.at("id").get<SubtaskId>(),
                      .orderKey = json.at("orderKey").get<OrderKey>(),
                      .text = json.at("text").get<SubtaskText>(),
                      .textReadingJa = optionalMember<CanonicalText>(json, "textReadingJa")};
}

void to_json(nlohmann::json& json, const CreateSubtaskInput& input) {
    json = withoutReading(input.completed, input.id, input.orderKey, input.text);
    // The check must stay around the assignment: operator[] creates a missing key, so touching it
    // without a reading would leave a null member.
    if (input.textReadingJa) {
        json["textReadingJa"] = *input.textReadingJa;
    }
}

void from_json(const nlohmann::json& json, CreateSubtaskInput& input) {
    input = CreateSubtaskInput{.completed = json.at("completed").get<bool>(),
                               .id = json.at("id").get<SubtaskId>(),
                               .orderKey = json.at("orderKey").get<OrderKey>(),
                               .text = json.at("text").get<std::string>(),
                               .textReadingJa = optionalMember<std::string>(json, "textReadingJa")};
}

}  // namespace quorla::domain
