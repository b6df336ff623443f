// The sharing store's field writes and the completion rule of its server operations, for the
// store's own source files only.
#pragma once

#include <exception>
#include <utility>
#include <variant>

#include <QPointer>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

namespace workspace_sharing_detail {

inline bool isImageAvatar(const domain::MembershipAvatar& avatar) {
    return std::holds_alternative<domain::ImageAvatar>(avatar.value);
}

// A new profile whose avatar is an uploaded image: what a sent draft image becomes.
inline bool isUploadedImageProfile(const app_logic::WorkspaceProfileUpdateSource& source) {
    const auto* profile =
        std::get_if<app_logic::WorkspaceProfileUpdateSource::NewProfile>(&source.value);
    return profile && std::holds_alternative<app_logic::EditableMembershipAvatar::UploadedImage>(
                          profile->profile.avatar.value);
}

}  // namespace workspace_sharing_detail

template <class Field, class Value>
void WorkspaceSharingStore::assign(Field& field, Value&& value,
                                   void (WorkspaceSharingStore::*changed)()) {
    runtime::assignIfChanged(field, std::forward<Value>(value), [this, changed] {
        Q_EMIT(this->*changed)();
    });
}

template <class MakeCall>
QCoro::Task<
    WorkspaceSharingStore::OperationOutcome<workspace_sharing_detail::CallAnswerOf<MakeCall>>>
WorkspaceSharingStore::completeOperation(std::int64_t generation, MakeCall makeCall) {
    using Answer = workspace_sharing_detail::CallAnswerOf<MakeCall>;
    const QPointer<WorkspaceSharingStore> self(this);
    // The call's frame may outlive the store; it keeps its remote.
    const auto remote = remote_;
    std::optional<Answer> answer;
    std::exception_ptr error;
    try {
        auto call = makeCall(*remote);
        if constexpr (std::is_same_v<Answer, workspace_sharing_detail::NoAnswer>) {
            co_await std::move(call);
            answer.emplace();
        } else {
            answer = co_await std::move(call);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return OperationOutcome<Answer>{};
    }
    if (generation != generation_) {
        co_return OperationOutcome<Answer>{.end = OperationEnd::stale, .value = std::nullopt};
    }
    assign(busy_, false, &WorkspaceSharingStore::busyChanged);
    if (error) {
        if (const auto key = failureFeedbackKey(error)) {
            raiseNotice(*key);
        }
        co_return OperationOutcome<Answer>{.end = OperationEnd::failed, .value = std::nullopt};
    }
    co_return OperationOutcome<Answer>{.end = OperationEnd::succeeded, .value = std::move(answer)};
}

}  // namespace quorla::app_composition
