// Why opening a task's attachment failed, from the innermost cause out.
#pragma once

#include <array>
#include <variant>

#include "AppLogic/Attachments/AttachmentCacheFailure.h"
#include "AppLogic/Attachments/AttachmentIntegrityLogic.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// The order of the enumerators does not affect the texts, which the RawValues tables below pair
// with each one by name.
enum class TaskAttachmentDownloadFailure {
    cancelled,
    configuration,
    diskFull,
    http,
    network,
    unexpected
};
enum class WorkspaceAttachmentGrantAPIFailure { configuration, network, unavailable, unexpected };
enum class TaskAttachmentViewerFailure { openFailed, unavailable, unsupportedMime };

}  // namespace quorla::app_logic

// A specialization has to sit in a namespace enclosing its template, so quorla::app_logic is
// closed before the three tables and reopened after them.
template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskAttachmentDownloadFailure> {
    using enum quorla::app_logic::TaskAttachmentDownloadFailure;
    // The array takes its size from the rows, so a new enumerator needs its own row here to have a
    // text.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskAttachmentDownloadFailure>>({
            {cancelled, "CANCELLED"},
            {configuration, "CONFIGURATION"},
            {diskFull, "DISK_FULL"},
            {http, "HTTP"},
            {network, "NETWORK"},
            {unexpected, "UNEXPECTED"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::WorkspaceAttachmentGrantAPIFailure> {
    using enum quorla::app_logic::WorkspaceAttachmentGrantAPIFailure;
    // NETWORK, CONFIGURATION and UNEXPECTED also occur in the download table, so a text identifies
    // a cause only together with its enum.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WorkspaceAttachmentGrantAPIFailure>>({
            {configuration, "CONFIGURATION"},
            {network, "NETWORK"},
            {unavailable, "UNAVAILABLE"},
            {unexpected, "UNEXPECTED"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskAttachmentViewerFailure> {
    using enum quorla::app_logic::TaskAttachmentViewerFailure;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskAttachmentViewerFailure>>({
            {openFailed, "OPEN_FAILED"},
            {unavailable, "UNAVAILABLE"},
            {unsupportedMime, "UNSUPPORTED_MIME"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// Why a file could not be found in or fetched into the cache.
struct TaskAttachmentCacheResolveFailure {
    // An empty type used as a marker: it carries no data, so two of them are always equal and only
    // its presence in the variant matters.
    struct GrantExpired {
        bool operator==(const GrantExpired&) const = default;
    };
    struct ServerMetadataMismatch {
        bool operator==(const ServerMetadataMismatch&) const = default;
    };

    // The alternative held tells which step failed, and the value inside tells how. Equality
    // compares both, so a download's `network` differs from a grant's `network`.
    std::variant<AttachmentCacheFailure, TaskAttachmentDownloadFailure,
                 WorkspaceAttachmentGrantAPIFailure, AttachmentIntegrityFailure, GrantExpired,
                 ServerMetadataMismatch>
        value;

    bool operator==(const TaskAttachmentCacheResolveFailure&) const = default;
};

// `ScopeMismatch`: the account or workspace changed while the file was being opened.
struct TaskAttachmentViewFailure {
    // Separate from TaskAttachmentDownloadFailure::cancelled, which arrives wrapped in a
    // TaskAttachmentCacheResolveFailure. Code looking for cancellations has to consider both.
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    struct ScopeMismatch {
        bool operator==(const ScopeMismatch&) const = default;
    };

    // A cache cause is nested one level deeper: a full disk during a download is a
    // TaskAttachmentCacheResolveFailure holding `diskFull`. A default-constructed value holds the
    // first alternative with its zero enumerator, `openFailed`, so reordering either changes that
    // default.
    std::variant<TaskAttachmentViewerFailure, TaskAttachmentCacheResolveFailure, Cancelled,
                 ScopeMismatch>
        value;

    bool operator==(const TaskAttachmentViewFailure&) const = default;
};

}  // namespace quorla::app_logic
