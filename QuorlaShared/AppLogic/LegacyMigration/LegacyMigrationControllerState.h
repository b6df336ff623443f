// What the legacy-migration controller publishes, and what the screen reads from it: the notice
// and button keys of the legacy-migration catalog, whether it is busy or can retry, and the
// loaded choice and progress it shows.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"
#include "AppLogic/LegacyMigration/LegacyMigrationLoadedState.h"
#include "AppLogic/LegacyMigration/LegacyMigrationOperation.h"
#include "AppLogic/LegacyMigration/LegacyMigrationProgress.h"

namespace quorla::app_logic {

// One case per step of the migration; equal when the case and its payload are.
struct LegacyMigrationControllerState {
    // A preview is shown and the user chooses.
    struct Ready {
        LegacyMigrationLoadedState loaded;
        bool operator==(const Ready&) const = default;
    };
    // An execute or resume request is running.
    struct Executing {
        LegacyMigrationLoadedState loaded;
        bool operator==(const Executing&) const = default;
    };
    // The server reported the execution as not yet complete.
    struct InProgress {
        LegacyMigrationLoadedState loaded;
        LegacyMigrationProgress progress;
        bool operator==(const InProgress&) const = default;
    };
    struct Complete {
        LegacyMigrationLoadedState loaded;
        LegacyMigrationProgress progress;
        bool operator==(const Complete&) const = default;
    };
    // `operation` is the step that failed; `retryable` whether retry() is offered.
    struct Failed {
        LegacyMigrationClientError error;
        std::optional<LegacyMigrationLoadedState> loaded;
        LegacyMigrationOperation operation;
        bool retryable;
        bool operator==(const Failed&) const = default;
    };
    // A refused preview is held as the execute rejection of the same name.
    struct Rejected {
        LegacyMigrationExecuteRejection rejection;
        std::optional<LegacyMigrationLoadedState> loaded;
        LegacyMigrationOperation operation;
        bool retryable;
        bool operator==(const Rejected&) const = default;
    };
    // Nothing has started.
    struct Waiting {
        bool operator==(const Waiting&) const = default;
    };
    // Opened without a usable link, and nothing to resume.
    struct MissingGrant {
        bool operator==(const MissingGrant&) const = default;
    };
    // A preview request is running.
    struct Previewing {
        bool operator==(const Previewing&) const = default;
    };

    std::variant<Ready, Executing, InProgress, Complete, Failed, Rejected, Waiting, MissingGrant,
                 Previewing>
        value = Waiting{};

    static LegacyMigrationControllerState ready(LegacyMigrationLoadedState loaded) {
        return {Ready{std::move(loaded)}};
    }
    static LegacyMigrationControllerState executing(LegacyMigrationLoadedState loaded) {
        return {Executing{std::move(loaded)}};
    }
    static LegacyMigrationControllerState inProgress(LegacyMigrationLoadedState loaded,
                                                     LegacyMigrationProgress progress) {
        return {InProgress{.loaded = std::move(loaded), .progress = progress}};
    }
    static LegacyMigrationControllerState complete(LegacyMigrationLoadedState loaded,
                                                   LegacyMigrationProgress progress) {
        return {Complete{.loaded = std::move(loaded), .progress = progress}};
    }
    static LegacyMigrationControllerState failed(LegacyMigrationClientError error,
                                                 std::optional<LegacyMigrationLoadedState> loaded,
                                                 LegacyMigrationOperation operation,
                                                 bool retryable) {
        return {Failed{.error = error,
                       .loaded = std::move(loaded),
                       .operation = operation,
                       .retryable = retryable}};
    }
    static LegacyMigrationControllerState rejected(LegacyMigrationExecuteRejection rejection,
                                                   std::optional<LegacyMigrationLoadedState> loaded,
                                                   LegacyMigrationOperation operation,
                                                   bool retryable) {
        return {Rejected{.rejection = rejection,
                         .loaded = std::move(loaded),
                         .operation = operation,
                         .retryable = retryable}};
    }
    static LegacyMigrationControllerState waiting() { return {Waiting{}}; }
    static LegacyMigrationControllerState missingGrant() { return {MissingGrant{}}; }
    static LegacyMigrationControllerState previewing() { return {Previewing{}}; }

    // The key of the notice text: fixed per case, the error's or rejection's key in `failed` and
    // `rejected`.
    [[nodiscard]] std::string_view noticeKey() const;
    // The label key of the main button; none when the button is not shown.
    [[nodiscard]] std::optional<std::string_view> primaryKey() const;
    // In `ready`, true when nothing is selected or a member limit is exceeded.
    [[nodiscard]] bool primaryDisabled() const;
    // True while a request runs.
    [[nodiscard]] bool busy() const;
    // The flag of `failed` and `rejected`; false elsewhere.
    [[nodiscard]] bool retryable() const;
    // The payload's loaded state; null where there is none.
    [[nodiscard]] const LegacyMigrationLoadedState* loaded() const;
    [[nodiscard]] std::optional<LegacyMigrationProgress> progress() const;

    bool operator==(const LegacyMigrationControllerState&) const = default;
};

}  // namespace quorla::app_logic
