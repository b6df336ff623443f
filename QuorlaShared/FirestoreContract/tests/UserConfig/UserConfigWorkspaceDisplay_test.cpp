/*
 * Follows the per-workspace display overrides from construction and set() to reading, document
 * values and JSON. The object keeps its map as given, while entries(), operator[] and
 * firestoreValue() show a filtered view of it. fromFirestoreValue() is the strict way in and
 * refuses several things that those readers merely hide. The JSON form bypasses the filter and
 * carries the stored map itself. Equality ignores the order of entries, so tests that care about
 * order compare entries() or keys as well.
 */
#include "FirestoreContract/UserConfig/UserConfigWorkspaceDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Domain/Core/Json.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"
#include "UserConfigTestSupport.h"

namespace quorla::firestore {
namespace {

using DisplayEntries = std::vector<std::pair<std::string, WorkspaceDisplayConfig>>;

// One fixture sets both members and the other two set one each, so a test can tell a replaced
// entry from a merged one.
const WorkspaceDisplayConfig kWarmInk{.surfacePalette = "warm", .accent = UserConfigAccent::ink()};
const WorkspaceDisplayConfig kSageOnly{.surfacePalette = "sage"};
const WorkspaceDisplayConfig kRoseAccentOnly{.accent = UserConfigAccent::preset("rose")};

FirestoreValue displayMapValue(FirestoreMap map) {
    return FirestoreValue{std::move(map)};
}

TEST(UserConfigWorkspaceDisplayTest, SetterReplacesInPlaceAppendsAndRemoves) {
    UserConfigWorkspaceDisplay display;
    display.set("w1", kWarmInk);
    display.set("w2", kSageOnly);
    // Setting a key again swaps the whole entry: the palette "warm" from the first call must be
    // gone, and w1 must still stand before w2.
    display.set("w1", kRoseAccentOnly);
    // A config with no members is still an entry, stored as an empty map. Removal takes
    // std::nullopt instead.
    display.set("w3", WorkspaceDisplayConfig{});

    EXPECT_EQ(display.count(), 3U);
    EXPECT_EQ(display.entries(),
              (DisplayEntries{{"w1", kRoseAccentOnly}, {"w2", kSageOnly}, {"w3", {}}}));
    EXPECT_EQ(*display.fields().find("w3"), displayMapValue({}));

    // Removing w2 takes the count from 3 to 2, and removing a key that was never set changes
    // nothing.
    display.set("w2", std::nullopt);
    display.set("absent", std::nullopt);

    EXPECT_EQ(display.count(), 2U);
    // A missing key reads as std::nullopt and w3 as an empty config, so a caller can tell "no
    // entry" from "an entry that sets nothing".
    EXPECT_EQ(display["w2"], std::nullopt);
    EXPECT_EQ(display["w3"], WorkspaceDisplayConfig{});
    EXPECT_FALSE(display.isEmpty());
    EXPECT_TRUE(UserConfigWorkspaceDisplay{}.isEmpty());
}

TEST(UserConfigWorkspaceDisplayTest, NamesAreStoredUncheckedAndHiddenFromReaders) {
    UserConfigWorkspaceDisplay display;
    // Each name is off the list for its own member: "blue" is no palette and "sage" is no accent
    // preset. set() takes them all the same.
    display.set("w", WorkspaceDisplayConfig{.surfacePalette = "blue",
                                            .accent = UserConfigAccent::preset("sage")});

    EXPECT_EQ(*display.fields().find("w"),
              displayMapValue({{"surfacePalette", FirestoreValue{"blue"}},
                               {"accent", UserConfigAccent::preset("sage").firestoreValue()}}));
    // The entry stays visible because its key exists, but both members are dropped.
    // firestoreValue() drops them too, so writing the value and reading it back loses the names.
    EXPECT_EQ(display["w"], WorkspaceDisplayConfig{});
    EXPECT_EQ(display.firestoreValue(), displayMapValue({{"w", displayMapValue({})}}));
}

TEST(UserConfigWorkspaceDisplayTest, LiteralKeepsFirstPlaceAndLastValue) {
    // The repeated key "second" keeps the place of its first mention and takes the value of its
    // last, just as two set() calls would.
    const UserConfigWorkspaceDisplay display{
        {"second", kWarmInk}, {"first", kSageOnly}, {"second", kRoseAccentOnly}};

    EXPECT_EQ(display.entries(),
              (DisplayEntries{{"second", kRoseAccentOnly}, {"first", kSageOnly}}));
    // A std::map hands over its keys sorted, so b and a arrive as a and b whatever order the
    // braces use.
    EXPECT_EQ(UserConfigWorkspaceDisplay(
                  std::map<std::string, WorkspaceDisplayConfig>{{"b", kSageOnly}, {"a", kWarmInk}})
                  .entries(),
              (DisplayEntries{{"a", kWarmInk}, {"b", kSageOnly}}));
}

TEST(UserConfigWorkspaceDisplayTest, IteratesArrayIndexKeysFirstAndReadsEveryEntry) {
    // Inserted as w, 7, 2 to show that reading does not follow insertion here. Entry "7" is not a
    // map at all, and "extra" is a member the config does not know.
    const UserConfigWorkspaceDisplay display(FirestoreMap{
        {"w", displayMapValue({{"surfacePalette", FirestoreValue{"cool"}}})},
        {"7", FirestoreValue{"not a map"}},
        {"2", displayMapValue({{"accent", UserConfigAccent::ink().firestoreValue()},
                               {"extra", FirestoreValue{true}}})},
    });

    // Keys that are array indices come first in ascending order, then the rest, which gives 2, 7,
    // w. The unusable entry "7" reads as an empty config instead of vanishing, so the number of
    // entries stays at three.
    EXPECT_EQ(display.entries(), (DisplayEntries{{"2", {.accent = UserConfigAccent::ink()}},
                                                 {"7", {}},
                                                 {"w", {.surfacePalette = "cool"}}}));
    const FirestoreValue value = display.firestoreValue();
    EXPECT_EQ(value,
              displayMapValue({
                  {"2", displayMapValue({{"accent", UserConfigAccent::ink().firestoreValue()}})},
                  {"7", displayMapValue({})},
                  {"w", displayMapValue({{"surfacePalette", FirestoreValue{"cool"}}})},
              }));
    EXPECT_EQ(value.getIf<FirestoreMap>()->keys(), (std::vector<std::string>{"2", "7", "w"}));
}

TEST(UserConfigWorkspaceDisplayTest, EqualityIgnoresEntryOrder) {
    const UserConfigWorkspaceDisplay oneWay{{"a", kWarmInk}, {"b", kSageOnly}};
    const UserConfigWorkspaceDisplay otherWay{{"b", kSageOnly}, {"a", kWarmInk}};

    EXPECT_EQ(oneWay, otherWay);
    // Order is all that equality forgives: one changed entry or one missing entry makes two
    // displays differ.
    EXPECT_NE(oneWay, (UserConfigWorkspaceDisplay{{"a", kWarmInk}, {"b", kRoseAccentOnly}}));
    EXPECT_NE(oneWay, (UserConfigWorkspaceDisplay{{"a", kWarmInk}}));
}

TEST(UserConfigWorkspaceDisplayTest, StrictConversionKeepsCanonicalEntriesInOrder) {
    // Strict reading still tolerates some things. The unknown member "extra" is dropped, a null
    // accent counts as absent, and an entry with no members is kept.
    const FirestoreValue value = displayMapValue({
        {"z", displayMapValue({{"accent", UserConfigAccent::ink().firestoreValue()},
                               {"extra", FirestoreValue{1.5}}})},
        {"a", displayMapValue(
                  {{"surfacePalette", FirestoreValue{"lavender"}}, {"accent", FirestoreValue{}}})},
        {"m", displayMapValue({})},
    });

    const auto display = UserConfigWorkspaceDisplay::fromFirestoreValue(value);

    // Stops the test on a refusal, because the lines below dereference the result.
    ASSERT_TRUE(display.has_value());
    // The strict result keeps the map's own order in fields(), here z, a, m.
    EXPECT_EQ(display->fields().keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(*display->fields().find("z"),
              displayMapValue({{"accent", UserConfigAccent::ink().firestoreValue()}}));
    EXPECT_EQ(*display->fields().find("a"),
              displayMapValue({{"surfacePalette", FirestoreValue{"lavender"}}}));
    EXPECT_EQ(*display->fields().find("m"), displayMapValue({}));
    // An empty map is a valid display with no entries, not a refusal.
    EXPECT_EQ(UserConfigWorkspaceDisplay::fromFirestoreValue(displayMapValue({})),
              UserConfigWorkspaceDisplay{});
}

TEST(UserConfigWorkspaceDisplayTest, StrictConversionStopsAtTheFirstBadEntry) {
    // A valid entry, so that in the rows with a bad key the key alone causes the refusal.
    const FirestoreValue sage = displayMapValue({{"surfacePalette", FirestoreValue{"sage"}}});
    struct RefusalCase {
        const char* name;
        FirestoreValue value;
        UserConfigValueError error;
    };
    const auto message = [](const char* text) {
        return UserConfigValueError{FirestoreJSONError{text}};
    };
    // Entries are checked one after another, key and content together. In "the first failing entry
    // wins", w has a bad palette and comes before "a/b", so the palette message is reported;
    // checking all keys first would change that. Accent errors keep the JSON library's id and
    // text. NaN is refused even under the unknown member "n", although a finite unknown number is
    // just dropped.
    const std::vector<RefusalCase> cases = {
        {"not a map", FirestoreValue{"w"}, message("UserConfig Workspace display must be a map.")},
        {"a timestamp is no map", FirestoreValue{testing::documentTime(1)},
         message("UserConfig Workspace display must be a map.")},
        {"a key with a slash", displayMapValue({{"ok", sage}, {"a/b", sage}}),
         message("Invalid UserConfig Workspace display.")},
        {"an empty key", displayMapValue({{"", sage}}),
         message("Invalid UserConfig Workspace display.")},
        {"a string entry", displayMapValue({{"w", FirestoreValue{"warm"}}}),
         message("Invalid UserConfig Workspace display.")},
        {"a timestamp entry", displayMapValue({{"w", FirestoreValue{testing::documentTime(1)}}}),
         message("Invalid UserConfig Workspace display.")},
        {"an accent name as palette",
         displayMapValue({{"w", displayMapValue({{"surfacePalette", FirestoreValue{"blue"}}})}}),
         message("Invalid UserConfig Surface Palette.")},
        {"the first failing entry wins",
         displayMapValue(
             {{"w", displayMapValue({{"surfacePalette", FirestoreValue{"blue"}}})}, {"a/b", sage}}),
         message("Invalid UserConfig Surface Palette.")},
        {"an accent refused by its decoder",
         displayMapValue(
             {{"w", displayMapValue(
                        {{"accent", displayMapValue({{"kind", FirestoreValue{"srgb"}}})}})}}),
         UserConfigJsonDecodingError{.id = 403,
                                     .message = "[json.exception.out_of_range.403] key 'hex' "
                                                "not found"}},
        {"a number the JSON writer refuses",
         displayMapValue({{"w", displayMapValue({{"n", FirestoreValue{std::nan("")}}})}}),
         message("JSON numbers must be finite.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing with std::unexpected fails on a wrong error and also when the conversion
        // succeeds.
        EXPECT_EQ(UserConfigWorkspaceDisplay::fromFirestoreValue(c.value),
                  std::unexpected(c.error));
    }
}

TEST(UserConfigWorkspaceDisplayTest, ValueFormRoundTripKeepsCanonicalEntries) {
    // Covers both members, each one alone, none, and an sRGB accent whose mixed-case digits must
    // come back as written.
    const UserConfigWorkspaceDisplay display{{"w1", kWarmInk},
                                             {"w2", kSageOnly},
                                             {"w3", kRoseAccentOnly},
                                             {"w4", {}},
                                             {"w5", {.accent = UserConfigAccent::srgb("#00FFaa")}}};

    const auto back = UserConfigWorkspaceDisplay::fromFirestoreValue(display.firestoreValue());

    EXPECT_EQ(back, display);
    // Needed beside the comparison above, which would also pass if the entries came back in
    // another order.
    EXPECT_EQ(back->entries(), display.entries());

    // The constructor stores "extra", but firestoreValue() leaves it out. The value read back
    // lacks it, and equality notices because it looks at the stored map and not at the filtered
    // view.
    const UserConfigWorkspaceDisplay withExtraKey(
        FirestoreMap{{"w", displayMapValue({{"surfacePalette", FirestoreValue{"warm"}},
                                            {"extra", FirestoreValue{true}}})}});
    EXPECT_NE(UserConfigWorkspaceDisplay::fromFirestoreValue(withExtraKey.firestoreValue()),
              withExtraKey);
}

TEST(UserConfigWorkspaceDisplayTest, JsonFormIsTheStoredMapUnchecked) {
    const UserConfigWorkspaceDisplay display(FirestoreMap{
        {"w", displayMapValue({{"surfacePalette", FirestoreValue{"blue"}}})},
        {"a", FirestoreValue{"anything"}},
    });
    // Neither the unlisted palette "blue" nor an entry that is not a map would survive
    // firestoreValue() unchanged, but the JSON form carries both in each direction.
    const std::string text = R"({"w":{"surfacePalette":"blue"},"a":"anything"})";

    EXPECT_EQ(nlohmann::ordered_json(display).dump(), text);
    const auto decoded = nlohmann::ordered_json::parse(text).get<UserConfigWorkspaceDisplay>();
    EXPECT_EQ(decoded, display);
    // Decoding has to start from ordered JSON for this to hold: nlohmann::json sorts its keys and
    // would give a before w.
    EXPECT_EQ(decoded.fields().keys(), (std::vector<std::string>{"w", "a"}));
    EXPECT_EQ(testing::orderedDecodingFailure<UserConfigWorkspaceDisplay>("[]"),
              "[json.exception.type_error.302] a document map must be an object");
}

TEST(UserConfigWorkspaceDisplayTest, KeysMustBeNonEmptyAndFreeOfSlashes) {
    // Spaces, dots and digits are fine anywhere in a key.
    EXPECT_TRUE(isUserConfigWorkspaceDisplayKey("w 1."));
    EXPECT_FALSE(isUserConfigWorkspaceDisplayKey(""));
    EXPECT_FALSE(isUserConfigWorkspaceDisplayKey("a/b"));
    EXPECT_FALSE(isUserConfigWorkspaceDisplayKey("/"));
}

}  // namespace
}  // namespace quorla::firestore
