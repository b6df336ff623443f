/*
 * Checks the rules of the attachment cache that work on values alone: names of scopes and files,
 * the text of the index, recovery of entries from file names, eviction planning and usage counts.
 * A scope and a file leaf form a key, metadata gives the leaf, and rebuildEntry goes the opposite
 * way from a key back to an entry. The index is written strictly and read leniently, so one bad
 * element costs only itself while a bad document is refused. Refusals come back as an empty
 * optional or a failure code; only the direct JSON conversion of an index is shown to throw.
 */
#include "AppLogic/Attachments/AttachmentCacheLogic.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/Attachments/AttachmentCacheSamples.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace attachment_cache_logic_test {

namespace Logic = AttachmentCacheLogic;
using testing::sampleAttachmentId;
using testing::sampleEntry;
using testing::sampleMetadata;
using testing::sampleScope;
using Policy = AttachmentCachePolicyEntry;

constexpr std::int64_t kGiB = 1073741824;
// This is 2^53 - 1, the largest value accepted for sizes, access times and totals. Adding one to
// it still fits in 64 bits, so the tests can step over the limit without overflow.
constexpr std::int64_t kMaximum = 9007199254740991;

struct IndexTextCase {
    const char* name;
    std::string text;
    // None when the text is refused.
    std::optional<std::vector<AttachmentCacheIndexEntry>> expected;
};

// Shared by the two tests that read index texts. The order of the entries is compared as well as
// their content.
void expectIndexTextsRead(std::span<const IndexTextCase> cases) {
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        const auto parsed = Logic::parseIndex(each.text);

        // Must come before expected is dereferenced. On a mismatch it returns from this helper, so
        // the remaining cases do not run.
        ASSERT_EQ(parsed.has_value(), each.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->entries, *each.expected);
            EXPECT_EQ(parsed->version, 1);
        }
    }
}

TEST(AttachmentCacheLogicTest, CodesEachFailureAsItsCode) {
    EXPECT_EQ(domain::toRawValue(AttachmentCacheFailure::busy), "BUSY");
    EXPECT_EQ(domain::toRawValue(AttachmentCacheFailure::insufficientEvictableSpace),
              "INSUFFICIENT_EVICTABLE_SPACE");
    EXPECT_EQ(nlohmann::json(AttachmentCacheFailure::invalidEntry), "INVALID_ENTRY");
    EXPECT_EQ(domain::fromRawValue<AttachmentCacheFailure>("STAGING_FILE_INVALID"),
              AttachmentCacheFailure::stagingFileInvalid);
    // Codes are matched with their case, and an unknown one gives none instead of an exception.
    EXPECT_EQ(domain::fromRawValue<AttachmentCacheFailure>("busy"), std::nullopt);
}

