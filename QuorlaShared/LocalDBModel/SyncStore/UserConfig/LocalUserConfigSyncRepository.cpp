/*
 * Stores snapshots of a user's configuration and serves the stored row as a live query. An input
 * first passes `acceptedUser`, which touches no storage; then one transaction writes the raw
 * document together with the outcome of the conversion. Anything thrown inside leaves through the
 * driver, which rolls back, before `answerOrFail` turns it into the write error. Reading goes the
 * other way: the driver's row is passed through the projection converter, and a missing row is a
 * successful answer.
 */
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncRepository.h"

#include <string>
#include <utility>
#include <variant>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionConverter.h"

namespace quorla::local_db {
namespace {

// The slash is part of the prefix because the id is appended directly: "u1" must come with the
// path "userConfigs/u1".
constexpr char kUserConfigPathPrefix[] = "userConfigs/";

// The user of an input the store takes, checked before any storage; none when refused.
std::optional<domain::UserId> acceptedUser(const ApplyLocalUserConfigSnapshotInput& input) {
    const LocalUserConfigRawDocumentInput& raw = input.raw;
    const std::string& documentId = raw.documentId.value;
    if (raw.workspaceId || raw.documentPath.value != kUserConfigPathPrefix + documentId) {
        return std::nullopt;
    }
    auto userId = domain::Identifiers::createUserId(documentId);
    if (!userId) {
        return std::nullopt;
    }
    const bool statesAgree = std::visit(
        [&]<class Case>(const Case& conversion) {
            if constexpr (std::is_same_v<Case, LocalSnapshotActive<firestore::UserConfig>>) {
                // The row is keyed by the entity's own user id, so a mismatch would write one
                // user's document into another user's row.
                return conversion.entity.userId.value == documentId &&
                       raw.recordState == LocalSyncRecordState::active;
            } else if constexpr (std::is_same_v<Case, LocalSnapshotDeleted>) {
                return raw.recordState == LocalSyncRecordState::deleted;
            } else {
                // A failed parse has no entity to compare, so it is accepted with either record
                // state.
                return true;
            }
        },
        input.conversion.value);
    return statesAgree ? std::optional(std::move(*userId)) : std::nullopt;
}

}  // namespace

LocalSyncWriteResult<void> LocalUserConfigSyncRepository::applyUserConfigSnapshot(
    const ApplyLocalUserConfigSnapshotInput& input) const {
    const auto userId = acceptedUser(input);
    if (!userId) {
        return std::unexpected(LocalSyncWriteError{});
    }
    const LocalUserConfigRawDocumentInput& raw = input.raw;
    // The catch has to stay outside the transaction: an exception swallowed inside the body would
    // let the driver commit a half-applied snapshot.
    return answerOrFail<LocalSyncWriteError>([&] {
        driver_->transaction([&](LocalUserConfigSyncTransaction& transaction) {
            // Written first and for all three cases; a throw further down undoes it along with the
            // rest.
            transaction.upsertRawDocument(rawDocumentRecord(raw));
            std::visit(
                [&]<class Case>(const Case& conversion) {
                    if constexpr (std::is_same_v<Case,
                                                 LocalSnapshotActive<firestore::UserConfig>>) {
                        const UserConfigProjectionRecord row =
                            UserConfigProjectionConverter::toProjection(conversion.entity,
                                                                        raw.updatedAt);
                        // A row that would not read back is refused rather than stored unreadable.
                        valueOrThrow(UserConfigProjectionConverter::fromProjection(row));
                        transaction.upsertUserConfig(row);
                        // A failure left by an earlier snapshot of this document no longer holds
                        // once one has been parsed and stored.
                        transaction.deleteSyncFailure(raw.documentPath.value);
                    } else if constexpr (std::is_same_v<Case, LocalSnapshotFailed>) {
                        // The row is left alone, so observers go on seeing the last configuration
                        // that could be used.
                        transaction.upsertSyncFailure(syncFailureRecord(raw, conversion.errorCode));
                    } else {
                        transaction.deleteUserConfig(*userId);
                        transaction.deleteSyncFailure(raw.documentPath.value);
                    }
                },
                input.conversion.value);
        });
    });
}

ReactiveQuery<std::optional<firestore::UserConfig>, LocalRepositoryReadError>
LocalUserConfigSyncRepository::observeUserConfig(const domain::UserId& userId) const {
    using Query = ReactiveQuery<std::optional<firestore::UserConfig>, LocalRepositoryReadError>;
    // The user id is copied into the reader, so the query does not depend on the caller's
    // reference after this method returns.
    return Query{.reader = [driver = driver_, userId]() -> Query::Result {
                     std::optional<UserConfigProjectionRecord> row;
                     try {
                         row = driver->readUserConfig(userId);
                     } catch (...) {
                         return std::unexpected(LocalRepositoryReadError::queryFailed);
                     }
                     if (!row) {
                         // The explicit optional makes this a success holding nothing, distinct
                         // from the error returned above.
                         return std::optional<firestore::UserConfig>();
                     }
                     return UserConfigProjectionConverter::fromProjection(*row);
                 },
                 .subscriber =
                     [driver = driver_](std::function<void()> onChange) {
                         return driver->subscribe(std::move(onChange));
                     }};
}

}  // namespace quorla::local_db
