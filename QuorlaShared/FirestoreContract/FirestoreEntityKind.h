// The kinds of cloud document, one per parser.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::firestore {

enum class FirestoreEntityKind {
    user,
    userConfig,
    invitationPreview,
    workspace,
    membership,
    list,
    task,
    comments
};

}  // namespace quorla::firestore

// This sits outside quorla::firestore because a specialisation has to be declared in a namespace
// that encloses its template, here quorla::domain.
template <>
struct quorla::domain::RawValues<quorla::firestore::FirestoreEntityKind> {
    using enum quorla::firestore::FirestoreEntityKind;
    // The text is spelled out apart from the enumerator, so renaming userConfig would leave
    // "USER_CONFIG" unchanged. A new kind needs its own row.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::firestore::FirestoreEntityKind>>({
            {user, "USER"},
            {userConfig, "USER_CONFIG"},
            {invitationPreview, "INVITATION_PREVIEW"},
            {workspace, "WORKSPACE"},
            {membership, "MEMBERSHIP"},
            {list, "LIST"},
            {task, "TASK"},
            {comments, "COMMENTS"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::firestore {

// Stays below the specialisation, which must be declared before anything instantiates RawValues
// for this enum.
inline constexpr auto kAllFirestoreEntityKinds = domain::allCases<FirestoreEntityKind>();

}  // namespace quorla::firestore
