/*
 * Runs three screen catalogues through the shared text check and pins the builders that end in or
 * enclose a decimal number.
 */
#include <gtest/gtest.h>

#include <QString>

#include "UI/Components/Identifiers.h"
#include "UI/Identifiers/LegacyMigrationIdentifiers.h"
#include "UI/Identifiers/ShareTaskIdentifiers.h"
#include "UI/testing/CatalogueChecks.h"
#include "UI/testing/IdentifierCatalogues.h"

namespace quorla::ui {
namespace {

TEST(ScreenCataloguesTest, EveryConstantHoldsItsText) {
    testing::expectCatalogueHoldsItsTexts(testing::iosOnlyCatalogueEntries());
    testing::expectCatalogueHoldsItsTexts(testing::legacyMigrationCatalogueEntries());
    testing::expectCatalogueHoldsItsTexts(testing::shareTaskCatalogueEntries());
}

// The number is written without padding and with its sign, so -3 after the separator gives two
// hyphens. A suffix such as "-select-members" comes after the number.
TEST(ScreenCataloguesTest, LegacyMigrationBuildersWriteTheNumberInDecimal) {
    EXPECT_EQ(LegacyMigrationIdentifiers::group(12), "legacy-migration-group-12");
    EXPECT_EQ(LegacyMigrationIdentifiers::selectMembers(12),
              "legacy-migration-group-12-select-members");
    EXPECT_EQ(LegacyMigrationIdentifiers::member(0), "legacy-migration-member-0");
    EXPECT_EQ(LegacyMigrationIdentifiers::member(-3), "legacy-migration-member--3");
}

TEST(ScreenCataloguesTest, ShareTaskAttachmentsAppendTheIndexInDecimal) {
    EXPECT_EQ(ShareTaskIdentifiers::attachment(0), "share-task-attachment-0");
    EXPECT_EQ(ShareTaskIdentifiers::attachment(12), "share-task-attachment-12");
    EXPECT_EQ(ShareTaskIdentifiers::attachment(-4), "share-task-attachment--4");
    // The counterpart in Identifiers must give the same text as the C++ builder, here compared
    // with a Qt string.
    EXPECT_EQ(Identifiers::shareTaskAttachment(12), QStringLiteral("share-task-attachment-12"));
}

}  // namespace
}  // namespace quorla::ui
