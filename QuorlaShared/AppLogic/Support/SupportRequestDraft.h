// What a user asks the support team: the request's kind, where it was opened, and the draft of
// the support form.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class SupportRequestKind { feedback, problem };

// Where the support form was opened.
enum class SupportRequestSource { bootstrapError, legacyMigration, settings, taskListError };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::SupportRequestKind> {
    using enum quorla::app_logic::SupportRequestKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::SupportRequestKind>>({
            {feedback, "FEEDBACK"},
            {problem, "PROBLEM"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::SupportRequestSource> {
    using enum quorla::app_logic::SupportRequestSource;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::SupportRequestSource>>({
            {bootstrapError, "BOOTSTRAP_ERROR"},
            {legacyMigration, "LEGACY_MIGRATION"},
            {settings, "SETTINGS"},
            {taskListError, "TASK_LIST_ERROR"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// The form's content as typed, or after validation trimmed. Equal when all five fields are.
struct SupportRequestDraft {
    SupportRequestKind kind = SupportRequestKind::feedback;
    std::string message;
    // The address to answer to.
    std::optional<std::string> replyToEmail = std::nullopt;
    SupportRequestSource source = SupportRequestSource::settings;
    // The migration concerned, for a request from the legacy-data migration.
    std::optional<std::string> contextReference = std::nullopt;

    bool operator==(const SupportRequestDraft&) const = default;
};

// Coded as {"kind", "message", "replyToEmail", "source", "contextReference"}, enums as their raw
// values, the optional members left out when absent. Decoding requires "kind", "message" and
// "source" (the library's errors otherwise, an unknown raw value included) and reads a missing or
// null optional member as absent.
void to_json(nlohmann::json& json, const SupportRequestDraft& draft);
void from_json(const nlohmann::json& json, SupportRequestDraft& draft);

}  // namespace quorla::app_logic
