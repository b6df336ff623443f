// The values of the title and note autosave: the drafts, what a save writes, why a flush happens,
// and the events, effects and state of the machine that decides when to save.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// Texts throughout the autosave are equal when their UTF-8 bytes are: no trimming, normalisation
// or case folding, so a precomposed and a decomposed letter differ.

// The content of the two fields; a task without a note has the empty note.
struct TaskDetailContentDraft {
    std::string title;
    std::string note;

    bool operator==(const TaskDetailContentDraft&) const = default;
};

// Which field an edit changes.
enum class TaskDetailContentField { title, note };

// Why a flush happens. Only while a save is in flight do priorities matter: leave over background
// over blur over interval.
enum class TaskDetailAutosaveTrigger { background, blur, leave, interval };

// Why a title cannot be saved: empty, or more than 200 scalars.
enum class TaskDetailTitleIssue { required, tooLong };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskDetailContentField> {
    using enum quorla::app_logic::TaskDetailContentField;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskDetailContentField>>({
            {title, "title"},
            {note, "note"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskDetailAutosaveTrigger> {
    using enum quorla::app_logic::TaskDetailAutosaveTrigger;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskDetailAutosaveTrigger>>({
            {background, "BACKGROUND"},
            {blur, "BLUR"},
            {leave, "LEAVE"},
            {interval, "INTERVAL"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskDetailTitleIssue> {
    using enum quorla::app_logic::TaskDetailTitleIssue;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskDetailTitleIssue>>({
            {required, "REQUIRED"},
            {tooLong, "TOO_LONG"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

inline constexpr auto kAllTaskDetailAutosaveTriggers =
    domain::allCases<TaskDetailAutosaveTrigger>();

// What one save writes: the title as typed, and the note, absent when it is empty.
struct TaskDetailSaveContent {
    std::string title;
    std::optional<std::string> note;

    bool operator==(const TaskDetailSaveContent&) const = default;
};

// One field after a stored version was merged in: what the editor shows and what is stored.
struct TaskDetailDraftFieldSync {
    std::string draft;
    std::string saved;

    bool operator==(const TaskDetailDraftFieldSync&) const = default;
};

// The save being written and the trigger that started it.
struct TaskDetailAutosaveInFlight {
    TaskDetailSaveContent content;
    TaskDetailAutosaveTrigger trigger = TaskDetailAutosaveTrigger::blur;

    bool operator==(const TaskDetailAutosaveInFlight&) const = default;
};

// The machine's whole state. `pendingTrigger` is present only while a save is in flight;
// `deleted` suppresses every save, `left` every further leave flush.
struct TaskDetailAutosaveState {
    TaskDetailContentDraft draft;
    TaskDetailContentDraft saved;
    bool deleted = false;
    bool left = false;
    std::optional<TaskDetailAutosaveInFlight> inFlight{};
    std::optional<TaskDetailAutosaveTrigger> pendingTrigger{};

    // Draft and saved content both `initial`, nothing deleted, left or in flight.
    [[nodiscard]] static TaskDetailAutosaveState initial(const TaskDetailContentDraft& initial) {
        return {.draft = initial, .saved = initial};
    }

    bool operator==(const TaskDetailAutosaveState&) const = default;
};

// What a flush is to do.
struct TaskDetailAutosavePlan {
    struct TitleInvalid {
        TaskDetailTitleIssue issue = TaskDetailTitleIssue::required;
        bool operator==(const TitleInvalid&) const = default;
    };
    // Write `content`; with `revertTitle` the draft title goes back to the saved one first.
    struct Save {
        TaskDetailSaveContent content;
        bool revertTitle = false;
        bool operator==(const Save&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    struct RevertTitle {
        bool operator==(const RevertTitle&) const = default;
    };

    std::variant<TitleInvalid, Save, None, RevertTitle> value = None{};

    bool operator==(const TaskDetailAutosavePlan&) const = default;
};

// How a save ended; a failure carries the code with which the write was refused.
struct TaskDetailAutosaveSaveResult {
    struct Success {
        bool operator==(const Success&) const = default;
    };
    struct Failure {
        std::string code;
        bool operator==(const Failure&) const = default;
    };

    std::variant<Success, Failure> value = Success{};

    bool operator==(const TaskDetailAutosaveSaveResult&) const = default;
};

// What the runner reports: an edit, a newer stored version, the start (true) or failure (false) of
// the task's deletion, a trigger, or the end of the last save.
struct TaskDetailAutosaveEvent {
    struct SetDraftField {
        TaskDetailContentField field = TaskDetailContentField::title;
        std::string value;
        bool operator==(const SetDraftField&) const = default;
    };
    struct SyncRemote {
        TaskDetailContentDraft remote;
        bool operator==(const SyncRemote&) const = default;
    };
    struct SetDeleted {
        bool deleted = false;
        bool operator==(const SetDeleted&) const = default;
    };
    struct Flush {
        TaskDetailAutosaveTrigger trigger = TaskDetailAutosaveTrigger::blur;
        bool operator==(const Flush&) const = default;
    };
    struct SaveCompleted {
        TaskDetailAutosaveSaveResult result;
        bool operator==(const SaveCompleted&) const = default;
    };

    std::variant<SetDraftField, SyncRemote, SetDeleted, Flush, SaveCompleted> value;

    bool operator==(const TaskDetailAutosaveEvent&) const = default;
};

// What the runner is to carry out, in order: write a save and report its end with
// `SaveCompleted`, show a title error, show a restored title, or report a refused save.
struct TaskDetailAutosaveEffect {
    struct Save {
        TaskDetailSaveContent content;
        TaskDetailAutosaveTrigger trigger = TaskDetailAutosaveTrigger::blur;
        bool operator==(const Save&) const = default;
    };
    struct TitleInvalid {
        TaskDetailTitleIssue issue = TaskDetailTitleIssue::required;
        bool operator==(const TitleInvalid&) const = default;
    };
    struct TitleReverted {
        std::string title;
        bool operator==(const TitleReverted&) const = default;
    };
    struct SaveFailed {
        std::string code;
        TaskDetailAutosaveTrigger trigger = TaskDetailAutosaveTrigger::blur;
        bool operator==(const SaveFailed&) const = default;
    };

    std::variant<Save, TitleInvalid, TitleReverted, SaveFailed> value;

    bool operator==(const TaskDetailAutosaveEffect&) const = default;
};

// The next state and the effects to carry out in list order.
struct TaskDetailAutosaveTransition {
    TaskDetailAutosaveState state;
    std::vector<TaskDetailAutosaveEffect> effects;

    bool operator==(const TaskDetailAutosaveTransition&) const = default;
};

// Ordered forms: a draft {"title", "note"}; a save content {"title"} then "note" only when present
// (null reads as absent); a field sync {"draft", "saved"}. Decoding requires every other key and
// throws the JSON library's errors.
void to_json(nlohmann::ordered_json& json, const TaskDetailContentDraft& draft);
void from_json(const nlohmann::ordered_json& json, TaskDetailContentDraft& draft);
void to_json(nlohmann::ordered_json& json, const TaskDetailSaveContent& content);
void from_json(const nlohmann::ordered_json& json, TaskDetailSaveContent& content);
void to_json(nlohmann::ordered_json& json, const TaskDetailDraftFieldSync& sync);
void from_json(const nlohmann::ordered_json& json, TaskDetailDraftFieldSync& sync);

}  // namespace quorla::app_logic
