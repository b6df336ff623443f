// The AI allowance a person sees in the app's AI sheet and in the share tool's AI destination is
// the workspace's monthly limit less what its document says the month used: a usage of this month
// counts, one of another month counts as nothing.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"
#include "FirestoreContract/Documents/WorkspaceAIExtractionUsageField.h"
#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/ServerStore.h"
#include "Quorla/Extensions/ExtensionsRun.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

std::string thisMonth() {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return app_logic::AIExtractionUsageLogic::monthKey(static_cast<double>(now)).value();
}

// The texts of the items named `identifier`, for a failure's message.
std::string textsOf(const ProbedProgram& program, const std::string& identifier) {
    std::string texts;
    for (const ProbedItem& item : program.items()) {
        if (item.id == identifier) {
            texts += "[" + item.text + "] ";
        }
    }
    return texts;
}

// What the text says is left: "27 uses left" or "27 images left", whichever mode shows.
bool showsLeft(const std::vector<ProbedItem>& items, const std::string& identifier,
               std::int64_t left) {
    const std::string count = std::to_string(left);
    return showsText(items, identifier, count + " uses left") ||
           showsText(items, identifier, count + " images left");
}

class AIAllowanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppList first;
        ASSERT_TRUE(run.runTheAppOnce("ann", first));
        workspaceID = first.workspaceId;
    }

    // The server's workspace document as its writer stores it, with `usage` beside its limits.
    void storeUsage(const std::string& month, std::int64_t count) {
        run.editServerStore([&](local_server::StoreWriter& writer) {
            const std::string path = "workspaces/" + workspaceID;
            firestore::FirestoreMap body = writer.document(path).value().body;
            body.set(std::string(firestore::kWorkspaceAIExtractionUsageKey),
                     firestore::FirestoreValue{firestore::workspaceAIExtractionUsageFieldValue(
                         {.month = month, .textMonthlyCount = count, .imageMonthlyCount = count})});
            writer.put(path, body);
        });
    }

    // The allowance the app's AI sheet and the share tool's AI destination show.
    void expectShownLeft(std::int64_t left) {
        ProbedProgram& app = run.startApp().program();
        ASSERT_TRUE(showsTheTaskList(app));
        // The button takes a press once the composer has its list; one press opens the sheet.
        ASSERT_TRUE(clickWhenShown(app, "ai-extraction-open"))
            << shownScreen(app) << app.errorOutput().toStdString();
        ASSERT_TRUE(app.waitForItem("ai-extraction-remaining"))
            << "no AI sheet after one press; " << app.errorOutput().toStdString();
        EXPECT_TRUE(app.waitUntil([left](const auto& items) {
            return showsLeft(items, "ai-extraction-remaining", left);
        })) << "the app's AI sheet shows "
            << textsOf(app, "ai-extraction-remaining") << "; " << app.errorOutput().toStdString();

        ProbedProgram& share = run.startShare({"--text", "Plan the trip"});
        ASSERT_TRUE(share.waitForItem("share-mode-ai", kExtensionsStartTimeout))
            << share.errorOutput().toStdString();
        ASSERT_TRUE(share.click("share-mode-ai"));
        EXPECT_TRUE(share.waitUntil([left](const auto& items) {
            return showsLeft(items, "share-extraction-remaining", left);
        })) << "the share tool shows "
            << textsOf(share, "share-extraction-remaining") << "; "
            << share.errorOutput().toStdString();
        EXPECT_EQ(share.terminate(), std::optional<int>(0));
        EXPECT_EQ(app.terminate(), std::optional<int>(0));
    }

    ExtensionsRun run;
    std::string workspaceID;
};

TEST_F(AIAllowanceTest, ThisMonthsUsageIsTakenFromTheLimit) {
    storeUsage(thisMonth(), 3);

    expectShownLeft(local_server::kServerAITextMonthlyCount - 3);
}

TEST_F(AIAllowanceTest, AnotherMonthsUsageCountsAsNothing) {
    storeUsage("2000-01", 3);

    expectShownLeft(local_server::kServerAITextMonthlyCount);
}

}  // namespace
}  // namespace quorla::app::testing
