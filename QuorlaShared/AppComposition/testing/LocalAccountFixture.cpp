/*
 * Runs the real account data controller and actions over a real account database in a temporary
 * folder, while the tests play the server. The constructor opens the database, seeds user,
 * workspace, lists and tasks, then connects the controller and waits until its state is ready.
 * Later "server" changes are written straight to the sync store under a growing `revision_`,
 * without passing through the controller. The controller reads through a wrapper that can hold
 * task reads, whereas the actions and the fixture's own checks use the store beneath it. The
 * destructor has to release whatever still waits before it disconnects and closes the database.
 */
#include "AppComposition/testing/LocalAccountFixture.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <variant>

#include "AppComposition/testing/TaskReadHoldingStore.h"
#include "AppLogic/AccountData/AccountActionBundle.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/LocalRepository/OffloadedLocalMutationRepositories.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "AppLogic/testing/Push/FakePushWorker.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/SyncStore/RepositorySyncStore.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {
namespace {

using app_logic::testing::InitialAccountSyncHarness;

// 2023-11-14T22:13:20Z.
constexpr double kStartMilliseconds = 1'700'000'000'000;
// The same moment as the fake clock's start. Snapshots received after construction add `revision_`
// to it, so each is received one or more milliseconds after the one before.
constexpr std::int64_t kReceivedAtMilliseconds = 1'700'000'000'000;
// After the seeded workspace document's own update.
constexpr std::int64_t kWorkspaceUpdatedSeconds = 1'700'000'300;

// Drives the asynchronous open to its end on the calling thread, which lets the constructor use it
// in its initializer list. The database shares the fixture's fake clock, so its time moves only
// with that clock.
persistence::AccountDatabaseSession openDatabase(const std::filesystem::path& containers,
                                                 std::shared_ptr<runtime::Clock> clock) {
    return runtime::runToCompletion(persistence::AccountDatabaseSession::open(
        kUserID, std::nullopt,
        persistence::testing::accountDatabaseTestEnvironment(containers, std::move(clock)),
        &app_logic::InitialSyncDocumentMapper::rebuildProjectionFromRawDocument));
}

// Turns a refused write into an exception that names the step, so a broken setup stops there and
// not at some later, unrelated expectation.
template <class Result>
void requireSuccess(const Result& result, const char* what) {
    if (!result) {
        throw std::runtime_error(what);
    }
}

// By default the page belongs to the fixture's own workspace and ends the collection's first
// download. Passing false for `lastPage` leaves that download unfinished. An empty `documents` is
// still applied, so a collection without content can complete too.
void applyPage(const local_db::LocalInitialSyncStore& store, sync::SyncCollection collection,
               std::vector<local_db::LocalCollectionDocumentInput> documents,
               const std::string& workspaceID = kWorkspaceID, bool lastPage = true) {
    requireSuccess(store.applyCollectionPage({.collection = collection,
                                              .cursor = std::nullopt,
                                              .documents = std::move(documents),
                                              .initialSyncCompleted = lastPage,
                                              .workspaceId = domain::WorkspaceId{workspaceID},
                                              .completesReread = false}),
                   "collection page refused");
}

// Sleeps in real time, unlike everything that follows the fixture's fake clock, so no test has to
// advance a clock to get past the pause. The clock is a local of the coroutine and therefore lives
// until the sleep is over.
QCoro::Task<void> pauseFor(double milliseconds) {
    runtime::MonotonicClock clock;
    co_await clock.sleep(clock.nowMilliseconds() + milliseconds, {});
}

// The real pause QUORLA_TEST_COMMIT_PAUSE_MS names; none without a positive number.
CommitPause pauseOfEnvironment() {
    const char* text = std::getenv("QUORLA_TEST_COMMIT_PAUSE_MS");
    // strtod yields 0 for text that does not start with a number and stops at the first character
    // that does not fit: "250" gives 250 ms, "12ms" gives 12 and "off" gives 0.
    const double milliseconds = text == nullptr ? 0 : std::strtod(text, nullptr);
    // Written as a negation so that NaN, which strtod accepts as "nan", also means no pause;
    // `milliseconds <= 0` would let it through.
    if (!(milliseconds > 0)) {
        return {};
    }
    return [milliseconds] { return pauseFor(milliseconds); };
}

// Sync and push of the opened session do nothing: the tests stand in for the server. The
// controller reads through `observed`, the actions through `store`.
app_logic::OpenedAccountDataSession sessionOver(
    const persistence::AccountDatabaseSession& database,
    std::shared_ptr<const local_db::LocalInitialSyncStore> store,
    std::shared_ptr<const local_db::LocalInitialSyncStore> observed,
    const std::shared_ptr<const CommitPause>& pause,
    const std::shared_ptr<runtime::FakeClock>& clock) {
    // Both push workers write to this one log, which keeps their entries in a common order. They
    // share its ownership, so it outlives this function.
    const auto pushLog = std::make_shared<std::vector<std::string>>();
    // Captures nothing, so the coroutine has no closure state that could be gone when it runs, and
    // the same lambda can be copied into every callback below.
    const auto nothing = []() -> QCoro::Task<void> { co_return; };
    // Task and comment commits go through the pausing wrappers, and both share one `pause`. List
    // commits are not wrapped, so the environment's pause never delays them.
    auto actions = app_logic::wireAccountActionBundle({
        .userId = {kUserID},
        .store = store,
        .taskMutations = std::make_shared<PausingTaskMutationRepository>(
            std::make_shared<app_logic::OffloadedLocalTaskMutationRepository>(
                database.taskMutationRepository),
            pause),
        .listMutations = std::make_shared<app_logic::OffloadedLocalListMutationRepository>(
            database.listMutationRepository),
        .commentMutations = std::make_shared<PausingCommentMutationRepository>(
            std::make_shared<app_logic::OffloadedLocalCommentMutationRepository>(
                database.commentMutationRepository),
            pause),
        .taskPush = std::make_shared<app_logic::testing::FakePushWorker>("task", pushLog),
        .listPush = std::make_shared<app_logic::testing::FakePushWorker>("list", pushLog),
        .operationIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("op"),
        .subtaskIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("subtask"),
        .commentIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("comment"),
        .now =
            [clock] {
                // The actions take their time from the fake clock, so what they stamp is
                // repeatable. The conversion can fail for a reading outside the supported range,
                // and throwing avoids stamping a made-up time.
                const auto now =
                    domain::InstantLogic::instantFromMilliseconds(clock->nowMilliseconds());
                if (!now) {
                    throw std::runtime_error("the clock reads no instant");
                }
                return *now;
            },
        .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; },
        .onTaskCompleted = nothing,
    });
    return {
        .actions = std::move(actions),
        .store = std::move(observed),
        .activate = [] {},
        .synchronize = [](bool, runtime::CancellationToken) -> QCoro::Task<void> { co_return; },
        .stopSync = nothing,
        .startPush = nothing,
        .flushPush = nothing,
        .stopPush = nothing,
        .close = nothing,
    };
}

}  // namespace

