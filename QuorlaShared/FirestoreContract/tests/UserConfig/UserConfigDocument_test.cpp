/*
 * Checks how a user's config document is parsed into an entity with its two server timestamps, and
 * how it is serialised again. Parsing is lenient with settings, which fall back to defaults or are
 * dropped, but strict with the body, the identifier, the visibility field, both timestamps and a
 * confirmation that is present. Most parsing tests start from one minimal document and change a
 * single member, so a difference in the result comes from that member. The writer tests fix the
 * key order and the accepted time range, and the last test joins both directions.
 */
#include "FirestoreContract/UserConfig/UserConfigDocument.h"

#include <gtest/gtest.h>

#include "FirestoreContract/testing/TaskDocumentSamples.h"
#include "FirestoreContract/testing/UserConfigSamples.h"

namespace quorla::firestore {
namespace {

constexpr char kConfigDocumentId[] = "user-1";

// The two times differ in seconds and in nanoseconds, so a mix-up of creation and update time
// would show in the comparisons.
const FirestoreTimestampValue kConfigCreatedAt = testing::documentTime(1000, 1);
const FirestoreTimestampValue kConfigUpdatedAt = testing::documentTime(2000, 2);

// The smallest document the reader accepts: a visibility and both server timestamps.
FirestoreMap minimalConfigDocument(std::string visibility = "day7") {
    return FirestoreMap{
        {"completedTaskVisibility", FirestoreValue{std::move(visibility)}},
        {"createdAt", FirestoreValue{kConfigCreatedAt}},
        {"updatedAt", FirestoreValue{kConfigUpdatedAt}},
    };
}

// Replaces the member if the minimal document already has it, such as the visibility, and adds it
// otherwise.
FirestoreMap configDocumentWith(std::string_view key, FirestoreValue value) {
    FirestoreMap document = minimalConfigDocument();
    document.set(std::string(key), std::move(value));
    return document;
}

// Records a failure when parsing fails, but still has to return something: the fatal ASSERT macros
// only work in functions that return void. The fallback is a default config, so an empty result is
// never dereferenced.
UserConfig parsedConfig(const FirestoreMap& document) {
    const auto parsed = parseUserConfigDocument(kConfigDocumentId, document);
    EXPECT_TRUE(parsed.has_value());
    return parsed ? parsed->entity : UserConfig{};
}

TEST(UserConfigDocumentTest, AMinimalDocumentTakesEveryDefault) {
    const auto parsed = parseUserConfigDocument(kConfigDocumentId, minimalConfigDocument());

    // An absent task-row display stays empty instead of becoming the default one, so the entity
    // can still tell "never set" from "set to the default". The display, by contrast, is always
    // filled in.
    const ParsedFirestoreEntity<UserConfig> expected{
        .createdAt = kConfigCreatedAt,
        .entity = {.userId = domain::UserId{"user-1"},
                   .version = 1,
                   .completedTaskVisibility = domain::CompletedTaskVisibility::day7,
                   .display = {.surfacePalette = "neutral",
                               .accent = UserConfigAccent::preset("orange")},
                   .workspaceDisplay = {},
                   .taskRowDisplay = std::nullopt,
                   .announcementsConfirmedAt = std::nullopt},
        .updatedAt = kConfigUpdatedAt,
    };
    EXPECT_EQ(parsed, expected);
    // The same map wrapped in a value must parse to the same result as the bare map.
    EXPECT_EQ(parseUserConfigDocument(kConfigDocumentId, FirestoreValue{minimalConfigDocument()}),
              expected);
}

TEST(UserConfigDocumentTest, RepairsWhatItDoesNotUnderstand) {
    // Builds an accent map with the kind and one further text member, whose key depends on the
    // kind.
    const auto accentMap = [](const char* kind, const char* key, const char* text) {
        return FirestoreValue{
            FirestoreMap{{"kind", FirestoreValue{kind}}, {key, FirestoreValue{text}}}};
    };
    struct RepairCase {
        const char* name;
        FirestoreMap document;
        UserConfig expected;
    };
    // Starts from what the minimal document parses to and applies one change. The parameter is a
    // plain function pointer, so the lambdas passed in can't capture anything.
    const auto configWith = [](void (*change)(UserConfig&)) {
        UserConfig config{
            .userId = domain::UserId{"user-1"},
            .version = 1,
            .completedTaskVisibility = domain::CompletedTaskVisibility::day7,
            .display = {.surfacePalette = "neutral", .accent = UserConfigAccent::defaultValue()},
            .workspaceDisplay = {}};
        change(config);
        return config;
    };
    // Palette and accent are repaired separately. "sage" is accepted as a palette but not as a
    // preset, so only the accent falls back to the default. In the colour case "Warm" falls back
    // to neutral because of its capital letter, while the valid accent beside it is kept.
    const std::vector<RepairCase> cases = {
        {"another version still reads as 1",
         configDocumentWith("version", testing::integerField(5)), configWith([](UserConfig&) {})},
        {"an unknown visibility reads as day3", minimalConfigDocument("day2"),
         configWith([](UserConfig& c) {
             // The fallback for an unknown text is day3, not the day7 of the minimal document. A
             // visibility that is missing or no text is an error instead, as the refusal cases
             // show.
             c.completedTaskVisibility = domain::CompletedTaskVisibility::day3;
         })},
        {"a listed palette with a palette name as preset",
         configDocumentWith("display", FirestoreValue{FirestoreMap{
                                           {"surfacePalette", FirestoreValue{"sage"}},
                                           {"accent", accentMap("preset", "name", "sage")}}}),
         configWith([](UserConfig& c) { c.display.surfacePalette = "sage"; })},
        {"an ink accent alone",
         configDocumentWith(
             "display",
             FirestoreValue{FirestoreMap{
                 {"accent", FirestoreValue{FirestoreMap{{"kind", FirestoreValue{"ink"}}}}}}}),
         configWith([](UserConfig& c) { c.display.accent = UserConfigAccent::ink(); })},
        {"a colour kept as written",
         configDocumentWith("display", FirestoreValue{FirestoreMap{
                                           {"surfacePalette", FirestoreValue{"Warm"}},
                                           {"accent", accentMap("srgb", "hex", "#AbCdEf")}}}),
         configWith([](UserConfig& c) { c.display.accent = UserConfigAccent::srgb("#AbCdEf"); })},
        {"a display without map view", configDocumentWith("display", FirestoreValue{"warm"}),
         configWith([](UserConfig&) {})},
        {"overrides without map view", configDocumentWith("workspaceDisplay", FirestoreValue{"w"}),
         configWith([](UserConfig&) {})},
        {"a task-row display of another case",
         configDocumentWith("taskRowDisplay", FirestoreValue{FirestoreArray{}}),
         configWith([](UserConfig&) {})},
        {"a task-row display repaired",
         configDocumentWith(
             "taskRowDisplay",
             FirestoreValue{
                 FirestoreMap{{"order", FirestoreValue{FirestoreArray{
                                            FirestoreValue{"subtask"}, FirestoreValue{"dueDate"}}}},
                              {"hiddenItems", FirestoreValue{"comments"}}}}),
         configWith([](UserConfig& c) {
             // Only the order survives, because the hidden items were given as text and read as an
             // empty list.
             c.taskRowDisplay = TaskRowDisplayConfig::fromRawNames(
                 std::vector<std::string>{"subtask", "dueDate"}, {});
         })},
        {"a confirmation given as a map",
         configDocumentWith(
             "announcementsConfirmedAt",
             FirestoreValue{FirestoreMap{{"seconds", FirestoreValue{30.0}},
                                         {"nanoseconds", testing::integerField(4)}}}),
         configWith([](UserConfig& c) {
             // A map with seconds and nanoseconds is accepted in place of a timestamp, and the
             // seconds may come as the double 30.0.
             c.announcementsConfirmedAt = domain::Instant{.seconds = 30, .nanoseconds = 4};
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parsedConfig(c.document), c.expected);
    }
}

TEST(UserConfigDocumentTest, KeepsOnlyOverridesWhoseKeysNameAWorkspace) {
    // The first two keys can't name a workspace, being empty or containing a slash, so their
    // entries go even though the values are usable. The other two keys are fine and only their
    // values need repair.
    const FirestoreMap overrides{
        {"", FirestoreValue{FirestoreMap{{"surfacePalette", FirestoreValue{"cool"}}}}},
        {"a/b", FirestoreValue{FirestoreMap{{"surfacePalette", FirestoreValue{"cool"}}}}},
        {"text", FirestoreValue{"warm"}},
        {"warm", FirestoreValue{FirestoreMap{
                     {"surfacePalette", FirestoreValue{"warm"}},
                     {"accent", FirestoreValue{FirestoreMap{{"kind", FirestoreValue{"srgb"}}}}},
                     {"extra", FirestoreValue{true}}}}},
    };

    const UserConfig config =
        parsedConfig(configDocumentWith("workspaceDisplay", FirestoreValue{overrides}));

    // Of four entries two remain. The text value under "text" becomes an empty map, so the key is
    // kept without any override. Under "warm" the accent lacks its hex and is removed together
    // with the unknown member, which leaves the palette alone. No defaults are filled in here,
    // unlike in the user's own display.
    EXPECT_EQ(config.workspaceDisplay.count(), 2U);
    EXPECT_EQ(config.workspaceDisplay.fields().keys(), (std::vector<std::string>{"text", "warm"}));
    EXPECT_EQ(*config.workspaceDisplay.fields().find("text"), FirestoreValue{FirestoreMap{}});
    EXPECT_EQ(*config.workspaceDisplay.fields().find("warm"),
              (FirestoreValue{FirestoreMap{{"surfacePalette", FirestoreValue{"warm"}}}}));
}

TEST(UserConfigDocumentTest, ReportsOnlyItsRequiredFieldsInOrder) {
    // The field is the document key at fault; "$" stands for the body as a whole and "$documentId"
    // for the identifier.
    const auto error = [](const char* documentId, const char* field) {
        return FirestoreDocumentParseError(documentId, FirestoreEntityKind::userConfig, field);
    };
    // Works on a fresh copy of the minimal document each time, so the cases don't affect each
    // other.
    const auto without = [](std::string_view key) {
        FirestoreMap document = minimalConfigDocument();
        document.remove(key);
        return FirestoreValue{document};
    };
    const auto with = [](std::string_view key, FirestoreValue value) {
        return FirestoreValue{configDocumentWith(key, std::move(value))};
    };
    struct RefusalCase {
        const char* name;
        const char* documentId;
        FirestoreValue body;
        FirestoreDocumentParseError error;
    };
    // Parsing stops at the first problem, so cases with several faults show the order of the
    // checks. With an empty identifier and a text body, the body is reported. A timestamp body
    // counts as a map that lacks every config field, and the visibility is reported before the
    // missing times. A confirmation may be absent, but once present it must be valid: null is
    // refused, and so are 253402300800 seconds, one above the highest accepted value.
    const std::vector<RefusalCase> cases = {
        {"an array body", kConfigDocumentId, FirestoreValue{FirestoreArray{}},
         error(kConfigDocumentId, "$")},
        {"the body before the identifier", "", FirestoreValue{"body"}, error("", "$")},
        {"a timestamp body reads as its map", kConfigDocumentId,
         FirestoreValue{testing::documentTime(5)},
         error(kConfigDocumentId, "completedTaskVisibility")},
        {"an empty identifier", "", FirestoreValue{minimalConfigDocument()},
         error("", "$documentId")},
        {"no visibility", kConfigDocumentId, without("completedTaskVisibility"),
         error(kConfigDocumentId, "completedTaskVisibility")},
        {"a visibility number", kConfigDocumentId,
         with("completedTaskVisibility", testing::integerField(3)),
         error(kConfigDocumentId, "completedTaskVisibility")},
        {"a null confirmation", kConfigDocumentId,
         with("announcementsConfirmedAt", FirestoreValue{}),
         error(kConfigDocumentId, "announcementsConfirmedAt")},
        {"a confirmation beyond its range", kConfigDocumentId,
         with("announcementsConfirmedAt",
              FirestoreValue{FirestoreMap{{"seconds", testing::integerField(253402300800)},
                                          {"nanoseconds", testing::integerField(0)}}}),
         error(kConfigDocumentId, "announcementsConfirmedAt")},
        {"no creation time", kConfigDocumentId, without("createdAt"),
         error(kConfigDocumentId, "createdAt")},
        {"a null update time", kConfigDocumentId, with("updatedAt", FirestoreValue{}),
         error(kConfigDocumentId, "updatedAt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseUserConfigDocument(c.documentId, c.body), std::unexpected(c.error));
    }

    // Two faults at once: the confirmation is text and the creation time is gone. The confirmation
    // must be reported, so it is checked before the timestamps.
    FirestoreMap confirmationAndTimes = minimalConfigDocument();
    confirmationAndTimes.set("announcementsConfirmedAt", FirestoreValue{"soon"});
    confirmationAndTimes.remove("createdAt");
    EXPECT_EQ(parseUserConfigDocument(kConfigDocumentId, confirmationAndTimes),
              std::unexpected(error(kConfigDocumentId, "announcementsConfirmedAt")));
}

TEST(UserConfigDocumentTest, WriterFixesTheKeyOrderWithOptionalKeysLast) {
    UserConfig config = testing::fullUserConfig();
    config.display.surfacePalette = "ultraviolet";
    // Adds an override after the sample was built, so the written map must reflect the config's
    // current state.
    config.workspaceDisplay.set("w3", WorkspaceDisplayConfig{.surfacePalette = "blue"});

    const auto document = serializeUserConfigDocument(config, kConfigCreatedAt, kConfigUpdatedAt);

    ASSERT_TRUE(document.has_value());
    // Six keys are written every time, in this sequence, and the two optional ones follow after
    // the timestamps.
    EXPECT_EQ(document->keys(),
              (std::vector<std::string>{"version", "completedTaskVisibility", "display",
                                        "workspaceDisplay", "createdAt", "updatedAt",
                                        "taskRowDisplay", "announcementsConfirmedAt"}));
    EXPECT_EQ(*document->find("version"), testing::integerField(1));
    EXPECT_EQ(*document->find("completedTaskVisibility"), FirestoreValue{"day14"});
    // Nested parts are compared with their own firestoreValue(), so this test covers their place
    // in the document and leaves their inner form to other tests.
    EXPECT_EQ(*document->find("display"), config.display.firestoreValue());
    EXPECT_EQ(*document->find("workspaceDisplay"), config.workspaceDisplay.firestoreValue());
    EXPECT_EQ(*document->find("createdAt"), FirestoreValue{kConfigCreatedAt});
    EXPECT_EQ(*document->find("updatedAt"), FirestoreValue{kConfigUpdatedAt});
    EXPECT_EQ(*document->find("taskRowDisplay"), config.taskRowDisplay->firestoreValue());
    EXPECT_EQ(*document->find("announcementsConfirmedAt"),
              FirestoreValue{testing::documentTime(1700000000, 5)});

    // Empty optionals must leave their keys out, so eight keys become six. Writing null instead
    // would break reading, since the parser refuses a null confirmation.
    config.taskRowDisplay.reset();
    config.announcementsConfirmedAt.reset();
    const auto withoutOptionals =
        serializeUserConfigDocument(config, kConfigCreatedAt, kConfigUpdatedAt);
    ASSERT_TRUE(withoutOptionals.has_value());
    EXPECT_EQ(withoutOptionals->count(), 6U);
}

TEST(UserConfigDocumentTest, WriterRangeChecksTheConfirmation) {
    struct RangeCase {
        domain::Instant confirmed;
        bool written;
    };
    // Both ends of the range are included: -62135596800 to 253402300799 seconds, and up to
    // 999999999 nanoseconds. The last three cases each go one step past a limit, the final one
    // with a valid number of seconds but a full 1000000000 nanoseconds.
    const RangeCase cases[] = {
        {{.seconds = -62135596800, .nanoseconds = 0}, true},
        {{.seconds = 253402300799, .nanoseconds = 999999999}, true},
        {{.seconds = 253402300800, .nanoseconds = 0}, false},
        {{.seconds = -62135596801, .nanoseconds = 0}, false},
        {{.seconds = 0, .nanoseconds = 1000000000}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirmed.seconds);
        UserConfig config = testing::fullUserConfig();
        config.announcementsConfirmedAt = c.confirmed;

        const auto document =
            serializeUserConfigDocument(config, kConfigCreatedAt, kConfigUpdatedAt);

        if (c.written) {
            ASSERT_TRUE(document.has_value());
            // Calling value() on the created timestamp relies on the case being in range, which
            // holds for the cases marked as written.
            EXPECT_EQ(*document->find("announcementsConfirmedAt"),
                      FirestoreValue{FirestoreTimestampValue::create(c.confirmed.seconds,
                                                                     c.confirmed.nanoseconds)
                                         .value()});
        } else {
            // A confirmation out of range fails the whole document; it is not left out with the
            // rest still written.
            EXPECT_EQ(document, std::unexpected(FirestoreTimestampError{}));
        }
    }
}

TEST(UserConfigDocumentTest, ReadsBackWhatItWrote) {
    // The second config has both optionals cleared, so the round trip is checked with and without
    // the trailing keys.
    UserConfig withoutOptionals = testing::fullUserConfig();
    withoutOptionals.taskRowDisplay.reset();
    withoutOptionals.announcementsConfirmedAt.reset();
    for (const UserConfig& config : {testing::fullUserConfig(), withoutOptionals}) {
        const auto document =
            serializeUserConfigDocument(config, kConfigCreatedAt, kConfigUpdatedAt);
        ASSERT_TRUE(document.has_value());

        // The user id is not among the written keys, so it has to be passed in again as the
        // document identifier for the entities to match.
        const auto parsed = parseUserConfigDocument(config.userId.value, *document);

        // This equality only holds for a config that is already in its normal form, because
        // parsing would repair anything else and return a different entity.
        EXPECT_EQ(parsed, (ParsedFirestoreEntity<UserConfig>{.createdAt = kConfigCreatedAt,
                                                             .entity = config,
                                                             .updatedAt = kConfigUpdatedAt}));
        // The next line reaches into the entity, so the test must stop here if parsing failed.
        ASSERT_TRUE(parsed.has_value());
        // Compares the overrides once more through entries(), in addition to the comparison of the
        // whole entity.
        EXPECT_EQ(parsed->entity.workspaceDisplay.entries(), config.workspaceDisplay.entries());
    }
}

}  // namespace
}  // namespace quorla::firestore
