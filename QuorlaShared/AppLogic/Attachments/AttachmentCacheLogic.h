// Names, index file, commit plan and usage of the device's attachment cache: pure and Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/Attachments/AttachmentCacheCommitPlan.h"
#include "AppLogic/Attachments/AttachmentCacheFailure.h"
#include "AppLogic/Attachments/AttachmentCacheIndexEntry.h"
#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "AppLogic/Attachments/AttachmentCacheStorageUsage.h"

namespace quorla::app_logic::AttachmentCacheLogic {

// One budget for every account and workspace on the device (1 GiB).
inline constexpr std::int64_t capacityBytes = 1073741824;
inline constexpr std::string_view indexFileKey = "index.v1.json";
inline constexpr std::array<std::string_view, 2> rootDirectorySegments = {
    "task-app-workspace-artifacts", "v1"};
// Every size, total and timestamp of the cache stays at or below 2^53 - 1.
inline constexpr std::int64_t kMaximumCacheNumber = 9007199254740991;

struct ScopedFileKey {
    AttachmentCacheScope scope;
    std::string fileLeaf;

    bool operator==(const ScopedFileKey&) const = default;
};

// Both namespaces are exactly 64 characters of "0"-"9" and "a"-"f".
[[nodiscard]] bool validScope(const AttachmentCacheScope& scope);

// Identifier + "-" + the 64 digits of the hash + "." + the type's extension; none when the
// identifier is not an attachment identifier, the size is outside 1..2^53 - 1 or the hash is not
// "sha256:" and 64 lower-case hex digits.
[[nodiscard]] std::optional<std::string> finalFileLeaf(const AttachmentCacheMetadata& metadata);

// The scope directory + "/" + leaf, unchecked.
[[nodiscard]] std::string scopedFileKey(const AttachmentCacheScope& scope,
                                        std::string_view fileLeaf);

// "accounts/<ns>/workspaces/<ns>/<leaf>" with a valid scope and a non-empty leaf (of any form);
// none for any other key.
[[nodiscard]] std::optional<ScopedFileKey> parseScopedFileKey(std::string_view key);

// ".partial-" followed by 1 to 100 of A-Z, a-z, 0-9, "_" and "-".
[[nodiscard]] bool validStagingLeaf(std::string_view leaf);

// ".index.v1.tmp-" followed by 1 to 100 of the same characters.
[[nodiscard]] bool validTemporaryIndexKey(std::string_view key);

// True when the leaf has the committed form: a 22-character identifier of letters, digits, "_"
// and "-", "-", 64 lower-case hex digits, "." and one of the seven extensions.
[[nodiscard]] bool hasCommittedLeafForm(std::string_view leaf);

// The index file's entries, lenient element by element: an element that does not decode or does
// not name its own file is skipped, and every entry whose cache key occurs twice is dropped. None
// for text that is no version-1 index object.
[[nodiscard]] std::optional<AttachmentCacheIndex> parseIndex(std::string_view text);

// The index file's text: compact, keys ascending, "/" unescaped, entries ascending by cache key
// (Unicode scalars of the NFC forms, stable), "version" 1. `indexInvalid` when a string is not
// UTF-8.
[[nodiscard]] AttachmentCacheResult<std::string> serializeIndex(
    const std::vector<AttachmentCacheIndexEntry>& entries);

// The entry of a committed file found at `fileKey` with `byteSize` bytes, accessed at 0; none
// when the key is not of the committed form or the size is outside 1..capacityBytes.
[[nodiscard]] std::optional<AttachmentCacheIndexEntry> rebuildEntry(std::string_view fileKey,
                                                                    std::int64_t byteSize,
                                                                    std::int64_t capacityBytes);

// Drops every duplicated cache key, sorts as serializeIndex does and removes the lowest cache
// keys until the total fits `capacityBytes`.
[[nodiscard]] std::vector<AttachmentCacheIndexEntry> rebuildIndex(
    std::vector<AttachmentCacheIndexEntry> entries, std::int64_t capacityBytes);

// Which entries to evict, least recently used first (equal times by cache key under the "en"
// collation), so that `incoming` fits the budget; pinned entries stay and an entry with the
// incoming key is replaced, neither counted nor evicted. `invalidEntry` for a budget, entry,
// duplicated key or total out of range; `fileTooLarge` when the file exceeds the whole budget;
// `insufficientEvictableSpace` when evicting every unpinned entry is not enough.
[[nodiscard]] AttachmentCacheResult<AttachmentCacheCommitPlan> planCommit(
    std::int64_t capacityBytes, const std::vector<AttachmentCachePolicyEntry>& entries,
    const AttachmentCachePolicyEntry& incoming);

// Totals and counts over every entry, the scope's account and the scope itself; `indexInvalid`
// when a size is below 1 or the total leaves 0..min(capacityBytes, 2^53 - 1).
[[nodiscard]] AttachmentCacheResult<AttachmentCacheStorageUsage> usage(
    const std::vector<AttachmentCacheIndexEntry>& entries, const AttachmentCacheScope& scope,
    std::int64_t capacityBytes);

}  // namespace quorla::app_logic::AttachmentCacheLogic
