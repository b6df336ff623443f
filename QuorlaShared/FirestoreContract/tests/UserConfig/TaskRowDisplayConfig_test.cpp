/*
 * Checks how the order and the hidden items of a task row are normalised, stored and read back.
 * Whatever the input, a config ends up with all seven items in its order, each once, and with its
 * hidden items in default order. The raw-name factory is tested first, and later tests use its
 * results as expected values for the constructor, the document reader and the JSON form. The
 * document reader answers a value it can't view as a map with an empty optional, while JSON
 * decoding throws.
 */
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"
#include "UserConfigTestSupport.h"

namespace quorla::firestore {
namespace {

using RowItems = std::vector<TaskRowDisplayItem>;
using RowNames = std::vector<std::string>;

// Copied into a vector so that it compares directly with what order() returns. The round-trip test
// also passes it as the hidden list, which hides every item.
const RowItems kDefaultRowOrder(kAllTaskRowDisplayItems.begin(), kAllTaskRowDisplayItems.end());

// The raw lists are the input and the item lists the expected result. The name only labels a
// failure through SCOPED_TRACE.
struct RawNamesCase {
    const char* name;
    RowNames rawOrder;
    RowNames rawHiddenItems;
    RowItems order;
    RowItems hiddenItems;
};

// The expected orders follow from dropping unknown and repeated names, then inserting each missing
// item at its default index, going through the items in default order. For "subtask", "dueDate":
// assignee goes in at 0, recurrence at 2 and description at 3, which pushes dueDate to index 4;
// comments and attachments then land at 5 and 6. Inserting in another sequence would give other
// results, because each index counts the items already inserted.
TEST(TaskRowDisplayConfigTest, RawNamesAreNormalisedIntoAFullOrder) {
    using enum TaskRowDisplayItem;
    const std::vector<RawNamesCase> cases = {
        {.name = "nothing gives the default",
         .rawOrder = {},
         .rawHiddenItems = {},
         .order = kDefaultRowOrder,
         .hiddenItems = {}},
        {.name = "all seven reversed stay reversed",
         .rawOrder = {"attachments", "comments", "subtask", "description", "recurrence", "dueDate",
                      "assignee"},
         .rawHiddenItems = {},
         .order = {attachments, comments, subtask, description, recurrence, dueDate, assignee},
         .hiddenItems = {}},
        {.name = "unknown names only, letter case matters",
         .rawOrder = {"DueDate", "note", ""},
         .rawHiddenItems = {},
         .order = kDefaultRowOrder,
         .hiddenItems = {}},
        {.name = "repeats dropped, missing items at their default places",
         .rawOrder = {"comments", "assignee", "comments", "unknown"},
         .rawHiddenItems = {},
         .order = {comments, dueDate, recurrence, description, subtask, assignee, attachments},
         .hiddenItems = {}},
        {.name = "a last item alone gives the default",
         .rawOrder = {"attachments"},
         .rawHiddenItems = {},
         .order = kDefaultRowOrder,
         .hiddenItems = {}},
        {.name = "insertions see the items inserted before them",
         .rawOrder = {"subtask", "dueDate"},
         .rawHiddenItems = {},
         .order = {assignee, subtask, recurrence, description, dueDate, comments, attachments},
         .hiddenItems = {}},
        {.name = "hidden items in case order, repeats and unknown names ignored",
         .rawOrder = {},
         .rawHiddenItems = {"comments", "assignee", "comments", "Subtask"},
         .order = kDefaultRowOrder,
         .hiddenItems = {assignee, comments}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        const auto config = TaskRowDisplayConfig::fromRawNames(c.rawOrder, c.rawHiddenItems);

        EXPECT_EQ(config.order(), c.order);
        EXPECT_EQ(config.hiddenItems(), c.hiddenItems);
    }
}

TEST(TaskRowDisplayConfigTest, ItemsAreNormalisedAsTheirRawNamesWould) {
    using enum TaskRowDisplayItem;
    // A value that matches none of the seven items. It must be dropped just as an unknown name is,
    // both from the order and from the hidden list.
    const auto notACase = static_cast<TaskRowDisplayItem>(99);
    const RowItems order = {dueDate, notACase, dueDate, attachments};
    const RowItems hidden = {comments, notACase, assignee, comments};

    const TaskRowDisplayConfig config(order, hidden);

    // After the stray value and the repeat are gone, dueDate and attachments remain. Assignee goes
    // in at 0, then recurrence, description, subtask and comments at 2 to 5, so attachments stays
    // last.
    EXPECT_EQ(config.order(), (RowItems{assignee, dueDate, recurrence, description, subtask,
                                        comments, attachments}));
    EXPECT_EQ(config.hiddenItems(), (RowItems{assignee, comments}));
    EXPECT_EQ(config, TaskRowDisplayConfig::fromRawNames(RowNames{"dueDate", "attachments"},
                                                         RowNames{"assignee", "comments"}));
    EXPECT_EQ(TaskRowDisplayConfig::defaultValue(), TaskRowDisplayConfig({}, {}));
    // The order is the same on both sides, so this shows that the hidden items count in the
    // comparison too.
    EXPECT_NE(config, TaskRowDisplayConfig(config.order(), {}));
}

TEST(TaskRowDisplayConfigTest, ReadsDocumentMembersLeniently) {
    // The integer, the null and the bool sit between usable strings, so skipping them must neither
    // end the reading nor discard the list.
    const FirestoreValue mixedOrder{FirestoreMap{
        {"order",
         FirestoreValue{FirestoreArray{testing::integerField(1), FirestoreValue{"comments"},
                                       FirestoreValue{}, FirestoreValue{"assignee"}}}},
        {"hiddenItems",
         FirestoreValue{FirestoreArray{FirestoreValue{"subtask"}, FirestoreValue{true}}}},
    }};
    const FirestoreValue textOrder{FirestoreMap{{"order", FirestoreValue{"comments"}},
                                                {"hiddenItems", FirestoreValue{"subtask"}}}};
    // A timestamp can be viewed as a map, but that map has neither list. It therefore reads as the
    // default config and not as an empty optional, unlike the plain values below.
    const FirestoreValue timestamp{testing::documentTime(10, 5)};
    const FirestoreValue array{FirestoreArray{FirestoreValue{FirestoreMap{}}}};
    const FirestoreValue text{"order"};
    const FirestoreValue number = testing::integerField(3);
    const FirestoreValue flag{true};
    const FirestoreValue null{};
    // The cases hold pointers to the values above, which must stay alive for the whole loop. A
    // null pointer stands for a member the document doesn't have.
    struct ReadCase {
        const char* name;
        const FirestoreValue* value;
        std::optional<TaskRowDisplayConfig> expected;
    };
    const std::vector<ReadCase> cases = {
        {"absent", nullptr, std::nullopt},
        {"strings kept, other elements skipped", &mixedOrder,
         TaskRowDisplayConfig::fromRawNames(RowNames{"comments", "assignee"}, RowNames{"subtask"})},
        {"members that are no arrays read as empty", &textOrder,
         TaskRowDisplayConfig::defaultValue()},
        {"a timestamp is read through its map view", &timestamp,
         TaskRowDisplayConfig::defaultValue()},
        {"array", &array, std::nullopt},
        {"text", &text, std::nullopt},
        {"number", &number, std::nullopt},
        {"bool", &flag, std::nullopt},
        {"null", &null, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readTaskRowDisplayConfig(c.value), c.expected);
    }
}

TEST(TaskRowDisplayConfigTest, DocumentValueListsRawNamesOrderFirstAndReadsBack) {
    // Two names go in, yet the stored order lists all seven, because normalisation happens when
    // the config is built and not when it is written.
    const auto config =
        TaskRowDisplayConfig::fromRawNames(RowNames{"subtask", "dueDate"}, RowNames{"recurrence"});

    const FirestoreValue value = config.firestoreValue();

    const FirestoreMap expected{
        {"order",
         FirestoreValue{FirestoreArray{FirestoreValue{"assignee"}, FirestoreValue{"subtask"},
                                       FirestoreValue{"recurrence"}, FirestoreValue{"description"},
                                       FirestoreValue{"dueDate"}, FirestoreValue{"comments"},
                                       FirestoreValue{"attachments"}}}},
        {"hiddenItems", FirestoreValue{FirestoreArray{FirestoreValue{"recurrence"}}}},
    };
    // Stops the test here if the value is no map, since the next lines dereference the pointer
    // from getIf.
    ASSERT_TRUE(value.is<FirestoreMap>());
    EXPECT_EQ(*value.getIf<FirestoreMap>(), expected);
    EXPECT_EQ(value.getIf<FirestoreMap>()->keys(), (RowNames{"order", "hiddenItems"}));
    EXPECT_EQ(readTaskRowDisplayConfig(&value), config);
}

TEST(TaskRowDisplayConfigTest, JsonFormWritesBothListsAndRepairsWhatItReads) {
    // ordered_json keeps keys in insertion order, whereas plain nlohmann::json sorts them and
    // would put hiddenItems before order.
    EXPECT_EQ(nlohmann::ordered_json(TaskRowDisplayConfig::defaultValue()).dump(),
              R"({"order":["assignee","dueDate","recurrence","description","subtask",)"
              R"("comments","attachments"],"hiddenItems":[]})");
    struct DecodeCase {
        const char* json;
        TaskRowDisplayConfig expected;
    };
    // Missing lists, a list given as text, elements that are no strings and unknown members are
    // all repaired without an error, as in the document reader.
    const std::vector<DecodeCase> cases = {
        {"{}", TaskRowDisplayConfig::defaultValue()},
        {R"({"hiddenItems":["subtask"]})",
         TaskRowDisplayConfig::fromRawNames({}, RowNames{"subtask"})},
        {R"({"order":["comments",3,"comments"],"hiddenItems":"subtask","x":1})",
         TaskRowDisplayConfig::fromRawNames(RowNames{"comments"}, {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(nlohmann::json::parse(c.json).get<TaskRowDisplayConfig>(), c.expected);
    }
    // Only the outer shape is strict. Even null is refused here, although the document reader
    // turns it into an empty optional.
    for (const char* notAMap : {"[]", "\"order\"", "null", "7"}) {
        SCOPED_TRACE(notAMap);
        EXPECT_EQ(testing::decodingFailure<TaskRowDisplayConfig>(notAMap),
                  "[json.exception.other_error.501] Task row display must be a map.");
    }
}

TEST(TaskRowDisplayConfigTest, JsonRoundTripKeepsEveryConfiguration) {
    using enum TaskRowDisplayItem;
    // The second config starts from "attachments", "comments"; the five missing items go in at 0
    // to 4, so these two end up last with attachments still ahead. Its hidden items are given
    // backwards and kept as assignee, dueDate, attachments. Decoding a full order inserts nothing,
    // which is why the text gives back an equal config.
    const std::vector<TaskRowDisplayConfig> configs = {
        TaskRowDisplayConfig::defaultValue(),
        TaskRowDisplayConfig::fromRawNames(RowNames{"attachments", "comments"},
                                           RowNames{"attachments", "dueDate", "assignee"}),
        TaskRowDisplayConfig(
            RowItems{attachments, comments, subtask, description, recurrence, dueDate, assignee},
            kDefaultRowOrder),
    };
    for (const auto& config : configs) {
        const std::string text = nlohmann::ordered_json(config).dump();
        SCOPED_TRACE(text);
        EXPECT_EQ(nlohmann::json::parse(text).get<TaskRowDisplayConfig>(), config);
    }
}

}  // namespace
}  // namespace quorla::firestore
