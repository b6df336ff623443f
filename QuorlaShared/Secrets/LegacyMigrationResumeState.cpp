/*
 * Guards one secure-store key with a pattern check on both sides: a malformed identifier is
 * refused before a write and removed when found on a read.
 */
#include "Secrets/LegacyMigrationResumeState.h"

#include <utility>

#include "Domain/Text/WholeMatchPattern.h"
#include "Secrets/SecureStoreKeys.h"

namespace quorla::secrets {
namespace {

const std::string kMigrationKey{SecureStoreKeys::legacyMigrationPendingId};

// Built on first use and then shared; one leading character plus at most 255 more gives the 256
// limit, so "a" passes while "" and "-a" fail.
const domain::WholeMatchPattern& migrationIdPattern() {
    static const domain::WholeMatchPattern pattern("^[A-Za-z0-9][A-Za-z0-9._:-]{0,255}$",
                                                   "the migration identifier pattern");
    return pattern;
}

}  // namespace

bool isWellFormedMigrationId(std::string_view migrationId) {
    return migrationIdPattern().matchesWhole(migrationId);
}

LegacyMigrationResumeState::LegacyMigrationResumeState(
    std::shared_ptr<app_logic::SecureStore> store)
    : store_(std::move(store)) {}

QCoro::Task<std::optional<std::string>> LegacyMigrationResumeState::load() {
    auto stored = co_await store_->get(kMigrationKey);
    if (!stored || isWellFormedMigrationId(*stored)) {
        co_return stored;
    }
    // The removal is awaited before none is reported, so an error of the store reaches the caller
    // instead of an empty answer.
    co_await store_->remove(kMigrationKey);
    co_return std::nullopt;
}

QCoro::Task<void> LegacyMigrationResumeState::save(std::string migrationId) {
    if (!isWellFormedMigrationId(migrationId)) {
        throw LegacyMigrationResumeStateError();
    }
    co_await store_->set(kMigrationKey, std::move(migrationId));
}

QCoro::Task<void> LegacyMigrationResumeState::clear() {
    co_await store_->remove(kMigrationKey);
}

}  // namespace quorla::secrets