// Members are initialized in the order the class declares them, not in the order written here.
// `folder_` and `clock_` must be declared before `session_`, `session_` before `store_`, and
// `store_` before `observedStore_`, because each initializer uses the earlier ones.
LocalAccountFixture::LocalAccountFixture(const std::vector<domain::List>& lists,
                                         const std::vector<domain::Task>& tasks, bool personal,
                                         TaskDownload download)
    : clock_(std::make_shared<runtime::FakeClock>(kStartMilliseconds)),
      session_(openDatabase(folder_.file("containers"), clock_)),
      store_(std::make_shared<local_db::RepositorySyncStore>(session_.initialSyncRepository)),
      observedStore_(std::make_shared<TaskReadHoldingStore>(store_)),
      commitPause_(std::make_shared<CommitPause>(pauseOfEnvironment())),
      personalWorkspaceID_(personal ? std::optional<std::string>(kWorkspaceID) : std::nullopt) {
    // All seeding happens before the controller exists, so the first state it reads already
    // contains the account and no change notice is needed to show it.
    requireSuccess(
        store_->applyUserSnapshot(app_logic::InitialSyncDocumentMapper::toUserSnapshotInput(
            InitialAccountSyncHarness::userDocument(workspaceIDs_, false, personalWorkspaceID_),
            kReceivedAtMilliseconds)),
        "user refused");
    requireSuccess(store_->applyWorkspaceSnapshot(
                       app_logic::InitialSyncDocumentMapper::toWorkspaceSnapshotInput(
                           domain::WorkspaceId{kWorkspaceID},
                           InitialAccountSyncHarness::workspaceDocument(kWorkspaceID),
                           kReceivedAtMilliseconds)),
                   "workspace refused");
    std::vector<local_db::LocalCollectionDocumentInput> listDocuments;
    for (const domain::List& list : lists) {
        // The lists carry the revision the fixture starts with. receiveTaskPage() below raises it
        // first, so the seeded tasks are one revision newer than the lists.
        listDocuments.push_back(local_db::testing::activeListDocument(list, revision_));
    }
    applyPage(*store_, sync::SyncCollection::lists, std::move(listDocuments));
    // Any download other than `complete` stores the given tasks but leaves the collection's first
    // download open. A later receiveTasks() then completes it.
    receiveTaskPage(tasks, download == TaskDownload::complete);

    // The opener ignores the user it is asked for and hands out copies of one session, built here
    // once, so a reconnect gets the same actions and store. The user callback reads
    // `signedInUser_` through `this`, so signOut() takes effect on the next question.
    controller_ = app_logic::AccountDataController::create(
        std::make_shared<app_logic::testing::FakeAppLifecycleSource>(),
        [this] { return signedInUser_; },
        std::make_shared<app_logic::NoAccountWorkspaceSelectionPersistence>(),
        [session = sessionOver(session_, store_, observedStore_, commitPause_, clock_)](
            domain::UserId, app_logic::AccountDataSessionCallbacks)
            -> QCoro::Task<app_logic::OpenedAccountDataSession> { co_return session; });
    runtime::runToCompletion(controller_->connect(kUserID, true));
    // The end of connect() is not taken as proof that the lists are loaded, so the event loop runs
    // until the ready state shows. If it never does, the constructor throws and no test starts on
    // a half-loaded account.
    if (!runtime::runUntil([this] {
            return std::holds_alternative<local_db::LocalReadyTaskListState>(
                controller_->state().local.value);
        })) {
        throw std::runtime_error("the account did not become ready");
    }
}

