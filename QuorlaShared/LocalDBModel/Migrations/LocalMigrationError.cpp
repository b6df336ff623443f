/*
 * Turns a migration failure into its code by visiting the variant that holds the case.
 */
#include "LocalDBModel/Migrations/LocalMigrationError.h"

#include "LocalDBModel/Migrations/MigrationsErrorCodes.h"

namespace quorla::local_db {

namespace {

// One overload per case and no catch-all: a case added to the variant does not compile until it is
// given a code here.
struct MigrationErrorCode {
    std::string_view operator()(const LocalMigrationError::InvalidManifest&) const {
        return kInvalidLocalMigrationManifest;
    }
    // A version out of place, such as a recorded 3 in second position, where 2 is expected.
    std::string_view operator()(const LocalMigrationError::InvalidHistory&) const {
        return kInvalidLocalMigrationHistory;
    }
    std::string_view operator()(const LocalMigrationError::HistoryAhead&) const {
        return kLocalMigrationHistoryAhead;
    }
    std::string_view operator()(const LocalMigrationError::HistoryNameMismatch&) const {
        return kLocalMigrationHistoryNameMismatch;
    }
    // Reached only when version and name agree but the checksums differ.
    std::string_view operator()(const LocalMigrationError::HistoryMismatch&) const {
        return kLocalMigrationHistoryMismatch;
    }
    std::string_view operator()(const LocalMigrationError::ReadFailed&) const {
        return kLocalMigrationReadFailed;
    }
    std::string_view operator()(const LocalMigrationError::ExecutionFailed&) const {
        return kLocalMigrationExecutionFailed;
    }
};

}  // namespace

std::string_view LocalMigrationError::code() const {
    return std::visit(MigrationErrorCode{}, value);
}

}  // namespace quorla::local_db
