/*
 * Turns cache metadata and file keys into index entries and back, and decides which entries stay
 * within a byte budget. Index text runs through IndexReader, which keeps an element only when its
 * fields name its own file, and then through the duplicate filter; serializeIndex writes the same
 * shape back in a fixed order. When entries come from files instead, rebuildEntry derives one per
 * file key and rebuildIndex filters, sorts and trims the collected list. planCommit and usage do
 * pure arithmetic on entry lists and report failures as values. State lives in function-local
 * statics: a shared leaf pattern and one collator per thread.
 */
#include "AppLogic/Attachments/AttachmentCacheLogic.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "Domain/Core/Json.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Text/IcuStatus.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Text/WholeMatchPattern.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::app_logic::AttachmentCacheLogic {

namespace {

using Json = nlohmann::json;
using Entry = AttachmentCacheIndexEntry;

// Seven characters that are in the stored hash but not in a file leaf: finalFileLeaf cuts them off
// and rebuildEntry puts them back, so both must use this constant.
constexpr std::string_view kContentHashPrefix = "sha256:";
constexpr std::size_t kNamespaceLength = 64;
// rebuildEntry cuts the identifier out of a leaf at this length, so it has to agree with the {22}
// written in committedLeafPattern.
constexpr std::size_t kAttachmentIdLength = 22;

// Upper-case digits are refused, so a namespace has one accepted spelling and plain string
// comparison is enough to tell scopes apart.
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
    // The limit counts only what follows the prefix: ".partial-" alone fails, ".partial-a" passes,
    // and a 101-character suffix fails.
    return !rest.empty() && rest.size() <= 100 && std::ranges::all_of(rest, isTokenCharacter);
}

// Zero is refused, so an empty file is never a valid entry. The upper bound is what lets
// planCommit add and subtract sizes without overflow.
bool isValidSize(std::int64_t size) {
    return size >= 1 && size <= kMaximumCacheNumber;
}

// Zero is allowed here, unlike for sizes, because rebuilt entries carry 0 as their access time.
bool isValidTimestamp(std::int64_t milliseconds) {
    return milliseconds >= 0 && milliseconds <= kMaximumCacheNumber;
}

// The alternation of the seven extensions in case order, each escaped, built once.
const domain::WholeMatchPattern& committedLeafPattern() {
    // A function-local static is initialised once even when several threads arrive together, and
    // later calls reuse the compiled pattern.
    static const domain::WholeMatchPattern pattern(
        [] {
            std::string alternation;
            for (const auto type : domain::kAllAttachmentMimeTypes) {
                if (!alternation.empty()) {
                    alternation += '|';
                }
                for (const char c : domain::fileExtension(type)) {
                    // Escaping whatever is not a letter or digit makes an extension match
                    // literally, even if it contained a pattern metacharacter.
                    if (!isAsciiAlphanumeric(c)) {
                        alternation += '\\';
                    }
                    alternation += c;
                }
            }
            // The widths fix the offsets rebuildEntry relies on: identifier at 0 to 21, "-" at 22,
            // hash digits at 23 to 86, "." at 87, extension from 88.
            return std::string("[A-Za-z0-9_-]{22}-[0-9a-f]{64}\\.(") + alternation + ")";
        }(),
        "the committed file leaf");
    return pattern;
}

// The positions of `entries` in the stable ascending order of the file: the Unicode scalars of
// each cache key's NFC form, which is the byte order of that form's well-formed UTF-8.
std::vector<std::size_t> cacheKeyOrder(const std::vector<Entry>& entries) {
    // The normalised key is computed once per entry and kept beside its position, so the sort does
    // not normalise again on every comparison.
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        keys.emplace_back(domain::toNfc(entries[index].cacheKey()), index);
    }
    // std::string compares its characters as unsigned bytes, which gives the UTF-8 byte order
    // wanted here. Entries with equal keys keep their input order.
    std::ranges::stable_sort(keys, {},
                             [](const auto& key) -> const std::string& { return key.first; });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& key : keys) {
        order.push_back(key.second);
    }
    return order;
}

