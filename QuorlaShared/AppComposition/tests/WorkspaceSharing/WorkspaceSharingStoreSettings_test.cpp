/*
 * Checks how WorkspaceSharingStore renames a workspace, switches image compression, removes a
 * member, and leaves or deletes the workspace, against a remote whose answers the test controls.
 * An operation hands back a task; the test settles the matching remote call with answer() or
 * fail(), before the call is made or while it is pending, and runToCompletion drives the task to
 * its result. A running operation holds the store busy, and leaving or deleting also raises
 * workspaceExitInProgress(). After cancelOperation the late answer is stale: it raises no notice
 * and reports no success, but still clears the saving or exit flag.
 */
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <QSignalSpy>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppComposition/testing/WorkspaceSharingStoreTesting.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace workspace_sharing_store_settings_test {

using app_logic::WorkspaceLeaveResult;
using app_logic::WorkspaceSharingFeedbackKey;
using testing::kSharingWorkspace;
using testing::WorkspaceSharingStoreHarness;
using testing::WorkspaceSharingStoreTesting;

// Stands for a call failure whose notice was already shown, so the store ends the operation
// without raising a notice of its own.
std::exception_ptr offline() {
    return std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
}

// Stands for a failure that is not an RPCFailure, which the store turns into a notice with the
// failed key.
std::exception_ptr unexpected() {
    return std::make_exception_ptr(std::runtime_error("broken"));
}

// Notice ids count up from 1 within one store, so a test passes the number of failures it has
// caused so far: 1 for the first, 2 for the next.
WorkspaceSharingNotice failedNotice(std::int64_t id) {
    return {.id = id, .key = WorkspaceSharingFeedbackKey::failed};
}

// The feedback property cannot show a second refusal, because its value stays equal and its signal
// fires once. The revision fills that gap: it goes to 1, then 2, with a signal both times.
TEST(WorkspaceSharingStoreRename, AnInvalidNameIsRefusedBeforeAnyCallAndCountedEveryTime) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy revisions(&store, &WorkspaceSharingStore::nameValidationRevisionChanged);
    QSignalSpy feedbacks(&store, &WorkspaceSharingStore::nameFeedbackChanged);
    // A name of spaces alone counts as invalid, although the field keeps it as typed.
    store.changeName("   ");

    EXPECT_FALSE(runtime::runToCompletion(store.renameWorkspace()));
    EXPECT_EQ(store.nameFeedback(),
              (WorkspaceSharingFeedback{.key = WorkspaceSharingFeedbackKey::nameInvalid,
                                        .isError = true}));
    EXPECT_EQ(store.nameValidationRevision(), 1);

    EXPECT_FALSE(runtime::runToCompletion(store.renameWorkspace()));
    EXPECT_EQ(store.nameValidationRevision(), 2);
    EXPECT_EQ(revisions.count(), 2);
    EXPECT_EQ(feedbacks.count(), 1);
    // The name is checked before the store becomes busy or calls the remote, and the refusal shows
    // at the field, not as a notice.
    EXPECT_EQ(harness.remote->rename.count(), 0U);
    EXPECT_FALSE(store.busy());
    EXPECT_EQ(store.notice(), std::nullopt);

    // An edit clears the feedback.
    store.changeName("Team");
    EXPECT_EQ(store.nameFeedback(), std::nullopt);
}

// The field turns a line break into a space but keeps the outer spaces, so "  Our\nTeam  " is
// shown and sent as "  Our Team  ". Trimming here would change what the user typed.
TEST(WorkspaceSharingStoreRename, SendsTheFieldAsTypedAndAnswersTheCurrentOutcome) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    store.changeName("  Our\nTeam  ");

    auto accepted = store.renameWorkspace();
    // The store is busy as soon as the call returns its task, before anything drives the event
    // loop, so a second click finds it taken.
    EXPECT_TRUE(store.busy());
    harness.remote->rename.answer();
    EXPECT_TRUE(runtime::runToCompletion(std::move(accepted)));
    EXPECT_EQ(harness.remote->rename.calls(),
              (std::vector<std::tuple<domain::WorkspaceId, std::string>>{
                  {kSharingWorkspace, "  Our Team  "}}));
    EXPECT_FALSE(store.busy());
    EXPECT_EQ(store.name(), QStringLiteral("  Our Team  "));

    harness.remote->rename.fail(unexpected());
    EXPECT_FALSE(runtime::runToCompletion(store.renameWorkspace()));
    EXPECT_EQ(store.notice(), failedNotice(1));
    // A failed call is reported as a notice; the field feedback is kept for names the store itself
    // refuses.
    EXPECT_EQ(store.nameFeedback(), std::nullopt);
    EXPECT_FALSE(store.busy());
}

