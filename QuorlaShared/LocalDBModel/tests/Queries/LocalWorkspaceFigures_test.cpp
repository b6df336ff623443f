/*
 * Checks the stored text and JSON forms of workspace limits, AI extraction usage and the figures
 * that hold both. Values are built in memory, compared with their exact text, then read back and
 * compared with the original, so a change in key order or number format shows up as well as a lost
 * value. Malformed text has to throw instead of yielding a default. The last test changes the
 * figures one field at a time to show that none is ignored.
 */
#include "LocalDBModel/Queries/LocalWorkspaceFigures.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Domain/testing/FieldVariations.h"

namespace quorla::local_db {
namespace {

TEST(LocalWorkspaceFiguresTest, LimitsTextReadsBackAndRefusesWhatIsNoLimit) {
    domain::WorkspaceLimits limits;
    limits.values.emplace("workspaceAttachmentStorageLimitBytes",
                          domain::WorkspaceLimitValue::finite(5368709120));
    // An unlimited value is written as null under its key, which keeps it apart from a limit that
    // is absent altogether.
    limits.values.emplace("attachmentImageFileSizeLimitBytes",
                          domain::WorkspaceLimitValue::unlimited());
    // A negative number stays an ordinary finite limit: it is written as -1 and is not taken to
    // mean unlimited.
    limits.values.emplace("negative", domain::WorkspaceLimitValue::finite(-1));

    // The keys come out in alphabetical order, not in the order they were added above.
    const std::string text = workspaceLimitsText(limits);
    EXPECT_EQ(text, R"({"attachmentImageFileSizeLimitBytes":null,"negative":-1,)"
                    R"("workspaceAttachmentStorageLimitBytes":5368709120})");
    EXPECT_EQ(workspaceLimitsOfText(text), limits);
    EXPECT_EQ(workspaceLimitsText({}), "{}");
    EXPECT_EQ(workspaceLimitsOfText("{}"), domain::WorkspaceLimits{});
    // Empty text is not JSON, a list or bare number has no keys, and a limit must be a whole
    // number or null, so 1.5, "1" and true are refused.
    for (const char* refused : {"", "[]", "5", R"({"a":1.5})", R"({"a":"1"})", R"({"a":true})"}) {
        SCOPED_TRACE(refused);
        EXPECT_ANY_THROW((void)workspaceLimitsOfText(refused));
    }
}

TEST(LocalWorkspaceFiguresTest, UsageTextReadsBackAndRefusesWhatIsNoUsage) {
    // The image count does not fit in 32 bits and has to come back digit for digit.
    const domain::WorkspaceAIExtractionUsage usage{
        .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 9007199254740991};

    const std::string text = workspaceAIExtractionUsageText(usage);
    EXPECT_EQ(text,
              R"({"month":"2026-01","textMonthlyCount":3,"imageMonthlyCount":9007199254740991})");
    EXPECT_EQ(workspaceAIExtractionUsageOfText(text), usage);
    // Unlike limits, usage has no empty form: "{}" is refused, as is a missing count, a numeric
    // month, a fractional count or a count given as a string.
    for (const char* refused :
         {"", "{}", "[]", R"({"month":"2026-01","textMonthlyCount":3})",
          R"({"month":1,"textMonthlyCount":3,"imageMonthlyCount":0})",
          R"({"month":"2026-01","textMonthlyCount":1.5,"imageMonthlyCount":0})",
          R"({"month":"2026-01","textMonthlyCount":"3","imageMonthlyCount":0})"}) {
        SCOPED_TRACE(refused);
        EXPECT_ANY_THROW((void)workspaceAIExtractionUsageOfText(refused));
    }
}

TEST(LocalWorkspaceFiguresTest, CodedFormReadsMissingKeysAsNonePublished) {
    LocalWorkspaceFigures figures{.attachmentBytesUsed = 12, .limits = {}};
    figures.limits.values.emplace("k", domain::WorkspaceLimitValue::finite(3));
    // Without usage the aiExtractionUsage key is left out, not written as null.
    const nlohmann::ordered_json coded = figures;

    EXPECT_EQ(coded.dump(), R"({"attachmentBytesUsed":12,"limits":{"k":3}})");
    EXPECT_EQ(coded.get<LocalWorkspaceFigures>(), figures);
    // An empty object reads as default figures, so absent keys are no error here.
    EXPECT_EQ(nlohmann::ordered_json::object().get<LocalWorkspaceFigures>(),
              LocalWorkspaceFigures{});

    figures.aiExtractionUsage = domain::WorkspaceAIExtractionUsage{
        .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 4};
    const nlohmann::ordered_json withUsage = figures;
    EXPECT_EQ(
        withUsage.dump(),
        R"({"attachmentBytesUsed":12,"limits":{"k":3},)"
        R"("aiExtractionUsage":{"month":"2026-01","textMonthlyCount":3,"imageMonthlyCount":4}})");
    EXPECT_EQ(withUsage.get<LocalWorkspaceFigures>(), figures);
}

TEST(LocalWorkspaceFiguresTest, EveryFieldCounts) {
    using domain::testing::vary;
    LocalWorkspaceFigures figures{
        .attachmentBytesUsed = 12,
        .limits = {},
        .aiExtractionUsage = domain::WorkspaceAIExtractionUsage{
            .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 4}};
    figures.limits.values.emplace("k", domain::WorkspaceLimitValue::finite(3));
    domain::WorkspaceLimits otherLimits;
    // The key stays "k" and just its value goes from 3 to unlimited, so a comparison of keys alone
    // would miss the change.
    otherLimits.values.emplace("k", domain::WorkspaceLimitValue::unlimited());

    // A replacement must differ from the value in figures, as 13 does from 12, or its row would
    // prove nothing.
    domain::testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        figures,
        {vary("attachmentBytesUsed", &LocalWorkspaceFigures::attachmentBytesUsed, std::int64_t{13}),
         vary("limits", &LocalWorkspaceFigures::limits, otherLimits),
         vary("aiExtractionUsage", &LocalWorkspaceFigures::aiExtractionUsage,
              std::optional(domain::WorkspaceAIExtractionUsage{
                  .month = "2026-02", .textMonthlyCount = 3, .imageMonthlyCount = 4}))});
}

}  // namespace
}  // namespace quorla::local_db
