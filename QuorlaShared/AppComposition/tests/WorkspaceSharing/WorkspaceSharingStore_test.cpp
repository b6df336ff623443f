/*
 * Checks the state WorkspaceSharingStore keeps between operations: the profile draft, the name
 * field, the compression flag, what an invitation requires, and notices. Synchronized values enter
 * through the receive methods and user edits through the change methods, and the tests settle
 * which of the two wins. The store must replace a draft when the profile really changed, yet leave
 * edits alone when the same value arrives again. WorkspaceSharingStoreTesting sets private state
 * such as the dirty or retry flag directly, and the harness supplies a predictable series of drawn
 * emojis and counts the draws.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QSignalSpy>

#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppComposition/testing/WorkspaceSharingStoreTesting.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace workspace_sharing_store_test {

using app_logic::WorkspaceSharingFeedbackKey;
using testing::WorkspaceSharingStoreHarness;
using testing::WorkspaceSharingStoreSetup;
using testing::WorkspaceSharingStoreTesting;

// A missing name is allowed, which the invitation test uses for a profile that is still
// incomplete.
domain::MembershipProfile emojiProfile(std::string emoji, std::optional<std::string> name) {
    return {.avatar = {domain::MembershipAvatar::Emoji{std::move(emoji)}},
            .displayName = std::move(name)};
}

// The image fields are fixed, so two calls with the same name build equal profiles and a test can
// compare the store's avatar with a freshly built one.
domain::MembershipProfile imageProfile(std::optional<std::string> name) {
    return {.avatar = {domain::ImageAvatar{
                .byteSize = 2048,
                .height = 512,
                .mimeType = domain::ImageAvatarMimeType::jpeg,
                .objectKey = "avatars/AAAAAAAAAAAAAAAAAAAAAA/BBBBBBBBBBBBBBBBBBBBBB",
                .version = 1,
                .width = 512}},
            .displayName = std::move(name)};
}

const std::string kFox = "\U0001F98A";

// Counts every change signal of the profile draft, so a test can tell that nothing moved.
struct DraftSignals {
    // A spy records from its construction on, so build this after the setup and right before the
    // step under test; otherwise signals of the setup are counted too.
    explicit DraftSignals(WorkspaceSharingStore& store)
        : currentProfile(&store, &WorkspaceSharingStore::currentProfileChanged),
          displayName(&store, &WorkspaceSharingStore::displayNameChanged),
          displayNameFeedback(&store, &WorkspaceSharingStore::displayNameFeedbackChanged),
          emoji(&store, &WorkspaceSharingStore::emojiChanged),
          avatar(&store, &WorkspaceSharingStore::avatarChanged),
          profileDirty(&store, &WorkspaceSharingStore::profileDirtyChanged),
          notice(&store, &WorkspaceSharingStore::noticeChanged) {}

    // Counts cannot be negative, so a total of 0 proves that none of the signals fired. A larger
    // total does not tell which one did.
    [[nodiscard]] qsizetype total() const {
        return currentProfile.count() + displayName.count() + displayNameFeedback.count() +
               emoji.count() + avatar.count() + profileDirty.count() + notice.count();
    }

    QSignalSpy currentProfile;
    QSignalSpy displayName;
    QSignalSpy displayNameFeedback;
    QSignalSpy emoji;
    QSignalSpy avatar;
    QSignalSpy profileDirty;
    QSignalSpy notice;
};

// drawnEmoji(0) is the first emoji of the harness's series. One draw has to feed both the emoji
// and the avatar, otherwise the two could show different emojis.
TEST(WorkspaceSharingStoreConstruction, WithoutAProfileTheDraftIsTheEmojiOfOneDraw) {
    WorkspaceSharingStoreHarness harness({.profile = std::nullopt});
    const auto& store = *harness.store;

    EXPECT_EQ(store.displayName(), QString());
    EXPECT_FALSE(store.imageAvatarSelected());
    EXPECT_EQ(store.emoji().toStdString(), WorkspaceSharingStoreHarness::drawnEmoji(0));
    EXPECT_EQ(store.avatar(), (domain::MembershipAvatar{domain::MembershipAvatar::Emoji{
                                  WorkspaceSharingStoreHarness::drawnEmoji(0)}}));
    EXPECT_EQ(store.currentProfile(), std::nullopt);
    EXPECT_EQ(*harness.draws, 1);
    EXPECT_EQ(store.name(), QStringLiteral("Team"));
    EXPECT_FALSE(store.busy());
    EXPECT_EQ(store.notice(), std::nullopt);
}

// An emoji avatar fills the draft by itself and costs no draw. An image avatar still needs an
// emoji for the case that the user switches to one, so it is drawn while the image stays selected.
TEST(WorkspaceSharingStoreConstruction, TakesTheProfileAndDrawsOnlyForAnAvatarThatIsNoEmoji) {
    {
        WorkspaceSharingStoreHarness harness({.profile = emojiProfile(kFox, "Ann")});
        const auto& store = *harness.store;
        EXPECT_EQ(store.emoji().toStdString(), kFox);
        EXPECT_EQ(store.displayName(), QStringLiteral("Ann"));
        EXPECT_FALSE(store.imageAvatarSelected());
        EXPECT_EQ(store.currentProfile(), emojiProfile(kFox, "Ann"));
        EXPECT_EQ(*harness.draws, 0);
    }
    {
        WorkspaceSharingStoreHarness harness({.profile = imageProfile("Ann")});
        const auto& store = *harness.store;
        EXPECT_TRUE(store.imageAvatarSelected());
        EXPECT_EQ(store.avatar(), imageProfile("Ann").avatar);
        EXPECT_EQ(store.displayName(), QStringLiteral("Ann"));
        // The first draft draws once and the reset from the profile draws again.
        EXPECT_EQ(*harness.draws, 2);
        // Of the two draws, numbered 0 and 1, the second one is kept.
        EXPECT_EQ(store.emoji().toStdString(), WorkspaceSharingStoreHarness::drawnEmoji(1));
        EXPECT_EQ(store.imageAvatar(), imageProfile("Ann").avatar);
    }
}

// Receiving the profile the store already holds must not move anything, or each repeated
// synchronization would throw away unsaved edits.
TEST(WorkspaceSharingStoreReceiveProfile, AnUnchangedProfileLeavesADirtyDraftAlone) {
    WorkspaceSharingStoreHarness harness({.profile = emojiProfile(kFox, "Ann")});
    auto& store = *harness.store;
    const WorkspaceSharingFeedback feedback{.key = WorkspaceSharingFeedbackKey::displayNameTooLong,
                                            .isError = true};
    WorkspaceSharingStoreTesting::setProfileDirty(store, true);
    WorkspaceSharingStoreTesting::setDisplayNameFeedback(store, feedback);
    // Created after the two setters above, whose own signals would otherwise spoil the expected
    // total of 0.
    DraftSignals signals(store);

    store.receiveProfile(emojiProfile(kFox, "Ann"));

    EXPECT_EQ(signals.total(), 0);
    EXPECT_TRUE(store.profileDirty());
    EXPECT_EQ(store.displayNameFeedback(), feedback);
    EXPECT_EQ(store.notice(), std::nullopt);
}

// The synchronized profile replaces the draft in both cases, including its dirty flag and field
// feedback. They differ in the notice: unsaved edits raise profileConflict, while a pending retry
// replaces them silently.
TEST(WorkspaceSharingStoreReceiveProfile, AChangedProfileReplacesADirtyDraft) {
    struct Case {
        const char* name;
        bool retryPending;
        std::optional<WorkspaceSharingNotice> notice;
    };
    const std::vector<Case> cases{
        {"unsaved edits", false,
         WorkspaceSharingNotice{.id = 1, .key = WorkspaceSharingFeedbackKey::profileConflict}},
        {"a retry pending", true, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WorkspaceSharingStoreHarness harness({.profile = emojiProfile(kFox, "Ann")});
        auto& store = *harness.store;
        WorkspaceSharingStoreTesting::setProfileDirty(store, true);
        WorkspaceSharingStoreTesting::setProfileRetryPending(store, testCase.retryPending);
        WorkspaceSharingStoreTesting::setDisplayNameFeedback(
            store, WorkspaceSharingFeedback{.key = WorkspaceSharingFeedbackKey::displayNameRequired,
                                            .isError = true});

        store.receiveProfile(imageProfile("Bea"));

        EXPECT_EQ(store.notice(), testCase.notice);
        EXPECT_EQ(store.currentProfile(), imageProfile("Bea"));
        EXPECT_EQ(store.displayName(), QStringLiteral("Bea"));
        EXPECT_TRUE(store.imageAvatarSelected());
        EXPECT_EQ(store.avatar(), imageProfile("Bea").avatar);
        // The store started from an emoji profile without drawing, so the emoji for the new image
        // profile is draw 0.
        EXPECT_EQ(store.emoji().toStdString(), WorkspaceSharingStoreHarness::drawnEmoji(0));
        EXPECT_FALSE(store.profileDirty());
        EXPECT_EQ(store.displayNameFeedback(), std::nullopt);
    }
}

// Losing the profile resets the draft as if none had been given at the start. The draft had no
// unsaved edits, so no conflict is reported.
TEST(WorkspaceSharingStoreReceiveProfile, AnAbsentProfileAfterAProfileResetsToADrawnEmoji) {
    WorkspaceSharingStoreHarness harness({.profile = emojiProfile(kFox, "Ann")});
    auto& store = *harness.store;

    store.receiveProfile(std::nullopt);

    EXPECT_EQ(store.currentProfile(), std::nullopt);
    EXPECT_EQ(store.displayName(), QString());
    EXPECT_EQ(store.emoji().toStdString(), WorkspaceSharingStoreHarness::drawnEmoji(0));
    EXPECT_EQ(store.avatar(), (domain::MembershipAvatar{domain::MembershipAvatar::Emoji{
                                  WorkspaceSharingStoreHarness::drawnEmoji(0)}}));
    EXPECT_EQ(store.notice(), std::nullopt);
}

// Profiles are told apart by their encoded form. One that encodes and one that does not count as
// different, so the first unreadable profile replaces the draft and raises a conflict.
TEST(WorkspaceSharingStoreReceiveProfile, AProfileThatCannotBeEncodedDiffersFromEveryOther) {
    // The byte 0xFF cannot occur in valid UTF-8, and neither can the 0xFE used further down, so
    // neither name can be encoded.
    const auto unreadable = emojiProfile(kFox, std::string("A\xFF"));
    WorkspaceSharingStoreHarness harness({.profile = emojiProfile(kFox, "Ann")});
    auto& store = *harness.store;
    WorkspaceSharingStoreTesting::setProfileDirty(store, true);

    store.receiveProfile(unreadable);
    EXPECT_EQ(store.currentProfile(), unreadable);
    EXPECT_EQ(store.notice(), (WorkspaceSharingNotice{
                                  .id = 1, .key = WorkspaceSharingFeedbackKey::profileConflict}));

    // Two profiles that both fail to encode count as unchanged.
    WorkspaceSharingStoreTesting::setProfileDirty(store, true);
    store.receiveProfile(emojiProfile(kFox, std::string("B\xFE")));
    // The second unreadable profile is dropped although its name differs: the first one stays, the
    // draft remains dirty, and no second notice appears.
    EXPECT_EQ(store.currentProfile(), unreadable);
    EXPECT_TRUE(store.profileDirty());
    EXPECT_EQ(store.notice()->id, 1);
}

// An edit makes the field hold out against synchronized names. Once a received name equals the
// field, the edit counts as done and later names are followed again.
TEST(WorkspaceSharingStoreReceiveName, AnEditedFieldWinsUntilTheSynchronizedNameEqualsIt) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy nameChanges(&store, &WorkspaceSharingStore::nameChanged);

    store.receiveName("Team 2");
    EXPECT_EQ(store.name(), QStringLiteral("Team 2"));

    // A run of line breaks becomes a single space, so "\r\n\n" leaves one space between the words.
    store.changeName("Mine\r\n\nNow");
    EXPECT_EQ(store.name(), QStringLiteral("Mine Now"));
    store.receiveName("Team 3");
    EXPECT_EQ(store.name(), QStringLiteral("Mine Now"));

    // This equals the field, so the text does not change, but it lifts the hold of the edit;
    // without it "Team 4" would be ignored as "Team 3" was.
    store.receiveName("Mine Now");
    store.receiveName("Team 4");
    EXPECT_EQ(store.name(), QStringLiteral("Team 4"));
    // The three changes are "Team 2", "Mine Now" and "Team 4". The ignored name and the equal one
    // send no signal.
    EXPECT_EQ(nameChanges.count(), 3);
}

TEST(WorkspaceSharingStoreReceiveName, TheSynchronizedNameClearsTheFieldFeedback) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    store.changeName("   ");
    EXPECT_FALSE(runtime::runToCompletion(store.renameWorkspace()));
    // Equal to the field, so the edit no longer holds it. The feedback must survive this, since
    // the text it complains about is still shown.
    store.receiveName("   ");
    ASSERT_TRUE(store.nameFeedback().has_value());

    store.receiveName("Team");

    EXPECT_EQ(store.nameFeedback(), std::nullopt);
    EXPECT_EQ(store.name(), QStringLiteral("Team"));
}

// The harness starts with the flag at false, so of the three values received the second alone is a
// change.
TEST(WorkspaceSharingStoreReceiveImageCompression, FollowsTheSynchronizedFlagOnlyOnChange) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy changes(&store, &WorkspaceSharingStore::compressAttachmentImagesChanged);

    store.receiveImageCompression(false);
    store.receiveImageCompression(true);
    store.receiveImageCompression(true);

    EXPECT_TRUE(store.compressAttachmentImages());
    EXPECT_EQ(changes.count(), 1);
}

// The requirements are worked out when a kind or profile arrives, and only while the sheet is
// shown. The name is needed for a personal workspace, the profile while it has no display name.
TEST(WorkspaceSharingStoreInvitationRequirements, FollowTheKindAndProfileOnlyWhileTheSheetIsShown) {
    WorkspaceSharingStoreHarness harness(
        {.workspaceKind = std::nullopt, .profile = emojiProfile(kFox, std::nullopt)});
    auto& store = *harness.store;

    store.receiveWorkspaceKind(domain::WorkspaceKind::personal);
    EXPECT_FALSE(store.invitationNeedsWorkspaceName());
    EXPECT_FALSE(store.invitationNeedsProfile());

    WorkspaceSharingStoreTesting::setInvitationProfilePresented(store, true);
    // The same kind is sent again on purpose: the helper above sets the flag alone, and the next
    // value received brings the requirements up to date.
    store.receiveWorkspaceKind(domain::WorkspaceKind::personal);
    EXPECT_TRUE(store.invitationNeedsWorkspaceName());
    EXPECT_TRUE(store.invitationNeedsProfile());
    // A personal workspace needs a valid name for the shared one before the sheet can submit.
    EXPECT_TRUE(store.invitationSubmitDisabled());
    store.changeInvitationWorkspaceName("Family\nTrip");
    EXPECT_EQ(store.invitationWorkspaceName(), QStringLiteral("Family Trip"));
    // The profile is still incomplete at this point, so a missing profile does not block
    // submitting by itself; the workspace name did.
    EXPECT_FALSE(store.invitationSubmitDisabled());

    store.receiveProfile(emojiProfile(kFox, "Ann"));
    EXPECT_FALSE(store.invitationNeedsProfile());
    store.receiveWorkspaceKind(domain::WorkspaceKind::unknown);
    EXPECT_FALSE(store.invitationNeedsWorkspaceName());
}

// Saving needs something to save, either unsaved edits or a pending retry, and a workspace to save
// to. An image selection in progress blocks saving and inviting alike.
TEST(WorkspaceSharingStoreDerived, SaveAndSubmitAreBlockedOnlyWhenTheyMustBe) {
    WorkspaceSharingStoreHarness harness({.profile = emojiProfile(kFox, "Ann")});
    auto& store = *harness.store;

    EXPECT_TRUE(store.saveDisabled());
    WorkspaceSharingStoreTesting::setProfileRetryPending(store, true);
    EXPECT_FALSE(store.saveDisabled());
    // While a retry is pending no other image may be picked, even though saving is open.
    EXPECT_FALSE(store.canPickImage());
    // Taken back so that the next check shows the dirty flag opening the save on its own.
    WorkspaceSharingStoreTesting::setProfileRetryPending(store, false);

    WorkspaceSharingStoreTesting::setProfileDirty(store, true);
    EXPECT_FALSE(store.saveDisabled());
    store.setImageSelectionInProgress(true);
    EXPECT_TRUE(store.saveDisabled());
    EXPECT_TRUE(store.invitationSubmitDisabled());
    store.setImageSelectionInProgress(false);

    // No name is asked, so the empty one does not block the invitation.
    EXPECT_EQ(store.invitationWorkspaceName(), QString());
    EXPECT_FALSE(store.invitationSubmitDisabled());

    WorkspaceSharingStoreHarness noWorkspace(
        {.workspaceId = std::nullopt, .profile = emojiProfile(kFox, "Ann")});
    // The draft is dirty, which would open saving in the store above, so the missing workspace is
    // what blocks it here.
    WorkspaceSharingStoreTesting::setProfileDirty(*noWorkspace.store, true);
    EXPECT_TRUE(noWorkspace.store->saveDisabled());
}

TEST(WorkspaceSharingStoreDerived, EmojiCandidatesPutTheCurrentEmojiFirst) {
    const std::string tiger = "\U0001F42F";
    WorkspaceSharingStoreHarness harness({.profile = emojiProfile(tiger, "Ann")});

    const auto candidates = harness.store->emojiCandidates();

    // An assertion and not an expectation, because front() and the index below are undefined on a
    // list that is too short.
    ASSERT_EQ(candidates.size(), 7U);
    EXPECT_EQ(candidates.front(), tiger);
    // The profile has an emoji and costs no draw at construction, so the candidates begin the
    // series at draw 0.
    EXPECT_EQ(candidates[1], WorkspaceSharingStoreHarness::drawnEmoji(0));
}

// Both setters are ignored without an error while the store is busy, so a caller has to read the
// value back or check beforehand.
TEST(WorkspaceSharingStoreBusy, WhileAnOperationRunsNoImageIsPickedAndNoInvitationNameTaken) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    auto removal = store.removeMember(domain::UserId{"user-2"});
    // The rest means nothing if the removal does not hold the store, so the test stops here in
    // that case.
    ASSERT_TRUE(store.busy());
    EXPECT_FALSE(store.canPickImage());

    store.setImageSelectionInProgress(true);
    store.changeInvitationWorkspaceName("Trip");

    EXPECT_FALSE(store.imageSelectionInProgress());
    EXPECT_EQ(store.invitationWorkspaceName(), QString());
    harness.remote->removeMember.answer();
    runtime::runToCompletion(std::move(removal));
    EXPECT_FALSE(store.busy());
}

// The id is what sets equal failures apart. With the key alone the second notice would equal the
// first, and a view watching for changes could not show it again.
TEST(WorkspaceSharingStoreNotices, EveryFailureIsANewNoticeEvenWithTheSameKey) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy notices(&store, &WorkspaceSharingStore::noticeChanged);

    // A single store is used for all rounds, so the ids run 1, 2, 3 and the signal fires three
    // times.
    for (std::int64_t id = 1; id <= 3; ++id) {
        harness.remote->removeMember.fail(std::runtime_error("refused"));
        runtime::runToCompletion(store.removeMember(domain::UserId{"user-2"}));
        EXPECT_EQ(store.notice(),
                  (WorkspaceSharingNotice{.id = id, .key = WorkspaceSharingFeedbackKey::failed}));
    }
    EXPECT_EQ(notices.count(), 3);
}

}  // namespace workspace_sharing_store_test
}  // namespace quorla::app_composition