TEST(AttachmentCacheLogicTest, NamesTheScopeByTheDigestsOfItsIdentifiers) {
    const auto scope = AttachmentCacheScope::of(domain::UserId{"abc"}, domain::WorkspaceId{""});

    // This is the SHA-256 digest of abc as 64 lower-case hex digits. The namespace stands in for
    // the identifier in paths, so a change of digest or letter case would lead to other
    // directories.
    EXPECT_EQ(scope.accountNamespace,
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(scope.workspaceNamespace,
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_TRUE(Logic::validScope(scope));
    // The directory key has four pieces, and a file key adds the leaf as the fifth.
    EXPECT_EQ(scope.directoryKey(),
              "accounts/" + scope.accountNamespace + "/workspaces/" + scope.workspaceNamespace);
    EXPECT_EQ(nlohmann::json(scope).get<AttachmentCacheScope>(), scope);
}

TEST(AttachmentCacheLogicTest, CodesTheValuesWithOneKeyPerField) {
    const auto entry = sampleEntry(sampleScope(), sampleMetadata('a', 5), 9);
    const AttachmentCacheIndex index{{entry}, 1};
    // The fields are size, cache key, last access time and whether the entry is pinned, in the
    // order the commit cases below also use.
    const AttachmentCachePolicyEntry policy{5, entry.cacheKey(), 9, true};
    const AttachmentCacheCommitPlan plan{{"a", "b"}, 12};
    // The seven values all differ, so a field read from the wrong key would change the result. The
    // later check on workspaceEntryCount also ties the last field to its key name.
    const AttachmentCacheStorageUsage usage{1, 2, 3, 4, 5, 6, 7};

    EXPECT_EQ(nlohmann::json(entry.metadata()).get<AttachmentCacheMetadata>(), entry.metadata());
    EXPECT_EQ(nlohmann::json(entry)["mimeType"], "image/jpeg");
    EXPECT_EQ(nlohmann::json(index).get<AttachmentCacheIndex>(), index);
    EXPECT_EQ(nlohmann::json(policy).get<AttachmentCachePolicyEntry>(), policy);
    EXPECT_EQ(nlohmann::json(plan).get<AttachmentCacheCommitPlan>(), plan);
    EXPECT_EQ(nlohmann::json(usage).get<AttachmentCacheStorageUsage>(), usage);
    EXPECT_EQ(nlohmann::json(usage)["workspaceEntryCount"], 7);
    auto strict = nlohmann::json(index);
    // An element with most of its fields missing makes the plain conversion throw. parseIndex
    // differs here: it skips such an element and keeps the others.
    strict["entries"].push_back(nlohmann::json{{"attachmentId", "x"}});
    EXPECT_THROW(strict.get<AttachmentCacheIndex>(), nlohmann::json::exception);
}

TEST(AttachmentCacheLogicTest, NamesAFileOnlyForAWellFormedAttachment) {
    const auto metadata = sampleMetadata('x', 10, 'f', domain::AttachmentMimeType::heic);
    // The leaf is the identifier, a dash, the 64 hash digits without their sha256: prefix, and an
    // extension chosen by the type.
    EXPECT_EQ(Logic::finalFileLeaf(metadata),
              sampleAttachmentId('x').value + "-" + std::string(64, 'f') + ".heic");

    // Each variant below breaks one rule of an otherwise valid attachment: prefix in capitals,
    // hash one digit short, hash digits in capitals, bad last character in the identifier, size
    // above 2^53 - 1, and size 0.
    auto capitalPrefix = metadata;
    capitalPrefix.contentHash.value = "SHA256:" + std::string(64, 'f');
    auto shortHash = metadata;
    shortHash.contentHash.value.pop_back();
    auto upperDigits = metadata;
    upperDigits.contentHash.value = "sha256:" + std::string(64, 'F');
    auto badId = metadata;
    badId.attachmentId.value.back() = 'B';
    auto tooLarge = metadata;
    tooLarge.byteSize = kMaximum + 1;
    auto empty = metadata;
    empty.byteSize = 0;
    for (const auto& refused : {capitalPrefix, shortHash, upperDigits, badId, tooLarge, empty}) {
        // The refused metadata is printed on failure because these variants carry no names.
        EXPECT_EQ(Logic::finalFileLeaf(refused), std::nullopt) << nlohmann::json(refused).dump();
    }
}

TEST(AttachmentCacheLogicTest, ParsesOnlyFivePieceKeysOfAValidScope) {
    const auto scope = sampleScope();
    // A key has the form accounts/<account>/workspaces/<workspace>/<leaf>, and parsing has to give
    // back both the scope and the leaf.
    EXPECT_EQ(Logic::parseScopedFileKey(Logic::scopedFileKey(scope, "leaf")),
              (Logic::ScopedFileKey{scope, "leaf"}));
    const auto upper = AttachmentCacheScope{std::string(64, 'A'), scope.workspaceNamespace};
    // A slash after the leaf would start a sixth piece, and an empty leaf is refused although five
    // pieces are there. The others fail on a namespace in capitals, a wrong first word, and the
    // key of the index file, which belongs to no scope.
    for (const auto& refused :
         {Logic::scopedFileKey(scope, "leaf/"), Logic::scopedFileKey(scope, ""),
          Logic::scopedFileKey(upper, "leaf"),
          "account/" + scope.accountNamespace + "/workspaces/" + scope.workspaceNamespace + "/leaf",
          std::string(Logic::indexFileKey)}) {
        EXPECT_EQ(Logic::parseScopedFileKey(refused), std::nullopt) << refused;
    }
}

TEST(AttachmentCacheLogicTest, TellsStagingAndTemporaryIndexNames) {
    // After the prefix a staging leaf has 1 to 100 characters. Letters, digits, underscore and
    // hyphen pass, while a slash or dot does not, so the name cannot lead into another directory.
    EXPECT_TRUE(Logic::validStagingLeaf(".partial-" + std::string(100, 'z')));
    EXPECT_TRUE(Logic::validStagingLeaf(".partial-a_B-9"));
    EXPECT_FALSE(Logic::validStagingLeaf(".partial-" + std::string(101, 'z')));
    EXPECT_FALSE(Logic::validStagingLeaf(".partial-"));
    EXPECT_FALSE(Logic::validStagingLeaf(".partial-a/b"));
    EXPECT_FALSE(Logic::validStagingLeaf(".partial-a.b"));
    EXPECT_TRUE(Logic::validTemporaryIndexKey(".index.v1.tmp-native-1"));
    EXPECT_FALSE(Logic::validTemporaryIndexKey(".index.v1.tmp-"));
    // The prefix must stand at the very start of the key; finding it further along is not enough.
    EXPECT_FALSE(Logic::validTemporaryIndexKey("x.index.v1.tmp-1"));
}

TEST(AttachmentCacheLogicTest, WritesTheIndexCompactSortedAndWithAPlainSlash) {
    const auto scope = sampleScope();
    // The hash digits run against the expected order: this entry has 1 and the other 2, so a sort
    // by hash would put them the wrong way round.
    const auto later = sampleEntry(scope, sampleMetadata('b', 7, '1'), 9);
    const auto earlier = sampleEntry(scope, sampleMetadata('a', 5, '2'), 3);

    // The entries are handed over in reverse, so the order in the text must come from the
    // serializer.
    const auto text = Logic::serializeIndex({later, earlier});

    ASSERT_TRUE(text);
    // Spells out the expected bytes by hand, with member names in alphabetical order, no white
    // space, and the slash of image/jpeg unescaped. A change to any of these changes the stored
    // text even where the JSON means the same.
    const auto entryText = [](const AttachmentCacheIndexEntry& entry) {
        return R"({"accountNamespace":")" + entry.accountNamespace + R"(","attachmentId":")" +
               entry.attachmentId.value + R"(","byteSize":)" + std::to_string(entry.byteSize) +
               R"(,"contentHash":")" + entry.contentHash.value + R"(","fileLeaf":")" +
               entry.fileLeaf + R"(","lastAccessedAtMilliseconds":)" +
               std::to_string(entry.lastAccessedAtMilliseconds) +
               R"(,"mimeType":"image/jpeg","workspaceNamespace":")" + entry.workspaceNamespace +
               R"("})";
    };
    EXPECT_EQ(*text, R"({"entries":[)" + entryText(earlier) + "," + entryText(later) +
                         R"(],"version":1})");
    const auto parsed = Logic::parseIndex(*text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->entries, (std::vector{earlier, later}));
}

