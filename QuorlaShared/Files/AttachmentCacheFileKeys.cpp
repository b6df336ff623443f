/*
 * Decides by text alone, without looking at the disk, which names the attachment cache accepts. A
 * file key is the index, a temporary index, or a leaf directly inside a scope folder; the scope
 * part is checked by the same function that callers use for whole scopes.
 */
#include "Files/AttachmentCacheFileKeys.h"

#include <algorithm>
#include <cstddef>

namespace quorla::files {

namespace {

constexpr std::string_view kIndexKey = "index.v1.json";
constexpr std::string_view kTemporaryIndexPrefix = ".index.v1.tmp-";
constexpr std::string_view kAccountsPrefix = "accounts/";
constexpr std::string_view kWorkspacesInfix = "/workspaces/";
constexpr std::size_t kDigestLength = 64;
constexpr std::size_t kTemporarySuffixMaximum = 100;
constexpr std::size_t kLeafMaximum = 128;

// Plain ASCII ranges, independent of the locale; bytes of non-ASCII UTF-8 text match none of them.
bool isLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isDigest(std::string_view text) {
    return text.size() == kDigestLength && std::ranges::all_of(text, isLowerHexDigit);
}

// all_of is true for an empty range, so emptiness needs its own test, here and in isLeaf.
bool isTemporarySuffix(std::string_view text) {
    return !text.empty() && text.size() <= kTemporarySuffixMaximum &&
           std::ranges::all_of(text,
                               [](char c) { return isLetterOrDigit(c) || c == '_' || c == '-'; });
}

bool isLeaf(std::string_view text) {
    return !text.empty() && text.size() <= kLeafMaximum && text != "." &&
           std::ranges::all_of(
               text, [](char c) { return isLetterOrDigit(c) || c == '.' || c == '_' || c == '-'; });
}

}  // namespace

// Strips the fixed parts from the front. A valid key has 149 characters: 140 remain after
// "accounts/", 76 after the first digest and 64 after "/workspaces/". The last digest must be the
// whole remainder, so a trailing "/" fails.
bool isValidScopeKey(std::string_view key) {
    if (!key.starts_with(kAccountsPrefix)) {
        return false;
    }
    key.remove_prefix(kAccountsPrefix.size());
    if (key.size() < kDigestLength || !isDigest(key.substr(0, kDigestLength))) {
        return false;
    }
    key.remove_prefix(kDigestLength);
    if (!key.starts_with(kWorkspacesInfix)) {
        return false;
    }
    key.remove_prefix(kWorkspacesInfix.size());
    return isDigest(key);
}

bool isValidFileKey(std::string_view key) {
    // Also refuses names such as "a..b"; isLeaf relies on this and rules out only the single dot
    // itself.
    if (key.contains("..")) {
        return false;
    }
    if (key == kIndexKey) {
        return true;
    }
    if (key.starts_with(kTemporaryIndexPrefix)) {
        return isTemporarySuffix(key.substr(kTemporaryIndexPrefix.size()));
    }
    const auto slash = key.rfind('/');
    return slash != std::string_view::npos && isValidScopeKey(key.substr(0, slash)) &&
           isLeaf(key.substr(slash + 1));
}

}  // namespace quorla::files
