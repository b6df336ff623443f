// The attachment runtime's scope-wide cancellation of viewers and downloads, the release of
// viewers and the refresh of the settings it shows the cache in.
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppComposition/Attachments/TaskAttachmentViewerService.h"
#include "Files/AttachmentHTTPClient.h"
#include "Files/AttachmentHTTPError.h"
#include "Quorla/tests/Root/Attachments/AttachmentRuntimeTesting.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {
namespace {

using app_logic::AttachmentCacheScope;
using runtime::runToCompletion;
using runtime::runUntil;
using runtime::runUntilIdle;
using testing::attachmentRuntimeScope;
using testing::AttachmentRuntimeTest;

TEST_F(AttachmentRuntimeTest, CancellingAScopeEndsItsViewersInOrderAndThenItsDownloads) {
    const AttachmentCacheScope a = attachmentRuntimeScope("u1", "w1");
    const AttachmentCacheScope b = attachmentRuntimeScope("u1", "w2");
    // Left unresolved, it keeps A2 from going idle, which holds the cancellation at a known point.
    const runtime::Promise<> a2Idle;
    runtime->viewers = {viewer("A1", a), viewer("B1", b), viewer("A2", a, a2Idle)};
    // A copy taken before the cancellation, to compare entries and order with at the end.
    const auto listed = runtime->viewers;
    const auto downloadA = startDownload(a);
    const auto downloadB = startDownload(b);
    // Both transfers have to be under way before the cancellation, or it could meet a download
    // that has not reached the server.
    ASSERT_TRUE(runUntil([this] { return server.connections() == 2; }));

    // Spawned instead of run to completion, since it cannot finish before a2Idle is resolved
    // further down.
    const auto cancelling = runtime::spawn([this, a] { return runtime->cancelScopeTransfers(a); });
    // A cancelled download ends once its staging file is gone, which is work of the pool.
    runtime::finishOffloadedWork();
    runUntilIdle();
    // A2 is cancelled only after A1 went idle, so the viewers end one after another. B1 belongs to
    // the other scope and leaves no entry.
    EXPECT_EQ(
        log, (std::vector<std::string>{"cancel A1", "wait A1", "idle A1", "cancel A2", "wait A2"}));
    EXPECT_FALSE(cancelling.isFinished()) << "A2 has not ended yet";
    EXPECT_FALSE(downloadA.isFinished()) << "the scope's downloads wait for its viewers";

    // Lets A2 go idle, after which the cancellation moves on to the downloads of the scope.
    a2Idle.resolve();
    ASSERT_TRUE(runUntil([&] { return cancelling.isFinished(); }));
    EXPECT_EQ(log.back(), "idle A2");
    EXPECT_EQ(downloadFailure(downloadA), files::AttachmentHTTPError::Case::cancelled);
    // Gives a wrongly cancelled download B the chance to end too, so that the next check is not
    // passed merely by looking early.
    runtime::finishOffloadedWork();
    runUntilIdle();
    EXPECT_FALSE(downloadB.isFinished()) << "another scope's download runs on";
    EXPECT_EQ(runtime->viewers, listed) << "cancelled viewers stay listed";
}

TEST_F(AttachmentRuntimeTest, ReleasingAViewerRemovesEveryEntryOfItAndKeepsTheOthersOrder) {
    const AttachmentCacheScope a = attachmentRuntimeScope("u1", "w1");
    const auto first = viewer("first", a);
    const auto twice = viewer("twice", a);
    const auto last = viewer("last", a);
    // The same viewer stands at positions 0 and 2, so removing just the first match would leave
    // one entry behind.
    runtime->viewers = {twice, first, twice, last};

    // A null viewer matches no entry and must neither change the list nor cancel anything.
    runtime->release(nullptr);
    EXPECT_EQ(runtime->viewers, (std::vector{twice, first, twice, last}));
    EXPECT_TRUE(log.empty());

    runtime->release(twice);
    // The viewer's ending runs on in the event loop after release has returned, so the log is
    // complete only once the loop is idle.
    runUntilIdle();
    EXPECT_EQ(runtime->viewers, (std::vector{first, last}));
    // Two entries, yet one cancellation: the viewer is ended once and not per entry.
    EXPECT_EQ(log, (std::vector<std::string>{"cancel twice", "wait twice", "idle twice"}));
}

TEST_F(AttachmentRuntimeTest, TheSettingsAreRefreshedOnlyWhileTheyLive) {
    // Stands in for the cache behind the settings and counts how often its usage is asked for.
    struct Counting final : ui::AttachmentCacheMaintenance {
        int loads = 0;
        QCoro::Task<ui::AttachmentCacheLoadOutcome> loadUsage() override {
            ++loads;
            co_return ui::AttachmentCacheUsage{.capacityBytes = 1};
        }
        QCoro::Task<ui::AttachmentCacheClearOutcome> clearCurrentWorkspace() override {
            co_return std::nullopt;
        }
    };
    const auto counting = std::make_shared<Counting>();
    auto settings = std::make_unique<ui::SettingsDataStore>(nullptr, counting);
    runToCompletion(settings->loadAttachmentCache());
    // Taken as the baseline, so the checks below depend on the increase and not on how many loads
    // showing the settings took.
    const int shownLoads = counting->loads;
    // The runtime gets a plain pointer and no ownership, so the settings can be destroyed while
    // connected.
    runtime->connectedSettings = settings.get();

    runToCompletion(runtime->refreshConnectedSettings());
    EXPECT_EQ(counting->loads, shownLoads + 1);

    // Destroyed without telling the runtime. The refresh has to find no settings, complete without
    // an error and leave the count alone. The test's own shared pointer keeps counting alive for
    // that last check.
    settings.reset();
    runToCompletion(runtime->refreshConnectedSettings());
    EXPECT_EQ(runtime->connectedSettings, nullptr);
    EXPECT_EQ(counting->loads, shownLoads + 1);
}

}  // namespace
}  // namespace quorla::app