TEST(AttachmentCacheLogicTest, EscapesWhatJSONNeedsAndRefusesTextThatIsNotUTF8) {
    auto entry = sampleEntry(sampleScope(), sampleMetadata('a', 5));
    // Holds a quote, a backslash, a line break, a control character, a two-byte letter and a
    // slash. Serializing does not hold the leaf to the naming rule, so such a value can be used to
    // test escaping.
    entry.fileLeaf = "a\"b\\c\n\x01\u00e9/";

    const auto text = Logic::serializeIndex({entry});

    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(R"("fileLeaf":"a\"b\\c\n\u0001)"
                               "\u00e9/\""))
        << *text;
    // Read back with the JSON library because parseIndex would drop an entry whose leaf does not
    // fit its attachment.
    EXPECT_EQ(nlohmann::json::parse(*text)["entries"][0]["fileLeaf"], entry.fileLeaf);
    // The byte ff cannot occur in UTF-8, so the whole index is refused and no text is written.
    entry.fileLeaf = "\xff";
    EXPECT_EQ(Logic::serializeIndex({entry}),
              std::unexpected(AttachmentCacheFailure::indexInvalid));
}

TEST(AttachmentCacheLogicTest, ReadsTheIndexLenientlyElementByElement) {
    const auto scope = sampleScope();
    const auto kept = sampleEntry(scope, sampleMetadata('a', 5), 1);
    const auto twin = sampleEntry(scope, sampleMetadata('b', 5), 1);
    const auto entryJson = [](const AttachmentCacheIndexEntry& entry) {
        return nlohmann::json(entry);
    };
    // Returns a copy of the entry's JSON with one member replaced, so that a case breaks a single
    // rule.
    const auto withField = [&](const AttachmentCacheIndexEntry& entry, const char* key,
                               nlohmann::json value) {
        auto json = entryJson(entry);
        json[key] = std::move(value);
        return json;
    };
    // The version is a JSON value and not an integer, which lets a case pass 1.0; that is refused,
    // as the version must be written as an integer.
    const auto index = [](std::vector<nlohmann::json> entries, nlohmann::json version = 1) {
        return nlohmann::json{{"entries", std::move(entries)}, {"version", std::move(version)}}
            .dump();
    };
    const auto upperHashLeaf = twin.attachmentId.value + "-" + std::string(64, 'F') + ".jpg";
    // A wrong version or document gives none, while a bad element is skipped and kept remains.
    // When a cache key is shared, every element with that key goes, even if they are identical, as
    // there is no ground to prefer one. A leaf must be exactly the name its own attachment would
    // get, so .jpeg fails for image/jpeg where .jpg is used. The size 18446744073709551615 is 2^64
    // - 1, which fits an unsigned 64-bit number but not a signed one.
    const IndexTextCase cases[] = {
        {"valid", index({entryJson(kept), entryJson(twin)}), std::vector{kept, twin}},
        {"version 2", index({entryJson(kept)}, 2), std::nullopt},
        {"version 1.0", index({entryJson(kept)}, 1.0), std::nullopt},
        {"not an object", "[]", std::nullopt},
        {"not JSON", "{\"entries\":", std::nullopt},
        {"one malformed element", index({entryJson(kept), 7, withField(twin, "byteSize", 5.0)}),
         std::vector{kept}},
        {"shared cache key", index({entryJson(kept), entryJson(twin), entryJson(twin)}),
         std::vector{kept}},
        {"upper-case hash in the leaf",
         index({entryJson(kept), withField(twin, "fileLeaf", upperHashLeaf)}), std::vector{kept}},
        {"jpeg extension",
         index({entryJson(kept),
                withField(twin, "fileLeaf",
                          twin.attachmentId.value + "-" + std::string(64, '0') + ".jpeg")}),
         std::vector{kept}},
        {"another entry's leaf",
         index({entryJson(kept), withField(twin, "fileLeaf", kept.fileLeaf)}), std::vector{kept}},
        {"leaf of another type", index({entryJson(kept), withField(twin, "mimeType", "image/png")}),
         std::vector{kept}},
        {"unknown type", index({entryJson(kept), withField(twin, "mimeType", "image/bmp")}),
         std::vector{kept}},
        {"access time beyond 2^53 - 1",
         index({entryJson(kept), withField(twin, "lastAccessedAtMilliseconds", kMaximum + 1)}),
         std::vector{kept}},
        {"size beyond 64 bits",
         index({entryJson(kept), withField(twin, "byteSize", 18446744073709551615u)}),
         std::vector{kept}},
        {"no entries", index({}), std::vector<AttachmentCacheIndexEntry>{}},
    };
    expectIndexTextsRead(cases);
}

