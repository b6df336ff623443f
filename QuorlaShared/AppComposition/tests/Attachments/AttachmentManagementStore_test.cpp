// The attachment management store over a real account database, its thumbnails from the real
// loader over real cached files, its removals through the real controller.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "AppComposition/Attachments/AttachmentManagementStore.h"
#include "AppComposition/testing/Attachments/AttachmentManagementStoreHarness.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace attachment_management_store_test {

using app_logic::ProductEvent;
using testing::AttachmentManagementStoreHarness;
using testing::managedAttachment;
using testing::managedJPEG;
using testing::managedTask;
using Strings = std::vector<std::string>;

constexpr char kPDFId[] = "pdf-_________________A";
constexpr char kPNGId[] = "png-_________________A";
constexpr char kJPEGId[] = "jpg-_________________A";
// sizeof counts the terminating null, so 23 means an id of 22 characters. The runs of underscores
// are hard to count by eye, and a wrong one stops the build here.
static_assert(sizeof(kPDFId) == 23 && sizeof(kPNGId) == 23 && sizeof(kJPEGId) == 23);

// The ids come out in the order the store lists its rows, so comparing them with a written list
// checks the sorting as well as which rows are there.
Strings attachmentManagementIds(const AttachmentManagementStore& store) {
    Strings ids;
    for (const auto& item : store.items()) {
        ids.push_back(item.id());
    }
    return ids;
}

// Builds a whole event, so that comparing it with the recorded ones checks action, media type and
// result together. The action is fixed to deletion; the tests vary the other two.
ProductEvent attachmentManagementDeleteEvent(app_logic::ProductAttachmentMediaType mediaType,
                                             app_logic::ProductFlowResult result) {
    return {ProductEvent::AttachmentOperationCompleted{
        .action = app_logic::ProductAttachmentAction::delete_,
        .mediaType = mediaType,
        .result = result}};
}

// Writes "event" into the log the test also writes the store's item changes into.
class AttachmentManagementLoggingAnalytics final : public app_logic::ProductAnalyticsReporting {
public:
    // Keeps a reference, not a copy: report must append to the very vector that the test's
    // itemsChanged handler appends to, since the order of the two kinds of entry is what gets
    // compared. The vector has to outlive the calls to report.
    explicit AttachmentManagementLoggingAnalytics(Strings& log) : log_(log) {}
    // The content of the event is ignored because its place in the log is what counts here; other
    // tests compare the content through harness.analytics->events.
    void report(const ProductEvent& /*event*/) override { log_.push_back("event"); }

private:
    Strings& log_;
};

TEST(AttachmentManagementStoreTest, ReadsOnlyOnceStartedAndStartsOneSubscription) {
    AttachmentManagementStoreHarness harness(
        {managedTask("t1", "Groceries", {managedAttachment(kPDFId, 5, "application/pdf")})});
    const auto store = harness.makeStore();
    // Attached before the first refresh, so the count checked further down covers the error of the
    // unstarted store as well as the two changes made by starting it.
    QSignalSpy states(store.get(), &AttachmentManagementStore::stateChanged);

    // Before start there is nothing to read from: the refresh ends in the error state with no
    // rows, although the account already holds an attachment.
    runtime::runToCompletion(store->refresh());
    EXPECT_EQ(store->state(), AttachmentManagementState::error);
    EXPECT_EQ(store->stateText(), QStringLiteral("error"));
    EXPECT_TRUE(store->items().empty());

    // A baseline is taken instead of assuming zero, so registrations the account already has do
    // not matter. The store should add exactly one to it, and give exactly that one back on
    // cancel.
    const auto registrations = harness.account.changeRegistrationCount();
    runtime::runToCompletion(store->start());
    // The second start must neither register again nor pass through loading again; the
    // registration count and the three state changes below would both show it.
    runtime::runToCompletion(store->start());
    EXPECT_EQ(harness.account.changeRegistrationCount(), registrations + 1);
    EXPECT_EQ(store->state(), AttachmentManagementState::loaded);
    EXPECT_EQ(attachmentManagementIds(*store), (Strings{kPDFId}));
    // error, loading (the reconnect), loaded: each once.
    EXPECT_EQ(states.count(), 3);

    store->cancel();
    EXPECT_EQ(harness.account.changeRegistrationCount(), registrations);
    EXPECT_EQ(store->state(), AttachmentManagementState::loaded) << "a cancelled store keeps rows";
    // After cancel the store is back to refusing reads, as before start. The cancel itself left
    // the state at loaded, so it is this refresh that moves it to error.
    runtime::runToCompletion(store->refresh());
    EXPECT_EQ(store->state(), AttachmentManagementState::error);
}

