#include "Domain/Task/CompletedTaskVisibility.h"

#include <string>

#include <nlohmann/json.hpp>

namespace quorla::domain {

std::optional<std::int64_t> days(CompletedTaskVisibility visibility) {
    switch (visibility) {
        case CompletedTaskVisibility::immediately:
            return 0;
        case CompletedTaskVisibility::day1:
            return 1;
        case CompletedTaskVisibility::day3:
            return 3;
        case CompletedTaskVisibility::day7:
            return 7;
        case CompletedTaskVisibility::day14:
            return 14;
        case CompletedTaskVisibility::day30:
            return 30;
        case CompletedTaskVisibility::never:
            return std::nullopt;
    }
    return std::nullopt;
}

std::string_view toRawValue(CompletedTaskVisibility visibility) {
    switch (visibility) {
        case CompletedTaskVisibility::immediately:
            return "immediately";
        case CompletedTaskVisibility::day1:
            return "day1";
        case CompletedTaskVisibility::day3:
            return "day3";
        case CompletedTaskVisibility::day7:
            return "day7";
        case CompletedTaskVisibility::day14:
            return "day14";
        case CompletedTaskVisibility::day30:
            return "day30";
        case CompletedTaskVisibility::never:
            return "never";
    }
    return {};
}

template <>
std::optional<CompletedTaskVisibility> fromRawValue<CompletedTaskVisibility>(
    std::string_view rawValue) {
    return findByRawValue<CompletedTaskVisibility>(kAllCompletedTaskVisibilities, rawValue);
}

void to_json(nlohmann::json& json, CompletedTaskVisibility visibility) {
    json = std::string(toRawValue(visibility));
}

void from_json(const nlohmann::json& json, CompletedTaskVisibility& visibility) {
    visibility = rawValueFromJson<CompletedTaskVisibility>(json);
}

}  // namespace quorla::domain
