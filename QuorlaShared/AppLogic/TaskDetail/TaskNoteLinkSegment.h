// One piece of a task's note as the detail shows it: plain text, or a web address to open.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class TaskNoteLinkSegmentKind { link, text };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskNoteLinkSegmentKind> {
    using enum quorla::app_logic::TaskNoteLinkSegmentKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskNoteLinkSegmentKind>>({
            {link, "LINK"},
            {text, "TEXT"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

struct TaskNoteLinkSegment {
    using Kind = TaskNoteLinkSegmentKind;

    Kind kind = Kind::text;
    // The characters as written in the note; for a link also the address opened.
    std::string value;

    bool operator==(const TaskNoteLinkSegment&) const = default;
};

// {"kind": "LINK" or "TEXT", "value"}; decoding needs both keys.
void to_json(nlohmann::json& json, const TaskNoteLinkSegment& segment);
void from_json(const nlohmann::json& json, TaskNoteLinkSegment& segment);

}  // namespace quorla::app_logic