TEST(AttachmentManagementStoreTest, ListsLargestFirstThenByIdAndFollowsTheDatabase) {
    // The ids keep "-" and "_" as stored; "a-..." precedes "b_..." in UTF-16 order.
    const auto small = managedAttachment("c___________________-A", 5, "image/png");
    const auto laterNine = managedAttachment("b_____________-______A", 9, "image/jpeg");
    const auto earlierNine = managedAttachment("a-___________________Q", 9, "application/pdf");
    // The sizes are 5, 9 and 9. Size puts the two nines ahead of the five, and the id then settles
    // the tie, giving "a-", "b_", "c_". The row that comes first belongs to the second task, so
    // the order cannot come from the order of the tasks.
    AttachmentManagementStoreHarness harness({managedTask("t1", "One", {small, laterNine}),
                                              managedTask("t2", "Two", {earlierNine}, "b")});
    // The used figure is 5 + 9 + 9 = 23 bytes, and the limit is 1024 * 1024 * 1024 bytes. Both
    // must come back unchanged in usage().
    harness.publish(testing::managedFigures(23, 1'073'741'824));
    const auto store = harness.makeStore();

    runtime::runToCompletion(store->start());

    EXPECT_EQ(attachmentManagementIds(*store),
              (Strings{earlierNine.id.value, laterNine.id.value, small.id.value}));
    // Each row carries the title and id of the task that owns the attachment, here checked on the
    // row that came from t2.
    EXPECT_EQ(store->items().front().taskTitle, "Two");
    EXPECT_EQ(store->items().front().taskId.value, "t2");
    EXPECT_EQ(store->usage(),
              (app_logic::AttachmentStorageUsage{.usedBytes = 23, .limitBytes = 1'073'741'824}));

    // Another device removes the PDF: the live query reads again.
    harness.account.receiveTasks({managedTask("t2", "Two", {}, "b")});
    // Nothing here calls refresh: the change reaches the store through its subscription while the
    // event loop runs, so the test has to wait for the new rows before comparing them.
    ASSERT_TRUE(runtime::runUntil([&] { return store->items().size() == 2; }));
    EXPECT_EQ(attachmentManagementIds(*store), (Strings{laterNine.id.value, small.id.value}));
}

TEST(AttachmentManagementStoreTest, UsageNeedsTheServersFiguresAndAResolvableLimit) {
    AttachmentManagementStoreHarness harness(
        {managedTask("t1", "One", {managedAttachment(kPDFId, 5, "application/pdf")})});
    // A workspace document without limits.
    harness.publish({.attachmentBytesUsed = 5, .limits = {}});
    // The used bytes are known here but no limit is. The rows still load normally; usage() alone
    // stays empty, so absent figures are not an error of the store.
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());
    EXPECT_EQ(store->state(), AttachmentManagementState::loaded);
    EXPECT_EQ(store->usage(), std::nullopt);

    auto figures = testing::managedFigures(7);
    // The key removed is the one for the number of attachments per task, not the storage limit.
    // Usage disappears all the same, because the limits are resolved as one policy and a missing
    // value leaves the whole of it unresolved.
    figures.limits.values.erase(std::string(domain::WorkspaceLimitKey::taskAttachmentCountPerTask));
    // The live query reads each published document on its own; a read it begins after ours
    // drops ours, so the checks wait for the reads to settle.
    harness.publish(figures);
    runtime::runToCompletion(store->refresh());
    runtime::runUntilIdle();
    EXPECT_EQ(store->usage(), std::nullopt) << "an unresolvable policy has no storage limit";

    // A limit beyond 64 bits cannot come from the server's whole numbers; the largest can.
    harness.publish(testing::managedFigures(7, std::numeric_limits<std::int64_t>::max()));
    const app_logic::AttachmentStorageUsage largest{
        .usedBytes = 7, .limitBytes = std::numeric_limits<std::int64_t>::max()};
    // Waits for the value itself, because the store picks up the published document through its
    // own live read. The limit is 2^63 - 1, which must arrive exactly; a detour through a double
    // would round it up to 2^63.
    EXPECT_TRUE(runtime::runUntil([&] { return store->usage() == largest; }));
}

TEST(AttachmentManagementStoreTest, AReadEndingAfterANewerOneBeganIsDropped) {
    const auto first = managedAttachment(kPDFId, 5, "application/pdf");
    const auto second = managedAttachment(kPNGId, 6, "image/png");
    AttachmentManagementStoreHarness harness({managedTask("t1", "One", {first})});
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());

    // Holds back a single read, the one the refresh below starts. The read caused by the later
    // change goes through, which is how the newer read gets to finish first.
    harness.account.holdNextTaskRead();
    auto older = store->refresh();
    // The refresh must have reached its read before the tasks change. Otherwise the read started
    // by the change could be the one held, and the two would swap roles.
    ASSERT_TRUE(runtime::runUntil([&] { return harness.account.taskReadHeld(); }));
    // The held read has its answer (one attachment); the change's read begins after it.
    harness.account.receiveTasks({managedTask("t1", "One", {first, second})});
    ASSERT_TRUE(runtime::runUntil([&] { return store->items().size() == 2; }));
    // Attached after the newer read has delivered both rows, so any signal counted from here on
    // could only come from the older read.
    QSignalSpy items(store.get(), &AttachmentManagementStore::itemsChanged);

    harness.account.releaseTaskRead();
    runtime::runToCompletion(std::move(older));

    EXPECT_EQ(items.count(), 0);
    // Had the older answer been applied, the list would hold the PDF alone. The PNG leads because
    // its 6 bytes outweigh the PDF's 5.
    EXPECT_EQ(attachmentManagementIds(*store), (Strings{kPNGId, kPDFId}));
}

TEST(AttachmentManagementStoreTest, ThumbnailsComeOnlyFromCachedImagesOfTheRightSize) {
    const auto jpegBytes = managedJPEG(QSize(800, 400), Qt::red);
    const auto pngBytes = managedJPEG(QSize(40, 40), Qt::blue);
    const auto jpeg =
        managedAttachment(kJPEGId, static_cast<double>(jpegBytes.size()), "image/jpeg");
    // Cached under the size the record names, holding fewer bytes.
    const auto png =
        managedAttachment(kPNGId, static_cast<double>(pngBytes.size() + 1), "image/png");
    // The PDF record is given the bytes of a valid JPEG and their correct size, so its media type
    // is the one thing left that can keep it from having a thumbnail.
    const auto pdf =
        managedAttachment(kPDFId, static_cast<double>(jpegBytes.size()), "application/pdf");
    AttachmentManagementStoreHarness harness({managedTask("t1", "One", {jpeg, png, pdf})});
    harness.cache(jpeg, jpegBytes);
    harness.cache(png, pngBytes);
    harness.cache(pdf, jpegBytes);
    const auto store = harness.makeStore();

    runtime::runToCompletion(store->start());
    ASSERT_TRUE(runtime::runUntil([&] { return !store->thumbnails().empty(); }));
    // The wait above ends with the first thumbnail, while the PNG's load may still be running.
    // Finishing the offloaded work and then draining the loop gives a wrongly accepted PNG time to
    // appear before the count is checked.
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();

    ASSERT_EQ(store->thumbnails().size(), 1U);
    const QImage& thumbnail = store->thumbnails().at(kJPEGId);
    // The longer side is brought to 132: 800 * 0.165 = 132 and 400 * 0.165 = 66, so the
    // proportions are kept. Pixel (66, 33) is then the middle.
    EXPECT_EQ(thumbnail.size(), QSize(132, 66));
    const QColor centre = thumbnail.pixelColor(66, 33);
    // JPEG is lossy and the image has been scaled, so the colour is compared with wide margins and
    // not with pure red. The margins still tell it from the blue image.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.blue(), 60);
    EXPECT_EQ(harness.thumbnailRequests, 2) << "a PDF is never loaded";

    // A read that changes nothing keeps the thumbnail without loading it again.
    runtime::runToCompletion(store->refresh());
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
    EXPECT_TRUE(store->thumbnails().contains(kJPEGId));
    // Two requests came from the first read, for the JPEG and the PNG. The refresh adds one for
    // the PNG and none for the JPEG, whose record is unchanged and which already has its
    // thumbnail, making three.
    EXPECT_EQ(harness.thumbnailRequests, 3) << "only the PNG, which has none, is tried again";
}

TEST(AttachmentManagementStoreTest, AThumbnailLoadEndingAfterTheSizeChangedIsDropped) {
    const auto bytes = managedJPEG(QSize(64, 64), Qt::green);
    const auto jpeg = managedAttachment(kJPEGId, static_cast<double>(bytes.size()), "image/jpeg");
    AttachmentManagementStoreHarness harness({managedTask("t1", "One", {jpeg})});
    harness.cache(jpeg, bytes);
    // The gate keeps the first load from ending until it is resolved, which leaves room to change
    // the record while that load is under way.
    harness.thumbnailGate.emplace();
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());
    ASSERT_TRUE(runtime::runUntil([&] { return harness.thumbnailRequests == 1; }));

    auto grown = jpeg;
    // One byte more is enough to make the record a different one. The cached file still has the
    // old size, so it no longer fits the record.
    grown.byteSize += 1;
    harness.account.receiveTasks({managedTask("t1", "One", {grown})});
    ASSERT_TRUE(runtime::runUntil([&] { return store->items().front().attachment == grown; }));
    harness.thumbnailGate->resolve();
    // The second request is for the grown record, which has no cached file of its size and so
    // yields nothing. A thumbnail present at the end could therefore only be the outdated result
    // of the first load.
    ASSERT_TRUE(runtime::runUntil([&] { return harness.thumbnailRequests == 2; }));
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();

    EXPECT_TRUE(store->thumbnails().empty());
}

TEST(AttachmentManagementStoreTest, DeletingQueuesTheRemovalReadsAgainThenReports) {
    const auto png = managedAttachment(kPNGId, 5, "image/png");
    const auto pdf = managedAttachment(kPDFId, 9, "application/pdf");
    AttachmentManagementStoreHarness harness({managedTask("t1", "One", {png, pdf})});
    Strings log;
    harness.accountData.setAnalytics(std::make_shared<AttachmentManagementLoggingAnalytics>(log));
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());
    // Connected after start, so the rows of the first read are not logged. The first entry can
    // then only come from a change made by the deletion.
    QObject::connect(store.get(), &AttachmentManagementStore::itemsChanged,
                     [&] { log.push_back("items " + std::to_string(store->items().size())); });
    Strings deleting;
    QObject::connect(store.get(), &AttachmentManagementStore::deletingIdChanged,
                     [&] { deleting.push_back(store->deletingId().value_or("none")); });
    const auto before = harness.account.taskOutbox().size();

    // beginDeletion claims the deletion and sets deletingId; delete_ then carries it out under the
    // same id. The id changes just twice in all, to the PNG and back to none, so delete_ does not
    // announce a claim already made.
    EXPECT_TRUE(store->beginDeletion(kPNGId));
    runtime::runToCompletion(store->delete_(kPNGId));

    const auto outbox = harness.account.taskOutbox();
    ASSERT_EQ(outbox.size(), before + 1);
    EXPECT_EQ(outbox.back().kind, "REMOVE_ATTACHMENT");
    EXPECT_EQ(harness.account.storedTask("t1")->attachments, (std::vector{pdf}));
    // The order matters: the rows are read again before the event is reported, so whoever receives
    // the event already finds the list without the attachment.
    EXPECT_EQ(log, (Strings{"items 1", "event"}));
    EXPECT_EQ(deleting, (Strings{kPNGId, "none"}));
    EXPECT_TRUE(harness.notices.empty());
    EXPECT_FALSE(store->beginDeletion(kPNGId)) << "the attachment is gone";
}

TEST(AttachmentManagementStoreTest, DeletingAllowsOneAtATimeAndReportsTheMediaType) {
    const auto pdf = managedAttachment(kPDFId, 9, "application/pdf");
    // The oddly typed attachment sits alone in its own task. A task that keeps such an attachment
    // does not validate, but removing this one leaves t2 with none, so the removal can be written.
    const auto odd = managedAttachment(kPNGId, 5, "IMAGE/PNG");
    AttachmentManagementStoreHarness harness(
        {managedTask("t1", "One", {pdf}), managedTask("t2", "Two", {odd}, "b")});
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());

    // Stops the first deletion in the middle of its work, at its task read, so that the second can
    // be tried while the first is surely unfinished.
    harness.account.holdNextTaskRead();
    auto first = store->delete_(kPDFId);
    ASSERT_TRUE(runtime::runUntil([&] { return harness.account.taskReadHeld(); }));
    // Here delete_ was called without beginDeletion before it, and it claimed the deletion by
    // itself.
    EXPECT_EQ(store->deletingId(), std::optional<std::string>(kPDFId));
    EXPECT_FALSE(store->beginDeletion(kPNGId)) << "one deletion at a time";
    // Completes while the first deletion is still held, so a refused deletion returns without
    // waiting for its turn. The same call succeeds further down, once the first has ended.
    runtime::runToCompletion(store->delete_(kPNGId));
    harness.account.releaseTaskRead();
    runtime::runToCompletion(std::move(first));
    EXPECT_EQ(harness.analytics->events.size(), 1U) << "the refused deletion reports nothing";
    runtime::runToCompletion(store->delete_(kPNGId));

    using app_logic::ProductAttachmentMediaType;
    using app_logic::ProductFlowResult;
    EXPECT_EQ(harness.analytics->events,
              (std::vector{attachmentManagementDeleteEvent(ProductAttachmentMediaType::pdf,
                                                           ProductFlowResult::succeeded),
                           // Not exactly a known type: counted as an image.
                           attachmentManagementDeleteEvent(ProductAttachmentMediaType::image,
                                                           ProductFlowResult::succeeded)}));
    EXPECT_TRUE(harness.notices.empty());
    EXPECT_TRUE(store->items().empty());
    EXPECT_EQ(store->deletingId(), std::nullopt);
}