// Both refusals answer false without reaching the remote. The unedited name of the harness is
// valid, so the name check is not what stops the second rename.
TEST(WorkspaceSharingStoreRename, IsRefusedWhileBusyOrWithoutAWorkspace) {
    WorkspaceSharingStoreHarness harness;
    auto first = harness.store->renameWorkspace();
    EXPECT_FALSE(runtime::runToCompletion(harness.store->renameWorkspace()));
    EXPECT_EQ(harness.remote->rename.count(), 1U);
    harness.remote->rename.answer();
    EXPECT_TRUE(runtime::runToCompletion(std::move(first)));

    WorkspaceSharingStoreHarness noWorkspace({.workspaceId = std::nullopt});
    EXPECT_FALSE(runtime::runToCompletion(noWorkspace.store->renameWorkspace()));
    runtime::runToCompletion(noWorkspace.store->removeMember(domain::UserId{"user-2"}));
    // The sum covers both operations: with no workspace id there is nothing to address, so neither
    // call goes out and the store does not stay busy.
    EXPECT_EQ(noWorkspace.remote->rename.count() + noWorkspace.remote->removeMember.count(), 0U);
    EXPECT_FALSE(noWorkspace.store->busy());
}

TEST(WorkspaceSharingStoreRename, AStaleAnswerChangesNothing) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    auto rename = store.renameWorkspace();
    WorkspaceSharingStoreTesting::cancelOperation(store);
    // The spy starts after the cancel, so it counts just the signals the stale answer would cause
    // and not those of the cancel itself.
    QSignalSpy busyChanges(&store, &WorkspaceSharingStore::busyChanged);

    harness.remote->rename.fail(unexpected());

    EXPECT_FALSE(runtime::runToCompletion(std::move(rename)));
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_EQ(busyChanges.count(), 0);
}

// While the change is being saved, flags from synchronization are remembered and the chosen value
// stays on show. On failure the store falls back to the last one remembered. Here the flag starts
// false, is shown as true, and true, false, true arrive, so it ends as true; going back to the
// flag from before the change would show false.
TEST(WorkspaceSharingStoreImageCompression, AFailureShowsTheLastSynchronizedFlag) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::optional<WorkspaceSharingNotice> notice;
    };
    const std::vector<Case> cases{
        {"a call failure whose notice was shown", offline(), std::nullopt},
        {"any other failure", unexpected(), failedNotice(1)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A fresh harness for each case starts the notice ids at 1 again.
        WorkspaceSharingStoreHarness harness;
        auto& store = *harness.store;
        int synchronizedReads = 0;

        auto update = store.updateImageCompression(true, [&] {
            ++synchronizedReads;
            return std::optional<bool>();
        });
        EXPECT_TRUE(store.compressAttachmentImages());
        EXPECT_TRUE(store.imageCompressionSaving());
        store.receiveImageCompression(true);
        store.receiveImageCompression(false);
        store.receiveImageCompression(true);
        EXPECT_TRUE(store.compressAttachmentImages());

        harness.remote->imageCompression.fail(testCase.error);
        runtime::runToCompletion(std::move(update));

        EXPECT_TRUE(store.compressAttachmentImages());
        EXPECT_FALSE(store.imageCompressionSaving());
        EXPECT_FALSE(store.busy());
        EXPECT_EQ(store.notice(), testCase.notice);
        // The reader passed to the update serves the success path, so a failure must not call it.
        EXPECT_EQ(synchronizedReads, 0);
    }
}

// With nothing received during the save, the fallback is the flag from before the change.
TEST(WorkspaceSharingStoreImageCompression, AFailureWithoutANewerFlagShowsTheFlagOfBefore) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy changes(&store, &WorkspaceSharingStore::compressAttachmentImagesChanged);

    harness.remote->imageCompression.fail(unexpected());
    runtime::runToCompletion(
        store.updateImageCompression(true, [] { return std::optional<bool>(); }));

    EXPECT_FALSE(store.compressAttachmentImages());
    // One change shows the chosen value at once, false to true, and one takes it back after the
    // failure, true to false.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(harness.remote->imageCompression.calls(),
              (std::vector<std::tuple<domain::WorkspaceId, bool>>{{kSharingWorkspace, true}}));
}

