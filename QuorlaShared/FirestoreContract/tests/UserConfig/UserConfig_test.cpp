/*
 * Takes the whole user configuration through its two outside forms, JSON and document values,
 * mostly by changing one thing at a time in a full sample. JSON decoding reports a refusal by
 * throwing, while fromFirestoreValue() returns it as an error value. The two forms are not equally
 * strict, so several tests feed both the same kind of input and expect different results.
 * firestoreValue() writes invalid configurations without complaint, and reading them back is what
 * exposes them.
 */
#include "FirestoreContract/UserConfig/UserConfig.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "UserConfigTestSupport.h"

namespace quorla::firestore {
namespace {

using domain::testing::vary;

// Returns a copy, so a test can keep and edit the map after the temporary value is gone. The value
// must hold a map, as the result of getIf is dereferenced without a check.
FirestoreMap configValueMap(const UserConfig& config) {
    return *config.firestoreValue().getIf<FirestoreMap>();
}

TEST(UserConfigTest, JsonFormWritesItsMembersInOrderAndOptionalOnesOnlyWhenPresent) {
    UserConfig config = testing::fullUserConfig();

    // Comparing text pins the member order, which ordered JSON keeps. Inside workspaceDisplay, w2
    // stands before w1, so overrides are written in stored order and not sorted.
    EXPECT_EQ(nlohmann::ordered_json(config).dump(),
              R"({"userId":"user-1","version":1,"completedTaskVisibility":"day14",)"
              R"("display":{"surfacePalette":"lavender","accent":{"kind":"srgb","hex":"#12abEF"}},)"
              R"("workspaceDisplay":{"w2":{"surfacePalette":"brown"},)"
              R"("w1":{"accent":{"kind":"preset","name":"indigo"}}},)"
              R"("taskRowDisplay":{"order":["assignee","dueDate","recurrence","description",)"
              R"("subtask","comments","attachments"],"hiddenItems":["subtask"]},)"
              R"("announcementsConfirmedAt":{"seconds":1700000000,"nanoseconds":5}})");

    config.taskRowDisplay.reset();
    config.announcementsConfirmedAt.reset();
    const std::string text = nlohmann::ordered_json(config).dump();

    // An absent optional member is left out of the text, not written as null.
    EXPECT_FALSE(text.contains("taskRowDisplay"));
    EXPECT_FALSE(text.contains("announcementsConfirmedAt"));
    const auto decoded = nlohmann::ordered_json::parse(text).get<UserConfig>();
    EXPECT_EQ(decoded, config);
    // Checked on its own because equality between displays ignores the order of their entries.
    EXPECT_EQ(decoded.workspaceDisplay.fields().keys(), (std::vector<std::string>{"w2", "w1"}));
}

TEST(UserConfigTest, EveryFieldCountsInEqualityAndJsonForm) {
    // Each row changes one member of the sample. The steps can be tiny: the last row only moves
    // the nanoseconds from 5 to 6.
    domain::testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        testing::fullUserConfig(),
        {
            vary("userId", &UserConfig::userId, domain::UserId{"user-2"}),
            vary("version", &UserConfig::version, 2),
            vary("completedTaskVisibility", &UserConfig::completedTaskVisibility,
                 domain::CompletedTaskVisibility::never),
            vary(
                "display", &UserConfig::display,
                UserDisplayConfig{.surfacePalette = "lavender", .accent = UserConfigAccent::ink()}),
            vary("workspaceDisplay", &UserConfig::workspaceDisplay,
                 UserConfigWorkspaceDisplay{{"w2", {.surfacePalette = "cool"}}}),
            vary("taskRowDisplay", &UserConfig::taskRowDisplay,
                 TaskRowDisplayConfig::defaultValue()),
            vary("announcementsConfirmedAt", &UserConfig::announcementsConfirmedAt,
                 domain::Instant{.seconds = 1700000000, .nanoseconds = 6}),
        });
}

TEST(UserConfigTest, JsonDecodingRequiresFiveMembersAndTakesThemInAnyOrder) {
    // Puts the lenient side of JSON decoding into one text: members in another order, 1.0 for the
    // integer version, null for both optional members, an unknown member, and the palette "x",
    // which is on no list. Null and absent mean the same here.
    const std::string minimal =
        R"({"workspaceDisplay":{},"display":{"surfacePalette":"x","accent":{"kind":"ink"}},)"
        R"("completedTaskVisibility":"never","version":1.0,"userId":"u","taskRowDisplay":null,)"
        R"("announcementsConfirmedAt":null,"unknown":[1]})";

    EXPECT_EQ(nlohmann::ordered_json::parse(minimal).get<UserConfig>(),
              (UserConfig{.userId = domain::UserId{"u"},
                          .version = 1,
                          .completedTaskVisibility = domain::CompletedTaskVisibility::never,
                          .display = {.surfacePalette = "x", .accent = UserConfigAccent::ink()},
                          .workspaceDisplay = {}}));

    const auto full = nlohmann::ordered_json(testing::fullUserConfig());
    for (const char* key :
         {"userId", "version", "completedTaskVisibility", "display", "workspaceDisplay"}) {
        SCOPED_TRACE(key);
        // Starts again from the full object each round, so that exactly one member is missing and
        // the error must name that one.
        auto missing = full;
        missing.erase(key);
        EXPECT_EQ(testing::orderedDecodingFailure<UserConfig>(missing.dump()),
                  std::string("[json.exception.out_of_range.403] key '") + key + "' not found");
    }
    // Unlike palette names, the visibility is checked in the JSON form, because its text has to
    // match one of the known raw values.
    auto unknownVisibility = full;
    unknownVisibility["completedTaskVisibility"] = "day2";
    EXPECT_EQ(testing::orderedDecodingFailure<UserConfig>(unknownVisibility.dump()),
              "[json.exception.type_error.302] unknown raw value \"day2\"");
    // Being optional does not excuse a wrong shape: null is accepted, but an array is refused. The
    // document form differs, where an unusable taskRowDisplay reads as absent.
    auto badRowDisplay = full;
    badRowDisplay["taskRowDisplay"] = nlohmann::ordered_json::array();
    EXPECT_EQ(testing::orderedDecodingFailure<UserConfig>(badRowDisplay.dump()),
              "[json.exception.other_error.501] Task row display must be a map.");
}

TEST(UserConfigTest, ValueFormListsItsKeysInOrderWithAnUncheckedConfirmationMap) {
    UserConfig config = testing::fullUserConfig();
    // Neither number fits a valid timestamp: 253402300800 is the first second after the year 9999,
    // and nanoseconds cannot be negative. Writing passes both through as plain integers.
    config.announcementsConfirmedAt = domain::Instant{.seconds = 253402300800, .nanoseconds = -1};
    config.workspaceDisplay.set("w3", WorkspaceDisplayConfig{.surfacePalette = "blue"});

    const FirestoreMap map = configValueMap(config);

    EXPECT_EQ(map.keys(), (std::vector<std::string>{"userId", "version", "completedTaskVisibility",
                                                    "display", "workspaceDisplay", "taskRowDisplay",
                                                    "announcementsConfirmedAt"}));
    EXPECT_EQ(*map.find("userId"), FirestoreValue{"user-1"});
    EXPECT_EQ(*map.find("version"), testing::integerField(1));
    EXPECT_EQ(*map.find("completedTaskVisibility"), FirestoreValue{"day14"});
    EXPECT_EQ(*map.find("display"), config.display.firestoreValue());
    EXPECT_EQ(*map.find("workspaceDisplay"), config.workspaceDisplay.firestoreValue());
    // The override's palette "blue" is filtered out on writing, which leaves an empty map under
    // w3. The key itself is still written.
    EXPECT_EQ(map.find("workspaceDisplay")
                  ->getIf<FirestoreMap>()
                  ->find("w3")
                  ->getIf<FirestoreMap>()
                  ->count(),
              0U);
    EXPECT_EQ(*map.find("taskRowDisplay"), config.taskRowDisplay->firestoreValue());
    EXPECT_EQ(*map.find("announcementsConfirmedAt"),
              (FirestoreValue{FirestoreMap{{"seconds", testing::integerField(253402300800)},
                                           {"nanoseconds", testing::integerField(-1)}}}));

    config.taskRowDisplay.reset();
    config.announcementsConfirmedAt.reset();
    // Without the two optional members, the five required keys remain and no null placeholders
    // take their place.
    EXPECT_EQ(configValueMap(config).count(), 5U);
}

TEST(UserConfigTest, ValueFormRoundTripGivesAnEqualConfiguration) {
    UserConfig withoutOptionals = testing::fullUserConfig();
    withoutOptionals.taskRowDisplay.reset();
    withoutOptionals.announcementsConfirmedAt.reset();
    // Both shapes are needed, because absent members leave no key behind and reading must turn the
    // missing key back into std::nullopt.
    for (const UserConfig& config : {testing::fullUserConfig(), withoutOptionals}) {
        EXPECT_EQ(UserConfig::fromFirestoreValue(config.firestoreValue()), config);
    }
}

TEST(UserConfigTest, ValueFormRoundTripExposesInvalidConfigurations) {
    using Error = UserConfigValueError;
    struct InvalidCase {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(UserConfig&);
        Error error;
    };
    // The error kind tells which part refused: FirestoreJSONError for the form and the palette,
    // UserConfigJsonDecodingError for an accent refused by its JSON decoder, DomainError for the
    // identifier and FirestoreTimestampError for the confirmation. A change that merges them
    // breaks these rows even if the input is still refused.
    const InvalidCase cases[] = {
        {"another version", [](UserConfig& c) { c.version = 2; },
         FirestoreJSONError{"Invalid UserConfig."}},
        {"an unlisted palette", [](UserConfig& c) { c.display.surfacePalette = "blue"; },
         FirestoreJSONError{"Invalid UserConfig Surface Palette."}},
        {"an unlisted preset",
         [](UserConfig& c) { c.display.accent = UserConfigAccent::preset("x"); },
         UserConfigJsonDecodingError{.id = 501,
                                     .message = "[json.exception.other_error.501] Invalid Accent "
                                                "preset."}},
        {"an empty user identifier", [](UserConfig& c) { c.userId = domain::UserId{""}; },
         domain::DomainError{"EMPTY_ENTITY_ID"}},
        {"a confirmation beyond 9999",
         [](UserConfig& c) {
             // One second too far: 253402300799 is the last second of the year 9999.
             c.announcementsConfirmedAt = domain::Instant{.seconds = 253402300800};
         },
         FirestoreTimestampError{}},
        {"an override key with a slash",
         [](UserConfig& c) { c.workspaceDisplay.set("a/b", WorkspaceDisplayConfig{}); },
         FirestoreJSONError{"Invalid UserConfig Workspace display."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sample for each row keeps one change from leaking into the next.
        UserConfig config = testing::fullUserConfig();
        c.change(config);
        EXPECT_EQ(UserConfig::fromFirestoreValue(config.firestoreValue()),
                  std::unexpected(c.error));
    }

    // An unlisted palette is refused in display but not in an override. The writer drops the name,
    // so reading succeeds with an empty w1, and the loss shows only as inequality.
    UserConfig unlistedOverride = testing::fullUserConfig();
    unlistedOverride.workspaceDisplay.set("w1", WorkspaceDisplayConfig{.surfacePalette = "blue"});
    EXPECT_NE(UserConfig::fromFirestoreValue(unlistedOverride.firestoreValue()), unlistedOverride);
}

TEST(UserConfigTest, ValueFormReadingRefusesFirstFailureFirst) {
    const FirestoreMap valid = configValueMap(testing::fullUserConfig());
    // Gives a copy of the valid map with one member changed. std::nullopt removes the key, while
    // an empty FirestoreValue stores a null under it; the rows below need both, since reading
    // treats them differently.
    const auto with = [&valid](const char* key, std::optional<FirestoreValue> member) {
        FirestoreMap map = valid;
        if (member) {
            map.set(key, *member);
        } else {
            map.remove(key);
        }
        return FirestoreValue{map};
    };
    // Breaks two members at once, so the error that comes back shows which check runs first.
    const auto withBoth = [&with](const char* firstKey, FirestoreValue first, const char* secondKey,
                                  FirestoreValue second) {
        FirestoreMap map = *with(firstKey, std::move(first)).getIf<FirestoreMap>();
        map.set(secondKey, std::move(second));
        return FirestoreValue{map};
    };
    const FirestoreValue badPalette{
        FirestoreMap{{"surfacePalette", FirestoreValue{"blue"}},
                     {"accent", UserConfigAccent::ink().firestoreValue()}}};
    // The entry is a valid empty map, so the slash in its key is the only reason to refuse it.
    const FirestoreValue slashOverride{FirestoreMap{{"a/b", FirestoreValue{FirestoreMap{}}}}};
    using Error = UserConfigValueError;
    // One shared error for a wrong overall form: missing or mistyped members, another version, or
    // an unknown visibility.
    const Error invalid = FirestoreJSONError{"Invalid UserConfig."};
    struct RefusalCase {
        const char* name;
        FirestoreValue value;
        Error error;
    };
    // The checks run in a fixed order: form, user identifier, display, confirmation, overrides.
    // Each two-fault row pins one neighbouring pair. With an empty user and version 2, for
    // example, the answer is "Invalid UserConfig." and not EMPTY_ENTITY_ID. Moving a check changes
    // the error callers see. A null confirmation is refused here although the JSON form takes null
    // as absent.
    const std::vector<RefusalCase> cases = {
        {"not a map", FirestoreValue{FirestoreArray{}}, invalid},
        {"a timestamp", FirestoreValue{testing::documentTime(1)}, invalid},
        {"no user", with("userId", std::nullopt), invalid},
        {"a user of another case", with("userId", testing::integerField(1)), invalid},
        {"no version", with("version", std::nullopt), invalid},
        {"version 2", with("version", testing::integerField(2)), invalid},
        {"version as text", with("version", FirestoreValue{"1"}), invalid},
        {"version 1.5", with("version", FirestoreValue{1.5}), invalid},
        {"no display", with("display", std::nullopt), invalid},
        {"no overrides", with("workspaceDisplay", std::nullopt), invalid},
        {"no visibility", with("completedTaskVisibility", std::nullopt), invalid},
        {"an unknown visibility", with("completedTaskVisibility", FirestoreValue{"day2"}), invalid},
        {"a visibility of another case", with("completedTaskVisibility", testing::integerField(3)),
         invalid},
        {"the form before the user rule",
         withBoth("userId", FirestoreValue{""}, "version", testing::integerField(2)), invalid},
        {"an empty user", with("userId", FirestoreValue{""}),
         domain::DomainError{"EMPTY_ENTITY_ID"}},
        {"the user rule before the display",
         withBoth("userId", FirestoreValue{""}, "display", badPalette),
         domain::DomainError{"EMPTY_ENTITY_ID"}},
        {"an unlisted palette", with("display", badPalette),
         FirestoreJSONError{"Invalid UserConfig Surface Palette."}},
        {"a display that is no object", with("display", FirestoreValue{"neutral"}),
         UserConfigJsonDecodingError{
             .id = 304, .message = "[json.exception.type_error.304] cannot use at() with string"}},
        {"the display before the confirmation",
         withBoth("display", badPalette, "announcementsConfirmedAt", FirestoreValue{}),
         FirestoreJSONError{"Invalid UserConfig Surface Palette."}},
        {"a null confirmation", with("announcementsConfirmedAt", FirestoreValue{}),
         FirestoreTimestampError{}},
        {"the confirmation before the overrides",
         withBoth("announcementsConfirmedAt", FirestoreValue{"now"}, "workspaceDisplay",
                  slashOverride),
         FirestoreTimestampError{}},
        {"an override key with a slash", with("workspaceDisplay", slashOverride),
         FirestoreJSONError{"Invalid UserConfig Workspace display."}},
        {"overrides that are no map", with("workspaceDisplay", FirestoreValue{"none"}),
         FirestoreJSONError{"UserConfig Workspace display must be a map."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserConfig::fromFirestoreValue(c.value), std::unexpected(c.error));
    }
}

TEST(UserConfigTest, ValueFormReadingAcceptsVersionOneAsDoubleAndRepairsNothingElse) {
    const FirestoreMap valid = configValueMap(testing::fullUserConfig());
    FirestoreMap map = valid;
    // The number is compared by value, so 1.0 passes as version 1, while 1.5 and the text "1" are
    // refused above.
    map.set("version", FirestoreValue{1.0});
    // An unusable row display does not fail the read; it comes back as std::nullopt.
    map.set("taskRowDisplay", FirestoreValue{"not a map"});
    // A real timestamp value is accepted as well as the map of seconds and nanoseconds that
    // firestoreValue() writes. Here it must give 20 seconds and 7 nanoseconds.
    map.set("announcementsConfirmedAt", FirestoreValue{testing::documentTime(20, 7)});
    map.set("extra", FirestoreValue{true});

    const auto config = UserConfig::fromFirestoreValue(FirestoreValue{map});

    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->version, 1);
    EXPECT_EQ(config->taskRowDisplay, std::nullopt);
    EXPECT_EQ(config->announcementsConfirmedAt, (domain::Instant{.seconds = 20, .nanoseconds = 7}));
    // With both keys gone the read must still succeed. For the confirmation, this is the one way
    // to be absent, as null is refused.
    map.remove("taskRowDisplay");
    map.remove("announcementsConfirmedAt");
    const auto withoutOptionals = UserConfig::fromFirestoreValue(FirestoreValue{map});
    ASSERT_TRUE(withoutOptionals.has_value());
    EXPECT_EQ(withoutOptionals->announcementsConfirmedAt, std::nullopt);
}

}  // namespace
}  // namespace quorla::firestore
