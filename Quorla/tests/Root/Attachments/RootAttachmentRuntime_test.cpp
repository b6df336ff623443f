// The attachment runtime over a real cache in a temporary caches folder: its scope-wide
// cancellation of viewers and downloads, the release of viewers, and the data settings'
// maintenance with its scope checks.
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "AppComposition/Attachments/TaskAttachmentViewerService.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Files/AttachmentHTTPClient.h"
#include "Files/AttachmentHTTPError.h"
#include "Quorla/Root/Attachments/RootAttachmentMaintenance.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {
namespace {

using app_composition::TaskAttachmentViewerService;
using app_logic::AttachmentCacheScope;
using runtime::runToCompletion;
using runtime::runUntil;
using runtime::runUntilIdle;

AttachmentCacheScope attachmentRuntimeScope(const std::string& user, const std::string& workspace) {
    return AttachmentCacheScope::of(domain::UserId{user}, domain::WorkspaceId{workspace});
}

// Accepts every connection and never answers, so a download stays in flight until cancelled.
class AttachmentRuntimeSilentServer {
public:
    AttachmentRuntimeSilentServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                held_.push_back(socket);
            }
        });
    }

    [[nodiscard]] std::size_t connections() const { return held_.size(); }

    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

private:
    QTcpServer server_;
    std::vector<QTcpSocket*> held_;
};

struct AttachmentRuntimeTest : ::testing::Test {
    QTemporaryDir caches;
    std::shared_ptr<RootAttachmentRuntime> runtime = RootAttachmentRuntime::make([this] {
        return files::AttachmentCacheFileStore::create(
            std::filesystem::path(caches.path().toStdString()));
    });
    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> rpc =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    // What the viewers' releases did, in order.
    std::vector<std::string> log;
    AttachmentRuntimeSilentServer server;

