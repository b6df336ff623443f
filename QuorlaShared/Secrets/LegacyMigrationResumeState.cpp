#include "Secrets/LegacyMigrationResumeState.h"

#include <utility>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "Domain/Text/IcuStatus.h"
#include "Secrets/SecureStoreKeys.h"

namespace quorla::secrets {
namespace {

const std::string kMigrationKey{SecureStoreKeys::legacyMigrationPendingId};

const icu::RegexPattern& migrationIdPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            u"^[A-Za-z0-9][A-Za-z0-9._:-]{0,255}$", 0, parseError, status));
        domain::requireIcuSuccess(status, "the migration identifier pattern");
        return compiled;
    }();
    return *pattern;
}

}  // namespace

bool isWellFormedMigrationId(std::string_view migrationId) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(migrationId);
    const std::unique_ptr<icu::RegexMatcher> matcher(migrationIdPattern().matcher(text, status));
    domain::requireIcuSuccess(status, "a migration identifier matcher");
    // A whole-value match: a search would let "$" accept a final line break.
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

LegacyMigrationResumeState::LegacyMigrationResumeState(
    std::shared_ptr<app_logic::SecureStore> store)
    : store_(std::move(store)) {}

QCoro::Task<std::optional<std::string>> LegacyMigrationResumeState::load() {
    auto stored = co_await store_->get(kMigrationKey);
    if (!stored || isWellFormedMigrationId(*stored)) {
        co_return stored;
    }
    co_await store_->remove(kMigrationKey);
    co_return std::nullopt;
}

QCoro::Task<void> LegacyMigrationResumeState::save(std::string migrationId) {
    if (!isWellFormedMigrationId(migrationId)) {
        throw LegacyMigrationResumeStateError();
    }
    co_await store_->set(std::move(migrationId), kMigrationKey);
}

QCoro::Task<void> LegacyMigrationResumeState::clear() {
    co_await store_->remove(kMigrationKey);
}

}  // namespace quorla::secrets
