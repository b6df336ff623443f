// Why a migration run stopped.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <variant>

#include "LocalDBModel/Migrations/LocalMigration.h"

namespace quorla::local_db {

// A failed run: the manifest or the recorded history is inconsistent, or reading the history,
// the clock or applying a migration failed (the failure is kept as `cause`). "Actual" values are
// the ones found, "expected" the ones the position or the manifest requires.
struct LocalMigrationError {
    struct InvalidManifest {
        std::int64_t actualVersion = 0;
        std::int64_t expectedVersion = 0;
        bool operator==(const InvalidManifest&) const = default;
    };
    struct InvalidHistory {
        std::int64_t actualVersion = 0;
        std::int64_t expectedVersion = 0;
        bool operator==(const InvalidHistory&) const = default;
    };
    struct HistoryAhead {
        std::int64_t version = 0;
        bool operator==(const HistoryAhead&) const = default;
    };
    struct HistoryNameMismatch {
        std::string actualName;
        std::string expectedName;
        std::int64_t version = 0;
        bool operator==(const HistoryNameMismatch&) const = default;
    };
    struct HistoryMismatch {
        std::string actualChecksum;
        std::string expectedChecksum;
        std::int64_t version = 0;
        bool operator==(const HistoryMismatch&) const = default;
    };
    struct ReadFailed {
        std::exception_ptr cause;
        bool operator==(const ReadFailed&) const = default;
    };
    struct ExecutionFailed {
        std::exception_ptr cause;
        LocalMigration migration;
        bool operator==(const ExecutionFailed&) const = default;
    };

    std::variant<InvalidManifest, InvalidHistory, HistoryAhead, HistoryNameMismatch,
                 HistoryMismatch, ReadFailed, ExecutionFailed>
        value;

    // "INVALID_LOCAL_MIGRATION_MANIFEST", "INVALID_LOCAL_MIGRATION_HISTORY", ... per case.
    [[nodiscard]] std::string_view code() const;
    bool operator==(const LocalMigrationError&) const = default;
};

}  // namespace quorla::local_db