// After a success the host's flag wins over the chosen one, even when it still holds the old
// value: choosing true while the host says false shows false. An empty answer leaves the chosen
// value in place.
TEST(WorkspaceSharingStoreImageCompression, ASuccessAsksTheSynchronizedFlagOnce) {
    struct Case {
        const char* name;
        std::optional<bool> synchronized;
        bool shown;
    };
    const std::vector<Case> cases{
        {"the host cannot tell", std::nullopt, true},
        {"the host holds the old flag still", false, false},
        {"the host holds the new flag", true, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WorkspaceSharingStoreHarness harness;
        auto& store = *harness.store;
        int synchronizedReads = 0;

        harness.remote->imageCompression.answer();
        runtime::runToCompletion(store.updateImageCompression(true, [&] {
            ++synchronizedReads;
            return testCase.synchronized;
        }));

        EXPECT_EQ(synchronizedReads, 1);
        EXPECT_EQ(store.compressAttachmentImages(), testCase.shown);
        EXPECT_FALSE(store.imageCompressionSaving());
        EXPECT_EQ(store.notice(), std::nullopt);
    }
}

// Two reasons to send nothing: the wanted value is already shown, or another operation holds the
// store. The first update asks for the true that is shown, the second asks for false while a
// removal is pending.
TEST(WorkspaceSharingStoreImageCompression, TheShownValueOrABusyStoreSendsNothing) {
    WorkspaceSharingStoreHarness harness({.compressAttachmentImages = true});
    auto& store = *harness.store;
    int synchronizedReads = 0;
    const auto read = [&] {
        ++synchronizedReads;
        return std::optional<bool>(true);
    };

    runtime::runToCompletion(store.updateImageCompression(true, read));
    auto removal = store.removeMember(domain::UserId{"user-2"});
    runtime::runToCompletion(store.updateImageCompression(false, read));

    EXPECT_EQ(harness.remote->imageCompression.count(), 0U);
    EXPECT_TRUE(store.compressAttachmentImages());
    EXPECT_FALSE(store.imageCompressionSaving());
    EXPECT_EQ(synchronizedReads, 0);
    // The pending removal is answered and run to its end so that no task is left open when the
    // harness goes away.
    harness.remote->removeMember.answer();
    runtime::runToCompletion(std::move(removal));
}

// The reader would answer false, so a stale success that still asked it would flip the shown flag.
// The chosen true stays, and saving must be cleared here or it would stay on with no operation
// left to end it.
TEST(WorkspaceSharingStoreImageCompression, AStaleEndOnlyClearsSaving) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    int synchronizedReads = 0;
    auto update = store.updateImageCompression(true, [&] {
        ++synchronizedReads;
        return std::optional<bool>(false);
    });
    WorkspaceSharingStoreTesting::cancelOperation(store);

    harness.remote->imageCompression.answer();
    runtime::runToCompletion(std::move(update));

    EXPECT_TRUE(store.compressAttachmentImages());
    EXPECT_FALSE(store.imageCompressionSaving());
    EXPECT_EQ(synchronizedReads, 0);
}

// Success gives no result and no notice; the store only sends the workspace and the member id, and
// the member list is left to synchronization.
TEST(WorkspaceSharingStoreRemoveMember, SendsTheMemberAndLeavesTheMembersToSync) {
    WorkspaceSharingStoreHarness harness;
    harness.remote->removeMember.answer();

    runtime::runToCompletion(harness.store->removeMember(domain::UserId{"user-2"}));

    EXPECT_EQ(harness.remote->removeMember.calls(),
              (std::vector<std::tuple<domain::WorkspaceId, domain::UserId>>{
                  {kSharingWorkspace, domain::UserId{"user-2"}}}));
    EXPECT_FALSE(harness.store->busy());
    EXPECT_EQ(harness.store->notice(), std::nullopt);
}

