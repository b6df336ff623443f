#include "AppLogic/Attachments/AttachmentCacheLogic.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <nlohmann/json.hpp>

#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Text/IcuStatus.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Text/WholeMatchPattern.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::app_logic::AttachmentCacheLogic {

namespace {

using Json = nlohmann::json;
using Entry = AttachmentCacheIndexEntry;

constexpr std::string_view kContentHashPrefix = "sha256:";
constexpr std::size_t kNamespaceLength = 64;
constexpr std::size_t kAttachmentIdLength = 22;

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isTokenCharacter(char c) {
    return isAsciiAlphanumeric(c) || c == '_' || c == '-';
}

bool isNamespace(std::string_view text) {
    return text.size() == kNamespaceLength && std::ranges::all_of(text, isLowerHex);
}

// `prefix` followed by 1 to 100 token characters.
bool hasTokenSuffix(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    const auto rest = text.substr(prefix.size());
    return !rest.empty() && rest.size() <= 100 && std::ranges::all_of(rest, isTokenCharacter);
}

bool isValidSize(std::int64_t size) {
    return size >= 1 && size <= kMaximumCacheNumber;
}

bool isValidTimestamp(std::int64_t milliseconds) {
    return milliseconds >= 0 && milliseconds <= kMaximumCacheNumber;
}

// The alternation of the seven extensions in case order, each escaped, built once.
const domain::WholeMatchPattern& committedLeafPattern() {
    static const domain::WholeMatchPattern pattern(
        [] {
            std::string alternation;
            for (const auto type : domain::kAllAttachmentMimeTypes) {
                if (!alternation.empty()) {
                    alternation += '|';
                }
                for (const char c : domain::fileExtension(type)) {
                    if (!isAsciiAlphanumeric(c)) {
                        alternation += '\\';
                    }
                    alternation += c;
                }
            }
            return std::string("[A-Za-z0-9_-]{22}-[0-9a-f]{64}\\.(") + alternation + ")";
        }(),
        "the committed file leaf");
    return pattern;
}

// The stable ascending order of the file: the Unicode scalars of each cache key's NFC form,
// which is the byte order of that form's well-formed UTF-8.
std::vector<Entry> sortedByCacheKey(std::vector<Entry> entries) {
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        keys.emplace_back(domain::toNfc(entries[index].cacheKey()), index);
    }
    std::ranges::stable_sort(keys, {},
                             [](const auto& key) -> const std::string& { return key.first; });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(entries[key.second]));
    }
    return sorted;
}

// Keeps, in order, the entries whose cache key occurs once.
std::vector<Entry> withoutDuplicatedKeys(std::vector<Entry> entries) {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    std::unordered_map<std::string_view, std::size_t> counts;
    counts.reserve(entries.size());
    for (const auto& entry : entries) {
        keys.push_back(entry.cacheKey());
    }
    for (const auto& key : keys) {
        ++counts[key];
    }
    std::vector<Entry> kept;
    kept.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (counts[keys[index]] == 1) {
            kept.push_back(std::move(entries[index]));
        }
    }
    return kept;
}

// Moves the string out of the document, which is read once.
std::optional<std::string> stringField(Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return std::move(found->get_ref<std::string&>());
}

// A JSON integer that fits 64 signed bits; 5.0 is no integer.
std::optional<std::int64_t> integerField(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    return found->get<std::int64_t>();
}

std::optional<Entry> decodeEntry(Json& element) {
    if (!element.is_object()) {
        return std::nullopt;
    }
    auto accountNamespace = stringField(element, "accountNamespace");
    auto workspaceNamespace = stringField(element, "workspaceNamespace");
    auto attachmentId = stringField(element, "attachmentId");
    const auto byteSize = integerField(element, "byteSize");
    auto contentHash = stringField(element, "contentHash");
    const auto mimeText = stringField(element, "mimeType");
    auto fileLeaf = stringField(element, "fileLeaf");
    const auto lastAccessed = integerField(element, "lastAccessedAtMilliseconds");
    if (!accountNamespace || !workspaceNamespace || !attachmentId || !byteSize || !contentHash ||
        !mimeText || !fileLeaf || !lastAccessed) {
        return std::nullopt;
    }
    const auto mimeType = domain::fromRawValue<domain::AttachmentMimeType>(*mimeText);
    if (!mimeType) {
        return std::nullopt;
    }
    return Entry{std::move(*accountNamespace),
                 std::move(*workspaceNamespace),
                 domain::AttachmentId{std::move(*attachmentId)},
                 *byteSize,
                 domain::AttachmentContentHash{std::move(*contentHash)},
                 *mimeType,
                 std::move(*fileLeaf),
                 *lastAccessed};
}

