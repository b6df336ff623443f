/*
 * Checks that lifecycle phases and language hints match strings exactly, and that the persistence
 * used without an account drops what it is given.
 */
#include <gtest/gtest.h>

#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "AppLogic/AccountData/ReadingLanguageHintLogic.h"

namespace quorla::app_logic {
namespace {

TEST(AppLifecyclePhaseTest, IsCreatedOnlyFromItsExactRawValues) {
    EXPECT_EQ(domain::fromRawValue<AppLifecyclePhase>("background"), AppLifecyclePhase::background);
    // "activ" shows that a prefix is not enough, and the capitalised forms that case counts.
    for (const char* text : {"Active", "ACTIVE", "activ", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(domain::fromRawValue<AppLifecyclePhase>(text), std::nullopt);
    }
}

TEST(ReadingLanguageHintLogicTest, GivesJaOnlyForExactlyJa) {
    EXPECT_EQ(ReadingLanguageHintLogic::resolve("ja"), sync::ReadingLanguageHint::ja);
    // Unmatched locales give none, not an error; "ja-JP" is not reduced to "ja".
    for (const char* locale : {"ja-JP", "JA", "", "en"}) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(ReadingLanguageHintLogic::resolve(locale), sync::ReadingLanguageHint::none);
    }
}

TEST(NoAccountWorkspaceSelectionPersistenceTest, RemembersNothing) {
    NoAccountWorkspaceSelectionPersistence persistence;

    // Stored and read for the same user, so a differing key cannot explain the empty result.
    persistence.setLastWorkspaceID({"w1"}, {"u"});

    EXPECT_EQ(persistence.lastWorkspaceID({"u"}), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
