// The kinds and states under which the account database keeps downloaded cloud documents.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::local_db {

// The kind of a synced document. The user-configuration store keeps its documents in the same
// table under "USER_CONFIG", which is deliberately no case here but a kind of its own.
enum class LocalSyncEntityKind { user, workspace, list, task, comments };

// The kind of the user's configuration document.
enum class LocalUserConfigEntityKind { userConfig };

// Whether the server copy of a document exists or is a deletion tombstone.
enum class LocalSyncRecordState { active, deleted };

}  // namespace quorla::local_db

template <>
struct quorla::domain::RawValues<quorla::local_db::LocalSyncEntityKind> {
    using enum quorla::local_db::LocalSyncEntityKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::local_db::LocalSyncEntityKind>>({
            {user, "USER"},
            {workspace, "WORKSPACE"},
            {list, "LIST"},
            {task, "TASK"},
            {comments, "COMMENTS"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::local_db::LocalUserConfigEntityKind> {
    using enum quorla::local_db::LocalUserConfigEntityKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::local_db::LocalUserConfigEntityKind>>({
            {userConfig, "USER_CONFIG"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::local_db::LocalSyncRecordState> {
    using enum quorla::local_db::LocalSyncRecordState;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::local_db::LocalSyncRecordState>>({
            {active, "ACTIVE"},
            {deleted, "DELETED"},
        });
    static constexpr bool codedInJson = true;
};