bool canNameAFile(const domain::AttachmentId& attachmentId, std::int64_t byteSize,
                  const domain::AttachmentContentHash& contentHash) {
    return domain::AttachmentLogic::createTaskAttachmentIdentity(attachmentId.value) &&
           isValidSize(byteSize) && domain::AttachmentLogic::isValidContentHash(contentHash.value);
}

// finalFileLeaf(entry.metadata()) == entry.fileLeaf, compared piece by piece: every operation
// reads the whole index, so the check builds no string.
bool namesItsOwnFile(const Entry& entry) {
    if (!isNamespace(entry.accountNamespace) || !isNamespace(entry.workspaceNamespace) ||
        !isValidTimestamp(entry.lastAccessedAtMilliseconds) ||
        !canNameAFile(entry.attachmentId, entry.byteSize, entry.contentHash)) {
        return false;
    }
    std::string_view leaf = entry.fileLeaf;
    const std::string_view id = entry.attachmentId.value;
    const auto digits = std::string_view(entry.contentHash.value).substr(kContentHashPrefix.size());
    const auto extension = domain::fileExtension(entry.mimeType);
    if (leaf.size() != id.size() + 1 + digits.size() + 1 + extension.size() ||
        !leaf.starts_with(id)) {
        return false;
    }
    leaf.remove_prefix(id.size());
    if (!leaf.starts_with('-') || leaf.substr(1, digits.size()) != digits) {
        return false;
    }
    leaf.remove_prefix(1 + digits.size());
    return leaf.starts_with('.') && leaf.substr(1) == extension;
}

// Appends `text` as a JSON string literal, "/" unescaped; false when `text` is not UTF-8.
bool appendJsonString(std::string& out, std::string_view text) {
    // Every string of a valid entry is plain ASCII, written as it is.
    if (std::ranges::all_of(text, [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
        })) {
        out += '"';
        out += text;
        out += '"';
        return true;
    }
    if (!domain::isWellFormedUtf8(text)) {
        return false;
    }
    firestore::appendJsonStringLiteral(out, text);
    return true;
}

// The entry object with its keys in ascending order; false when a string is not UTF-8.
bool appendEntryObject(std::string& out, const Entry& entry) {
    out += R"({"accountNamespace":)";
    bool ok = appendJsonString(out, entry.accountNamespace);
    out += R"(,"attachmentId":)";
    ok = appendJsonString(out, entry.attachmentId.value) && ok;
    out += R"(,"byteSize":)";
    out += std::to_string(entry.byteSize);
    out += R"(,"contentHash":)";
    ok = appendJsonString(out, entry.contentHash.value) && ok;
    out += R"(,"fileLeaf":)";
    ok = appendJsonString(out, entry.fileLeaf) && ok;
    out += R"(,"lastAccessedAtMilliseconds":)";
    out += std::to_string(entry.lastAccessedAtMilliseconds);
    out += R"(,"mimeType":)";
    ok = appendJsonString(out, domain::toRawValue(entry.mimeType)) && ok;
    out += R"(,"workspaceNamespace":)";
    ok = appendJsonString(out, entry.workspaceNamespace) && ok;
    out += '}';
    return ok;
}

bool isValidPolicyKey(std::string_view key) {
    return !key.empty() && key.size() <= 192 && isAsciiAlphanumeric(key.front()) &&
           std::ranges::all_of(key.substr(1),
                               [](char c) { return isTokenCharacter(c) || c == '.'; }) &&
           !key.contains("..");
}

bool isValidPolicyEntry(const AttachmentCachePolicyEntry& entry) {
    return isValidPolicyKey(entry.cacheKey) && isValidSize(entry.byteSize) &&
           isValidTimestamp(entry.lastAccessedAtMilliseconds);
}

// ICU's collator for "en" with its default attributes; collators are not shareable across
// threads, so each thread builds its own.
const icu::Collator& englishCollator() {
    thread_local const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> created(
            icu::Collator::createInstance(icu::Locale("en"), status));
        domain::requireIcuSuccess(status, "the cache key collator");
        return created;
    }();
    return *collator;
}

