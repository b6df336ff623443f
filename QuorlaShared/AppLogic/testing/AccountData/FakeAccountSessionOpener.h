// A session opener for tests of the account data controller: every session it opens logs how the
// controller drives it, and openings and passes can be held, failed or left without actions.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/testing/AccountData/FakeAccountLocalStore.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Actions/FakeMutationRepository.h"
#include "Runtime/Promise.h"
#include "SyncContract/ReadingLanguageHint.h"

namespace quorla::app_logic::testing {

// Logs "<user>.<operation>" ("synchronize" or "fullSync" for passes) in one shared log. Main
// thread only; must outlive the controller it opens for.
class FakeAccountSessionOpener {
public:
    using Log = std::vector<std::string>;

    std::shared_ptr<FakeAccountLocalStore> store = std::make_shared<FakeAccountLocalStore>();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<FakeMutationRepository> repository = std::make_shared<FakeMutationRepository>();
    // What the list actions' reads of a list's tasks answer, by list identifier; a list without
    // an entry has no tasks.
    std::shared_ptr<std::map<std::string, ListTasksReadResult>> listTasks =
        std::make_shared<std::map<std::string, ListTasksReadResult>>();
    // The users asked for and the callbacks handed over, one per opening.
    std::vector<std::string> openedUsers;
    std::vector<AccountDataSessionCallbacks> callbacks;
    // The next opening waits for this promise.
    std::optional<runtime::Promise<>> openGate;
    bool failOpening = false;
    bool withActions = true;
    // Every pass from now on waits for the gate (when set), then fails with the reason (when set).
    std::shared_ptr<std::optional<runtime::Promise<>>> syncGate =
        std::make_shared<std::optional<runtime::Promise<>>>();
    std::shared_ptr<std::optional<InitialAccountSyncError::Reason>> syncFailure =
        std::make_shared<std::optional<InitialAccountSyncError::Reason>>();
    // Every push flush from now on waits for the gate (when set).
    std::shared_ptr<std::optional<runtime::Promise<>>> flushGate =
        std::make_shared<std::optional<runtime::Promise<>>>();

    [[nodiscard]] AccountDataController::SessionOpener opener();

    // A controller that opens through this opener, with `user` signed in, the application
    // active and no stored workspace selection.
    [[nodiscard]] std::shared_ptr<AccountDataController> makeController(std::string user = "u");

    [[nodiscard]] OpenedAccountDataSession sessionFor(const std::string& user) const;

private:
    static QCoro::Task<ListTasksReadResult> readListTasks(
        std::shared_ptr<std::map<std::string, ListTasksReadResult>> reads, domain::ListId listId);

    static QCoro::Task<void> record(std::shared_ptr<Log> log, std::string entry);

    static QCoro::Task<void> flush(std::shared_ptr<Log> log, std::string user,
                                   std::shared_ptr<std::optional<runtime::Promise<>>> gate);

    static QCoro::Task<void> pass(
        std::shared_ptr<Log> log, std::string entry,
        std::shared_ptr<std::optional<runtime::Promise<>>> gate,
        std::shared_ptr<std::optional<InitialAccountSyncError::Reason>> failure);

    static QCoro::Task<OpenedAccountDataSession> open(FakeAccountSessionOpener* self,
                                                      domain::UserId user,
                                                      AccountDataSessionCallbacks handed);
};

}  // namespace quorla::app_logic::testing