// The order matters: held reads are let go before finishOffloadedWork() waits for work in
// progress, and the database closes last because that work may still use it. After signOut() the
// disconnect here is the second one.
LocalAccountFixture::~LocalAccountFixture() {
    // A task still asleep on the clock (a store's commit deadline) holds the clock: ending it
    // first lets both go.
    clock_->cancelSleepers();
    observedStore_->releaseRead();
    runtime::runToCompletion(controller_->disconnect());
    runtime::finishOffloadedWork();
    session_.close();
}

// Sent as a last page, so it also ends a first download that the constructor left open.
void LocalAccountFixture::receiveTasks(const std::vector<domain::Task>& tasks) {
    receiveTaskPage(tasks, true);
}

// One page is one revision: if `revision_` is 5, every task of the page gets 6. Raising it before
// building the documents makes them newer than anything the fixture sent earlier, including an
// earlier copy of the same task.
void LocalAccountFixture::receiveTaskPage(const std::vector<domain::Task>& tasks,
                                          bool endsFirstDownload) {
    ++revision_;
    std::vector<local_db::LocalCollectionDocumentInput> documents;
    for (const domain::Task& task : tasks) {
        documents.push_back(local_db::testing::activeTaskDocument(task, revision_));
    }
    applyPage(*store_, sync::SyncCollection::tasks, std::move(documents), kWorkspaceID,
              endsFirstDownload);
}