bool collatesBefore(const std::string& a, const std::string& b) {
    UErrorCode status = U_ZERO_ERROR;
    const auto order = englishCollator().compareUTF8(icu::StringPiece(a.data(), a.size()),
                                                     icu::StringPiece(b.data(), b.size()), status);
    domain::requireIcuSuccess(status, "comparing cache keys");
    return order == UCOL_LESS;
}

}  // namespace

bool validScope(const AttachmentCacheScope& scope) {
    return isNamespace(scope.accountNamespace) && isNamespace(scope.workspaceNamespace);
}

std::optional<std::string> finalFileLeaf(const AttachmentCacheMetadata& metadata) {
    if (!canNameAFile(metadata.attachmentId, metadata.byteSize, metadata.contentHash)) {
        return std::nullopt;
    }
    return metadata.attachmentId.value + "-" +
           metadata.contentHash.value.substr(kContentHashPrefix.size()) + "." +
           std::string(domain::fileExtension(metadata.mimeType));
}

std::string scopedFileKey(const AttachmentCacheScope& scope, std::string_view fileLeaf) {
    return scope.directoryKey() + "/" + std::string(fileLeaf);
}

std::optional<ScopedFileKey> parseScopedFileKey(std::string_view key) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto slash = key.find('/', start);
        pieces.push_back(key.substr(start, slash - start));
        if (slash == std::string_view::npos || pieces.size() > 5) {
            break;
        }
        start = slash + 1;
    }
    if (pieces.size() != 5 || pieces[0] != "accounts" || pieces[2] != "workspaces" ||
        pieces[4].empty()) {
        return std::nullopt;
    }
    AttachmentCacheScope scope{std::string(pieces[1]), std::string(pieces[3])};
    if (!validScope(scope)) {
        return std::nullopt;
    }
    return ScopedFileKey{std::move(scope), std::string(pieces[4])};
}

bool validStagingLeaf(std::string_view leaf) {
    return hasTokenSuffix(leaf, ".partial-");
}

bool validTemporaryIndexKey(std::string_view key) {
    return hasTokenSuffix(key, ".index.v1.tmp-");
}

bool hasCommittedLeafForm(std::string_view leaf) {
    return committedLeafPattern().matchesWhole(leaf);
}

std::optional<AttachmentCacheIndex> parseIndex(std::string_view text) {
    auto document = Json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_array() ||
        integerField(document, "version") != 1) {
        return std::nullopt;
    }
    std::vector<Entry> decoded;
    decoded.reserve(entries->size());
    for (auto& element : *entries) {
        auto entry = decodeEntry(element);
        if (entry && namesItsOwnFile(*entry)) {
            decoded.push_back(std::move(*entry));
        }
    }
    return AttachmentCacheIndex{withoutDuplicatedKeys(std::move(decoded)), 1};
}

AttachmentCacheResult<std::string> serializeIndex(const std::vector<Entry>& entries) {
    std::string text = R"({"entries":[)";
    bool first = true;
    for (const auto& entry : sortedByCacheKey(entries)) {
        if (!first) {
            text += ',';
        }
        first = false;
        if (!appendEntryObject(text, entry)) {
            return std::unexpected(AttachmentCacheFailure::indexInvalid);
        }
    }
    text += R"(],"version":1})";
    return text;
}

std::optional<Entry> rebuildEntry(std::string_view fileKey, std::int64_t byteSize,
                                  std::int64_t capacityBytes) {
    auto parsed = parseScopedFileKey(fileKey);
    if (!parsed || byteSize < 1 || byteSize > capacityBytes ||
        !hasCommittedLeafForm(parsed->fileLeaf)) {
        return std::nullopt;
    }
    const std::string_view leaf = parsed->fileLeaf;
    const auto type = std::ranges::find_if(domain::kAllAttachmentMimeTypes, [leaf](auto each) {
        const auto extension = domain::fileExtension(each);
        return leaf.size() > extension.size() && leaf.ends_with(extension) &&
               leaf[leaf.size() - extension.size() - 1] == '.';
    });
    const AttachmentCacheMetadata metadata{
        domain::AttachmentId{std::string(leaf.substr(0, kAttachmentIdLength))}, byteSize,
        domain::AttachmentContentHash{std::string(kContentHashPrefix) +
                                      std::string(leaf.substr(kAttachmentIdLength + 1, 64))},
        *type};
    if (finalFileLeaf(metadata) != parsed->fileLeaf) {
        return std::nullopt;
    }
    return Entry::of(parsed->scope, metadata, std::move(parsed->fileLeaf), 0);
}

