// One step of a projection rebuild: a page of stored documents rebuilt in one transaction, and
// where the next step goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorla::local_db {

// How many stored documents the step visited (unreadable ones included), the path of the last
// one (the position given when the step found none), and whether a full page asks for another
// step.
struct LocalProjectionRebuildPage {
    std::int64_t processedDocumentCount = 0;
    std::optional<std::string> lastDocumentPath;
    bool continues = false;

    bool operator==(const LocalProjectionRebuildPage&) const = default;
};

// The number of stored documents one rebuild step reads and rebuilds in one transaction.
inline constexpr std::int64_t kProjectionRebuildPageSize = 100;

}  // namespace quorla::local_db