// The comments document gets no revision from the fixture, so `revision_` stays as it was, unlike
// with tasks, lists and workspaces.
void LocalAccountFixture::receiveComments(const domain::TaskComments& comments) {
    applyPage(*store_, sync::SyncCollection::comments,
              {local_db::testing::activeCommentsDocument(comments)});
}

// A deletion arrives as a document that says so, not as a task missing from a page. Its revision
// is higher than that of the copy the fixture delivered before.
void LocalAccountFixture::receiveDeletion(const domain::Task& task) {
    ++revision_;
    applyPage(*store_, sync::SyncCollection::tasks,
              {local_db::testing::deletedTaskDocument(task, revision_)});
}

// Only the list's own document is sent. Nothing is delivered about the tasks in it.
void LocalAccountFixture::receiveDeletion(const domain::List& list) {
    ++revision_;
    applyPage(*store_, sync::SyncCollection::lists,
              {local_db::testing::deletedListDocument(list, revision_)});
}

// Both times grow with the revision, but in different units: at revision 3 the document was
// updated at 1,700,000,303 seconds and received at 1,700,000,000,003 milliseconds. The workspace
// is stored under its own ID, so this also serves workspaces added by joinWorkspace().
void LocalAccountFixture::receiveWorkspace(const domain::Workspace& workspace) {
    ++revision_;
    requireSuccess(store_->applyWorkspaceSnapshot(
                       app_logic::InitialSyncDocumentMapper::toWorkspaceSnapshotInput(
                           workspace.id,
                           InitialAccountSyncHarness::workspaceDocument(
                               workspace, kWorkspaceUpdatedSeconds + revision_),
                           kReceivedAtMilliseconds + revision_)),
                   "workspace refused");
}

void LocalAccountFixture::receiveWorkspaceFigures(std::int64_t attachmentBytesUsed,
                                                  domain::WorkspaceLimits limits) {
    ++revision_;
    // Starts from the harness's own workspace and not from the one last delivered, so changes made
    // by an earlier receiveWorkspace() are not part of this snapshot.
    const firestore::WorkspaceSnapshot snapshot{
        .workspace = InitialAccountSyncHarness::ownWorkspace(kWorkspaceID),
        .attachmentBytesUsed = attachmentBytesUsed,
        .limits = std::move(limits)};
    requireSuccess(store_->applyWorkspaceSnapshot(
                       app_logic::InitialSyncDocumentMapper::toWorkspaceSnapshotInput(
                           domain::WorkspaceId{kWorkspaceID},
                           InitialAccountSyncHarness::workspaceDocument(
                               snapshot, kWorkspaceUpdatedSeconds + revision_),
                           kReceivedAtMilliseconds + revision_)),
                   "workspace refused");
}

// The user, lists and tasks delivered here share one new revision. The controller is not called,
// so nothing in this method asks it to switch to the workspace.
void LocalAccountFixture::joinWorkspace(const std::string& workspaceID,
                                        const std::vector<domain::List>& lists,
                                        const std::vector<domain::Task>& tasks) {
    ++revision_;
    // The user document names all workspaces at once, so the list is kept between calls; otherwise
    // a second join would drop the first. An ID given twice is listed twice.
    workspaceIDs_.push_back(workspaceID);
    requireSuccess(
        store_->applyUserSnapshot(app_logic::InitialSyncDocumentMapper::toUserSnapshotInput(
            InitialAccountSyncHarness::userDocument(workspaceIDs_, false, personalWorkspaceID_),
            kReceivedAtMilliseconds + revision_)),
        "user refused");
    requireSuccess(store_->applyWorkspaceSnapshot(
                       app_logic::InitialSyncDocumentMapper::toWorkspaceSnapshotInput(
                           domain::WorkspaceId{workspaceID},
                           InitialAccountSyncHarness::workspaceDocument(workspaceID),
                           kReceivedAtMilliseconds + revision_)),
                   "workspace refused");
    std::vector<local_db::LocalCollectionDocumentInput> listDocuments;
    for (const domain::List& list : lists) {
        listDocuments.push_back(local_db::testing::activeListDocument(list, revision_));
    }
    // Both pages count as last pages, so the joined workspace is fully downloaded even when the
    // constructor left the first one's tasks unfinished.
    applyPage(*store_, sync::SyncCollection::lists, std::move(listDocuments), workspaceID);
    std::vector<local_db::LocalCollectionDocumentInput> taskDocuments;
    for (const domain::Task& task : tasks) {
        taskDocuments.push_back(local_db::testing::activeTaskDocument(task, revision_));
    }
    applyPage(*store_, sync::SyncCollection::tasks, std::move(taskDocuments), workspaceID);
}