TEST(AttachmentManagementStoreTest, ARemovalTheActionRefusesShowsTheNoticeAndReportsAFailure) {
    // Stored and read as it is, but a task keeping it does not validate, so no removal from
    // this task can be written.
    const auto odd = managedAttachment(kPNGId, 5, "IMAGE/PNG");
    const auto pdf = managedAttachment(kPDFId, 9, "application/pdf");
    // Both attachments share one task, unlike in the test above. Deleting the PDF would leave the
    // task with the oddly typed one, and that remaining task is what fails to validate.
    AttachmentManagementStoreHarness harness({managedTask("t1", "One", {pdf, odd})});
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());
    const auto before = harness.account.taskOutbox().size();

    runtime::runToCompletion(store->delete_(kPDFId));

    // The removal fails before anything is queued, so there is nothing to undo: the outbox, the
    // rows and, after the failure is reported, the empty deletingId are as they were.
    EXPECT_EQ(harness.account.taskOutbox().size(), before);
    EXPECT_EQ(harness.notices,
              (std::vector<std::pair<std::string, bool>>{{"attachmentDeleteFailedMessage", true}}));
    EXPECT_EQ(
        harness.analytics->events,
        (std::vector{attachmentManagementDeleteEvent(app_logic::ProductAttachmentMediaType::pdf,
                                                     app_logic::ProductFlowResult::failed)}));
    EXPECT_EQ(attachmentManagementIds(*store), (Strings{kPDFId, kPNGId})) << "the row stays";
    EXPECT_EQ(store->deletingId(), std::nullopt);
}

