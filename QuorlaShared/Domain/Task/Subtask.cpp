#include "Domain/Task/Subtask.h"

#include <nlohmann/json.hpp>

#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {
namespace {

std::optional<std::string> readingFromJson(const nlohmann::json& json) {
    const auto member = json.find("textReadingJa");
    if (member == json.end() || member->is_null()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

// Every member but the reading, which the two forms write differently.
nlohmann::json withoutReading(bool completed, const SubtaskId& id, const OrderKey& orderKey,
                              const std::string& text) {
    return nlohmann::json{
        {"completed", completed}, {"id", id}, {"orderKey", orderKey}, {"text", text}};
}

}  // namespace

bool Subtask::operator==(const Subtask& other) const {
    const bool sameReading =
        textReadingJa.has_value() == other.textReadingJa.has_value() &&
        (!textReadingJa || canonicallyEquivalent(*textReadingJa, *other.textReadingJa));
    return completed == other.completed && id == other.id && orderKey == other.orderKey &&
           text == other.text && sameReading;
}

void to_json(nlohmann::json& json, const Subtask& subtask) {
    json = withoutReading(subtask.completed, subtask.id, subtask.orderKey, subtask.text.value);
    json["textReadingJa"] =
        subtask.textReadingJa ? nlohmann::json(*subtask.textReadingJa) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& json, Subtask& subtask) {
    subtask = Subtask{json.at("completed").get<bool>(), json.at("id").get<SubtaskId>(),
                      json.at("orderKey").get<OrderKey>(),
                      SubtaskText{json.at("text").get<std::string>()}, readingFromJson(json)};
}

void to_json(nlohmann::json& json, const CreateSubtaskInput& input) {
    json = withoutReading(input.completed, input.id, input.orderKey, input.text);
    if (input.textReadingJa) {
        json["textReadingJa"] = *input.textReadingJa;
    }
}

void from_json(const nlohmann::json& json, CreateSubtaskInput& input) {
    input = CreateSubtaskInput{json.at("completed").get<bool>(), json.at("id").get<SubtaskId>(),
                               json.at("orderKey").get<OrderKey>(),
                               json.at("text").get<std::string>(), readingFromJson(json)};
}

}  // namespace quorla::domain
