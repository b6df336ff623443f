// The legacy-migration identifier kept in the secure store for a later resume.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/LegacyMigration/LegacyMigrationResumeStatePort.h"
#include "AppLogic/SecureStore/SecureStore.h"

namespace quorla::secrets {

// An identifier that is not 1 to 256 ASCII letters, digits, ".", "_", ":" or "-" beginning with a
// letter or digit. Thrown as a value.
struct LegacyMigrationResumeStateError {
    bool operator==(const LegacyMigrationResumeStateError&) const = default;
};

// True when the whole of `migrationId` is a well-formed migration identifier (no final line
// break admitted).
[[nodiscard]] bool isWellFormedMigrationId(std::string_view migrationId);

// Hands out and writes only well-formed identifiers: `load` drops a malformed stored one and
// reports none. Errors of the secure store pass through unchanged.
class LegacyMigrationResumeState final : public app_logic::LegacyMigrationResumeStatePort {
public:
    explicit LegacyMigrationResumeState(std::shared_ptr<app_logic::SecureStore> store);

    QCoro::Task<std::optional<std::string>> load() override;
    QCoro::Task<void> save(std::string migrationId) override;
    QCoro::Task<void> clear() override;

private:
    std::shared_ptr<app_logic::SecureStore> store_;
};

}  // namespace quorla::secrets
