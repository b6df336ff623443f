// The due part of the new-task composer: a due recognised in the typed text, the applied one with
// what it replaced, the composer's due state, the suggestion chip's labels and the quick choices.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Time/Due.h"

namespace quorla::app_logic {

// A due phrase found in the composer text: the due, the text without the phrase, and the due as
// chip text (`when`) and spelled out for assistive technology (`accessibilityWhen`).
struct ComposerDueSuggestion {
    std::string accessibilityWhen;
    domain::Due due;
    std::string title;
    std::string when;

    bool operator==(const ComposerDueSuggestion&) const = default;
};

// A suggestion the user applied, with the texts before (`originalText`) and right after applying
// (`appliedText`), so that removing it can restore the phrase.
struct ComposerAppliedDue {
    std::string accessibilityWhen;
    std::string appliedText;
    domain::Due due;
    std::string originalText;
    std::string when;

    bool operator==(const ComposerAppliedDue&) const = default;
};

// The composer's text, focus and assignees with its due. `selectedDue` absent means nothing was
// chosen explicitly; `Due` none means the user cleared the due; a scheduled due was picked.
struct ComposerDueState {
    std::optional<ComposerAppliedDue> applied{};
    std::string text{};
    std::optional<domain::Due> selectedDue{};
    bool isFocused = false;
    std::vector<domain::UserId> assigneeUserIds{};

    // The selected due when there is one (none included), else the applied suggestion's.
    [[nodiscard]] std::optional<domain::Due> due() const {
        if (selectedDue) {
            return selectedDue;
        }
        if (applied) {
            return applied->due;
        }
        return std::nullopt;
    }
    [[nodiscard]] bool showsDueChip() const { return isFocused; }
    [[nodiscard]] bool isExpanded() const { return isFocused; }

    // Nothing applied or selected, no text, no focus, no assignees.
    [[nodiscard]] static ComposerDueState empty() { return {}; }

    bool operator==(const ComposerDueState&) const = default;
};

// The suggestion chip's text and its label for assistive technology.
struct ComposerDueSuggestionLabels {
    std::string accessibilityLabel;
    std::string label;

    bool operator==(const ComposerDueSuggestionLabels&) const = default;
};

enum class ComposerQuickDueDay { today, tomorrow, nextMonday };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ComposerQuickDueDay> {
    using enum quorla::app_logic::ComposerQuickDueDay;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ComposerQuickDueDay>>({
            {today, "today"},
            {tomorrow, "tomorrow"},
            {nextMonday, "nextMonday"},
        });
};

namespace quorla::app_logic {

inline constexpr auto kAllComposerQuickDueDays = domain::allCases<ComposerQuickDueDay>();

// One entry of the quick due menu.
struct ComposerQuickDueOption {
    ComposerQuickDueDay day = ComposerQuickDueDay::today;
    domain::Due due;
    std::string when;
    std::string accessibilityWhen;

    bool operator==(const ComposerQuickDueOption&) const = default;
};

}  // namespace quorla::app_logic
