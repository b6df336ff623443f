// The identifier of a started legacy-data migration, kept so the migration can be resumed after
// the screen or the process that started it has gone.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

// One identifier per device. Every requirement throws when the store fails.
class LegacyMigrationResumeStatePort {
public:
    virtual ~LegacyMigrationResumeStatePort() = default;

    // The stored identifier when it is well-formed, else none.
    [[nodiscard]] virtual QCoro::Task<std::optional<std::string>> load() = 0;
    // Stores a well-formed identifier in place of any stored one; throws for any other.
    [[nodiscard]] virtual QCoro::Task<void> save(std::string migrationId) = 0;
    // Removes the stored identifier; nothing stored is no error.
    [[nodiscard]] virtual QCoro::Task<void> clear() = 0;
};

}  // namespace quorla::app_logic