std::vector<Entry> sortedByCacheKey(std::vector<Entry> entries) {
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (const auto index : cacheKeyOrder(entries)) {
        // Moving is allowed because the order is complete before the loop starts and contains each
        // position exactly once.
        sorted.push_back(std::move(entries[index]));
    }
    return sorted;
}

// Keeps, in order, the entries whose cache key occurs once.
std::vector<Entry> withoutDuplicatedKeys(std::vector<Entry> entries) {
    // The map below holds views into these strings, so the vector is filled completely before the
    // first view is taken and must not change afterwards.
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
        // No copy of a repeated key survives, not even the first: keys a, b, a leave only b.
        // Nothing here could tell which of the copies describes the file.
        if (counts[keys[index]] == 1) {
            kept.push_back(std::move(entries[index]));
        }
    }
    return kept;
}

// Checks just the values a leaf depends on or requires; scope and access time are checked
// separately by namesItsOwnFile.
bool canNameAFile(const domain::AttachmentId& attachmentId, std::int64_t byteSize,
                  const domain::AttachmentContentHash& contentHash) {
    return domain::AttachmentLogic::createTaskAttachmentIdentity(attachmentId.value) &&
           isValidSize(byteSize) && domain::AttachmentLogic::isValidContentHash(contentHash.value);
}

// finalFileLeaf(entry.metadata()) == entry.fileLeaf, compared piece by piece: every operation
// reads the whole index, so the check builds no string.
bool namesItsOwnFile(const Entry& entry) {
    // These checks must come first: cutting the prefix off the hash further down relies on the
    // hash already having its full form.
    if (!isNamespace(entry.accountNamespace) || !isNamespace(entry.workspaceNamespace) ||
        !isValidTimestamp(entry.lastAccessedAtMilliseconds) ||
        !canNameAFile(entry.attachmentId, entry.byteSize, entry.contentHash)) {
        return false;
    }
    std::string_view leaf = entry.fileLeaf;
    const std::string_view id = entry.attachmentId.value;
    const auto digits = std::string_view(entry.contentHash.value).substr(kContentHashPrefix.size());
    const auto extension = domain::fileExtension(entry.mimeType);
    // For a 22-character identifier and a three-character extension the length must be 22 + 1 + 64
    // + 1 + 3 = 91. With the total fixed, the pieces can be compared one after the other with
    // nothing left over.
    if (leaf.size() != id.size() + 1 + digits.size() + 1 + extension.size() ||
        !leaf.starts_with(id)) {
        return false;
    }
    leaf.remove_prefix(id.size());
    if (!leaf.starts_with('-') || leaf.substr(1, digits.size()) != digits) {
        return false;
    }
    leaf.remove_prefix(1 + digits.size());
    // What remains is the separator and the extension, so a leaf whose extension belongs to a
    // different type than mimeType fails here.
    return leaf.starts_with('.') && leaf.substr(1) == extension;
}

// The fields of an index element; a bit of IndexReader's mask each, except `other`.
enum class EntryField : unsigned {
    // Being 0, it leaves the eight real fields with bits 1 to 8, and the full mask is (1 << 9) - 2
    // = 510. The mask is computed from the last enumerator, so a new field has to go before that
    // one, and also into the name table and readField.
    other,
    accountNamespace,
    workspaceNamespace,
    attachmentId,
    byteSize,
    contentHash,
    mimeType,
    fileLeaf,
    lastAccessedAtMilliseconds,
};

// Every bit but `other`'s.
constexpr unsigned kEveryEntryField =
    (1U << (static_cast<unsigned>(EntryField::lastAccessedAtMilliseconds) + 1)) - 2;

EntryField entryFieldNamed(const std::string& name) {
    static constexpr std::array<std::pair<std::string_view, EntryField>, 8> kFields = {{
        {"accountNamespace", EntryField::accountNamespace},
        {"workspaceNamespace", EntryField::workspaceNamespace},
        {"attachmentId", EntryField::attachmentId},
        {"byteSize", EntryField::byteSize},
        {"contentHash", EntryField::contentHash},
        {"mimeType", EntryField::mimeType},
        {"fileLeaf", EntryField::fileLeaf},
        {"lastAccessedAtMilliseconds", EntryField::lastAccessedAtMilliseconds},
    }};
    // Names are compared exactly, including case. An unknown name maps to `other`, so extra keys
    // do not disqualify an element.
    const auto found = std::ranges::find(kFields, std::string_view(name),
                                         &std::pair<std::string_view, EntryField>::first);
    return found == kFields.end() ? EntryField::other : found->second;
}