    ~AttachmentRuntimeTest() override {
        runtime->http->cancelDownloads(std::nullopt);
        runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // A viewer of `scope` whose release logs its download cancellation and its wait, and whose
    // wait ends once `idle` is resolved (at once without one).
    std::shared_ptr<TaskAttachmentViewerService> viewer(
        const std::string& name, const AttachmentCacheScope& scope,
        std::optional<runtime::Promise<>> idle = std::nullopt) {
        return TaskAttachmentViewerService::create({
            .scope = scope,
            .cache = runtime->cache,
            .api = app_composition::TaskAttachmentRPC(rpc, [] { return std::int64_t{0}; }),
            .expectedDeliveryOrigin = std::nullopt,
            .download = [](files::AttachmentHTTPRequest, std::string, std::string,
                           runtime::CancellationToken) -> QCoro::Task<std::string> {
                throw std::logic_error("nothing is opened");
                co_return {};
            },
            .read = [](std::string) -> QCoro::Task<std::string> { co_return {}; },
            .hash = [](std::string_view) { return std::string(); },
            .discard = [](std::string) -> QCoro::Task<void> { co_return; },
            .present = [](std::filesystem::path, std::string) -> QCoro::Task<void> { co_return; },
            .cancelDownloads = [this, name] { log.push_back("cancel " + name); },
            .waitForIdle = [this, name, idle]() -> QCoro::Task<void> {
                log.push_back("wait " + name);
                if (idle) {
                    co_await idle->wait();
                }
                log.push_back("idle " + name);
            },
            .now = [] { return std::int64_t{0}; },
        });
    }

    // A download through the runtime's client into `scope`'s folder that the server never answers.
    runtime::TaskHandle<std::string> startDownload(const AttachmentCacheScope& scope) {
        return runtime::spawn([this, scope] {
            return runtime->http->download(
                {.url = server.url("/file"), .method = "GET", .headers = {}, .timeoutSeconds = 600},
                scope.directoryKey(), std::nullopt, runtime->files);
        });
    }

    // The error a finished download ended with.
    static std::optional<files::AttachmentHTTPError::Case> downloadFailure(
        const runtime::TaskHandle<std::string>& download) {
        try {
            (void)runToCompletion(
                [](runtime::TaskHandle<std::string> handle) -> QCoro::Task<std::string> {
                    co_return co_await handle.value();
                }(download));
        } catch (const files::AttachmentHTTPError& error) {
            return error.code;
        }
        return std::nullopt;
    }
};

TEST_F(AttachmentRuntimeTest, CancellingAScopeEndsItsViewersInOrderAndThenItsDownloads) {
    const AttachmentCacheScope a = attachmentRuntimeScope("u1", "w1");
    const AttachmentCacheScope b = attachmentRuntimeScope("u1", "w2");
    const runtime::Promise<> a2Idle;
    runtime->viewers = {viewer("A1", a), viewer("B1", b), viewer("A2", a, a2Idle)};
    const auto listed = runtime->viewers;
    const auto downloadA = startDownload(a);
    const auto downloadB = startDownload(b);
    ASSERT_TRUE(runUntil([this] { return server.connections() == 2; }));

    const auto cancelling = runtime::spawn([this, a] { return runtime->cancelScopeTransfers(a); });
    // A cancelled download ends once its staging file is gone, which is work of the pool.
    runtime::finishOffloadedWork();
    runUntilIdle();
    EXPECT_EQ(
        log, (std::vector<std::string>{"cancel A1", "wait A1", "idle A1", "cancel A2", "wait A2"}));
    EXPECT_FALSE(cancelling.isFinished()) << "A2 has not ended yet";
    EXPECT_FALSE(downloadA.isFinished()) << "the scope's downloads wait for its viewers";

    a2Idle.resolve();
    ASSERT_TRUE(runUntil([&] { return cancelling.isFinished(); }));
    EXPECT_EQ(log.back(), "idle A2");
    EXPECT_EQ(downloadFailure(downloadA), files::AttachmentHTTPError::Case::cancelled);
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
    runtime->viewers = {twice, first, twice, last};

    runtime->release(nullptr);
    EXPECT_EQ(runtime->viewers, (std::vector{twice, first, twice, last}));
    EXPECT_TRUE(log.empty());

    runtime->release(twice);
    runUntilIdle();
    EXPECT_EQ(runtime->viewers, (std::vector{first, last}));
    EXPECT_EQ(log, (std::vector<std::string>{"cancel twice", "wait twice", "idle twice"}));
}

TEST_F(AttachmentRuntimeTest, TheSettingsAreRefreshedOnlyWhileTheyLive) {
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
    const int shownLoads = counting->loads;
    runtime->connectedSettings = settings.get();

    runToCompletion(runtime->refreshConnectedSettings());
    EXPECT_EQ(counting->loads, shownLoads + 1);

    settings.reset();
    runToCompletion(runtime->refreshConnectedSettings());
    EXPECT_EQ(runtime->connectedSettings, nullptr);
    EXPECT_EQ(counting->loads, shownLoads + 1);
}

// The maintenance over the real cache, with a scope the test moves between the awaits.
struct AttachmentMaintenanceTest : AttachmentRuntimeTest {
    std::optional<AttachmentCacheScope> current = attachmentRuntimeScope("u1", "w1");
    // Runs once, the first time the scope is asked again after the cache answered.
    std::function<void()> onSecondRead;
    int reads = 0;
    RootAttachmentMaintenance maintenance{runtime, [this] {
                                              if (++reads == 2 && onSecondRead) {
                                                  onSecondRead();
                                              }
                                              return current;
                                          }};
};

TEST_F(AttachmentMaintenanceTest, NoScopeIsAStorageFailureThatTouchesNoCache) {
    current.reset();
    // Any operation of the cache would repair this index.
    const auto index = [this] {
        return runToCompletion(
            runtime->files->run([](const files::AttachmentCacheFileStore& store) {
                return store.readText("index.v1.json");
            }));
    };
    runToCompletion(runtime->files->run([](const files::AttachmentCacheFileStore& store) {
        store.writeText("index.v1.json", "{not an index");
    }));

    EXPECT_EQ(runToCompletion(maintenance.loadUsage()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::storageFailed));
    EXPECT_EQ(runToCompletion(maintenance.clearCurrentWorkspace()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::storageFailed));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(index(), "{not an index");

    current = attachmentRuntimeScope("u1", "w1");
    EXPECT_TRUE(runToCompletion(maintenance.loadUsage()).has_value());
    EXPECT_NE(index(), "{not an index");
}

TEST_F(AttachmentMaintenanceTest, TheUsageIsTheCachesFiguresForTheScope) {
    const auto usage = runToCompletion(maintenance.loadUsage());
    ASSERT_TRUE(usage.has_value());
    EXPECT_EQ(*usage, (ui::AttachmentCacheUsage{.capacityBytes = 1073741824}));
}

TEST_F(AttachmentMaintenanceTest, AWorkspaceChangedDuringTheInspectionIsBusy) {
    onSecondRead = [this] { current = attachmentRuntimeScope("u1", "w2"); };
    EXPECT_EQ(runToCompletion(maintenance.loadUsage()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::busy));

    reads = 0;
    onSecondRead = [this] { current.reset(); };
    EXPECT_EQ(runToCompletion(maintenance.loadUsage()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::busy));
}

TEST_F(AttachmentMaintenanceTest, AClearEndsTheScopesViewersPurgesItAndReadsTheUsageAgain) {
    const AttachmentCacheScope a = attachmentRuntimeScope("u1", "w1");
    const AttachmentCacheScope other = attachmentRuntimeScope("u1", "w2");
    runtime->viewers = {viewer("A", a), viewer("other", other)};
    runToCompletion(runtime->files->run([&](const files::AttachmentCacheFileStore& store) {
        store.writeBytes(a.directoryKey() + "/stray", "12345");
        store.writeBytes(other.directoryKey() + "/stray", "12345");
    }));

    const auto cleared = runToCompletion(maintenance.clearCurrentWorkspace());
    ASSERT_TRUE(cleared.has_value());
    EXPECT_EQ(*cleared, std::optional(ui::AttachmentCacheUsage{.capacityBytes = 1073741824}));
    EXPECT_EQ(log, (std::vector<std::string>{"cancel A", "wait A", "idle A"}));
    const auto left = runToCompletion(runtime->files->run(
        [](const files::AttachmentCacheFileStore& store) { return store.listFileKeys(); }));
    EXPECT_EQ(left, (std::vector<std::string>{other.directoryKey() + "/stray", "index.v1.json"}));
}

TEST_F(AttachmentMaintenanceTest, AClearWhoseScopeChangedBeforeThePurgePurgesNothing) {
    const AttachmentCacheScope a = attachmentRuntimeScope("u1", "w1");
    runToCompletion(runtime->files->run([&](const files::AttachmentCacheFileStore& store) {
        store.writeBytes(a.directoryKey() + "/stray", "12345");
    }));
    onSecondRead = [this] { current = attachmentRuntimeScope("u2", "w1"); };

    EXPECT_EQ(runToCompletion(maintenance.clearCurrentWorkspace()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::busy));
    const auto left = runToCompletion(runtime->files->run(
        [](const files::AttachmentCacheFileStore& store) { return store.listFileKeys(); }));
    EXPECT_EQ(left, std::vector<std::string>{a.directoryKey() + "/stray"});
}

TEST_F(AttachmentMaintenanceTest, AClearWhoseReloadFailsSucceedsWithoutUsage) {
    // The reload's first scope read is the fourth: the scope is gone by then.
    int calls = 0;
    RootAttachmentMaintenance failingReload(runtime, [&]() -> std::optional<AttachmentCacheScope> {
        return ++calls <= 3 ? current : std::nullopt;
    });

    const auto cleared = runToCompletion(failingReload.clearCurrentWorkspace());
    ASSERT_TRUE(cleared.has_value());
    EXPECT_EQ(*cleared, std::nullopt);
    EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace quorla::app
