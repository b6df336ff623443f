// What the join screen shows of an invitation: its preview, why it cannot be used, or that it is
// still being read.
#pragma once

#include <utility>
#include <variant>

#include "FirestoreContract/Documents/InvitationPreviewDocument.h"

namespace quorla::app_logic {

// missing: no usable preview (a malformed token, no document, or an unknown status); expired: its
// expiry has passed; used: already used; alreadyMember: its workspace is one of the user's.
enum class InvitationPreviewUnavailableReason { missing, expired, used, alreadyMember };

// Equal when the cases are equal and so are their payloads (documents by all their fields).
struct InvitationPreviewState {
    struct Unavailable {
        InvitationPreviewUnavailableReason reason = InvitationPreviewUnavailableReason::missing;
        bool operator==(const Unavailable&) const = default;
    };
    // A preview that can be accepted.
    struct Ready {
        firestore::InvitationPreviewDocument document;
        bool operator==(const Ready&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    // Reading the preview failed.
    struct Failed {
        bool operator==(const Failed&) const = default;
    };

    std::variant<Unavailable, Ready, Loading, Failed> value = Loading{};

    [[nodiscard]] static InvitationPreviewState unavailable(
        InvitationPreviewUnavailableReason reason) {
        return {Unavailable{reason}};
    }
    [[nodiscard]] static InvitationPreviewState ready(
        firestore::InvitationPreviewDocument document) {
        return {Ready{std::move(document)}};
    }
    [[nodiscard]] static InvitationPreviewState loading() { return {Loading{}}; }
    [[nodiscard]] static InvitationPreviewState failed() { return {Failed{}}; }

    bool operator==(const InvitationPreviewState&) const = default;
};

}  // namespace quorla::app_logic
