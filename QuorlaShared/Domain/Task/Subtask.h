// A checklist item inside one task, and the raw input it is built from.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Text/CanonicalText.h"
#include "Domain/Text/TaggedText.h"

namespace quorla::domain {

// The text of a subtask, validated when it comes out of SubtaskLogic; the plain constructor checks
// nothing. Equality is byte-exact: "\u00E9" and "e\u0301" are different texts. Coded as a bare
// string.
using SubtaskText = TaggedText<struct SubtaskTextTag>;

// A validated subtask. The reading compares under canonical equivalence (an absent reading equals
// only an absent one); the other fields compare exactly.
struct Subtask {
    bool completed = false;
    SubtaskId id;
    OrderKey orderKey;
    SubtaskText text;
    std::optional<CanonicalText> textReadingJa;

    bool operator==(const Subtask&) const = default;
};

// The raw input of a subtask: its text is still a plain string. No equality, on purpose.
struct CreateSubtaskInput {
    bool completed = false;
    SubtaskId id;
    OrderKey orderKey;
    std::string text;
    std::optional<std::string> textReadingJa;
};

// Keyed forms {"completed", "id", "orderKey", "text", "textReadingJa"}. A Subtask always writes
// "textReadingJa" (null when absent); an input leaves it out when absent. Reading needs the other
// four keys, takes a missing or null reading as absent, and validates nothing.
void to_json(nlohmann::json& json, const Subtask& subtask);
void from_json(const nlohmann::json& json, Subtask& subtask);
void to_json(nlohmann::json& json, const CreateSubtaskInput& input);
void from_json(const nlohmann::json& json, CreateSubtaskInput& input);

}  // namespace quorla::domain
