// The root settings screen's model from C++: the notices and resets its two states cause, the
// rows it shows for the shell's values, and the actions its buttons start.
#include "UI/Settings/SettingsScreenModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "L10n/Catalogs/Support/SupportCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/PostedNotices.h"

namespace quorla::ui {
namespace settings_screen_model_test {

using app_logic::AccountDeletionFailureReason;
using app_logic::AccountDeletionState;
using app_logic::AuthenticationUser;
using app_logic::SignOutFailureReason;
using app_logic::SignOutState;
using l10n::AppLocale;

// Messages are compared as whole strings, so the curly apostrophe and the code at the end are part
// of what is checked: a straight apostrophe here would fail every test that expects this text.
constexpr char kCleanupFailure[] = "Signing out didn’t finish. Please sign out again. (E08)";
constexpr char kSignOutFailure[] = "Couldn’t sign out. Check your connection and try again.";
constexpr char kReauthFailed[] = "Couldn’t confirm it’s you. Please sign in again.";
constexpr char kReauthUnavailable[] = "Create an account first, then you can delete it.";
constexpr char kTemporaryFailure[] =
    "Couldn’t delete the account. Please try again in a little while.";

// Every action the model was given counts its calls.
struct SettingsModelCalls {
    int deleteAccount = 0;
    int resetDeletion = 0;
    int signOut = 0;
    int resetSignOut = 0;
    int presentPrivacyOptions = 0;
};

// Holds a model wired to a real notice store and to counting actions. A test feeds states through
// the setters, then reads the effects in three places: the messages posted, the calls counted and
// the signals spied on.
class SettingsScreenModelTest : public ::testing::Test {
protected:
    SettingsScreenModelTest() {
        // The constructor body runs after the members are initialised, so the model already exists
        // here and the lambdas may keep `this`. Each task counts in its first statement with
        // nothing awaited before it, so one run of the body is one count.
        model.setActions({
            .deleteAccount = [this]() -> QCoro::Task<void> {
                ++calls.deleteAccount;
                co_return;
            },
            .resetDeletion = [this] { ++calls.resetDeletion; },
            .signOut = [this]() -> QCoro::Task<void> {
                ++calls.signOut;
                co_return;
            },
            .resetSignOut = [this] { ++calls.resetSignOut; },
            .presentPrivacyOptions = [this]() -> QCoro::Task<void> {
                ++calls.presentPrivacyOptions;
                co_return;
            },
        });
    }

    // The messages posted so far, in order.
    [[nodiscard]] std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const AppNotice& notice : posted.all()) {
            texts.push_back(notice.message);
        }
        return texts;
    }

    // The order of these members matters. The fixture makes the store, the recorder is built on
    // the store's slot and the model gets a raw pointer to the store. Destruction runs backwards,
    // so the model and the recorder are gone before the store they use.
    testing::NoticeFixture fixture;
    std::unique_ptr<NoticeStore> notices = fixture.makeStore();
    testing::PostedNotices posted{*notices->slot()};
    SettingsScreenModel model{notices.get()};
    SettingsModelCalls calls;
};

