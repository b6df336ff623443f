/*
 * Stands in for opening an account session: each opening is noted, can be held or made to fail,
 * and yields a session whose operations mostly just write "user.operation" to a shared log. The
 * controller calls `open` through the function from `opener`, and `open` builds the session with
 * `sessionFor`. Session functions capture copies of the shared pointers for the log, gates and
 * failure, so a test can change these after the session is open.
 */
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"

#include <stdexcept>
#include <utility>

#include <QCoro/QCoroTask>

#include "SyncContract/ReadingLanguageHint.h"

namespace quorla::app_logic::testing {

// The function keeps a plain pointer to this object, which must outlive the controller and any
// opening still waiting at its gate.
AccountDataController::SessionOpener FakeAccountSessionOpener::opener() {
    return [this](domain::UserId user, AccountDataSessionCallbacks handed) {
        return open(this, std::move(user), std::move(handed));
    };
}

// The user lookup answers the same user for the controller's whole life.
std::shared_ptr<AccountDataController> FakeAccountSessionOpener::makeController(std::string user) {
    return AccountDataController::create(
        std::make_shared<FakeAppLifecycleSource>(),
        [user = std::move(user)] { return std::optional<std::string>(user); },
        std::make_shared<NoAccountWorkspaceSelectionPersistence>(), opener());
}

OpenedAccountDataSession FakeAccountSessionOpener::sessionFor(const std::string& user) const {
    // Builds the log entry once, such as "u.close" for user "u", and returns a function that can
    // be called repeatedly, adding the entry each time.
    auto logged = [log = log, user](const char* operation) {
        return [log, entry = user + "." + operation] { return record(log, entry); };
    };
    std::optional<AccountActionBundle> actions;
    if (withActions) {
        // One generator serves all four action groups, so their operation and item ids are drawn
        // from the same source.
        auto ids = std::make_shared<CountingUUIDGenerator>("op-");
        actions = AccountActionBundle{
            .task = {.repository = repository,
                     .generator = ids,
                     .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; },
                     // Completing a task awaits it: an empty one would throw.
                     .onTaskCompleted = []() -> QCoro::Task<void> { co_return; }},
            .list = {.repository = repository,
                     .generator = ids,
                     .readTasks =
                         [reads = listTasks](domain::ListId listId, domain::WorkspaceId,
                                             runtime::CancellationToken) {
                             return readListTasks(reads, std::move(listId));
                         }},
            .subtask = {.repository = repository,
                        .generator = ids,
                        .itemGenerator = ids,
                        .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; }},
            .comment = {.authorUserId = {user},
                        .repository = repository,
                        .generator = ids,
                        .commentGenerator = ids,
                        .now = {}},
        };
    }
    return {
        .actions = std::move(actions),
        .store = store,
        .activate = [log = log, user] { log->push_back(user + ".activate"); },
        .synchronize =
            [log = log, user, gate = syncGate, failure = syncFailure](bool full,
                                                                      runtime::CancellationToken) {
                // A full pass for user "u" logs "u.fullSync", any other "u.synchronize"; both obey
                // the same gate and failure.
                return pass(log, user + (full ? ".fullSync" : ".synchronize"), gate, failure);
            },
        .stopSync = logged("stopSync"),
        .startPush = logged("startPush"),
        .flushPush = [log = log, user, gate = flushGate] { return flush(log, user, gate); },
        .stopPush = logged("stopPush"),
        .close = logged("close"),
    };
}

// A list with no entry in the map answers a default result. The map is shared, so entries added
// after opening are found too.
QCoro::Task<ListTasksReadResult> FakeAccountSessionOpener::readListTasks(
    std::shared_ptr<std::map<std::string, ListTasksReadResult>> reads, domain::ListId listId) {
    const auto found = reads->find(listId.value);
    co_return found == reads->end() ? ListTasksReadResult{} : found->second;
}

QCoro::Task<void> FakeAccountSessionOpener::record(std::shared_ptr<Log> log, std::string entry) {
    log->push_back(std::move(entry));
    co_return;
}

// Logs before waiting, so a test can see that a flush began while the gate still holds it.
QCoro::Task<void> FakeAccountSessionOpener::flush(
    std::shared_ptr<Log> log, std::string user,
    std::shared_ptr<std::optional<runtime::Promise<>>> gate) {
    log->push_back(user + ".flushPush");
    if (*gate) {
        auto waiting = (*gate)->wait();
        co_await std::move(waiting);
    }
}

// Parameters are taken by value because the coroutine may be suspended long after its caller's
// arguments are gone.
QCoro::Task<void> FakeAccountSessionOpener::pass(
    std::shared_ptr<Log> log, std::string entry,
    std::shared_ptr<std::optional<runtime::Promise<>>> gate,
    std::shared_ptr<std::optional<InitialAccountSyncError::Reason>> failure) {
    log->push_back(std::move(entry));
    if (*gate) {
        auto waiting = (*gate)->wait();
        co_await std::move(waiting);
    }
    // Checked after the gate, so a test can hold a pass and decide only then whether it fails. The
    // exception reaches whoever awaits the task.
    if (*failure) {
        throw InitialAccountSyncError{.reason = **failure};
    }
}

QCoro::Task<OpenedAccountDataSession> FakeAccountSessionOpener::open(
    FakeAccountSessionOpener* self, domain::UserId user, AccountDataSessionCallbacks handed) {
    self->openedUsers.push_back(user.value);
    self->callbacks.push_back(std::move(handed));
    // Taking the gate out makes it work for one opening: the next runs straight through unless the
    // test sets a new gate.
    if (auto gate = std::exchange(self->openGate, std::nullopt)) {
        auto waiting = gate->wait();
        co_await std::move(waiting);
    }
    // Read after the wait, as are the fields sessionFor uses, so changes made while the opening is
    // held still count.
    if (self->failOpening) {
        throw std::runtime_error("the database did not open");
    }
    co_return self->sessionFor(user.value);
}

}  // namespace quorla::app_logic::testing
