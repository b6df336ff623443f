// The notice a member-profile update earns: what happened and its tone.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// Names what happened, apart from its tone, which the notice carries in its own field.
enum class WorkspaceProfileUpdateFeedbackKey { failed, networkFailed, profileSaved };

}  // namespace quorla::app_logic

// Ties each key to the text that stands for it in JSON and in the notice's hash. It comes before
// the code that uses it because a specialisation must be declared before anything instantiates the
// template for this enum.
template <>
struct quorla::domain::RawValues<quorla::app_logic::WorkspaceProfileUpdateFeedbackKey> {
    using enum quorla::app_logic::WorkspaceProfileUpdateFeedbackKey;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WorkspaceProfileUpdateFeedbackKey>>({
            {failed, "failed"},
            {networkFailed, "networkFailed"},
            {profileSaved, "profileSaved"},
        });
    // The notice's coding reads and writes the enum itself as a JSON value, with no conversion of
    // its own.
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// Key and tone are independent fields, and nothing here stops a mismatched pair such as
// profileSaved with error; WorkspaceProfileUpdateLogic::feedback is where matching pairs are
// chosen.
struct WorkspaceProfileUpdateFeedback {
    enum class Kind { error, success };

    // A default-constructed notice reports a general failure, never a success.
    WorkspaceProfileUpdateFeedbackKey key = WorkspaceProfileUpdateFeedbackKey::failed;
    Kind kind = Kind::error;

    bool operator==(const WorkspaceProfileUpdateFeedback&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::WorkspaceProfileUpdateFeedback::Kind> {
    using enum quorla::app_logic::WorkspaceProfileUpdateFeedback::Kind;
    // These texts are upper case, unlike the keys' texts. Changing one makes JSON written earlier
    // unreadable.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WorkspaceProfileUpdateFeedback::Kind>>({
            {error, "ERROR"},
            {success, "SUCCESS"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// Exactly {"key", "kind"}, each its field's raw value; decoding needs both and refuses any other
// text (the library's errors).
void to_json(nlohmann::ordered_json& json, const WorkspaceProfileUpdateFeedback& feedback);
void from_json(const nlohmann::ordered_json& json, WorkspaceProfileUpdateFeedback& feedback);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateFeedback> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateFeedback& feedback) const noexcept {
        // Hashes the same two fields that equality compares, so equal notices have equal hashes. A
        // field added to the struct belongs here too.
        return quorla::domain::hashFields(quorla::domain::toRawValue(feedback.key),
                                          quorla::domain::toRawValue(feedback.kind));
    }
};
