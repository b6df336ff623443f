// The draft of one group of the task detail (its schedule, its assignees) beside the value last
// known to be stored, with the bookkeeping of the write under way.
#pragma once

#include <optional>
#include <utility>

namespace quorla::app_logic {

// `Value` must be equality comparable. Clean while `draft` equals `saved`; `inFlight` holds the
// value being written; `commitRequested` records a commit asked for during a write, and ending the
// write clears both.
template <class Value>
struct TaskDetailDraft {
    Value draft;
    Value saved;
    std::optional<Value> inFlight{};
    bool commitRequested = false;

    // A clean draft of the stored value.
    explicit TaskDetailDraft(Value initial) : draft(initial), saved(std::move(initial)) {}

    [[nodiscard]] bool isDirty() const { return !(draft == saved); }

    // The user's edit; a write under way is not touched.
    void edit(Value value) { draft = std::move(value); }

    // A value read from storage: an echo of `saved` changes nothing; otherwise it becomes `saved`,
    // and the draft too while the draft is clean.
    void syncRemote(const Value& remote) {
        if (remote == saved) {
            return;
        }
        if (draft == saved) {
            draft = remote;
        }
        saved = remote;
    }

    // The value to write now; none when clean, and none while a write is under way, which then
    // records that another commit is wanted.
    [[nodiscard]] std::optional<Value> beginCommit() {
        if (draft == saved) {
            return std::nullopt;
        }
        if (inFlight) {
            commitRequested = true;
            return std::nullopt;
        }
        inFlight = draft;
        return draft;
    }

    // The draft needs no write (it describes what is stored): it becomes clean, unless a write is
    // under way.
    void acceptWithoutWrite() {
        if (!inFlight) {
            saved = draft;
        }
    }

    // Ends the write: on success its value becomes `saved`, on failure the draft stays dirty. True
    // when a commit was asked for meanwhile and the draft still differs: commit again at once.
    [[nodiscard]] bool completeCommit(bool succeeded) {
        if (!inFlight) {
            return false;
        }
        Value written = std::move(*inFlight);
        inFlight.reset();
        if (succeeded) {
            saved = std::move(written);
        }
        const bool requested = std::exchange(commitRequested, false);
        return requested && isDirty();
    }

    // The write could not even be attempted; draft and saved stay.
    void abandonCommit() {
        inFlight.reset();
        commitRequested = false;
    }

    bool operator==(const TaskDetailDraft&) const = default;
};

}  // namespace quorla::app_logic