// Fixes how repeated keys count. The last value wins, both for the members of the document and for
// the fields of an element, as if the text had first been loaded into a JSON document. A reader
// that collects values as it goes must therefore discard what an earlier value contributed.
TEST(AttachmentCacheLogicTest, ReadsRepeatedKeysAndNestedValuesAsADocumentWould) {
    const auto scope = sampleScope();
    const auto kept = sampleEntry(scope, sampleMetadata('a', 5), 1);
    const auto twin = sampleEntry(scope, sampleMetadata('b', 5), 1);
    const auto first = nlohmann::json(kept).dump();
    const auto second = nlohmann::json(twin).dump();
    // The element with more members before or after its own.
    const auto before = [](const std::string& element, const std::string& members) {
        // Drops the element's opening brace and writes a new one in front of the added members.
        return "{" + members + "," + element.substr(1);
    };
    const auto after = [](const std::string& element, const std::string& members) {
        // Drops the element's closing brace so that the added members come last and override
        // earlier ones of the same name.
        return element.substr(0, element.size() - 1) + "," + members + "}";
    };
    const auto index = [](const std::string& elements) {
        return R"({"entries":[)" + elements + R"(],"version":1})";
    };
    using Entries = std::vector<AttachmentCacheIndexEntry>;
    const IndexTextCase cases[] = {
        {"the last of two entries arrays",
         R"({"entries":[)" + first + R"(],"entries":[)" + second + R"(],"version":1})",
         Entries{twin}},
        {"the same entry in two entries arrays",
         R"({"entries":[)" + second + R"(],"entries":[)" + second + R"(],"version":1})",
         Entries{twin}},
        {"an array, then entries of another type",
         R"({"entries":[)" + first + R"(],"entries":{},"version":1})", std::nullopt},
        {"entries of another type, then an array",
         R"({"entries":7,"entries":[)" + first + R"(],"version":1})", Entries{kept}},
        {"version 1, then 2", R"({"entries":[)" + first + R"(],"version":1,"version":2})",
         std::nullopt},
        {"version 2, then 1", R"({"version":2,"entries":[)" + first + R"(],"version":1})",
         Entries{kept}},
        {"no version", R"({"entries":[)" + first + "]}", std::nullopt},
        {"no entries", R"({"version":1})", std::nullopt},
        {"version as text", R"({"entries":[],"version":"1"})", std::nullopt},
        {"version 1e0", R"({"entries":[],"version":1e0})", std::nullopt},
        {"version in an array", R"({"entries":[],"version":[1]})", std::nullopt},
        {"version beyond 64 bits", R"({"entries":[],"version":18446744073709551617})",
         std::nullopt},
        {"entries and version inside other members",
         R"({"other":{"entries":5,"version":2},"entries":[)" + first +
             R"(],"version":1,"more":[[)" + second + R"(],{"entries":[)" + second + "]}]}",
         Entries{kept}},
        {"elements nested deeper", index("[" + second + R"(],{"inner":)" + second + "}," + first),
         Entries{kept}},
        {"fields inside other members of an element",
         index(
             first + "," +
             before(second,
                    R"("extra":{"byteSize":"x","fileLeaf":7},"more":[{"mimeType":"image/bmp"}])")),
         Entries{kept, twin}},
        {"a field of another type, then the field",
         index(first + "," + before(second, R"("byteSize":"5","mimeType":"image/bmp")")),
         Entries{kept, twin}},
        {"the field, then a number with a fraction",
         index(first + "," + after(second, R"("byteSize":5.0)")), Entries{kept}},
        {"the field, then an object", index(first + "," + after(second, R"("contentHash":{})")),
         Entries{kept}},
        {"the field, then an unknown type",
         index(first + "," + after(second, R"("mimeType":"image/bmp")")), Entries{kept}},
        {"escaped key names",
         R"({"entr\u0069es":[)" + first + R"(],"version":1,"version\u0000":2})", Entries{kept}},
        {"white space between tokens",
         " \n{ \"entries\" :\t[ " + first + " ] , \"version\" : 1 }\r\n", Entries{kept}},
        {"text after the object", index(first) + "x", std::nullopt},
        {"a second object", index(first) + "{}", std::nullopt},
        {"a trailing comma", R"({"entries":[)" + first + R"(],"version":1,})", std::nullopt},
        {"a comment", R"({"entries":[)" + first + R"(]/**/,"version":1})", std::nullopt},
        {"text that is not UTF-8 in another member",
         R"({"entries":[)" + first + R"(],"version":1,"note":")" + "\xff\"}", std::nullopt},
        {"a number out of range in another member",
         R"({"entries":[)" + first + R"(],"version":1,"big":1e400})", std::nullopt},
        {"an index inside an array", "[" + index(first) + "]", std::nullopt},
        {"a number", "1", std::nullopt},
        {"no text", "", std::nullopt},
    };
    expectIndexTextsRead(cases);
}

