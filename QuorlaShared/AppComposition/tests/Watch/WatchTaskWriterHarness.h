// A watch task writer beside the account database of "u1" that the application
// (LocalAccountFixture) holds open: its sessions are an extension's own openings of that file, its
// journals lie beside it, its clocks are fake and its sign-in is scripted.
#pragma once

#include <atomic>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "AppComposition/Watch/WatchTaskJournal.h"
#include "AppComposition/Watch/WatchTaskWriter.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/Widget/CountingWidgetTimelineCenter.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "RPCContract/Common/Uuid.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition::testing {

// 2024-03-15T12:00:00Z.
inline constexpr double kWatchWallStart = 1'710'504'000'000;

// The callbacks handed to the writer hold a pointer to this object, so it must stay in place and
// outlive the writers it made and their running calls.
class WatchTaskWriterHarness {
public:
    // A request of "u1" for "w1" and its list "l1", its id ending in `number`.
    [[nodiscard]] static app_logic::WatchTaskMutation request(
        int number, std::string taskID,
        app_logic::WatchTaskMutationAction action = app_logic::WatchTaskMutationAction::create,
        std::string originalText = "Buy milk and call Anna") {
        // The text takes 36 characters and the terminator, which fits in 40. The number is padded
        // to twelve digits, so 1 ends the id in "000000000001" and equal numbers give equal ids,
        // which is how tests repeat a request.
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", number);
        return {.id = rpc_contract::parseUuid(id).value(),
                .action = action,
                .draft = {.userID = kUserID,
                          .workspaceID = kWorkspaceID,
                          .listID = "l1",
                          .taskID = std::move(taskID),
                          .title = "Errands",
                          .originalText = std::move(originalText),
                          .locale = "en",
                          .timeZone = "Europe/Berlin",
                          .due = domain::NoDue{}}};
    }

    // Journals in `journals`, by default beside the database.
    [[nodiscard]] std::shared_ptr<WatchTaskWriter> makeWriter(
        std::function<std::filesystem::path()> journals = {}) {
        // An empty function selects the default; the folder is then copied into the lambda and not
        // looked up again.
        if (!journals) {
            journals = [folder = databaseFolder()] { return folder; };
        }
        return WatchTaskWriter::create({
            .journalDirectory = std::move(journals),
            .openSession =
                [this](const std::string& userID) {
                    // Counted before the opening, so an attempt that throws is counted too.
                    ++opens;
                    return persistence::AccountDatabaseSession::openForExtension(
                        userID, databaseFolder(),
                        persistence::testing::accountDatabaseTestEnvironment(account.file("unused"),
                                                                             extensionClock));
                },
            .currentUserID = [this] { return currentUser(); },
            .uuids = uuids,
            .wallClock = wallClock,
            .monotonicClock = monotonicClock,
            .timelines = timelines,
            .workspaceAllowance = [this](const domain::WorkspaceId&) { return allowance; },
            .postDatabaseChanged = [this] { ++posts; },
        });
    }

    [[nodiscard]] std::filesystem::path databaseFolder() const {
        return account.database().database.fileURL().parent_path();
    }
    // Each user's journal has its own file name in the same folder.
    [[nodiscard]] std::filesystem::path journalFile(const std::string& userID = kUserID) const {
        return databaseFolder() / watchTaskJournalFileName(userID);
    }
    // Reads the file afresh through its own `WatchTaskJournalFiles`, so a test sees what is on
    // disk and not what a writer holds in memory.
    [[nodiscard]] WatchTaskJournal journal(const std::string& userID = kUserID) const {
        return WatchTaskJournalFiles([folder = databaseFolder()] { return folder; }).read(userID);
    }

    // Declared first because the paths of the database and the journals come from it. It starts
    // with the list "l1" holding the task "t1", which tests expect to find untouched.
    LocalAccountFixture account{{app_logic::testing::listOf("l1", "a")},
                                {app_logic::testing::testTask("t1", "l1", "a")}};
    std::shared_ptr<runtime::FakeClock> wallClock =
        std::make_shared<runtime::FakeClock>(kWatchWallStart);
    // Times the push and is shared with `timelines`; tests move it by hand, so nothing waits in
    // real time.
    std::shared_ptr<runtime::FakeClock> monotonicClock = std::make_shared<runtime::FakeClock>(0);
    // Read by the sessions on worker threads, so never moved.
    std::shared_ptr<runtime::FakeClock> extensionClock =
        std::make_shared<runtime::FakeClock>(kWatchWallStart);
    // The generated ids count up from 1 and turn up in the stored tasks in lower case, as "id-1",
    // "id-2" and so on.
    std::shared_ptr<app_logic::testing::CountingUUIDGenerator> uuids =
        std::make_shared<app_logic::testing::CountingUUIDGenerator>("ID-");
    std::shared_ptr<CountingWidgetTimelineCenter> timelines =
        std::make_shared<CountingWidgetTimelineCenter>(monotonicClock);
    // Empty by default, which does not hold back a split's extraction.
    std::optional<WatchWorkspaceAllowance> allowance;
    // Atomic, so that openings on a worker thread can be counted while the test reads the number.
    std::atomic<int> opens = 0;
    // How often the writer announced a changed database.
    int posts = 0;
    // Answered first, one per question, then `signedIn` for every later one.
    std::deque<std::optional<std::string>> signInScript;
    // Setting it to empty stands for nobody signed in.
    std::optional<std::string> signedIn = kUserID;
    int signInQuestions = 0;

private:
    // A scripted empty answer means signed out, which differs from an empty script. With the
    // script "u1", nobody and `signedIn` "u1", three questions get "u1", nobody, "u1".
    QCoro::Task<std::optional<std::string>> currentUser() {
        ++signInQuestions;
        std::optional<std::string> answer = signedIn;
        if (!signInScript.empty()) {
            answer = signInScript.front();
            signInScript.pop_front();
        }
        co_return answer;
    }
};

}  // namespace quorla::app_composition::testing