// Reads the index text event by event and decodes each element of "entries" as it closes, so
// every operation's read of the whole index builds no document. As in a document, the last of
// repeated keys holds; a value is an integer only when it is written as a JSON integer that fits
// 64 signed bits (5.0 is none).
class IndexReader final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return value(nullptr, std::nullopt); }
    bool boolean(bool /*value*/) override { return value(nullptr, std::nullopt); }
    bool number_integer(number_integer_t number) override { return value(nullptr, number); }
    bool number_unsigned(number_unsigned_t number) override {
        // The parser reports non-negative integers as unsigned, so ordinary sizes arrive here.
        // 9223372036854775808 (2^63) does not fit and counts as a value of the wrong type instead
        // of wrapping to a negative number.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return value(nullptr, std::nullopt);
        }
        return value(nullptr, static_cast<std::int64_t>(number));
    }
    bool number_float(number_float_t /*number*/, const string_t& /*text*/) override {
        return value(nullptr, std::nullopt);
    }
    bool string(string_t& text) override { return value(&text, std::nullopt); }
    // Required by the interface; parsing JSON text does not raise this event.
    bool binary(binary_t& /*bytes*/) override { return value(nullptr, std::nullopt); }

    bool start_object(std::size_t /*elements*/) override {
        // Must run before the depth changes, because the container is itself the value of the key
        // around it. An object given for "byteSize" therefore marks that field as unread, and an
        // object given for "entries" discards the entries read so far.
        value(nullptr, std::nullopt);
        if (depth_ == 0) {
            // Depth 2 inside the entries array is where an element begins: the root object is
            // level 1, the array level 2, the element's fields level 3. Objects nested deeper are
            // passed over.
            rootIsObject_ = true;
        } else if (depth_ == 2 && inEntries_) {
            inElement_ = true;
            // Only the mask is reset; element_ still holds values from the element before. They
            // cannot leak through, since an element is accepted only when all eight fields were
            // read anew.
            fieldsRead_ = 0;
        }
        ++depth_;
        return true;
    }

    bool key(string_t& name) override {
        // Keys at other depths are ignored, so a nested object inside an element cannot redirect
        // field_ or rootKey_.
        if (depth_ == 1) {
            rootKey_ = name == "entries"   ? RootKey::entries
                       : name == "version" ? RootKey::version
                                           : RootKey::other;
        } else if (depth_ == 3 && inElement_) {
            field_ = entryFieldNamed(name);
        }
        return true;
    }

    bool end_object() override {
        // Decreased first, so the tests see the same depth start_object saw when the element
        // opened.
        --depth_;
        if (depth_ == 2 && inElement_) {
            inElement_ = false;
            // An element with a missing, mistyped or inconsistent field is dropped silently and
            // reading goes on with the next one.
            if (fieldsRead_ == kEveryEntryField && namesItsOwnFile(element_)) {
                entries_.push_back(std::move(element_));
            }
        }
        return true;
    }

    bool start_array(std::size_t /*elements*/) override {
        // value() clears the entries and the array flag for a repeated "entries" key, so it has to
        // run before the flag is set again. With "entries":[a] followed by "entries":[b] only b
        // remains; followed by "entries":5, the document yields none.
        value(nullptr, std::nullopt);
        if (depth_ == 1 && rootKey_ == RootKey::entries) {
            entriesAreArray_ = true;
            inEntries_ = true;
        }
        ++depth_;
        return true;
    }

    bool end_array() override {
        --depth_;
        if (depth_ == 1) {
            inEntries_ = false;
        }
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        // Returning false makes sax_parse fail, so parseIndex discards even the elements decoded
        // before the syntax error.
        return false;
    }

    // The entries of a version-1 index object, in their order; none for any other document.
    std::optional<std::vector<Entry>> takeEntries() {
        // A missing or non-integer version leaves version_ empty, which also compares unequal to
        // 1.
        if (!rootIsObject_ || !entriesAreArray_ || version_ != 1) {
            return std::nullopt;
        }
        return std::move(entries_);
    }

