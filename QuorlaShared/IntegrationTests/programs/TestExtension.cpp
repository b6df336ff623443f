// The widget extension's side of the flow tests, run as a process of its own beside the test,
// which plays the application:
//   post <group>
//     posts the database-changed signal of the application group <group>;
//   complete-expired <folder> <user> <workspace> <task> <operation>
//     completes the task in the user's account database in <folder> with its entry in flight
//     under a widget lease that expired at 1000 ms, closes the database and posts the signal of
//     this build's group;
//   complete <folder> <user> <workspace> <task> <operation uuid> <owner uuid> <peer>
//     completes the task as the widget does (WidgetCompletionWriter, with <user> signed in and the
//     two identifiers as its new UUIDs), pushing to the gRPC-Web server at <peer>.
// Exit status: 0 when done (also without a session bus, when nothing can be posted), 1 when the
// work failed (the reason on the error output), 2 for a usage error.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include <cmath>
#include <deque>
#include <optional>

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "AppComposition/Widget/WidgetCompletionWriter.h"
#include "AppComposition/Widget/WidgetDatabaseNotifications.h"
#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/RealClock.h"

namespace {

namespace app_composition = quorla::app_composition;
namespace persistence = quorla::persistence;
namespace runtime = quorla::runtime;

int usage() {
    std::fputs(
        "usage: quorla-test-extension post <group>\n"
        "       quorla-test-extension complete-expired <folder> <user> <workspace> <task> <op>\n"
        "       quorla-test-extension complete <folder> <user> <workspace> <task> <uuid> <uuid> "
        "<peer>\n",
        stderr);
    return 2;
}

int completeExpired(char** arguments) {
    const std::string user = arguments[1];
    auto session = persistence::AccountDatabaseSession::openForExtension(
        user, std::filesystem::path(arguments[0]),
        persistence::AccountDatabaseEnvironment::forProcess(
            std::make_shared<runtime::RealClock>()));
    try {
        const auto entry = session.driver->completeWidgetTask(
            quorla::domain::UserId{user}, quorla::domain::WorkspaceId{arguments[2]},
            quorla::domain::TaskId{arguments[3]}, quorla::sync::LocalOperationId{arguments[4]},
            {.ownerToken = "quorla-test-extension", .expiresAtMilliseconds = 1000});
        if (!entry) {
            std::fputs("the task was already complete\n", stderr);
        }
    } catch (...) {
        session.close();
        throw;
    }
    session.close();
    app_composition::WidgetDatabaseNotifications::post();
    return 0;
}

QCoro::Task<void> completeAndQuit(app_composition::WidgetCompletionWriter writer, std::string user,
                                  std::string workspace, std::string task, int& status) {
    try {
        // Named, not temporaries inside the co_await: g++ 12 frees such temporaries wrongly.
        const quorla::domain::UserId userID{user};
        const quorla::domain::WorkspaceId workspaceID{workspace};
        const quorla::domain::TaskId taskID{task};
        auto completing = writer.complete(userID, workspaceID, taskID);
        co_await std::move(completing);
        status = 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorla-test-extension: %s\n", error.what());
        status = 1;
    } catch (...) {
        std::fputs("quorla-test-extension: the completion failed\n", stderr);
        status = 1;
    }
    QCoreApplication::exit(status);
}

int complete(char** arguments) {
    const std::filesystem::path folder(arguments[0]);
    const std::string user = arguments[1];
    const auto wallClock = std::make_shared<runtime::RealClock>();
    const auto monotonicClock = std::make_shared<runtime::MonotonicClock>();
    QNetworkAccessManager network;
    quorla::rpc::NoticeRecorder notices;
    auto rpc = std::make_shared<quorla::rpc::TaskAppServiceTransport>(
        arguments[6], std::make_shared<quorla::rpc::FakeIDTokenProvider>(),
        std::make_shared<const quorla::app_logic::ClientMetadata>(
            quorla::rpc::testClientMetadata()),
        quorla::rpc::RPCHttpClient{.network = &network, .clock = monotonicClock.get()},
        notices.factory());
    auto writer = app_composition::WidgetCompletionWriter::make(
        [folder, user, wallClock] {
            return persistence::AccountDatabaseSession::openForExtension(
                user, folder, persistence::AccountDatabaseEnvironment::forProcess(wallClock));
        },
        [user]() -> QCoro::Task<std::optional<std::string>> {
            co_return std::optional<std::string>(user);
        },
        std::move(rpc), [wallClock] { return std::floor(wallClock->nowMilliseconds()); },
        []() -> QCoro::Task<void> { co_return; },
        std::make_shared<quorla::app_logic::testing::ScriptedUUIDGenerator>(
            std::deque<std::string>{arguments[4], arguments[5]}),
        monotonicClock, std::make_shared<app_composition::DBusWidgetTimelineCenter>());
    int status = 1;
    auto completing = completeAndQuit(std::move(writer), user, arguments[2], arguments[3], status);
    if (!completing.isReady()) {
        QCoreApplication::exec();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "post" && argc == 3) {
            app_composition::WidgetDatabaseNotifications::post(runtime::BundleInfo{
                .values = {{std::string(runtime::kAppGroupInfoKey), std::string(argv[2])}}});
            return 0;
        }
        if (command == "complete-expired" && argc == 7) {
            return completeExpired(argv + 2);
        }
        if (command == "complete" && argc == 9) {
            return complete(argv + 2);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorla-test-extension: %s\n", error.what());
        return 1;
    } catch (...) {
        std::fputs("quorla-test-extension: failed\n", stderr);
        return 1;
    }
    return usage();
}
