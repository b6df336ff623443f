// The state machine of one attachment slot: prepare, upload and complete, each attempt numbered
// by a generation so that late answers of abandoned attempts change nothing.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/TaskAttachment.h"

namespace quorla::app_logic {

enum class AttachmentSelectionSource { photoLibrary, files };

enum class AttachmentUploadState {
    idle,
    selecting,
    preparing,
    uploading,
    completing,
    failed,
    succeeded
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AttachmentUploadState> {
    using enum quorla::app_logic::AttachmentUploadState;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AttachmentUploadState>>({
            {idle, "IDLE"},
            {selecting, "SELECTING"},
            {preparing, "PREPARING"},
            {uploading, "UPLOADING"},
            {completing, "COMPLETING"},
            {failed, "FAILED"},
            {succeeded, "SUCCEEDED"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// What the owner runs next: a step of the attempt with that generation, or abandoning the
// operation that was running (none when nothing was).
struct AttachmentUploadCommand {
    struct Prepare {
        std::uint64_t generation = 0;
        bool operator==(const Prepare&) const = default;
    };
    struct Upload {
        std::uint64_t generation = 0;
        bool operator==(const Upload&) const = default;
    };
    struct Complete {
        std::uint64_t generation = 0;
        bool operator==(const Complete&) const = default;
    };
    struct Cancel {
        std::optional<std::string> operationId;
        bool operator==(const Cancel&) const = default;
    };

    std::variant<Prepare, Upload, Complete, Cancel> value;

    bool operator==(const AttachmentUploadCommand&) const = default;
};

// A plain value changed only by its owner. Outcomes carry the generation of the command that
// produced them and are ignored when older or while inactive (in the background). Once the bytes
// are sent the operation's completion stays pending until it succeeds, is declared not retryable
// or the attempt is cancelled; meanwhile only the completion is issued again, under the same
// operation identifier.
template <std::equality_comparable Failure>
class AttachmentUploadMachine {
public:
    using Command = AttachmentUploadCommand;
    using State = AttachmentUploadState;

    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] const std::optional<Failure>& failure() const { return failure_; }
    [[nodiscard]] const std::optional<domain::AttachmentId>& succeededAttachmentId() const {
        return succeededAttachmentId_;
    }
    [[nodiscard]] bool hasPendingCompletion() const { return hasPendingCompletion_; }
    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

    // Opens the picker: active, idle, failed or succeeded, and no completion pending.
    bool select() {
        if (!active_ || !isRestartable() || hasPendingCompletion_) {
            return false;
        }
        enter(State::selecting);
        return true;
    }

    void selectionFailed(Failure failure) {
        if (state_ == State::selecting) {
            failure_ = std::move(failure);
            state_ = State::failed;
        }
    }

    void invalidSelection(Failure failure) {
        enter(State::failed);
        failure_ = std::move(failure);
    }

    // A new attempt, or with a completion pending for the same workspace and task only that
    // completion again; none for another task while one is pending.
    std::optional<Command> start(domain::WorkspaceId workspaceId, domain::TaskId taskId,
                                 std::string operationId) {
        if (!active_ || !(isRestartable() || state_ == State::selecting)) {
            return std::nullopt;
        }
        if (hasPendingCompletion_) {
            if (workspaceId_ == workspaceId && taskId_ == taskId) {
                return retryComplete();
            }
            return std::nullopt;
        }
        ++generation_;
        workspaceId_ = std::move(workspaceId);
        taskId_ = std::move(taskId);
        activeOperationId_ = std::move(operationId);
        enter(State::preparing);
        return Command{Command::Prepare{generation_}};
    }

    std::optional<Command> retryComplete() {
        if (!active_ || state_ != State::failed || !hasPendingCompletion_) {
            return std::nullopt;
        }
        ++generation_;
        activeOperationId_ = pendingOperationId_;
        enter(State::completing);
        return Command{Command::Complete{generation_}};
    }

    std::optional<Command> prepared(std::uint64_t generation) {
        if (!isCurrent(generation) || state_ != State::preparing) {
            return std::nullopt;
        }
        enter(State::uploading);
        return Command{Command::Upload{generation}};
    }

    [[nodiscard]] bool isCurrent(std::uint64_t generation) const {
        return active_ && generation == generation_;
    }

    std::optional<Command> uploaded(std::uint64_t generation) {
        if (!isCurrent(generation) || state_ != State::uploading) {
            return std::nullopt;
        }
        hasPendingCompletion_ = true;
        pendingOperationId_ = activeOperationId_;
        enter(State::completing);
        return Command{Command::Complete{generation}};
    }

    void completed(std::uint64_t generation, domain::AttachmentId attachmentId) {
        if (!isCurrent(generation) || state_ != State::completing) {
            return;
        }
        hasPendingCompletion_ = false;
        pendingOperationId_.reset();
        activeOperationId_.reset();
        enter(State::succeeded);
        succeededAttachmentId_ = std::move(attachmentId);
    }

    // `retryComplete` false drops a pending completion of a failed complete call.
    void failed(std::uint64_t generation, Failure failure, bool retryComplete) {
        if (!isCurrent(generation)) {
            return;
        }
        if (state_ == State::completing && !retryComplete) {
            hasPendingCompletion_ = false;
            pendingOperationId_.reset();
        }
        activeOperationId_.reset();
        failure_ = std::move(failure);
        state_ = State::failed;
    }

    std::optional<Command> cancel() {
        if (state_ == State::idle) {
            return std::nullopt;
        }
        ++generation_;
        auto operationId = std::exchange(activeOperationId_, std::nullopt);
        hasPendingCompletion_ = false;
        pendingOperationId_.reset();
        enter(State::idle);
        return Command{Command::Cancel{std::move(operationId)}};
    }

    // Going to the background cancels what runs; only a real change of the flag acts.
    std::optional<Command> setInBackground(bool inBackground) {
        if (inBackground != active_) {
            return std::nullopt;
        }
        active_ = !inBackground;
        return inBackground ? cancel() : std::nullopt;
    }

    bool operator==(const AttachmentUploadMachine&) const = default;

private:
    [[nodiscard]] bool isRestartable() const {
        return state_ == State::idle || state_ == State::failed || state_ == State::succeeded;
    }

    void enter(State state) {
        state_ = state;
        failure_.reset();
        succeededAttachmentId_.reset();
    }

    State state_ = State::idle;
    std::optional<Failure> failure_;
    std::optional<domain::AttachmentId> succeededAttachmentId_;
    bool hasPendingCompletion_ = false;
    bool active_ = true;
    std::uint64_t generation_ = 0;
    std::optional<std::string> activeOperationId_;
    std::optional<std::string> pendingOperationId_;
    std::optional<domain::WorkspaceId> workspaceId_;
    std::optional<domain::TaskId> taskId_;
};

}  // namespace quorla::app_logic