TEST(AttachmentManagementStoreTest, ALockedListRefusesSilentlyAndAForeignListWithANotice) {
    const auto locked = managedAttachment(kPDFId, 9, "application/pdf");
    const auto stray = managedAttachment(kPNGId, 5, "image/png");
    auto strayTask = managedTask("t2", "Stray", {stray}, "b");
    // The two rows now differ in their list: t1 stays in the list managedTask gives it, while t2
    // names "l9". Each takes a different path to its refusal.
    strayTask.listId = domain::ListId{"l9"};
    AttachmentManagementStoreHarness harness({managedTask("t1", "One", {locked}), strayTask});
    harness.publish(AttachmentManagementStoreHarness::everyListLocked());
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());
    // Locking does not hide rows. Both must be listed, or the refusals below could simply mean
    // that the attachment was not found.
    ASSERT_EQ(store->items().size(), 2U);
    const auto before = harness.account.taskOutbox().size();

    EXPECT_FALSE(store->beginDeletion(kPDFId));
    runtime::runToCompletion(store->delete_(kPDFId));
    // Checked before the stray attachment is tried, so the single notice found afterwards must
    // belong to that one.
    EXPECT_TRUE(harness.notices.empty());

    EXPECT_FALSE(store->beginDeletion(kPNGId));
    EXPECT_EQ(harness.notices,
              (std::vector<std::pair<std::string, bool>>{{"attachmentDeleteFailedMessage", true}}));
    EXPECT_EQ(harness.account.taskOutbox().size(), before);
    // A deletion refused at the start reports no failure to analytics, in contrast to one that
    // begins and then cannot be written.
    EXPECT_TRUE(harness.analytics->events.empty());
    EXPECT_EQ(store->deletingId(), std::nullopt);
}

