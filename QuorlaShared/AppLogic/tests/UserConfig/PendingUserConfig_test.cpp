/*
 * Checks a stored configuration edit: an id, the configuration and the paths that were changed.
 * Constructing one sorts the paths and drops repeats, whereas decoding takes the stored list as it
 * is. The tests therefore build values through the constructor to see the normalising, and go
 * through JSON to see the key order, the kept list and the failure on a missing key.
 */
#include "AppLogic/UserConfig/PendingUserConfig.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "RPCContract/UserConfig/UserConfigUpdate.h"

namespace quorla::app_logic {
namespace {

using Paths = std::vector<std::string>;

// Id and configuration are fixed, so values from this helper differ in their paths alone.
PendingUserConfig pendingWith(Paths paths) {
    return PendingUserConfig("attempt-1", firestore::testing::fullUserConfig(), std::move(paths));
}

TEST(PendingUserConfigTest, KeepsEachPathOnceInUtf8ByteOrder) {
    const std::string overridePath = rpc_contract::workspaceDisplayPath("W");
    struct Case {
        std::string name;
        Paths given;
        Paths expected;
    };
    // In the second row U+FF5E is EF BD 9E and U+1F600 is F0 9F 98 80, so EF sorts first; in
    // UTF-16 the latter starts with D83D, which is below FF5E.
    const std::vector<Case> cases = {
        {"override, global accent, override again",
         {overridePath, std::string(rpc_contract::kDisplayAccentPath), overridePath},
         {std::string(rpc_contract::kDisplayAccentPath), overridePath}},
        // U+FF5E sorts before U+1F600 by UTF-8 bytes; UTF-16 units would put it after.
        {"scalars above U+FFFF", {"a\U0001F600", "a\uFF5E"}, {"a\uFF5E", "a\U0001F600"}},
        {"one path", {"taskRowDisplay"}, {"taskRowDisplay"}},
        {"no path", {}, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(pendingWith(each.given).updatedFields, each.expected);
    }
}

TEST(PendingUserConfigTest, CodedFormWritesItsThreeKeysInOrder) {
    // ordered_json keeps insertion order. Plain json would sort the keys as config, id,
    // updatedFields and hide the order under test.
    const auto coded = nlohmann::ordered_json(pendingWith({"b", "a"}));

    // Must stop the test on failure, because the iterator below is stepped without comparing it to
    // end().
    ASSERT_EQ(coded.size(), 3u);
    auto member = coded.begin();
    EXPECT_EQ((member++).key(), "id");
    EXPECT_EQ((member++).key(), "config");
    EXPECT_EQ(member.key(), "updatedFields");
    EXPECT_EQ(coded["updatedFields"], nlohmann::ordered_json({"a", "b"}));
    EXPECT_EQ(coded["config"], nlohmann::ordered_json(firestore::testing::fullUserConfig()));
}

TEST(PendingUserConfigTest, EveryFieldCountsAndDecodingKeepsStoredPaths) {
    PendingUserConfig other = pendingWith({});
    // The sample palette is lavender, so sage makes this configuration differ from the one in the
    // base value.
    other.config.display.surfacePalette = "sage";
    domain::testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        pendingWith({"display.accent"}),
        {
            domain::testing::vary<PendingUserConfig>("id", &PendingUserConfig::id, "attempt-2"),
            domain::testing::vary<PendingUserConfig>("config", &PendingUserConfig::config,
                                                     other.config),
            // Not in normalised order: decoding must keep it as stored.
            domain::testing::vary<PendingUserConfig>(
                "updatedFields", &PendingUserConfig::updatedFields, Paths{"z", "a", "z"}),
        });
}

TEST(PendingUserConfigTest, DecodingNeedsAllThreeKeys) {
    const auto coded = nlohmann::ordered_json(pendingWith({"a"}));
    for (const char* key : {"id", "config", "updatedFields"}) {
        SCOPED_TRACE(key);
        // A fresh copy per pass leaves exactly one key missing, so a failure points at that key.
        auto missing = coded;
        missing.erase(key);

        EXPECT_THROW((void)missing.get<PendingUserConfig>(), nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace quorla::app_logic