TEST(AttachmentCacheLogicTest, RebuildsAnEntryOnlyFromACommittedFileName) {
    const auto scope = sampleScope();
    const auto metadata = sampleMetadata('q', 20, 'c', domain::AttachmentMimeType::pdf);
    const auto leaf = *Logic::finalFileLeaf(metadata);

    // The arguments are the file key, the size found and the budget. Hash and type are recovered
    // from the leaf alone.
    const auto rebuilt = Logic::rebuildEntry(Logic::scopedFileKey(scope, leaf), 20, 100);

    // A file name holds no access time, so the rebuilt entry starts at 0.
    EXPECT_EQ(rebuilt, sampleEntry(scope, metadata, 0));
    struct Case {
        const char* name;
        std::string leaf;
        std::int64_t byteSize;
    };
    auto badId = leaf;
    // With an identifier of 22 characters, index 21 is its last one, the dash is at 22 and the
    // hash starts at 23. Index 30 below therefore falls among the hash digits.
    badId[21] = 'B';
    auto upperHex = leaf;
    upperHex[30] = 'C';
    // The size must be at least 1 and no more than the budget of 100, so 101 is refused. A staging
    // leaf is refused because its file was never committed.
    const Case refused[] = {
        {"upper-case hex", upperHex, 20},
        {"size 0", leaf, 0},
        {"size above the budget", leaf, 101},
        {"identifier ending in B", badId, 20},
        {"other extension", leaf.substr(0, leaf.size() - 3) + "txt", 20},
        {"staging leaf", ".partial-1", 20},
    };
    for (const auto& each : refused) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Logic::rebuildEntry(Logic::scopedFileKey(scope, each.leaf), each.byteSize, 100),
                  std::nullopt);
    }
}