std::vector<Entry> rebuildIndex(std::vector<Entry> entries, std::int64_t capacityBytes) {
    auto sorted = sortedByCacheKey(withoutDuplicatedKeys(std::move(entries)));
    // Wide enough that no sum of 64-bit sizes overflows.
    __extension__ using Total = __int128;
    Total total = 0;
    for (const auto& entry : sorted) {
        total += entry.byteSize;
    }
    std::size_t dropped = 0;
    while (total > capacityBytes && dropped < sorted.size()) {
        total -= sorted[dropped].byteSize;
        ++dropped;
    }
    sorted.erase(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(dropped));
    return sorted;
}

AttachmentCacheResult<AttachmentCacheCommitPlan> planCommit(
    std::int64_t capacityBytes, const std::vector<AttachmentCachePolicyEntry>& entries,
    const AttachmentCachePolicyEntry& incoming) {
    const auto invalid = std::unexpected(AttachmentCacheFailure::invalidEntry);
    if (!isValidSize(capacityBytes) || !isValidPolicyEntry(incoming) ||
        !std::ranges::all_of(entries, isValidPolicyEntry)) {
        return invalid;
    }
    std::unordered_map<std::string_view, std::size_t> seen;
    for (const auto& entry : entries) {
        if (++seen[entry.cacheKey] > 1) {
            return invalid;
        }
    }
    if (capacityBytes < incoming.byteSize) {
        return std::unexpected(AttachmentCacheFailure::fileTooLarge);
    }
    std::int64_t total = incoming.byteSize;
    std::vector<const AttachmentCachePolicyEntry*> candidates;
    for (const auto& entry : entries) {
        if (entry.cacheKey == incoming.cacheKey) {
            continue;
        }
        // Both stay within 2^53 - 1, so the test itself cannot overflow.
        if (entry.byteSize > kMaximumCacheNumber - total) {
            return invalid;
        }
        total += entry.byteSize;
        if (!entry.pinned) {
            candidates.push_back(&entry);
        }
    }
    std::ranges::stable_sort(candidates, [](const auto* a, const auto* b) {
        if (a->lastAccessedAtMilliseconds != b->lastAccessedAtMilliseconds) {
            return a->lastAccessedAtMilliseconds < b->lastAccessedAtMilliseconds;
        }
        return collatesBefore(a->cacheKey, b->cacheKey);
    });
    AttachmentCacheCommitPlan plan;
    for (const auto* candidate : candidates) {
        if (total <= capacityBytes) {
            break;
        }
        plan.evictCacheKeys.push_back(candidate->cacheKey);
        total -= candidate->byteSize;
    }
    if (total > capacityBytes) {
        return std::unexpected(AttachmentCacheFailure::insufficientEvictableSpace);
    }
    plan.resultingByteSize = total;
    return plan;
}

AttachmentCacheResult<AttachmentCacheStorageUsage> usage(const std::vector<Entry>& entries,
                                                         const AttachmentCacheScope& scope,
                                                         std::int64_t capacityBytes) {
    const auto invalid = std::unexpected(AttachmentCacheFailure::indexInvalid);
    AttachmentCacheStorageUsage result{.capacityBytes = capacityBytes};
    for (const auto& entry : entries) {
        if (entry.byteSize < 1 || entry.byteSize > kMaximumCacheNumber - result.globalBytesUsed) {
            return invalid;
        }
        result.globalBytesUsed += entry.byteSize;
        ++result.globalEntryCount;
        if (entry.accountNamespace == scope.accountNamespace) {
            result.accountBytesUsed += entry.byteSize;
            ++result.accountEntryCount;
            if (entry.workspaceNamespace == scope.workspaceNamespace) {
                result.workspaceBytesUsed += entry.byteSize;
                ++result.workspaceEntryCount;
            }
        }
    }
    if (result.globalBytesUsed > capacityBytes) {
        return invalid;
    }
    return result;
}

}  // namespace quorla::app_logic::AttachmentCacheLogic
