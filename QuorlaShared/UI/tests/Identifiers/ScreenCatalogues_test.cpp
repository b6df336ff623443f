#include <gtest/gtest.h>

#include "UI/Identifiers/LegacyMigrationIdentifiers.h"
#include "UI/testing/CatalogueChecks.h"
#include "UI/testing/IdentifierCatalogues.h"

namespace quorla::ui {
namespace {

TEST(ScreenCataloguesTest, EveryConstantHoldsItsText) {
    testing::expectCatalogueHoldsItsTexts(testing::iosOnlyCatalogueEntries());
    testing::expectCatalogueHoldsItsTexts(testing::legacyMigrationCatalogueEntries());
}

TEST(ScreenCataloguesTest, LegacyMigrationBuildersWriteTheNumberInDecimal) {
    EXPECT_EQ(LegacyMigrationIdentifiers::group(12), "legacy-migration-group-12");
    EXPECT_EQ(LegacyMigrationIdentifiers::selectMembers(12),
              "legacy-migration-group-12-select-members");
    EXPECT_EQ(LegacyMigrationIdentifiers::member(0), "legacy-migration-member-0");
    EXPECT_EQ(LegacyMigrationIdentifiers::member(-3), "legacy-migration-member--3");
}

}  // namespace
}  // namespace quorla::ui
