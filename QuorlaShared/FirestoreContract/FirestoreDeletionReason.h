// Why a list or task document became a tombstone, as the tombstone writers record it.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::firestore {

enum class ListDeletionReason { userDeleted };
enum class TaskDeletionReason { userDeleted };

}  // namespace quorla::firestore

template <>
struct quorla::domain::RawValues<quorla::firestore::ListDeletionReason> {
    using enum quorla::firestore::ListDeletionReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::firestore::ListDeletionReason>>({
            {userDeleted, "USER_DELETED"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::firestore::TaskDeletionReason> {
    using enum quorla::firestore::TaskDeletionReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::firestore::TaskDeletionReason>>({
            {userDeleted, "USER_DELETED"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::firestore {

// The raw texts of every reason, in case order. The tombstone readers accept any non-empty text,
// so these list what the writers produce, not what a reader allows.
inline constexpr auto listDeletionReasons = domain::allRawValues<ListDeletionReason>();
inline constexpr auto taskDeletionReasons = domain::allRawValues<TaskDeletionReason>();

}  // namespace quorla::firestore
