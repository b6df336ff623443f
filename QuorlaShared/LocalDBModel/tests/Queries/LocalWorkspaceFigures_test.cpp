#include "LocalDBModel/Queries/LocalWorkspaceFigures.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quorla::local_db {
namespace {

TEST(LocalWorkspaceFiguresTest, LimitsTextReadsBackAndRefusesWhatIsNoLimit) {
    domain::WorkspaceLimits limits;
    limits.values.emplace("workspaceAttachmentStorageLimitBytes",
                          domain::WorkspaceLimitValue::finite(5368709120));
    limits.values.emplace("attachmentImageFileSizeLimitBytes",
                          domain::WorkspaceLimitValue::unlimited());
    limits.values.emplace("negative", domain::WorkspaceLimitValue::finite(-1));

    const std::string text = workspaceLimitsText(limits);
    EXPECT_EQ(text, R"({"attachmentImageFileSizeLimitBytes":null,"negative":-1,)"
                    R"("workspaceAttachmentStorageLimitBytes":5368709120})");
    EXPECT_EQ(workspaceLimitsOfText(text), limits);
    EXPECT_EQ(workspaceLimitsText({}), "{}");
    EXPECT_EQ(workspaceLimitsOfText("{}"), domain::WorkspaceLimits{});
    for (const char* refused : {"", "[]", "5", R"({"a":1.5})", R"({"a":"1"})", R"({"a":true})"}) {
        SCOPED_TRACE(refused);
        EXPECT_ANY_THROW((void)workspaceLimitsOfText(refused));
    }
}

TEST(LocalWorkspaceFiguresTest, CodedFormReadsMissingKeysAsNonePublished) {
    LocalWorkspaceFigures figures{.attachmentBytesUsed = 12, .limits = {}};
    figures.limits.values.emplace("k", domain::WorkspaceLimitValue::finite(3));
    const nlohmann::ordered_json coded = figures;

    EXPECT_EQ(coded.dump(), R"({"attachmentBytesUsed":12,"limits":{"k":3}})");
    EXPECT_EQ(coded.get<LocalWorkspaceFigures>(), figures);
    EXPECT_EQ(nlohmann::ordered_json::object().get<LocalWorkspaceFigures>(),
              LocalWorkspaceFigures{});
}

}  // namespace
}  // namespace quorla::local_db