private:
    enum class RootKey { other, entries, version };

    // A value, or the start of a container (neither text nor integer), at the current depth.
    bool value(const std::string* text, std::optional<std::int64_t> integer) {
        // Scalars at depth 1 belong to the root keys, those at depth 3 to the open element; values
        // elsewhere have no effect.
        if (depth_ == 1) {
            if (rootKey_ == RootKey::entries) {
                entries_.clear();
                entriesAreArray_ = false;
            } else if (rootKey_ == RootKey::version) {
                // Assigned even when empty, so "version":1 followed by "version":"1" ends as no
                // version.
                version_ = integer;
            }
        } else if (depth_ == 3 && inElement_) {
            readField(text, integer);
        }
        return true;
    }

    // Stores the value when its type fits the current field and records the outcome in the mask.
    // On a mismatch the old content of element_ stays, but the field counts as unread.
    void readField(const std::string* text, std::optional<std::int64_t> integer) {
        bool read = false;
        const auto readText = [text, &read](std::string& target) {
            if (text != nullptr) {
                target = *text;
                read = true;
            }
        };
        const auto readInteger = [integer, &read](std::int64_t& target) {
            if (integer) {
                target = *integer;
                read = true;
            }
        };
        switch (field_) {
            case EntryField::other:
                return;
            case EntryField::accountNamespace:
                readText(element_.accountNamespace);
                break;
            case EntryField::workspaceNamespace:
                readText(element_.workspaceNamespace);
                break;
            case EntryField::attachmentId:
                readText(element_.attachmentId.value);
                break;
            case EntryField::byteSize:
                readInteger(element_.byteSize);
                break;
            case EntryField::contentHash:
                readText(element_.contentHash.value);
                break;
            case EntryField::mimeType:
                if (text != nullptr) {
                    // An unknown MIME string leaves the previous type in place only as a filler;
                    // the cleared bit rejects the element.
                    const auto type = domain::fromRawValue<domain::AttachmentMimeType>(*text);
                    read = type.has_value();
                    element_.mimeType = type.value_or(element_.mimeType);
                }
                break;
            case EntryField::fileLeaf:
                readText(element_.fileLeaf);
                break;
            case EntryField::lastAccessedAtMilliseconds:
                readInteger(element_.lastAccessedAtMilliseconds);
                break;
        }
        const auto bit = 1U << static_cast<unsigned>(field_);
        // The bit can also be cleared again. "byteSize":5 sets bit 4, and a later "byteSize":"5"
        // in the same element removes it, leaving at most 510 - 16 = 494, so the element is
        // dropped.
        fieldsRead_ = read ? fieldsRead_ | bit : fieldsRead_ & ~bit;
    }

    // Containers open around the next event; 1 inside the root object.
    std::size_t depth_ = 0;
    bool rootIsObject_ = false;
    RootKey rootKey_ = RootKey::other;
    std::optional<std::int64_t> version_;
    bool entriesAreArray_ = false;
    bool inEntries_ = false;
    std::vector<Entry> entries_;
    bool inElement_ = false;
    EntryField field_ = EntryField::other;
    // The element's fields whose last value had the field's type.
    unsigned fieldsRead_ = 0;
    // One buffer reused for successive elements; its content counts only together with
    // fieldsRead_.
    Entry element_;
};

// Appends `text` as a JSON string literal, "/" unescaped; false when `text` is not UTF-8.
bool appendJsonString(std::string& out, std::string_view text) {
    // Every string of a valid entry is plain ASCII, written as it is.
    if (std::ranges::all_of(text, [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            // Control characters, quotes, backslashes and non-ASCII bytes take the slower path
            // below. Byte 0x7f passes, as JSON allows it unescaped.
            return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
        })) {
        out += '"';
        out += text;
        out += '"';
        return true;
    }
    if (!domain::isWellFormedUtf8(text)) {
        // Nothing has been appended at this point, so the text under construction has a key
        // without a value and the caller must discard it.
        return false;
    }
    firestore::appendJsonStringLiteral(out, text);
    return true;
}

