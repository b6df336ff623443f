// The attachment cache's files on disk: one folder tree below the caches folder, reached only by
// file keys that are checked against a fixed grammar and never pass a symbolic link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::files {

// Every operation is synchronous and blocking; AttachmentCacheFileStoreActor runs them one at a
// time off the main thread. A key outside the grammar, or whose path meets a link, throws
// AttachmentFileStoreError::invalidFileKey before anything is touched. Failures of the system's
// file calls throw std::filesystem::filesystem_error, except where a contract says otherwise. A
// failing operation keeps what it already did (parent folders it created stay). The store knows
// nothing of attachments, the index format or budgets.
class AttachmentCacheFileStore {
public:
    // The root is `cachesDirectory` (by default appGroupCachesDirectory(), created when missing)
    // / "task-app-workspace-artifacts" / "v1", created with its parents and then made canonical.
    // Any failure throws and makes no store.
    [[nodiscard]] static AttachmentCacheFileStore create(
        std::optional<std::filesystem::path> cachesDirectory);

    // Canonical and fixed at creation.
    [[nodiscard]] const std::filesystem::path& rootURL() const { return rootURL_; }

    // None when nothing is at the key; `invalidFile` for something that is not a regular file.
    [[nodiscard]] std::optional<std::int64_t> byteSize(std::string_view key) const;
    // Whether a file or folder is at the key; creates nothing.
    [[nodiscard]] bool exists(std::string_view key) const;
    // The key of every regular file below the root that the grammar accepts, sorted by bytes. A
    // root deleted from outside is made again first. Links are skipped with what lies below them;
    // a walk error is thrown once the walk ends, never with a partial list.
    [[nodiscard]] std::vector<std::string> listFileKeys() const;
    // The whole file; app_logic::AttachmentCacheTextNotUTF8 when it is not UTF-8.
    [[nodiscard]] std::string readText(std::string_view key) const;
    // A plain write in place after creating the parent folders: neither atomic nor synced.
    void writeText(std::string_view key, std::string_view value) const;
    [[nodiscard]] std::string readBytes(std::string_view key) const;
    void writeBytes(std::string_view key, std::string_view bytes) const;
    // The absolute path of the key, whether or not a file is there.
    [[nodiscard]] std::filesystem::path reference(std::string_view key) const;
    // Removes the file or folder at the key; succeeds when nothing is there.
    void remove(std::string_view key) const;
    // rename(2) after creating the destination's parents: atomic, replacing a destination file. A
    // failed rename (a missing source: ENOENT) throws std::system_error with its errno.
    void move(std::string_view source, std::string_view destination) const;
    // Moves the regular file at `source` (an absolute path; else `invalidFile`, as for a link or a
    // folder) to the key, refusing to replace anything there; across file systems it is copied,
    // then unlinked.
    void adoptDownload(const std::filesystem::path& source, std::string_view destination) const;
    // The path to download into, its parents created; `invalidFile` when something is there.
    [[nodiscard]] std::filesystem::path prepareDownload(std::string_view key) const;
    // Removes the scope folder and everything in it; succeeds when it is missing. `invalidScope`
    // for a text that is not a scope key, `invalidFileKey` when its path meets a link.
    void removeScope(std::string_view scopeKey) const;
    // The same as removeScope.
    void removeDirectory(std::string_view scopeKey) const;

    [[nodiscard]] static bool isValidScopeKey(std::string_view text);
    // 64 lower-case hex digits.
    [[nodiscard]] static std::string sha256Hex(std::string_view bytes);
    // sha256Hex of the text's UTF-8 bytes: the namespace of a user or workspace in a scope key.
    [[nodiscard]] static std::string namespaceOf(std::string_view text);

private:
    explicit AttachmentCacheFileStore(std::filesystem::path root);

    // The path of a key, refusing keys outside the grammar and paths that meet a link on disk.
    [[nodiscard]] std::filesystem::path resolve(std::string_view key) const;

    std::filesystem::path rootURL_;
};

}  // namespace quorla::files