TEST(AttachmentManagementStoreTest, CancellingMidDeletionClearsAtOnceAndEndsSilently) {
    const auto pdf = managedAttachment(kPDFId, 9, "application/pdf");
    AttachmentManagementStoreHarness harness({managedTask("t1", "One", {pdf})});
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());
    const auto before = harness.account.taskOutbox().size();

    harness.account.holdNextTaskRead();
    auto deleting = store->delete_(kPDFId);
    ASSERT_TRUE(runtime::runUntil([&] { return harness.account.taskReadHeld(); }));
    store->cancel();
    // Checked while the read is still held: cancel clears the id itself and does not leave that to
    // the suspended deletion.
    EXPECT_EQ(store->deletingId(), std::nullopt);
    harness.account.releaseTaskRead();
    // The suspended deletion is run to its end before the checks, so they would catch a removal, a
    // notice or an event that it still produced after the cancel.
    runtime::runToCompletion(std::move(deleting));

    EXPECT_EQ(harness.account.taskOutbox().size(), before);
    EXPECT_TRUE(harness.notices.empty());
    EXPECT_TRUE(harness.analytics->events.empty());
    EXPECT_EQ(attachmentManagementIds(*store), (Strings{kPDFId}));
}

TEST(AttachmentManagementStoreTest, SigningOutReconnectsToNothing) {
    AttachmentManagementStoreHarness harness(
        {managedTask("t1", "One", {managedAttachment(kPDFId, 9, "application/pdf")})});
    const auto store = harness.makeStore();
    runtime::runToCompletion(store->start());
    ASSERT_EQ(store->items().size(), 1U);

    harness.account.signOut();

    // Signing out empties the store, whereas cancel keeps its rows. The change arrives through the
    // event loop, so the test waits for the error state before it looks at the rest.
    ASSERT_TRUE(
        runtime::runUntil([&] { return store->state() == AttachmentManagementState::error; }));
    EXPECT_TRUE(store->items().empty());
    EXPECT_EQ(store->usage(), std::nullopt);
    // With no rows left there is nothing to claim, although the id was valid a moment ago.
    EXPECT_FALSE(store->beginDeletion(kPDFId));
}

}  // namespace attachment_management_store_test
}  // namespace quorla::app_composition