// The entry object with its keys in ascending order; false when a string is not UTF-8.
bool appendEntryObject(std::string& out, const Entry& entry) {
    // The ascending key order is written out by hand; a new field has to be inserted at its
    // alphabetical place.
    out += R"({"accountNamespace":)";
    bool ok = appendJsonString(out, entry.accountNamespace);
    out += R"(,"attachmentId":)";
    // The append stands left of && so that it runs even after an earlier failure; `ok` only
    // remembers that one occurred.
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
    // The emptiness test must come first, as front() and substr(1) need at least one character.
    // "a.b-1" passes, while ".a", "a..b" and a 193-character key fail.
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
    // Built on a thread's first comparison and reused by that thread until it ends.
    thread_local const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> created(
            icu::Collator::createInstance(icu::Locale("en"), status));
        domain::requireIcuSuccess(status, "the cache key collator");
        return created;
    }();
    return *collator;
}

// This order differs from the byte order of cacheKeyOrder: "a" comes before "B" here but after it
// there. The two are not interchangeable, as one decides evictions and the other the file layout.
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
    // namesItsOwnFile checks this same layout without building the string, so a change to either
    // has to be made in both.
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
        // Without a further slash the count is npos - start, still larger than what is left, and
        // substr shortens it to the end of the key.
        pieces.push_back(key.substr(start, slash - start));
        // Six pieces already prove the key wrong, so a key with many slashes is not split to its
        // end.
        if (slash == std::string_view::npos || pieces.size() > 5) {
            break;
        }
        start = slash + 1;
    }
    // A trailing slash gives a fifth piece that is empty, hence the separate test for it.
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
    IndexReader reader;
    // Fails for malformed text and also for extra content after the root value.
    if (!Json::sax_parse(text, &reader)) {
        return std::nullopt;
    }
    auto entries = reader.takeEntries();
    if (!entries) {
        return std::nullopt;
    }
    // Duplicates are counted after decoding, so a rejected element does not take a good one with
    // the same key down with it. The surviving entries keep the order of the text.
    return AttachmentCacheIndex{withoutDuplicatedKeys(std::move(*entries)), 1};
}

AttachmentCacheResult<std::string> serializeIndex(const std::vector<Entry>& entries) {
    std::string text = R"({"entries":[)";
    bool first = true;
    // Walks the sorted positions, so the entries are neither copied nor moved. An empty list gives
    // {"entries":[],"version":1}.
    for (const auto index : cacheKeyOrder(entries)) {
        if (!first) {
            text += ',';
        }
        first = false;
        if (!appendEntryObject(text, entries[index])) {
            // The partly written text is dropped whole: one bad string fails the entire index,
            // whereas parseIndex skips single elements.
            return std::unexpected(AttachmentCacheFailure::indexInvalid);
        }
    }
    text += R"(],"version":1})";
    return text;
}

std::optional<Entry> rebuildEntry(std::string_view fileKey, std::int64_t byteSize,
                                  std::int64_t capacityBytes) {
    auto parsed = parseScopedFileKey(fileKey);
    // The form check must precede the slicing below: it guarantees that the offsets exist and that
    // one of the extensions matches, so `type` can be dereferenced.
    if (!parsed || byteSize < 1 || byteSize > capacityBytes ||
        !hasCommittedLeafForm(parsed->fileLeaf)) {
        return std::nullopt;
    }
    const std::string_view leaf = parsed->fileLeaf;
    const auto type = std::ranges::find_if(domain::kAllAttachmentMimeTypes, [leaf](auto each) {
        const auto extension = domain::fileExtension(each);
        // Requiring the "." directly before the extension keeps a type from matching when its
        // extension is merely the tail of a longer one. The size test keeps the index of that
        // character in range.
        return leaf.size() > extension.size() && leaf.ends_with(extension) &&
               leaf[leaf.size() - extension.size() - 1] == '.';
    });
    const AttachmentCacheMetadata metadata{
        domain::AttachmentId{std::string(leaf.substr(0, kAttachmentIdLength))}, byteSize,
        domain::AttachmentContentHash{std::string(kContentHashPrefix) +
                                      std::string(leaf.substr(kAttachmentIdLength + 1, 64))},
        *type};
    // Building the leaf again and comparing catches identifiers that have the right characters but
    // are refused as attachment identities; an empty result compares unequal too.
    if (finalFileLeaf(metadata) != parsed->fileLeaf) {
        return std::nullopt;
    }
    // Access time 0 makes a rebuilt entry the oldest, so planCommit evicts it before entries with
    // a later time unless it is pinned.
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
    // Removal goes by key order, since entries from rebuildEntry all share access time 0. Sizes 4,
    // 3, 5 with a capacity of 8 total 12; dropping the first leaves 8, which fits. The second
    // condition ends the loop when nothing is left to drop.
    while (total > capacityBytes && dropped < sorted.size()) {
        total -= sorted[dropped].byteSize;
        ++dropped;
    }
    // Erased in one step after counting, so the remaining entries are shifted only once.
    sorted.erase(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(dropped));
    return sorted;
}

