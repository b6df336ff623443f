// The attachment runtime over a real cache in a temporary caches folder, with viewers whose
// releases are logged and downloads to a server that never answers.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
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
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app::testing {

inline app_logic::AttachmentCacheScope attachmentRuntimeScope(const std::string& user,
                                                              const std::string& workspace) {
    return app_logic::AttachmentCacheScope::of(domain::UserId{user},
                                               domain::WorkspaceId{workspace});
}

// Accepts every connection and never answers, so a download stays in flight until cancelled.
class AttachmentRuntimeSilentServer {
public:
    // One signal may find several connections waiting, so the loop drains them all. The sockets
    // are children of server_ and are deleted with it; held_ owns nothing.
    AttachmentRuntimeSilentServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                held_.push_back(socket);
            }
        });
    }

    // Counts the connections taken so far. A socket stays in held_ after the client hangs up, so
    // the number never falls.
    [[nodiscard]] std::size_t connections() const { return held_.size(); }

    // The path needs its leading slash, as it is put straight after the port: 40000 and "/file"
    // end in ":40000/file".
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

private:
    QTcpServer server_;
    std::vector<QTcpSocket*> held_;
};

struct AttachmentRuntimeTest : ::testing::Test {
    QTemporaryDir caches;
    // The lambda reads caches, which is declared above so that the folder exists when the lambda
    // runs and outlasts the fixture's hold on the runtime. The member shares its name with the
    // namespace runtime; that works because names before "::" are looked up among namespaces and
    // types only.
    std::shared_ptr<RootAttachmentRuntime> runtime = RootAttachmentRuntime::make([this] {
        return files::AttachmentCacheFileStore::create(
            std::filesystem::path(caches.path().toStdString()));
    });
    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> rpc =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    // What the viewers' releases did, in order.
    std::vector<std::string> log;
    AttachmentRuntimeSilentServer server;

    // Downloads never end by themselves here, so they are cancelled first, for every scope. The
    // loop then lets the cancellations take effect, and offloaded work is finished while the
    // folder, the server and the log still exist.
    ~AttachmentRuntimeTest() override {
        runtime->http->cancelDownloads(std::nullopt);
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // A viewer of `scope` whose release logs its download cancellation and its wait, and whose
    // wait ends once `idle` is resolved (at once without one).
    std::shared_ptr<app_composition::TaskAttachmentViewerService> viewer(
        const std::string& name, const app_logic::AttachmentCacheScope& scope,
        std::optional<runtime::Promise<>> idle = std::nullopt) {
        return app_composition::TaskAttachmentViewerService::create({
            .scope = scope,
            .cache = runtime->cache,
            .api = app_composition::TaskAttachmentRPC(rpc, [] { return std::int64_t{0}; }),
            .expectedDeliveryOrigin = std::nullopt,
            .download = [](files::AttachmentHTTPRequest, std::string, std::string,
                           runtime::CancellationToken) -> QCoro::Task<std::string> {
                // The co_return behind the throw is never reached, but it makes the lambda a
                // coroutine, so the error travels in the task.
                throw std::logic_error("nothing is opened");
                co_return {};
            },
            .read = [](std::string) -> QCoro::Task<std::string> { co_return {}; },
            .hash = [](std::string_view) { return std::string(); },
            .discard = [](std::string) -> QCoro::Task<void> { co_return; },
            .present = [](std::filesystem::path, std::string) -> QCoro::Task<void> { co_return; },
            .cancelDownloads = [this, name] { log.push_back("cancel " + name); },
            .waitForIdle = [this, name, idle]() -> QCoro::Task<void> {
                // For a viewer "a" without a promise the log gets "wait a" and "idle a" in one go.
                // With one, "idle a" follows only after the test resolves it, so entries of other
                // viewers can come between.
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
    runtime::TaskHandle<std::string> startDownload(const app_logic::AttachmentCacheScope& scope) {
        // The scope is captured by value because the spawned work may outlive the caller's
        // reference. The long timeout leaves cancellation as the way such a download ends.
        return runtime::spawn([this, scope] {
            return runtime->http->download(
                {.url = server.url("/file"), .method = "GET", .headers = {}, .timeoutSeconds = 600},
                scope.directoryKey(), std::nullopt, runtime->files);
        });
    }

    // The error a finished download ended with.
    static std::optional<files::AttachmentHTTPError::Case> downloadFailure(
        const runtime::TaskHandle<std::string>& download) {
        // Only an AttachmentHTTPError is turned into a result; any other exception reaches the
        // test. An empty result means that the download delivered a value.
        try {
            (void)runtime::runToCompletion(
                [](runtime::TaskHandle<std::string> handle) -> QCoro::Task<std::string> {
                    // The handle is passed as a parameter, not captured: parameters are kept in
                    // the coroutine's frame, while captures would go with the temporary lambda.
                    co_return co_await handle.value();
                }(download));
        } catch (const files::AttachmentHTTPError& error) {
            return error.code;
        }
        return std::nullopt;
    }
};

}  // namespace quorla::app::testing