TEST(AttachmentCacheLogicTest, RebuiltIndexDropsTwinsAndTheLowestKeysUntilItFits) {
    const auto scope = sampleScope();
    const auto a = sampleEntry(scope, sampleMetadata('a', 40));
    const auto b = sampleEntry(scope, sampleMetadata('b', 40));
    const auto c = sampleEntry(scope, sampleMetadata('c', 40));
    const auto twin = sampleEntry(scope, sampleMetadata('d', 1));

    // The twin occurs twice, so both copies go first. The other three need 120 bytes against a
    // budget of 80, and dropping the lowest key, a, leaves exactly 80.
    EXPECT_EQ(Logic::rebuildIndex({c, twin, a, b, twin}, 80), (std::vector{b, c}));
    EXPECT_EQ(Logic::rebuildIndex({c, a}, 100), (std::vector{a, c}));
    // Neither entry of 40 bytes fits into 10, so the result is an empty index and not a failure.
    EXPECT_EQ(Logic::rebuildIndex({c, a}, 10), std::vector<AttachmentCacheIndexEntry>{});
}

TEST(AttachmentCacheLogicTest, PlansCommitsWithinTheBudget) {
    // Unless a case brings its own, the file to commit has 10 bytes, the key in, access time 100
    // and no pin.
    const Policy incoming{10, "in", 100, false};
    struct Case {
        const char* name;
        std::int64_t capacity;
        std::vector<Policy> entries;
        Policy incoming;
        // Either the keys to evict with the total size after the commit, or the failure code.
        AttachmentCacheResult<AttachmentCacheCommitPlan> expected;
    };
    const auto failure = [](AttachmentCacheFailure each) { return std::unexpected(each); };
    // Planning adds the incoming size and evicts unpinned entries, oldest access first, until the
    // total fits. With 35 allowed, 30 stored and 10 coming in, z with access time 1 goes and 30
    // remain. An entry under the incoming key is replaced and not added: 15 + 10 stored becomes 10
    // + 10 = 20. On equal times ab goes before aZ, while comparing bytes would pick aZ. Invalid or
    // duplicated entries are refused even when everything would fit. A file larger than the budget
    // gets its own failure, separate from pinned entries leaving too little room.
    const Case cases[] = {
        {"empty cache, exactly the budget",
         kGiB,
         {},
         {kGiB, "in", 0, false},
         AttachmentCacheCommitPlan{{}, kGiB}},
        {"one byte more",
         kGiB,
         {},
         {kGiB + 1, "in", 0, false},
         failure(AttachmentCacheFailure::fileTooLarge)},
        {"everything pinned",
         25,
         {{10, "a", 1, true}, {10, "b", 2, true}},
         incoming,
         failure(AttachmentCacheFailure::insufficientEvictableSpace)},
        {"duplicated keys that fit",
         1000,
         {{10, "a", 1, false}, {10, "a", 2, false}},
         incoming,
         failure(AttachmentCacheFailure::invalidEntry)},
        {"incoming key already indexed",
         20,
         {{15, "in", 1, false}, {10, "a", 2, false}},
         incoming,
         AttachmentCacheCommitPlan{{}, 20}},
        {"oldest first whatever the key",
         35,
         {{10, "a", 5, false}, {10, "z", 1, false}, {10, "m", 9, false}},
         incoming,
         AttachmentCacheCommitPlan{{"z"}, 30}},
        {"ties by the en collation, lower case first",
         25,
         {{10, "aZ", 1, false}, {10, "ab", 1, false}},
         incoming,
         AttachmentCacheCommitPlan{{"ab"}, 20}},
        {"pinned entries stay, other scopes go",
         30,
         {{10, "old", 1, true}, {10, "other.scope", 2, false}, {10, "new", 3, false}},
         incoming,
         AttachmentCacheCommitPlan{{"other.scope"}, 30}},
        {"budget 0", 0, {}, incoming, failure(AttachmentCacheFailure::invalidEntry)},
        {"total beyond 2^53 - 1",
         kMaximum,
         {{kMaximum, "a", 1, false}},
         incoming,
         failure(AttachmentCacheFailure::invalidEntry)},
        {"key with two dots",
         100,
         {{1, "a..b", 1, false}},
         incoming,
         failure(AttachmentCacheFailure::invalidEntry)},
        {"key starting with a dot",
         100,
         {},
         {1, ".in", 1, false},
         failure(AttachmentCacheFailure::invalidEntry)},
        {"key of 193 characters",
         100,
         {{1, std::string(193, 'k'), 1, false}},
         incoming,
         failure(AttachmentCacheFailure::invalidEntry)},
        {"access time -1",
         100,
         {{1, "a", -1, false}},
         incoming,
         failure(AttachmentCacheFailure::invalidEntry)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Logic::planCommit(each.capacity, each.entries, each.incoming), each.expected);
    }
}