void LocalAccountFixture::signOut() {
    // Cleared before disconnecting, so the controller already finds nobody signed in if it asks
    // while the disconnect runs.
    signedInUser_.reset();
    runtime::runToCompletion(controller_->disconnect());
}

// Reads on the calling thread from the store below the holding wrapper, so it answers even while
// task reads are held. It looks only in the fixture's own workspace, not in joined ones.
std::optional<domain::Task> LocalAccountFixture::storedTask(const std::string& taskID) const {
    auto read =
        store_->observeTask(domain::WorkspaceId{kWorkspaceID}, domain::TaskId{taskID}).reader();
    // A failed read throws, so it cannot be mistaken for a task that is not there.
    if (!read) {
        throw std::runtime_error("task unreadable");
    }
    return *read;
}

// Counted at the database driver, below both stores, so a test can compare the number before and
// after to see whether observers were given up.
std::size_t LocalAccountFixture::changeRegistrationCount() const {
    return session_.driver->changeRegistrationCount();
}

// Applies to reads through the controller's store only; the actions and storedTask() go past the
// wrapper and are not held.
void LocalAccountFixture::holdNextTaskRead() {
    observedStore_->holdNextRead();
}

bool LocalAccountFixture::taskReadHeld() const {
    return observedStore_->readHeld();
}

// The destructor does the same, so a test may end with a read still held.
void LocalAccountFixture::releaseTaskRead() {
    observedStore_->releaseRead();
}

void LocalAccountFixture::holdEveryTaskRead() {
    observedStore_->holdEveryRead();
}

std::uint64_t LocalAccountFixture::heldTaskReads() const {
    return observedStore_->heldReads();
}

void LocalAccountFixture::releaseOldestTaskRead() {
    observedStore_->releaseOldestRead();
}

bool LocalAccountFixture::runUntilOnlyHeldTaskReadsRun() const {
    return observedStore_->runUntilOnlyHeldReadsRun();
}

// Asks the repository which mutations are pending, whereas taskOutbox() takes every row of the
// table without a filter.
std::size_t LocalAccountFixture::pendingTaskMutations() const {
    auto positions = session_.taskOutboxRepository.readPendingMutationPositions();
    if (!positions) {
        throw std::runtime_error("task outbox unreadable");
    }
    return positions->value.size();
}

// The rows are copied into plain strings inside the callback, so the result does not depend on the
// reader connection. Sorting by `sequence` is needed because SQL promises no order without it.
// std::get throws if a column holds something other than text.
std::vector<LocalAccountFixture::OutboxEntry> LocalAccountFixture::taskOutbox() const {
    return session_.database.pool()->read([](persistence::SqlConnection& reader) {
        std::vector<OutboxEntry> entries;
        for (const auto& row :
             reader.fetchAll("SELECT command_kind, tagged_payload FROM outbox ORDER BY sequence")) {
            entries.push_back(
                {.kind = std::get<std::string>(row.value("command_kind").value),
                 .payload = std::get<std::string>(row.value("tagged_payload").value)});
        }
        return entries;
    });
}

}  // namespace quorla::app_composition::testing