AttachmentCacheResult<AttachmentCacheCommitPlan> planCommit(
    std::int64_t capacityBytes, const std::vector<AttachmentCachePolicyEntry>& entries,
    const AttachmentCachePolicyEntry& incoming) {
    const auto invalid = std::unexpected(AttachmentCacheFailure::invalidEntry);
    // One bad entry refuses the whole plan. The arithmetic below depends on these ranges.
    if (!isValidSize(capacityBytes) || !isValidPolicyEntry(incoming) ||
        !std::ranges::all_of(entries, isValidPolicyEntry)) {
        return invalid;
    }
    std::unordered_map<std::string_view, std::size_t> seen;
    for (const auto& entry : entries) {
        // The incoming key is not counted here, so one existing entry with the same key is a
        // replacement and not a duplicate.
        if (++seen[entry.cacheKey] > 1) {
            return invalid;
        }
    }
    // Tested before anything is summed, because no eviction can make room for a file larger than
    // the whole budget.
    if (capacityBytes < incoming.byteSize) {
        return std::unexpected(AttachmentCacheFailure::fileTooLarge);
    }
    std::int64_t total = incoming.byteSize;
    std::vector<const AttachmentCachePolicyEntry*> candidates;
    for (const auto& entry : entries) {
        // Skipped before the pinned flag is looked at, so a pinned entry is replaced as well.
        if (entry.cacheKey == incoming.cacheKey) {
            continue;
        }
        // Both stay within 2^53 - 1, so the test itself cannot overflow.
        if (entry.byteSize > kMaximumCacheNumber - total) {
            return invalid;
        }
        total += entry.byteSize;
        // A pinned entry has already been added to the total but never becomes a candidate, so it
        // uses up budget that eviction cannot win back.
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
    // Stops as soon as the total fits. With capacity 10, incoming 4 and unpinned sizes 3 (time 1)
    // and 5 (time 2), the total is 12; evicting the first gives 9 and the second stays.
    for (const auto* candidate : candidates) {
        if (total <= capacityBytes) {
            break;
        }
        plan.evictCacheKeys.push_back(candidate->cacheKey);
        total -= candidate->byteSize;
    }
    // Reached with every candidate evicted, for example when a pinned 8 and an incoming 4 meet a
    // capacity of 10.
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
        // Written as a subtraction so the test cannot overflow. The account and workspace sums add
        // up subsets of the same entries, so this one check bounds them too.
        if (entry.byteSize < 1 || entry.byteSize > kMaximumCacheNumber - result.globalBytesUsed) {
            return invalid;
        }
        result.globalBytesUsed += entry.byteSize;
        ++result.globalEntryCount;
        if (entry.accountNamespace == scope.accountNamespace) {
            result.accountBytesUsed += entry.byteSize;
            ++result.accountEntryCount;
            // Nested in the account test, so an equal workspace namespace under another account is
            // not counted.
            if (entry.workspaceNamespace == scope.workspaceNamespace) {
                result.workspaceBytesUsed += entry.byteSize;
                ++result.workspaceEntryCount;
            }
        }
    }
    // The budget covers all scopes together, so entries of other accounts can fail the call for
    // this scope. A total equal to the capacity is accepted.
    if (result.globalBytesUsed > capacityBytes) {
        return invalid;
    }
    return result;
}

}  // namespace quorla::app_logic::AttachmentCacheLogic
