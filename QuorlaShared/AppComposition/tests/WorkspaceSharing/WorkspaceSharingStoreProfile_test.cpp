/*
 * Exercises the profile side of WorkspaceSharingStore: editing a draft, saving it under a stored
 * attempt, resending after a failure or a restart, uploading a picked image and discarding edits.
 * The tests script the harness fakes with answer or fail, either ahead of the call or while a save
 * is waiting on them, then drive the event loop and compare the recorded calls with the store's
 * state. A full save passes through images (only for a picked image), attempts loads, attempts
 * saves, the remote profileUpdate and attempts clears, in that order. Where it matters what
 * outlives a store, KeychainAttempts replaces the scripted attempts fake.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <QSignalSpy>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingProfileUpdateAttemptStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppComposition/testing/WorkspaceSharingStoreTesting.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "AppLogic/testing/WorkspaceSharing/WorkspaceProfileSourcePrinting.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/SecureStoreKeys.h"
#include "Secrets/testing/InMemorySecretBackend.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_composition {
namespace workspace_sharing_store_profile_test {

using app_logic::WorkspaceProfileUpdateSource;
using app_logic::WorkspaceSharingFeedbackKey;
using app_logic::WorkspaceSharingRPCError;
using testing::kSharingWorkspace;
using testing::WorkspaceSharingStoreHarness;
using testing::WorkspaceSharingStoreTesting;
using Avatar = app_logic::EditableMembershipAvatar;
using Source = WorkspaceProfileUpdateSource;
using ProfileUpdateCall = std::tuple<domain::WorkspaceId, sync::LocalOperationId, Source>;

// The emoji a harness starts with when it is given no profile, so tests that never choose one
// still expect kDog in the request.
const std::string kDog = WorkspaceSharingStoreHarness::drawnEmoji(0);
// Must differ from kDog, since tests tell an accepted emoji choice from an ignored one by which of
// the two turns up.
const std::string kFox = "\U0001F98A";
const std::string kObjectKey = "avatars/AAAAAAAAAAAAAAAAAAAAAA/BBBBBBBBBBBBBBBBBBBBBB";

// Used as the profile a harness starts from. Discarding a draft has to come back to exactly this
// name and emoji.
domain::MembershipProfile annProfile() {
    return {.avatar = {domain::MembershipAvatar::Emoji{kDog}}, .displayName = "Ann"};
}

// A NewProfile source carries avatar and name together, whereas PreserveAvatar carries the name
// alone. Comparing against this therefore also checks which of the two forms the store chose.
Source emojiSource(const std::string& emoji, const std::string& name) {
    return {Source::NewProfile{{.avatar = {Avatar::Emoji{emoji}}, .displayName = name}}};
}

Source uploadedSource(const std::string& objectKey, const std::string& name) {
    return {
        Source::NewProfile{{.avatar = {Avatar::UploadedImage{objectKey}}, .displayName = name}}};
}

// A failure whose notice is shown by the call itself, so the store is expected to add none of its
// own.
std::exception_ptr offline() {
    return std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
}

std::exception_ptr unavailable() {
    return std::make_exception_ptr(
        app_logic::RPCFailure(app_logic::RPCFailure::ServiceUnavailable{}));
}

// Takes a plain int so that cases can also use 0 and 42, which lie outside the named reasons 1 to
// 11.
std::exception_ptr profileRejected(int reason) {
    return std::make_exception_ptr(WorkspaceSharingRPCError::profileUpdateRejected(
        static_cast<taskapp::v1::UpdateMembershipProfileRejectionReason>(reason)));
}

// An error of a type the store has no special handling for. It ends in the general failed notice,
// or in imageUploadFailed when the upload throws it.
std::exception_ptr broken() {
    return std::make_exception_ptr(std::runtime_error("broken"));
}

// Notice ids count up from 1 within one store, so expecting id 1 also proves that no earlier
// notice was raised, and id 2 that the same feedback was raised a second time.
WorkspaceSharingNotice notice(std::int64_t id, WorkspaceSharingFeedbackKey key) {
    return {.id = id, .key = key};
}

// The real attempt store over an in-memory keychain; harnesses over the same keychain stand for
// the application before and after a restart.
struct KeychainAttempts {
    // Each call makes a new store object over the one shared backend, so an attempt written
    // through one is readable through the next. The user id is fixed because it is part of the
    // item's key.
    [[nodiscard]] std::shared_ptr<WorkspaceProfileUpdateAttemptPort> store() const {
        return std::make_shared<WorkspaceSharingProfileUpdateAttemptStore>(
            std::make_shared<secrets::KeychainStore>("app.quorla.Quorla", backend),
            [] { return std::optional<domain::UserId>(domain::UserId{"user-1"}); });
    }
    // Reads the backend directly instead of asking the store under test. The service name, user id
    // and workspace must match those the attempt was written with, or this would report false
    // whatever had been saved.
    [[nodiscard]] bool holdsAttempt() const {
        return backend
            ->item("app.quorla.Quorla", secrets::SecureStoreKeys::workspaceProfileUpdateAttempt(
                                            "user-1", kSharingWorkspace.value))
            .has_value();
    }

    // Owned here and not by a harness, so its items outlive any harness destroyed in the middle of
    // a test.
    std::shared_ptr<secrets::testing::InMemorySecretBackend> backend =
        std::make_shared<secrets::testing::InMemorySecretBackend>();
};

// A harness over the keychain whose store edits and then saves the display name `name`; the
// server call is left waiting.
QCoro::Task<void> startSave(WorkspaceSharingStoreHarness& harness, const std::string& name) {
    // The draft is edited before the save begins, and the store's own task is handed back. The
    // caller has to keep that task and run it to completion.
    harness.store->changeDisplayName(name);
    return harness.store->saveProfile();
}

// Answers, ahead, a save of an update that was never stored, accepted by the server.
void answerNewSave(WorkspaceSharingStoreHarness& harness) {
    // No value means that no operation id is on record for this update, so the save draws a new
    // one. Each fake gets a single answer, which is why a second save in the same test needs
    // another call to this function.
    harness.attempts->loads.answer(std::nullopt);
    harness.attempts->saves.answer();
    harness.remote->profileUpdate.answer();
    harness.attempts->clears.answer();
}

TEST(WorkspaceSharingStoreProfileSave, SendsTheNameAsTypedUnderAStoredAttemptAndClearsIt) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy saved(&store, &WorkspaceSharingStore::profileSaveRevisionChanged);
    // The blanks around the name are deliberate: they must survive into both the draft and the
    // request, so trimming anywhere on the way would fail the comparisons below.
    store.changeDisplayName("  Ann ");
    EXPECT_EQ(store.displayName(), QStringLiteral("  Ann "));
    EXPECT_TRUE(store.profileDirty());

    // The save runs at once up to its first unanswered call, so busy is already true before the
    // event loop has turned.
    auto save = store.saveProfile();
    EXPECT_TRUE(store.busy());
    harness.attempts->loads.answer(std::nullopt);
    harness.attempts->saves.answer();
    // The server call has no answer yet, so the loop goes idle with the save waiting there. That
    // makes it possible to look at the stored attempt before the outcome is known.
    runtime::runUntilIdle();
    const auto expected = emojiSource(kDog, "  Ann ");
    // The fingerprint covers the workspace and the source, and is computed here from the expected
    // source. A save that sent a different name or emoji would store a different one.
    const auto fingerprint =
        app_logic::WorkspaceProfileUpdateLogic::fingerprint(kSharingWorkspace, expected);
    // The attempt is stored before anything is sent.
    ASSERT_EQ(harness.attempts->saves.count(), 1U);
    EXPECT_EQ(harness.attempts->saves.calls()[0],
              std::make_tuple(fingerprint, sync::LocalOperationId{"operation-1"}, expected,
                              kSharingWorkspace));
    EXPECT_EQ(harness.remote->profileUpdate.calls(),
              (std::vector<ProfileUpdateCall>{
                  {kSharingWorkspace, sync::LocalOperationId{"operation-1"}, expected}}));

    harness.remote->profileUpdate.answer();
    harness.attempts->clears.answer();
    runtime::runToCompletion(std::move(save));
    // The clear names the operation id as well as the workspace, so it is aimed at the attempt
    // that was just accepted.
    EXPECT_EQ(harness.attempts->clears.calls(),
              (std::vector<std::tuple<sync::LocalOperationId, domain::WorkspaceId>>{
                  {sync::LocalOperationId{"operation-1"}, kSharingWorkspace}}));
    EXPECT_FALSE(store.busy());
    EXPECT_FALSE(store.profileDirty());
    EXPECT_FALSE(store.profileRetryPending());
    EXPECT_EQ(store.profileSaveRevision(), 1);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(store.notice(), std::nullopt);
}

TEST(WorkspaceSharingStoreProfileSave, AnInvalidNameOrEmojiSendsNothing) {
    struct Case {
        const char* name;
        std::string displayName;
        std::string emoji;
        std::optional<WorkspaceSharingFeedback> feedback;
        std::optional<WorkspaceSharingNotice> notice;
    };
    // A bad name gives feedback tied to the name field, while a bad emoji gives a notice and no
    // feedback. Exactly one of the two is set in each case.
    const std::vector<Case> cases{
        {"blanks only",
         "  \t ",
         kDog,
         WorkspaceSharingFeedback{.key = WorkspaceSharingFeedbackKey::displayNameRequired},
         {}},
        {"51 code points",
         std::string(51, 'a'),
         kDog,
         WorkspaceSharingFeedback{.key = WorkspaceSharingFeedbackKey::displayNameTooLong},
         {}},
        {"an emoji that is no emoji", "Ann", "ab", std::nullopt,
         notice(1, WorkspaceSharingFeedbackKey::profileSaveFailed)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WorkspaceSharingStoreHarness harness;
        auto& store = *harness.store;
        // Choosing an emoji does not reject a bad one here. The bad value stays in the draft and
        // is only caught by the save.
        store.selectEmoji(testCase.emoji);
        store.changeDisplayName(testCase.displayName);

        runtime::runToCompletion(store.saveProfile());
        EXPECT_EQ(store.displayNameFeedback(), testCase.feedback);
        // The revision counts failed name checks: 1 after the first save and 2 after the second. A
        // refused emoji leaves it at 0 both times.
        EXPECT_EQ(store.profileValidationRevision(), testCase.feedback ? 1 : 0);
        EXPECT_EQ(store.notice(), testCase.notice);
        // Each failed check counts again, with the same feedback.
        runtime::runToCompletion(store.saveProfile());
        EXPECT_EQ(store.profileValidationRevision(), testCase.feedback ? 2 : 0);
        // callCount covers every call to the attempt store, so this shows that validation comes
        // before even the lookup of an earlier attempt.
        EXPECT_EQ(harness.attempts->callCount(), 0U);
        EXPECT_EQ(harness.remote->profileUpdate.count(), 0U);
        EXPECT_FALSE(store.busy());
        EXPECT_TRUE(store.profileDirty());
    }
}

TEST(WorkspaceSharingStoreProfileSave, IsRefusedWhileBusyOrPickingAndWithoutAWorkspace) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    // While an image is being picked a save returns at once and silently. The single load counted
    // below belongs to the save started after picking has ended.
    store.setImageSelectionInProgress(true);
    runtime::runToCompletion(store.saveProfile());
    store.setImageSelectionInProgress(false);
    auto first = store.saveProfile();
    // This one completes although the first save is still waiting on its load. It is dropped, not
    // queued, so the load count stays at 1.
    runtime::runToCompletion(store.saveProfile());
    EXPECT_EQ(harness.attempts->loads.count(), 1U);
    EXPECT_EQ(store.notice(), std::nullopt);
    // Ends the waiting save so that its task can be run to completion before the test moves on.
    harness.attempts->loads.fail(broken());
    runtime::runToCompletion(std::move(first));

    // A missing workspace is reported with a notice, unlike the two silent refusals above.
    WorkspaceSharingStoreHarness noWorkspace({.workspaceId = std::nullopt});
    runtime::runToCompletion(noWorkspace.store->saveProfile());
    EXPECT_EQ(noWorkspace.store->notice(), notice(1, WorkspaceSharingFeedbackKey::failed));
    EXPECT_EQ(noWorkspace.attempts->callCount(), 0U);
}

TEST(WorkspaceSharingStoreProfileSave, AKeptImageAvatarSendsOnlyTheNewName) {
    domain::MembershipProfile imageProfile{
        .avatar = {domain::ImageAvatar{.byteSize = 2048,
                                       .height = 512,
                                       .mimeType = domain::ImageAvatarMimeType::jpeg,
                                       .objectKey = kObjectKey,
                                       .version = 1,
                                       .width = 512}},
        .displayName = "Ann"};
    WorkspaceSharingStoreHarness harness({.profile = imageProfile});
    auto& store = *harness.store;
    ASSERT_TRUE(store.imageAvatarSelected());
    // Only the name changes, so the image stays the server's own. The request must be
    // PreserveAvatar with Bo, and nothing may be uploaded again.
    store.changeDisplayName("Bo");
    answerNewSave(harness);

    runtime::runToCompletion(store.saveProfile());
    EXPECT_EQ(harness.remote->profileUpdate.calls(),
              (std::vector<ProfileUpdateCall>{{kSharingWorkspace,
                                               sync::LocalOperationId{"operation-1"},
                                               {Source::PreserveAvatar{"Bo"}}}}));
    EXPECT_EQ(harness.images->uploads.count(), 0U);
}

TEST(WorkspaceSharingStoreProfileSave, AFailureKeepsOrClearsTheAttemptByItsKind) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        bool retained;
        std::optional<WorkspaceSharingNotice> notice;
    };
    // An attempt is kept unless the outcome is known to be final. A reason of 0 or 42 cannot be
    // judged, so it counts as worth retrying. A source that no request can carry would fail the
    // same way each time, so that attempt is dropped. Refusals and transport failures raise no
    // notice from the store, while the remaining errors raise failed.
    std::vector<Case> cases{
        {"offline, its notice shown by the call", offline(), true, std::nullopt},
        {"service unavailable", unavailable(), true, std::nullopt},
        {"a retryable refusal", profileRejected(9), true, std::nullopt},
        {"a final refusal", profileRejected(6), false, std::nullopt},
        {"a refusal without a reason", profileRejected(0), true, std::nullopt},
        {"a refusal of an unknown reason", profileRejected(42), true, std::nullopt},
        {"a source no request can carry",
         std::make_exception_ptr(WorkspaceSharingRPCError::invalidProfileSource()), false,
         notice(1, WorkspaceSharingFeedbackKey::failed)},
        {"an answer that breaks the contract",
         std::make_exception_ptr(WorkspaceSharingRPCError::invalidResponse()), true,
         notice(1, WorkspaceSharingFeedbackKey::failed)},
        {"any other error", broken(), true, notice(1, WorkspaceSharingFeedbackKey::failed)},
    };
    // Every named refusal: only a failed transaction or cleanup scheduling may pass on a retry.
    for (int reason = 1; reason <= 11; ++reason) {
        const bool retryable =
            reason ==
                taskapp::v1::UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_CLEANUP_SCHEDULING_FAILED ||
            reason == taskapp::v1::UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_TRANSACTION_FAILED;
        cases.push_back({"a named refusal", profileRejected(reason), retryable, std::nullopt});
    }
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The named refusals all share one name, so the index tells them apart. The nine cases
        // above take 0 to 8, so reason 1 is index 9 and reason 11 is index 19. The subtraction
        // needs the loop to iterate by reference over the vector itself.
        SCOPED_TRACE(&testCase - cases.data());
        KeychainAttempts keychain;
        WorkspaceSharingStoreHarness harness({.attempts = keychain.store()});
        auto& store = *harness.store;
        auto save = startSave(harness, "Ann");
        // The attempt store is the real one here and takes no scripted answers, so the loop is
        // simply driven until the request has gone out.
        ASSERT_TRUE(runtime::runUntil([&] { return harness.remote->profileUpdate.count() == 1; }));
        // Checked before the failure arrives. Without it, the cases that expect no attempt
        // afterwards would also pass if none had ever been written.
        EXPECT_TRUE(keychain.holdsAttempt());

        harness.remote->profileUpdate.fail(testCase.error);
        runtime::runToCompletion(std::move(save));
        EXPECT_EQ(keychain.holdsAttempt(), testCase.retained);
        EXPECT_EQ(store.profileRetryPending(), testCase.retained);
        EXPECT_EQ(store.notice(), testCase.notice);
        EXPECT_TRUE(store.profileDirty());
        EXPECT_FALSE(store.busy());
        // Saving stays possible after each kind of failure. With a retry pending, it is the way to
        // resend.
        EXPECT_EQ(store.saveDisabled(), false);
    }
}

TEST(WorkspaceSharingStoreProfileSave, ARetryPendingFreezesTheDraftAndResendsUnderTheSameId) {
    KeychainAttempts keychain;
    WorkspaceSharingStoreHarness harness({.attempts = keychain.store()});
    auto& store = *harness.store;
    auto save = startSave(harness, "Ann");
    ASSERT_TRUE(runtime::runUntil([&] { return harness.remote->profileUpdate.count() == 1; }));
    harness.remote->profileUpdate.fail(offline());
    runtime::runToCompletion(std::move(save));
    ASSERT_TRUE(store.profileRetryPending());

    // Created after the failed save, so it counts only signals caused by the edits that follow.
    QSignalSpy edits(&store, &WorkspaceSharingStore::emojiChanged);
    // All four kinds of edit have to be ignored. The pending retry resends the stored update, and
    // a changed draft would no longer show what is being sent.
    store.selectEmoji(kFox);
    store.changeDisplayName("Bo");
    store.selectImage(QByteArray("picked"));
    store.setImageSelectionInProgress(true);
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(store.displayName(), QStringLiteral("Ann"));
    EXPECT_EQ(store.draftImageData(), std::nullopt);
    EXPECT_FALSE(store.imageSelectionInProgress());

    harness.remote->profileUpdate.answer();
    // The same call that starts a new save acts as the retry while one is pending. It sends the
    // stored source again under operation-1 and does not draw a new id.
    runtime::runToCompletion(store.saveProfile());
    const auto sent = emojiSource(kDog, "Ann");
    EXPECT_EQ(harness.remote->profileUpdate.calls(),
              (std::vector<ProfileUpdateCall>{
                  {kSharingWorkspace, sync::LocalOperationId{"operation-1"}, sent},
                  {kSharingWorkspace, sync::LocalOperationId{"operation-1"}, sent}}));
    EXPECT_FALSE(store.profileRetryPending());
    EXPECT_FALSE(store.profileDirty());
    EXPECT_FALSE(keychain.holdsAttempt());
    EXPECT_EQ(store.profileSaveRevision(), 1);
}

TEST(WorkspaceSharingStoreProfileSave, AStoreAfterARestartResendsTheAttemptUnderItsId) {
    KeychainAttempts keychain;
    {
        // This harness dies at the end of the block, taking its store and draft with it. Only the
        // keychain item carries over.
        WorkspaceSharingStoreHarness before({.attempts = keychain.store()});
        auto save = startSave(before, "Ann");
        ASSERT_TRUE(runtime::runUntil([&] { return before.remote->profileUpdate.count() == 1; }));
        before.remote->profileUpdate.fail(offline());
        runtime::runToCompletion(std::move(save));
    }

    // The new harness numbers its operations from its own counter. Moving that to 100 means a
    // newly drawn id could not turn out as operation-1 by chance, so seeing operation-1 proves the
    // id came from the keychain.
    WorkspaceSharingStoreHarness after({.profile = annProfile(), .attempts = keychain.store()});
    *after.issuedOperations = 100;
    after.remote->profileUpdate.answer();
    // Starting the store is enough to resend. No edit or save by the user is needed.
    runtime::runToCompletion(after.store->start());
    EXPECT_EQ(
        after.remote->profileUpdate.calls(),
        (std::vector<ProfileUpdateCall>{
            {kSharingWorkspace, sync::LocalOperationId{"operation-1"}, emojiSource(kDog, "Ann")}}));
    EXPECT_FALSE(keychain.holdsAttempt());
    EXPECT_FALSE(after.store->profileRetryPending());
    EXPECT_EQ(after.store->profileSaveRevision(), 1);
}

TEST(WorkspaceSharingStoreProfileSave, AFailingAttemptStoreLeavesARetryPending) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    // The lookup fails before an operation id exists. The store still treats the save as
    // unresolved, because it cannot tell whether an earlier attempt is on record.
    harness.attempts->loads.fail(broken());
    runtime::runToCompletion(startSave(harness, "Ann"));
    EXPECT_EQ(store.notice(), notice(1, WorkspaceSharingFeedbackKey::failed));
    EXPECT_TRUE(store.profileRetryPending());
    EXPECT_EQ(harness.remote->profileUpdate.count(), 0U);
    // No operation id was known, so nothing is cleared.
    EXPECT_EQ(harness.attempts->clears.count(), 0U);

    // The retry reads the stored attempt; that failing too raises the notice again.
    harness.attempts->pending.fail(broken());
    runtime::runToCompletion(store.saveProfile());
    EXPECT_EQ(store.notice(), notice(2, WorkspaceSharingFeedbackKey::failed));
    EXPECT_TRUE(store.profileRetryPending());

    // Nothing stored after all: the retry ends, and the draft can be edited again.
    harness.attempts->pending.answer(std::nullopt);
    // The third try finds nothing pending, so it only lifts the freeze. It does not go on to send
    // the draft, and the last notice is still number 2.
    runtime::runToCompletion(store.saveProfile());
    EXPECT_FALSE(store.profileRetryPending());
    EXPECT_EQ(harness.remote->profileUpdate.count(), 0U);
    EXPECT_EQ(store.notice(), notice(2, WorkspaceSharingFeedbackKey::failed));
}

TEST(WorkspaceSharingStoreProfileSave, AFailedWriteOrClearOfTheAttemptIsJudgedByTheSave) {
    // A failed record is unexpected and kept; a failed clear changes nothing of the save's result.
    WorkspaceSharingStoreHarness recording;
    recording.attempts->loads.answer(std::nullopt);
    // Failing to write the attempt stops the save before the request, so nothing is ever sent that
    // could not be resent under the same id.
    recording.attempts->saves.fail(broken());
    runtime::runToCompletion(startSave(recording, "Ann"));
    EXPECT_EQ(recording.remote->profileUpdate.count(), 0U);
    EXPECT_EQ(recording.attempts->clears.count(), 0U);
    EXPECT_TRUE(recording.store->profileRetryPending());
    EXPECT_EQ(recording.store->notice(), notice(1, WorkspaceSharingFeedbackKey::failed));

    struct Case {
        const char* name;
        std::optional<std::exception_ptr> answer;  // none: accepted
        bool saved;
    };
    const std::vector<Case> cases{
        {"accepted", std::nullopt, true},
        {"a final refusal", profileRejected(6), false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WorkspaceSharingStoreHarness harness;
        auto& store = *harness.store;
        harness.attempts->loads.answer(std::nullopt);
        harness.attempts->saves.answer();
        if (testCase.answer) {
            harness.remote->profileUpdate.fail(*testCase.answer);
        } else {
            harness.remote->profileUpdate.answer();
        }
        // The clear fails in both cases, after the server has already decided. The result must
        // follow the server's answer alone, with no notice and no retry for the failed clear.
        harness.attempts->clears.fail(broken());

        runtime::runToCompletion(startSave(harness, "Ann"));
        EXPECT_EQ(harness.attempts->clears.count(), 1U);
        EXPECT_FALSE(store.profileRetryPending());
        // A refused update leaves the draft differing from the saved profile, while an accepted
        // one becomes the saved profile.
        EXPECT_EQ(store.profileDirty(), !testCase.saved);
        EXPECT_EQ(store.profileSaveRevision(), testCase.saved ? 1 : 0);
        EXPECT_EQ(store.notice(), std::nullopt);
        EXPECT_FALSE(store.busy());
    }
}

TEST(WorkspaceSharingStoreProfileSave, AStaleAnswerKeepsTheAttemptAndChangesNothing) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    harness.attempts->loads.answer(std::nullopt);
    harness.attempts->saves.answer();
    auto save = startSave(harness, "Bo");
    ASSERT_TRUE(runtime::runUntil([&] { return harness.remote->profileUpdate.count() == 1; }));
    // Cancelled while the request is still waiting, so the answer that follows belongs to an
    // operation that is no longer current.
    WorkspaceSharingStoreTesting::cancelOperation(store);

    // The same error in a live save would raise the failed notice and leave a retry pending. That
    // neither happens shows that the late answer was ignored.
    harness.remote->profileUpdate.fail(broken());
    runtime::runToCompletion(std::move(save));
    // The outcome was never judged, so the attempt stays stored, although the store itself shows
    // no retry pending.
    EXPECT_EQ(harness.attempts->clears.count(), 0U);
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_FALSE(store.profileRetryPending());
    EXPECT_TRUE(store.profileDirty());
}

TEST(WorkspaceSharingStoreProfileImage, APickedImageIsUploadedOnlyWhenTheProfileIsSent) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    store.selectImage(QByteArray("picked"));
    EXPECT_TRUE(store.imageAvatarSelected());
    EXPECT_EQ(store.draftImageData(), QByteArray("picked"));
    // The picked bytes are held apart from the avatar value, which goes on reporting the emoji
    // until the profile has been saved.
    EXPECT_EQ(store.avatar(), annProfile().avatar);
    EXPECT_EQ(harness.images->uploads.count(), 0U);

    auto save = store.saveProfile();
    // The upload is the first step of the save. Its answer is held back so that busy can be
    // checked while the upload is running.
    ASSERT_TRUE(runtime::runUntil([&] { return harness.images->uploads.count() == 1; }));
    EXPECT_EQ(harness.images->uploads.calls()[0],
              std::make_tuple(QByteArray("picked"), sync::LocalOperationId{"operation-1"}));
    EXPECT_TRUE(store.busy());
    harness.images->uploads.answer(kObjectKey);
    answerNewSave(harness);
    runtime::runToCompletion(std::move(save));
    // The upload used operation-1, and the profile update draws its own id, operation-2. The
    // source now names the uploaded object and no longer the picked bytes.
    EXPECT_EQ(
        harness.remote->profileUpdate.calls(),
        (std::vector<ProfileUpdateCall>{{kSharingWorkspace, sync::LocalOperationId{"operation-2"},
                                         uploadedSource(kObjectKey, "Ann")}}));
    EXPECT_EQ(store.draftImageData(), std::nullopt);
    EXPECT_TRUE(store.imageAvatarSelected());
    EXPECT_EQ(store.profileSaveRevision(), 1);

    // The uploaded image is on the server now: a new name keeps it.
    store.changeDisplayName("Bo");
    // This save sends only the name under operation-3, and the upload count stays at 1.
    answerNewSave(harness);
    runtime::runToCompletion(store.saveProfile());
    EXPECT_EQ(harness.remote->profileUpdate.calls().back(),
              (ProfileUpdateCall{kSharingWorkspace,
                                 sync::LocalOperationId{"operation-3"},
                                 {Source::PreserveAvatar{"Bo"}}}));
    EXPECT_EQ(harness.images->uploads.count(), 1U);
}

TEST(WorkspaceSharingStoreProfileImage, AFailedUploadKeepsTheDraft) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::optional<WorkspaceSharingNotice> notice;
    };
    const std::vector<Case> cases{
        {"any failure", broken(), notice(1, WorkspaceSharingFeedbackKey::imageUploadFailed)},
        {"a failure whose notice was shown", offline(), std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WorkspaceSharingStoreHarness harness({.profile = annProfile()});
        auto& store = *harness.store;
        store.selectImage(QByteArray("picked"));
        harness.images->uploads.fail(testCase.error);

        runtime::runToCompletion(store.saveProfile());
        EXPECT_EQ(store.notice(), testCase.notice);
        EXPECT_FALSE(store.busy());
        EXPECT_EQ(store.draftImageData(), QByteArray("picked"));
        EXPECT_TRUE(store.profileDirty());
        EXPECT_FALSE(store.profileRetryPending());
        // The upload comes before the attempt store is touched, so a failure here leaves nothing
        // to resend. The draft stays editable and the next save would start with the upload again.
        EXPECT_EQ(harness.attempts->callCount(), 0U);
    }
}

TEST(WorkspaceSharingStoreProfileImage, ACancelledUploadEndsTheSaveAndItsLateKeyChangesNothing) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    store.selectImage(QByteArray("picked"));
    auto save = store.saveProfile();
    ASSERT_TRUE(runtime::runUntil([&] { return harness.images->uploads.count() == 1; }));
    // Created once the store is already busy, so the only change it should see is the fall back to
    // idle.
    QSignalSpy busyChanges(&store, &WorkspaceSharingStore::busyChanged);

    // The store turns idle straight away, without waiting for the upload to return. The
    // cancellation reaches the upload through both the fake's cancel count and the token it was
    // given.
    store.cancelImageUpload();
    EXPECT_FALSE(store.busy());
    EXPECT_EQ(busyChanges.count(), 1);
    EXPECT_EQ(harness.images->cancelCount, 1);
    EXPECT_TRUE(harness.images->tokens.at(0).isCancelled());

    // The upload answers with a key after all, which wakes the suspended save. It must notice that
    // it was cancelled and stop before the attempt store and the server.
    harness.images->uploads.answer(kObjectKey);
    runtime::runToCompletion(std::move(save));
    EXPECT_EQ(harness.attempts->callCount(), 0U);
    EXPECT_EQ(harness.remote->profileUpdate.count(), 0U);
    EXPECT_EQ(store.notice(), std::nullopt);
    // Still 1: the late ending must not report idle a second time.
    EXPECT_EQ(busyChanges.count(), 1);
    EXPECT_EQ(store.draftImageData(), QByteArray("picked"));
    EXPECT_TRUE(store.profileDirty());
}

TEST(WorkspaceSharingStoreProfileImage, AFinishedUploadCancelsNoLaterOperation) {
    struct Case {
        const char* name;
        bool uploaded;
    };
    // Whether the upload ended well or badly, the store must forget it. Otherwise a later cancel
    // could hit whatever operation is running by then.
    for (const auto& testCase : std::vector<Case>{{"uploaded", true}, {"failed", false}}) {
        SCOPED_TRACE(testCase.name);
        WorkspaceSharingStoreHarness harness({.profile = annProfile()});
        auto& store = *harness.store;
        store.selectImage(QByteArray("picked"));
        if (testCase.uploaded) {
            harness.images->uploads.answer(kObjectKey);
            answerNewSave(harness);
        } else {
            harness.images->uploads.fail(broken());
        }
        runtime::runToCompletion(store.saveProfile());

        auto rename = store.renameWorkspace();
        ASSERT_TRUE(store.busy());
        // Both calls would stop an upload in progress. Here the running operation is a rename,
        // which has to stay busy and still finish with true.
        store.cancelImageUpload();
        store.discardProfileDraft();
        EXPECT_TRUE(store.busy());
        harness.remote->rename.answer();
        EXPECT_TRUE(runtime::runToCompletion(std::move(rename)));
        EXPECT_FALSE(store.busy());
    }
}

TEST(WorkspaceSharingStoreProfileImage, ChoosingAnEmojiDropsThePickedImage) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    store.selectImage(QByteArray("picked"));
    store.selectEmoji(kFox);
    EXPECT_EQ(store.draftImageData(), std::nullopt);
    EXPECT_FALSE(store.imageAvatarSelected());
    EXPECT_EQ(store.avatar(), (domain::MembershipAvatar{domain::MembershipAvatar::Emoji{kFox}}));

    store.selectImage(QByteArray("picked"));
    // Going back to the emoji avatar restores the last emoji chosen, which is kFox and not the
    // kDog of the saved profile.
    store.selectEmojiAvatar();
    EXPECT_EQ(store.draftImageData(), std::nullopt);
    EXPECT_EQ(store.emoji(), QString::fromStdString(kFox));

    QSignalSpy picking(&store, &WorkspaceSharingStore::imageSelectionInProgressChanged);
    store.setImageSelectionInProgress(true);
    // Reporting a failed selection raises the notice but does not end the picking state. The one
    // signal counted comes from turning it on.
    store.imageSelectionFailed();
    EXPECT_EQ(store.notice(), notice(1, WorkspaceSharingFeedbackKey::imageUploadFailed));
    EXPECT_TRUE(store.imageSelectionInProgress());
    EXPECT_EQ(picking.count(), 1);
}

TEST(WorkspaceSharingStoreProfileDraft, DiscardResetsAnEditedDraftAndLeavesAnUntouchedOne) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    store.setImageSelectionInProgress(true);
    QSignalSpy names(&store, &WorkspaceSharingStore::displayNameChanged);
    // With nothing edited, discarding still asks for the upload to be cancelled and ends the
    // picking state. It leaves the name alone and sends no change signal for it.
    store.discardProfileDraft();
    EXPECT_EQ(harness.images->cancelCount, 1);
    EXPECT_FALSE(store.imageSelectionInProgress());
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(store.emoji(), QString::fromStdString(kDog));

    store.changeDisplayName("Bo");
    store.selectImage(QByteArray("picked"));
    // With real edits both the name and the picked image go back to the saved profile, and the
    // cancel count rises from 1 to 2.
    store.discardProfileDraft();
    EXPECT_EQ(harness.images->cancelCount, 2);
    EXPECT_EQ(store.displayName(), QStringLiteral("Ann"));
    EXPECT_EQ(store.draftImageData(), std::nullopt);
    EXPECT_FALSE(store.imageAvatarSelected());
    EXPECT_FALSE(store.profileDirty());
}

TEST(WorkspaceSharingStoreProfileDraft, DiscardWhileAnotherOperationRunsKeepsTheDraft) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    store.changeDisplayName("Bo");
    auto rename = store.renameWorkspace();
    ASSERT_TRUE(store.busy());

    // While a rename is running the discard has no effect on the draft: Bo stays, and so does the
    // busy state that belongs to the rename.
    store.discardProfileDraft();
    EXPECT_EQ(store.displayName(), QStringLiteral("Bo"));
    EXPECT_TRUE(store.profileDirty());
    EXPECT_TRUE(store.busy());
    harness.remote->rename.answer();
    EXPECT_TRUE(runtime::runToCompletion(std::move(rename)));
}

TEST(WorkspaceSharingStoreProfileStart, ResendsTheStoredAttemptOnceOnly) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    // Uses kFox while the profile holds kDog, so the request shows that the stored attempt was
    // sent and not the current draft.
    const auto stored = emojiSource(kFox, "Ann");
    harness.attempts->pending.answer(app_logic::StoredWorkspaceProfileUpdateAttempt(
        std::string(64, 'a'), sync::LocalOperationId{"stored-1"}, stored));
    // The resend goes through the same steps as a save, lookup included. Finding stored-1 there is
    // what keeps the old id and prevents a new one from being drawn.
    harness.attempts->loads.answer(sync::LocalOperationId{"stored-1"});
    harness.attempts->saves.answer();
    harness.remote->profileUpdate.answer();
    harness.attempts->clears.answer();

    runtime::runToCompletion(store.start());
    EXPECT_EQ(harness.remote->profileUpdate.calls(),
              (std::vector<ProfileUpdateCall>{
                  {kSharingWorkspace, sync::LocalOperationId{"stored-1"}, stored}}));
    // The second start does not even read the stored attempt, so the pending count stays at 1.
    runtime::runToCompletion(store.start());
    EXPECT_EQ(harness.attempts->pending.count(), 1U);
}

TEST(WorkspaceSharingStoreProfileStart, AFirstStartThatCannotResumeIsNeverRepeated) {
    // The first start uses up the one chance to resume, even when there is no workspace to resume
    // for.
    WorkspaceSharingStoreHarness noWorkspace({.workspaceId = std::nullopt});
    runtime::runToCompletion(noWorkspace.store->start());
    runtime::runToCompletion(noWorkspace.store->start());
    EXPECT_EQ(noWorkspace.attempts->callCount(), 0U);

    WorkspaceSharingStoreHarness busy({.profile = annProfile()});
    auto rename = busy.store->renameWorkspace();
    // The store is busy with the rename, so this start cannot resume. The start after the rename
    // has finished finds the store idle and still reads nothing.
    runtime::runToCompletion(busy.store->start());
    busy.remote->rename.answer();
    EXPECT_TRUE(runtime::runToCompletion(std::move(rename)));
    runtime::runToCompletion(busy.store->start());
    EXPECT_EQ(busy.attempts->pending.count(), 0U);

    // A failing read at the start leaves the retry to the user.
    WorkspaceSharingStoreHarness failing({.profile = annProfile()});
    failing.attempts->pending.fail(broken());
    runtime::runToCompletion(failing.store->start());
    EXPECT_TRUE(failing.store->profileRetryPending());
    EXPECT_EQ(failing.store->notice(), notice(1, WorkspaceSharingFeedbackKey::failed));
    // Saving has to stay enabled, because it is how the user triggers the retry.
    EXPECT_FALSE(failing.store->saveDisabled());
}

TEST(WorkspaceSharingStoreProfileSave, AStoreDestroyedDuringASaveIsNotTouched) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    harness.store->changeDisplayName("Bo");
    harness.attempts->loads.answer(std::nullopt);
    harness.attempts->saves.answer();
    auto save = harness.store->saveProfile();
    // The save must be waiting on the server before the store goes away, so that it resumes with
    // no store behind it.
    ASSERT_TRUE(runtime::runUntil([&] { return harness.remote->profileUpdate.count() == 1; }));

    // The fakes belong to the harness and not to the store, so they can still answer after the
    // store is gone.
    harness.store.reset();
    harness.remote->profileUpdate.answer();
    runtime::runToCompletion(std::move(save));
    // The server accepted the update, yet the attempt is not cleared, because the save ends as
    // soon as it finds its store destroyed.
    EXPECT_EQ(harness.attempts->clears.count(), 0U);
}

}  // namespace workspace_sharing_store_profile_test
}  // namespace quorla::app_composition