// A state set before the screen appears is only held; the first appearance turns it into a notice.
// A plain failure gives one, while a failure already noticed, a sign-out in progress and a success
// give none.
TEST_F(SettingsScreenModelTest, AtAppearanceOnlyAPlainSignOutFailureIsNoticedAndNothingIsReset) {
    struct Case {
        const char* name;
        SignOutState state;
        // Empty means that no notice may be posted at all, which the loop checks as a count of 0.
        std::optional<std::string> notice;
    };
    // The reason picks the text: a failed push unregistration gives the plain "try again" message,
    // while a failed local purge and a failed sign-out share the one that asks to sign out again.
    const std::vector<Case> cases{
        {"push unregistration",
         {SignOutState::Failed{SignOutFailureReason::pushUnregistrationFailed}},
         kSignOutFailure},
        {"local purge",
         {SignOutState::Failed{SignOutFailureReason::localPurgeFailed}},
         kCleanupFailure},
        {"sign-out", {SignOutState::Failed{SignOutFailureReason::signOutFailed}}, kCleanupFailure},
        {"already noticed",
         {SignOutState::FailedWithNotice{SignOutFailureReason::localPurgeFailed}},
         std::nullopt},
        {"signing out", {SignOutState::SigningOut{}}, std::nullopt},
        {"succeeded", {SignOutState::Succeeded{}}, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new store, recorder and model for each row keep the counts apart: with the fixture's
        // own store, the second row would already start at one notice.
        const std::unique_ptr<NoticeStore> rowStore = fixture.makeStore();
        testing::PostedNotices rowNotices{*rowStore->slot()};
        SettingsScreenModel shown(rowStore.get());
        int resets = 0;
        // Only the reset is given; the other actions keep their defaults, since nothing in this
        // test starts them.
        shown.setActions({.resetSignOut = [&resets] { ++resets; }});
        shown.setSignOutState(row.state);
        EXPECT_EQ(rowNotices.count(), 0U) << "nothing before the screen appears";

        // Appearing twice must not repeat the notice: the count below is still 1 for a failure,
        // not 2.
        shown.appeared();
        shown.appeared();

        // This has to be an ASSERT, because taking the front of an empty list below would be
        // undefined. It also ends the whole test, so later rows don't run after a wrong count.
        ASSERT_EQ(rowNotices.count(), row.notice ? 1U : 0U);
        if (row.notice) {
            const AppNotice notice = rowNotices.all().front();
            EXPECT_EQ(notice.message, *row.notice);
            EXPECT_EQ(notice.dismissLabel, "Close");
            EXPECT_EQ(notice.tone, NoticeTone::error);
            EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-support-notice");
            // The slot's state is a variant, and the pointer is null unless a notice is on display
            // right now, so it is checked before the duration is read.
            const auto* displaying = std::get_if<NoticeDisplaying>(&rowStore->slot()->state());
            ASSERT_NE(displaying, nullptr);
            EXPECT_EQ(displaying->current.duration, 4000);
        }
        // A sign-out failure is left standing even after its notice. A deletion failure, in the
        // next test, is reset instead.
        EXPECT_EQ(resets, 0);
    }
}

// The notice and the reset are decided separately: every failed deletion is reset once, also when
// it has nothing to say, as with a cancelled one or one already noticed. Deleting and succeeded
// cause neither.
TEST_F(SettingsScreenModelTest, ADeletionFailureIsNoticedByItsReasonAndResetOnce) {
    struct Case {
        const char* name;
        AccountDeletionState state;
        std::optional<std::string> notice;
        int resets;
    };
    // Reasons without a text of their own share the temporary one: data deletion and sole owner
    // both expect it, though their second values differ (true and false).
    const std::vector<Case> cases{
        {"re-authentication failed",
         {AccountDeletionState::Failed{AccountDeletionFailureReason::reauthFailed, false}},
         kReauthFailed,
         1},
        {"re-authentication unavailable",
         {AccountDeletionState::Failed{AccountDeletionFailureReason::reauthUnavailable, false}},
         kReauthUnavailable,
         1},
        {"cancelled",
         {AccountDeletionState::Failed{AccountDeletionFailureReason::cancelled, true}},
         std::nullopt,
         1},
        {"data deletion",
         {AccountDeletionState::Failed{AccountDeletionFailureReason::dataDeletionFailed, true}},
         kTemporaryFailure,
         1},
        {"sole owner",
         {AccountDeletionState::Failed{AccountDeletionFailureReason::soleOwnerTransferRequired,
                                       false}},
         kTemporaryFailure,
         1},
        {"already noticed",
         {AccountDeletionState::FailedWithNotice{AccountDeletionFailureReason::reauthFailed, true}},
         std::nullopt,
         1},
        {"deleting", {AccountDeletionState::Deleting{}}, std::nullopt, 0},
        {"succeeded", {AccountDeletionState::Succeeded{}}, std::nullopt, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<NoticeStore> rowStore = fixture.makeStore();
        testing::PostedNotices rowNotices{*rowStore->slot()};
        SettingsScreenModel shown(rowStore.get());
        int resets = 0;
        shown.setActions({.resetDeletion = [&resets] { ++resets; }});
        shown.setDeletionState(row.state);

        shown.appeared();

        ASSERT_EQ(rowNotices.count(), row.notice ? 1U : 0U);
        if (row.notice) {
            EXPECT_EQ(rowNotices.all().front().message, *row.notice);
            EXPECT_EQ(rowNotices.all().front().tone, NoticeTone::error);
        }
        EXPECT_EQ(resets, row.resets);
    }
}

// Once the screen has appeared, the setters react at once instead of waiting. Equal states are
// dropped first, so neither a notice nor a signal is repeated.
TEST_F(SettingsScreenModelTest, AfterAppearingEveryRealChangeIsReactedToOnce) {
    model.appeared();
    const SignOutState cleanup{SignOutState::Failed{SignOutFailureReason::signOutFailed}};
    // Made after the appearance, so it counts only what the setters below emit.
    QSignalSpy changes(&model, &SettingsScreenModel::changed);

    // Four calls, three changes: the second equals the first and is dropped. Idle is a change but
    // posts nothing, which leaves two messages, one for each failure.
    model.setSignOutState(cleanup);
    model.setSignOutState(cleanup);
    model.setSignOutState({SignOutState::Idle{}});
    model.setSignOutState({SignOutState::Failed{SignOutFailureReason::pushUnregistrationFailed}});

    EXPECT_EQ(messages(), (std::vector<std::string>{kCleanupFailure, kSignOutFailure}));
    EXPECT_EQ(changes.count(), 3) << "the same state again notifies nobody";
    EXPECT_EQ(calls.resetSignOut, 0);

    // The deletion state is tracked apart from the sign-out state, which is still failed here;
    // `deleting` follows only the former.
    model.setDeletionState({AccountDeletionState::Deleting{}});
    EXPECT_TRUE(model.deleting());
    model.setDeletionState(
        {AccountDeletionState::Failed{AccountDeletionFailureReason::reauthFailed, false}});
    EXPECT_FALSE(model.deleting());
    // Only the newest message is compared, since the two sign-out messages are still in the list
    // before it.
    EXPECT_EQ(messages().back(), kReauthFailed);
    EXPECT_EQ(calls.resetDeletion, 1);
}

// The shell hands the reset back as a new state at once: the idle it sets causes nothing more.
TEST_F(SettingsScreenModelTest, AResetThatSetsIdleAtOnceEndsTheReaction) {
    // This replaces the whole set of actions, not just one. The reset calls the setter again while
    // the outer setter is still reacting, so the model has to cope with being re-entered.
    model.setActions({.resetDeletion = [this] {
        ++calls.resetDeletion;
        model.setDeletionState({AccountDeletionState::Idle{}});
    }});
    model.appeared();

    model.setDeletionState(
        {AccountDeletionState::Failed{AccountDeletionFailureReason::authDeletionFailed, true}});

    // One failure gives one reset and one message. If the nested idle were reacted to like a
    // failure, the count would pass 1.
    EXPECT_EQ(calls.resetDeletion, 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{kTemporaryFailure}));
    EXPECT_FALSE(model.deleting());
}

TEST_F(SettingsScreenModelTest, TheAccountDecidesTheAccountAndSignOutRows) {
    struct Case {
        const char* name;
        std::optional<AuthenticationUser> user;
        bool link;
        bool registered;
        const char* value;
    };
    // The provider "x" has no name to show and is left out, so three IDs give a line of two names.
    // Without a user neither account row is shown, which differs from an anonymous user, who gets
    // the link row.
    const std::vector<Case> cases{
        {"anonymous", AuthenticationUser{.uid = "u1", .isAnonymous = true}, true, false, ""},
        {"linked",
         AuthenticationUser{
             .uid = "u1", .isAnonymous = false, .providerIDs = {"google.com", "x", "apple.com"}},
         false, true, "Google and Apple"},
        {"nobody", std::nullopt, false, false, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        // One model goes through all rows, so each account must fully replace the one before:
        // "nobody" comes after "linked" and has to clear the provider names again.
        model.setAccount(SettingsAccountPresentation::from(row.user));

        EXPECT_EQ(model.linkShown(), row.link);
        EXPECT_EQ(model.registeredShown(), row.registered);
        EXPECT_EQ(model.signOutShown(), row.registered);
        EXPECT_EQ(model.registeredValue().toStdString(), row.value);
    }
}

TEST_F(SettingsScreenModelTest, TheLocaleChangesEveryTextAndTheProvidersLine) {
    model.setAccount(SettingsAccountPresentation::from(AuthenticationUser{
        .uid = "u1", .isAnonymous = false, .providerIDs = {"google.com", "apple.com"}}));
    EXPECT_EQ(model.texts().value(QStringLiteral("title")).toString(), QStringLiteral("Settings"));
    EXPECT_EQ(model.texts().value(QStringLiteral("deleteMessage")).toString().toStdString(),
              "This can’t be undone. Shared workspace data stays with the other members.");
    QSignalSpy locales(&model, &SettingsScreenModel::localeChanged);

    // The second call sets the locale already in use and must not signal, hence the count of 1
    // below.
    model.setLocale(AppLocale::ja);
    model.setLocale(AppLocale::ja);

    EXPECT_EQ(locales.count(), 1);
    // The provider line is built again for the new locale without a new account being set:
    // Japanese joins the names with its own comma and no spaces, where English uses "and".
    EXPECT_EQ(model.registeredValue().toStdString(), "Google\u3001Apple");

    model.setLocale(AppLocale::enXA);

    EXPECT_EQ(model.texts().value(QStringLiteral("feedback")).toString().toStdString(),
              l10n::Support::feedbackScreenTitle(AppLocale::enXA));
    // The check above compares with the catalog itself and would also pass if the catalog gave
    // plain English for this locale; this one rules that out.
    EXPECT_NE(model.texts().value(QStringLiteral("feedback")).toString(),
              QStringLiteral("Feedback"));
}

TEST_F(SettingsScreenModelTest, EachButtonStartsItsActionOnceInATaskOfItsOwn) {
    // None of the three calls runs its action directly. The counts stay at 0 until the event loop
    // turns, then each is exactly 1.
    model.confirmSignOut();
    model.confirmDelete();
    model.presentPrivacyOptions();
    EXPECT_EQ(calls.signOut, 0) << "the task starts on the next turn";

    runtime::runUntilIdle();

    EXPECT_EQ(calls.signOut, 1);
    EXPECT_EQ(calls.deleteAccount, 1);
    EXPECT_EQ(calls.presentPrivacyOptions, 1);
    EXPECT_EQ(calls.resetSignOut, 0);

    // Cancelling is different: the reset runs inside the call, so it is counted without turning
    // the event loop.
    model.cancelSignOut();
    EXPECT_EQ(calls.resetSignOut, 1);

    // A model that was never given actions must take the same calls and do nothing. The count of 1
    // that remains is from the fixture's model above.
    SettingsScreenModel withoutActions(notices.get());
    withoutActions.confirmSignOut();
    withoutActions.cancelSignOut();
    withoutActions.confirmDelete();
    runtime::runUntilIdle();
    EXPECT_EQ(calls.signOut, 1);
}

TEST_F(SettingsScreenModelTest, TheShellsOtherValuesShowAsTheyAre) {
    EXPECT_EQ(model.workspaceName(), QString());
    EXPECT_FALSE(model.unreadDotShown());
    EXPECT_FALSE(model.advertisingPrivacyShown());
    QSignalSpy changes(&model, &SettingsScreenModel::changed);

    // The repeated name is dropped, so four calls make three signals: one for the name, one for
    // the unread dot and one for the privacy row.
    model.setWorkspaceName("Family");
    model.setWorkspaceName("Family");
    model.setHasUnreadAnnouncements(true);
    model.setPrivacyOptionsRequired(true);

    EXPECT_EQ(model.workspaceName(), QStringLiteral("Family"));
    EXPECT_TRUE(model.unreadDotShown());
    EXPECT_TRUE(model.advertisingPrivacyShown());
    EXPECT_EQ(changes.count(), 3);
}

}  // namespace settings_screen_model_test
}  // namespace quorla::ui