// Leaving answers the remote's result, or nothing on failure, while deleting answers true or
// false. A caller has to read the outcome from that value, since a failure arrives as a notice and
// not as an exception.
TEST(WorkspaceSharingStoreExit, LeaveAndDeleteAnswerTheirCurrentOutcome) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy exitChanges(&store, &WorkspaceSharingStore::workspaceExitInProgressChanged);

    auto leave = store.leaveWorkspace();
    EXPECT_TRUE(store.busy());
    EXPECT_TRUE(store.workspaceExitInProgress());
    harness.remote->leave.answer(WorkspaceLeaveResult::left);
    EXPECT_EQ(runtime::runToCompletion(std::move(leave)), WorkspaceLeaveResult::left);
    EXPECT_FALSE(store.workspaceExitInProgress());
    EXPECT_FALSE(store.busy());

    harness.remote->remove.answer();
    EXPECT_TRUE(runtime::runToCompletion(store.deleteWorkspace()));
    EXPECT_EQ(harness.remote->remove.calls(),
              (std::vector<std::tuple<domain::WorkspaceId>>{{kSharingWorkspace}}));

    harness.remote->leave.fail(unexpected());
    EXPECT_EQ(runtime::runToCompletion(store.leaveWorkspace()), std::nullopt);
    EXPECT_EQ(store.notice(), failedNotice(1));
    harness.remote->remove.fail(
        std::make_exception_ptr(app_logic::WorkspaceSharingRPCError::invalidResponse()));
    EXPECT_FALSE(runtime::runToCompletion(store.deleteWorkspace()));
    EXPECT_EQ(store.notice(), failedNotice(2));
    EXPECT_FALSE(store.workspaceExitInProgress());
    // Four exits ran, two leaves and two deletions, and each raised and cleared the flag: 4 x 2 =
    // 8 signals.
    EXPECT_EQ(exitChanges.count(), 8);
}

// Cancelling makes the deletion stale but does not end the exit, because its call is still with
// the remote. Until that call answers, a further leave or delete is refused, which keeps a second
// exit from being sent.
TEST(WorkspaceSharingStoreExit, ASecondExitIsRefusedAtOnceEvenAfterACancel) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    auto deletion = store.deleteWorkspace();

    EXPECT_EQ(runtime::runToCompletion(store.leaveWorkspace()), std::nullopt);
    WorkspaceSharingStoreTesting::cancelOperation(store);
    EXPECT_FALSE(runtime::runToCompletion(store.deleteWorkspace()));
    EXPECT_EQ(runtime::runToCompletion(store.leaveWorkspace()), std::nullopt);

    EXPECT_EQ(harness.remote->leave.count(), 0U);
    EXPECT_EQ(harness.remote->remove.count(), 1U);
    EXPECT_EQ(store.notice(), std::nullopt);
    harness.remote->remove.answer();
    // The remote confirmed the deletion, yet the task answers false because the operation was
    // cancelled before the answer came.
    EXPECT_FALSE(runtime::runToCompletion(std::move(deletion)));
    EXPECT_FALSE(store.busy());
    EXPECT_FALSE(store.workspaceExitInProgress());
}

// The exit flag and the busy state have separate owners. The stale leave clears its own exit flag
// but must not release the store, which the removal now holds.
TEST(WorkspaceSharingStoreExit, AStaleLeaveStillEndsTheExit) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    auto leave = store.leaveWorkspace();
    WorkspaceSharingStoreTesting::cancelOperation(store);
    // Another operation now holds the store.
    auto removal = store.removeMember(domain::UserId{"user-2"});
    ASSERT_TRUE(store.busy());

    harness.remote->leave.answer(WorkspaceLeaveResult::left);

    EXPECT_EQ(runtime::runToCompletion(std::move(leave)), std::nullopt);
    EXPECT_TRUE(store.busy());
    EXPECT_FALSE(store.workspaceExitInProgress());
    EXPECT_EQ(store.notice(), std::nullopt);
    harness.remote->removeMember.answer();
    runtime::runToCompletion(std::move(removal));
    EXPECT_FALSE(store.busy());
}

TEST(WorkspaceSharingStoreExit, AnAnswerAfterTheStoreWasDestroyedIsDropped) {
    WorkspaceSharingStoreHarness harness;
    auto leave = harness.store->leaveWorkspace();
    // The task outlives the store here, so once the answer arrives it has to notice that the store
    // is gone before touching it, and then answers nothing.
    harness.store.reset();

    harness.remote->leave.answer(WorkspaceLeaveResult::left);

    EXPECT_EQ(runtime::runToCompletion(std::move(leave)), std::nullopt);
}

}  // namespace workspace_sharing_store_settings_test
}  // namespace quorla::app_composition