TEST(AttachmentCacheLogicTest, CountsUsageForTheDeviceTheAccountAndTheWorkspace) {
    // The third entry below shares the workspace letter b but lies under account d, so it must not
    // count towards this workspace.
    const auto own = sampleScope('a', 'b');
    const auto entries = std::vector{sampleEntry(own, sampleMetadata('a', 3)),
                                     sampleEntry(sampleScope('a', 'c'), sampleMetadata('b', 5)),
                                     sampleEntry(sampleScope('d', 'b'), sampleMetadata('c', 7))};

    // The account has 3 + 5 = 8 bytes in 2 entries, the limit is 100, the device has 15 bytes in 3
    // entries, and the workspace has 3 bytes in 1.
    EXPECT_EQ(Logic::usage(entries, own, 100),
              (AttachmentCacheStorageUsage{8, 2, 100, 15, 3, 3, 1}));
    // The device total of 15 is above a limit of 14, which is reported as an invalid index and not
    // as a usage over the limit.
    EXPECT_EQ(Logic::usage(entries, own, 14),
              std::unexpected(AttachmentCacheFailure::indexInvalid));
    // A limit of 0 is valid here while nothing is stored, whereas planCommit refuses a budget of
    // 0. A negative limit is refused even for an empty cache.
    EXPECT_EQ(Logic::usage({}, own, 0), (AttachmentCacheStorageUsage{}));
    EXPECT_EQ(Logic::usage({}, own, -1), std::unexpected(AttachmentCacheFailure::indexInvalid));
}

}  // namespace attachment_cache_logic_test
}  // namespace quorla::app_logic
