// The root settings screen offscreen over a real navigator and real notices, clicked by
// identifier: its rows for each account, its progress states, its routes and its two alerts; and
// once over the shell's real account-link and task list stores.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>

#include <gtest/gtest.h>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/LocalMCP/LocalMCPSettingsStore.h"
#include "UI/MacUpdate/MacUpdateStore.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Navigation/RouteLists.h"
#include "UI/Settings/SettingsDisplayModel.h"
#include "UI/Settings/SettingsRoutes.h"
#include "UI/Settings/SettingsScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/PostedNotices.h"

namespace quorla::ui {
namespace settings_screen_test {

using app_logic::AccountDeletionState;
using app_logic::AuthenticationUser;
using app_logic::Route;
using app_logic::SignOutState;

// Items are found by these identifiers and not by their visible text, so they must match the ones
// in the QML exactly. The registered row's value has its own, made by adding "-value".
const QString kLink = QStringLiteral("app-shell-settings-account-link");
const QString kRegistered = QStringLiteral("app-shell-settings-account-registered");
const QString kSignOut = QStringLiteral("app-shell-settings-account-sign-out");
const QString kSignOutProgress = QStringLiteral("app-shell-settings-account-sign-out-progress");
const QString kDelete = QStringLiteral("app-shell-settings-delete-account");
const QString kData = QStringLiteral("app-shell-open-settings-data");
const QString kAdvertisingPrivacy = QStringLiteral("app-shell-settings-advertising-privacy");
const QString kAccountHeader = QStringLiteral("app-shell-settings-section-account");
const QString kWorkspace = QStringLiteral("app-shell-open-workspace-settings");

const AuthenticationUser kAnonymousUser{.uid = "u1", .isAnonymous = true, .providerIDs = {}};
// "x" stands for a provider the screen has no name for: the row is expected to read "Google and
// Apple", without a gap or a third entry.
const AuthenticationUser kLinkedUser{
    .uid = "u1", .isAnonymous = false, .providerIDs = {"google.com", "x", "apple.com"}};

// The shown item below `under` whose text is `text`.
QQuickItem* settingsItemWithText(QQuickItem* under, const QString& text) {
    // Searches depth first in child order and returns the first match; `under` itself is not
    // compared and must not be null. A hidden item is skipped with everything below it, so a text
    // in a closed part of the screen is not found.
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        // An item without a `text` property reads as an empty string here, so searching for an
        // empty text would match the first such item.
        if (child->property("text").toString() == text) {
            return child;
        }
        if (QQuickItem* found = settingsItemWithText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// What the actions of the host were asked, in order.
using SettingsCalls = std::vector<std::string>;

// The screen 520 × 1000 (every section in view) over a navigator showing the task list, with
// actions that record their calls.
class SettingsScreenTest : public ::testing::Test {
protected:
    // The actions only record their names, so a test can check both which ones ran and in what
    // order. They don't feed a new state back to the model; a test that needs one sets it itself.
    SettingsScreenTest() {
        model.setActions({
            .deleteAccount = [this]() -> QCoro::Task<void> {
                calls.push_back("deleteAccount");
                co_return;
            },
            .resetDeletion = [this] { calls.push_back("resetDeletion"); },
            .signOut = [this]() -> QCoro::Task<void> {
                calls.push_back("signOut");
                co_return;
            },
            .resetSignOut = [this] { calls.push_back("resetSignOut"); },
            .presentPrivacyOptions = [this]() -> QCoro::Task<void> {
                calls.push_back("presentPrivacyOptions");
                co_return;
            },
        });
    }
    // The view goes first, while the model, the display model and the navigator it is bound to are
    // still alive. `scope` is declared before them and so destroyed after them; left to it, the
    // view would outlive what it reads. The loop then runs until nothing is pending that could
    // still touch the fixture.
    ~SettingsScreenTest() override {
        if (scope.view() != nullptr) {
            delete scope.view();
        }
        runtime::runUntilIdle();
    }

    // Builds the whole screen for one account. States set on the model before this call are there
    // when the screen first appears; those set later reach it as changes.
    void showScreen(const std::optional<AuthenticationUser>& user) {
        model.setAccount(SettingsAccountPresentation::from(user));
        // Made here and kept in the fixture because the view receives only a plain pointer to it.
        display = std::make_unique<SettingsDisplayModel>(&scope.store());
        scope.showView(QStringLiteral("SettingsScreen"),
                       {{QStringLiteral("model"), QVariant::fromValue(&model)},
                        {QStringLiteral("display"), QVariant::fromValue(display.get())},
                        {QStringLiteral("navigator"), QVariant::fromValue(&navigator)}},
                       520, 1000);
        // A failed ASSERT leaves only this helper, not the test that called it, but it does keep
        // the lines below from using a null view.
        ASSERT_NE(scope.view(), nullptr);
        scope.view()->setHeight(1000);
        scope.window().renderFrame();
    }

    // A frame is rendered before counting, so that changes just made to the model have reached the
    // items. Tests can therefore set a state and ask at once.
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    // Running the loop afterwards lets the tasks a button starts finish, so the recorded calls and
    // the path can be checked as soon as this returns.
    void click(const QString& identifier) {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // An alert's button, in the window's overlay; the alert makes its content when first drawn.
    [[nodiscard]] QQuickItem* alertButton(const QString& text) const {
        // Serves for any text of an alert, its title and message as well as its buttons. Null
        // means that no overlay exists or that the text isn't shown in it.
        scope.window().renderFrame();
        for (QQuickItem* child : scope.window().window().contentItem()->childItems()) {
            // The overlay is recognised by its class name among the children of the window's
            // content item. Starting the search there keeps equal texts on the screen behind the
            // alert from matching.
            if (QLatin1String(child->metaObject()->className()) == "QQuickOverlay") {
                return settingsItemWithText(child, text);
            }
        }
        return nullptr;
    }
    void clickAlertButton(const QString& text) {
        QQuickItem* button = alertButton(text);
        // A missing button stops this helper before the click, but the calling test goes on, so
        // its later checks may fail as well.
        ASSERT_NE(button, nullptr) << text.toStdString();
        testing::clickItem(scope.window().window(), *button);
        runtime::runUntilIdle();
    }
    // Returns a copy. The navigator's root, the task list, is not part of it: the path is empty at
    // the start and holds one route after the first push.
    [[nodiscard]] std::vector<Route> path() const { return navigator.state().path; }

    // `scope` comes first because `display` is built on its store, and the notice fixture comes
    // before the store and the model that depend on it. Keep this order when adding members.
    testing::DisplayScopeWindow scope;
    testing::NoticeFixture fixture;
    std::unique_ptr<NoticeStore> notices = fixture.makeStore();
    testing::PostedNotices posted{*notices->slot()};
    AppNavigator navigator{app_logic::TaskListRoute{}};
    SettingsScreenModel model{notices.get()};
    std::unique_ptr<SettingsDisplayModel> display;
    SettingsCalls calls;
};

TEST_F(SettingsScreenTest, AnAnonymousAccountCanBeLinkedButNotSignedOut) {
    showScreen(kAnonymousUser);

    EXPECT_EQ(shown(kLink), 1);
    EXPECT_EQ(shown(kRegistered), 0);
    EXPECT_EQ(shown(kSignOut), 0);
    EXPECT_EQ(shown(kDelete), 1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-unread-dot")), 0);
    // The window is 520 wide, so an equal width shows that the form adds no margin of its own at
    // this size.
    EXPECT_EQ(item(QStringLiteral("app-shell-settings-screen"))->width(), 520)
        << "narrower than the readable width, the form takes the whole window";
    ASSERT_EQ(shown(QStringLiteral("app-shell-screen-heading")), 1);
    EXPECT_EQ(item(QStringLiteral("app-shell-screen-heading"))->property("text").toString(),
              QStringLiteral("Settings"));
    scope.snapshotEachLook(QStringLiteral("anonymous"));

    // Linking is a navigation and not an action: the row pushes the sign-in route.
    click(kLink);
    EXPECT_EQ(path(), (std::vector<Route>{app_logic::AuthRoute{}}));
}

TEST_F(SettingsScreenTest, ALinkedAccountShowsItsProvidersAndSignsOut) {
    showScreen(kLinkedUser);

    EXPECT_EQ(shown(kLink), 0);
    ASSERT_EQ(shown(kRegistered), 1);
    // The value is read from its own item, while the label below is searched by its text inside
    // the row.
    EXPECT_EQ(item(kRegistered + QStringLiteral("-value"))->property("text").toString(),
              QStringLiteral("Google and Apple"));
    EXPECT_NE(settingsItemWithText(item(kRegistered), QStringLiteral("Account registered")),
              nullptr);
    EXPECT_EQ(shown(kSignOut), 1);
    EXPECT_EQ(shown(kSignOutProgress), 0);
    scope.snapshotEachLook(QStringLiteral("linked"));
}

// Having no user is not the same as being anonymous: the link row is missing too, so only the
// header is left. Deleting is still offered.
TEST_F(SettingsScreenTest, WithoutAUserTheAccountSectionIsItsHeaderAlone) {
    showScreen(std::nullopt);

    ASSERT_EQ(shown(kAccountHeader), 1);
    EXPECT_EQ(item(kAccountHeader)->property("text").toString(), QStringLiteral("Account"));
    EXPECT_EQ(shown(kLink), 0);
    EXPECT_EQ(shown(kRegistered), 0);
    EXPECT_EQ(shown(kSignOut), 0);
    EXPECT_EQ(shown(kDelete), 1);
}

TEST_F(SettingsScreenTest, EachNavigationRowAppendsItsRouteToThePath) {
    // Set before the screen is built, so the dot has to come from the model's value at the start
    // and not from a change signal.
    model.setHasUnreadAnnouncements(true);
    showScreen(kLinkedUser);
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-unread-dot")), 1);
    EXPECT_EQ(shown(kAdvertisingPrivacy), 0);
    struct Case {
        const char* identifier;
        Route route;
    };
    // Feedback and support push the same route type and differ only in the kind, so comparing
    // whole routes is what tells a mix-up of the two rows.
    const std::vector<Case> cases{
        {"app-shell-open-announcements", app_logic::AnnouncementsRoute{}},
        {"app-shell-open-usage-tips", app_logic::SettingsUsageTipsRoute{}},
        {"app-shell-open-workspace-settings", app_logic::WorkspaceSettingsRoute{}},
        {"app-shell-open-settings-data", app_logic::SettingsDataRoute{}},
        {"app-shell-open-feedback",
         app_logic::SupportRoute{.source = app_logic::RouteSupportSource::settings,
                                 .kind = app_logic::SupportRequestKind::feedback,
                                 .contextReference = std::nullopt}},
        {"app-shell-open-support",
         app_logic::SupportRoute{.source = app_logic::RouteSupportSource::settings,
                                 .kind = app_logic::SupportRequestKind::problem,
                                 .contextReference = std::nullopt}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.identifier);
        // Puts the path back to the settings route alone; without this the second row would find
        // three routes instead of two. The screen stays as it is, since the test window shows it
        // and not the navigator.
        navigator.setPath({app_logic::SettingsRoute{}});

        click(QString::fromLatin1(row.identifier));

        EXPECT_EQ(path(), (std::vector<Route>{app_logic::SettingsRoute{}, row.route}));
    }
    // Six rows were clicked and no action was recorded: these rows only navigate.
    EXPECT_TRUE(calls.empty());
}

TEST_F(SettingsScreenTest, WithPrivacyOptionsTheDataSectionOffersThemToo) {
    model.setPrivacyOptionsRequired(true);
    showScreen(kAnonymousUser);
    ASSERT_EQ(shown(kAdvertisingPrivacy), 1);

    // The row starts an action and pushes nothing, unlike its neighbours, hence the empty path
    // below.
    click(kAdvertisingPrivacy);

    EXPECT_EQ(calls, (SettingsCalls{"presentPrivacyOptions"}));
    EXPECT_TRUE(path().empty());
}

TEST_F(SettingsScreenTest, WhileDeletingTheAccountButtonsWaitAndTheRestStaysUsable) {
    // Only the deletion is running here, so just the two account buttons are disabled. The next
    // test shows the wider lock that signing out brings.
    model.setDeletionState({AccountDeletionState::Deleting{}});
    showScreen(kLinkedUser);

    EXPECT_FALSE(item(kSignOut)->isEnabled());
    EXPECT_FALSE(item(kDelete)->isEnabled());
    EXPECT_TRUE(item(kData)->isEnabled());
    EXPECT_EQ(shown(kSignOutProgress), 0);
    const QQuickItem* progress = nullptr;
    // The progress row is looked up as a visible sibling of the delete button, so the last such
    // sibling is the one kept. The comparison of the two positions then makes sure that it lies
    // below the button.
    for (QQuickItem* candidate : item(kDelete)->parentItem()->childItems()) {
        if (candidate != item(kDelete) && candidate->isVisible()) {
            progress = candidate;
        }
    }
    ASSERT_NE(progress, nullptr) << "a row under the delete button";
    EXPECT_GT(progress->y(), item(kDelete)->y());
    scope.snapshotEachLook(QStringLiteral("deleting"));

    // The click is really sent to the disabled row, which shows that being disabled also keeps its
    // alert shut and not only changes its look.
    click(kDelete);
    EXPECT_EQ(alertButton(QStringLiteral("Keep account")), nullptr) << "a disabled row opens none";
    click(kData);
    EXPECT_EQ(path(), (std::vector<Route>{app_logic::SettingsDataRoute{}}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(SettingsScreenTest, WhileSigningOutEveryRowIsDisabledAndTheScreenStays) {
    showScreen(kLinkedUser);
    // Checked before the change as well, so that the lock seen below is known to come from the
    // sign-out state.
    EXPECT_FALSE(scope.view()->property("dismissLocked").toBool());

    // Set on the screen already shown: the lock, the progress and the disabled rows all have to
    // follow the model's signal.
    model.setSignOutState({SignOutState::SigningOut{}});

    EXPECT_TRUE(scope.view()->property("dismissLocked").toBool());
    EXPECT_EQ(shown(kSignOutProgress), 1);
    for (const QString& row :
         {QStringLiteral("app-shell-open-announcements"), kData,
          QStringLiteral("app-shell-open-feedback"), kWorkspace, kSignOut, kDelete}) {
        SCOPED_TRACE(row.toStdString());
        EXPECT_FALSE(item(row)->isEnabled());
    }
    scope.snapshotEachLook(QStringLiteral("signing-out"));

    // The data row still worked while deleting; while signing out, the same click must leave the
    // path empty.
    click(kData);
    EXPECT_TRUE(path().empty());

    // Any end of the sign-out has to unlock the screen, also a failure. This one counts as already
    // noticed, so the rows come back without a notice being posted.
    model.setSignOutState({SignOutState::FailedWithNotice{}});
    EXPECT_FALSE(scope.view()->property("dismissLocked").toBool());
    EXPECT_TRUE(item(kData)->isEnabled());
    EXPECT_EQ(shown(kSignOutProgress), 0);
    EXPECT_EQ(posted.count(), 0U);
}

TEST_F(SettingsScreenTest, TheSignOutAlertResetsOnCancelAndSignsOutOnConfirm) {
    showScreen(kLinkedUser);

    click(kSignOut);
    // Here the helper looks for the alert's title: finding it means that the alert is open.
    ASSERT_NE(alertButton(QStringLiteral("Sign out?")), nullptr);
    EXPECT_NE(alertButton(QStringLiteral(
                  "Data on this device will be removed. Any changes not yet synced will be lost.")),
              nullptr);
    scope.snapshotEachLook(QStringLiteral("sign-out-alert"), {}, testing::kSnapshotLooksWithGerman);
    // Cancelling records a reset, so the cancel button is wired to the model and doesn't merely
    // close the alert.
    clickAlertButton(QStringLiteral("Cancel"));

    EXPECT_EQ(calls, (SettingsCalls{"resetSignOut"}));
    // The closing alert may stay visible for some frames. Waiting until its title is gone keeps
    // the second round from finding the first alert.
    ASSERT_TRUE(
        runtime::runUntil([this] { return alertButton(QStringLiteral("Sign out?")) == nullptr; }));
    EXPECT_FALSE(scope.view()->property("confirmSignOut").toBool());

    click(kSignOut);
    clickAlertButton(QStringLiteral("Sign out"));

    // The single reset is still the one from the cancel: confirming adds only the sign-out.
    EXPECT_EQ(calls, (SettingsCalls{"resetSignOut", "signOut"}));
    EXPECT_FALSE(scope.view()->property("confirmSignOut").toBool());
}

TEST_F(SettingsScreenTest, TheDeletionAlertKeepsTheAccountOrDeletesIt) {
    showScreen(kAnonymousUser);

    click(kDelete);
    ASSERT_NE(alertButton(QStringLiteral("Delete your account?")), nullptr);
    EXPECT_NE(alertButton(QStringLiteral(
                  "This can’t be undone. Shared workspace data stays with the other members.")),
              nullptr);
    scope.snapshotEachLook(QStringLiteral("delete-alert"), {}, testing::kSnapshotLooksWithGerman);
    clickAlertButton(QStringLiteral("Keep account"));

    // Keeping the account calls nothing, whereas cancelling a sign-out resets it. Both alerts put
    // their flag on the screen back to false.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(scope.view()->property("confirmDelete").toBool());

    click(kDelete);
    clickAlertButton(QStringLiteral("Delete account"));

    EXPECT_EQ(calls, (SettingsCalls{"deleteAccount"}));
    EXPECT_FALSE(scope.view()->property("confirmDelete").toBool());
}

TEST_F(SettingsScreenTest, AFailureWaitingAtAppearanceIsNoticedOnceTheScreenShows) {
    // Both failures are set before there is a screen. The model has not appeared yet, so it must
    // hold them, which the count of 0 checks.
    model.setSignOutState(
        {SignOutState::Failed{app_logic::SignOutFailureReason::localPurgeFailed}});
    model.setDeletionState(
        {AccountDeletionState::Failed{app_logic::AccountDeletionFailureReason::cancelled, true}});
    EXPECT_EQ(posted.count(), 0U);

    showScreen(kLinkedUser);

    // Two failures lead to one notice, because a cancelled deletion has no message. It is still
    // reset, and the sign-out failure is not, so the reset of the deletion is the only call.
    ASSERT_EQ(posted.count(), 1U);
    EXPECT_EQ(posted.all().front().message,
              "Signing out didn’t finish. Please sign out again. (E08)");
    EXPECT_EQ(calls, (SettingsCalls{"resetDeletion"}));
}

// The inputs as the shell builds them: the presentation of the account-link store's user and the
// name of the task list store's ready workspace, over a real account database.
TEST_F(SettingsScreenTest, TheLocalMCPAndUpdateSectionsFollowUsageTipsOnlyWithTheirStores) {
    showScreen(kLinkedUser);
    QQuickItem* screen = item(QStringLiteral("app-shell-settings-screen"));
    const QString localMCP = QStringLiteral("Connect to ChatGPT & Claude");
    const QString update = QStringLiteral("Software update");
    // Without stores in the environment the two sections must be missing entirely, so their
    // headers are searched for before anything is set.
    EXPECT_EQ(settingsItemWithText(screen, localMCP), nullptr);
    EXPECT_EQ(settingsItemWithText(screen, update), nullptr);

    LocalMCPSettingsStore localMCPStore(QStringLiteral("http://127.0.0.1:18870/mcp"),
                                        LocalMCPSettingsAvailability::listening);
    MacUpdateStore updateStore;
    // The stores are set on the view already shown, so the sections have to appear without the
    // screen being built again.
    Env::of(scope.view())->setLocalMCPSettings(&localMCPStore);
    Env::of(scope.view())->setMacUpdateSettings(&updateStore);
    scope.window().renderFrame();
    QQuickItem* localMCPHeader = settingsItemWithText(screen, localMCP);
    QQuickItem* updateHeader = settingsItemWithText(screen, update);
    ASSERT_NE(localMCPHeader, nullptr);
    ASSERT_NE(updateHeader, nullptr);
    // The headers and rows can have different parents, and their own `y` values would then not
    // compare; scene coordinates put them all on one scale.
    const auto top = [](const QQuickItem* shown) { return shown->mapToScene({0, 0}).y(); };
    EXPECT_LT(top(item(QStringLiteral("app-shell-open-usage-tips"))), top(localMCPHeader));
    EXPECT_LT(top(localMCPHeader), top(updateHeader));
    EXPECT_LT(top(updateHeader), top(item(QStringLiteral("app-shell-settings-section-workspace"))));
    scope.snapshotEachLook(QStringLiteral("with-local-mcp-and-update"));

    // The stores are locals of this test and end before the fixture deletes the view, so the
    // environment has to let go of them here. This also shows that the sections disappear again.
    Env::of(scope.view())->resetLocalMCPSettings();
    Env::of(scope.view())->resetMacUpdateSettings();
    scope.window().renderFrame();
    EXPECT_EQ(settingsItemWithText(screen, localMCP), nullptr);
    EXPECT_EQ(settingsItemWithText(screen, update), nullptr);
}

// Adds real stores under the same screen. These members are destroyed before the base destructor
// deletes the view, so the view itself must not be bound to them; the tests pass in values read
// from the stores.
class SettingsScreenOverStoresTest : public SettingsScreenTest {
protected:
    SettingsScreenOverStoresTest() { authentication->user = kLinkedUser; }
    // Runs while the harness and the task list store still exist, so the sleeps waiting on the
    // harness's clock are ended before either is destroyed.
    ~SettingsScreenOverStoresTest() override { harness.clock.cancelSleepers(); }

    // Each member needs the one before: the account supplies the controller for the harness, and
    // the harness makes the task list store. Reordering them would use a member before it is
    // built.
    app_composition::testing::LocalAccountFixture account{{app_logic::testing::listOf("l1", "a")},
                                                          {}};
    app_composition::testing::TaskListStoreHarness harness{account.controller()};
    std::unique_ptr<app_composition::TaskListStore> taskList = harness.makeStore(false, false);
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication =
        std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
};

TEST_F(SettingsScreenOverStoresTest, TheRowsShowTheStoresUserAndWorkspace) {
    // Only the store's user is read here, so the port is a fake and the callbacks do nothing. The
    // user comes from the authentication adapter, which the fixture gave the linked user.
    const app_composition::AccountLinkStore accountLink(
        app_logic::AccountLinkController::create(
            std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>(),
            [](app_logic::FederatedAccountSession) -> QCoro::Task<void> { co_return; },
            [](const app_logic::AccountLinkState&) {}, [] {}),
        authentication);
    // The store has no ready state until its loading has run, so `ready` is null at first. The
    // wait has to succeed before the workspace name is read through that pointer.
    ASSERT_TRUE(runtime::runUntil([this] { return taskList->ready() != nullptr; }));
    model.setWorkspaceName(taskList->ready()->workspace.name);

    showScreen(accountLink.user());

    // The value and the label are checked apart: the name comes from the store by way of the
    // model, the label from the screen.
    EXPECT_EQ(item(kWorkspace)->property("value").toString(), QStringLiteral("Mine"));
    EXPECT_NE(settingsItemWithText(item(kWorkspace), QStringLiteral("Workspace settings")),
              nullptr);
    EXPECT_EQ(item(kRegistered + QStringLiteral("-value"))->property("text").toString(),
              QStringLiteral("Google and Apple"));
    EXPECT_EQ(shown(kSignOut), 1);

    click(kWorkspace);
    EXPECT_EQ(path(), (std::vector<Route>{app_logic::WorkspaceSettingsRoute{}}));
}

// The workspace settings' stand-in: the empty state with the title and "Coming soon", no action.
TEST(SettingsPendingScreenTest, ShowsItsTitleAndComingSoonWithoutActions) {
    testing::DisplayScopeWindow scope;
    // Only a title and an identifier are passed in. The items checked below carry that identifier
    // with an ending such as "-title" or "-message", so one name is enough to find them all.
    scope.showView(
        QStringLiteral("SettingsPendingScreen"),
        {{QStringLiteral("title"), QStringLiteral("Workspace settings")},
         {QStringLiteral("identifier"), QStringLiteral("app-shell-workspace-settings-screen")}},
        480, 480);
    scope.view()->setHeight(480);
    scope.window().renderFrame();

    // Uses the found item without a null check, so it is meant for items that must exist. The
    // actions, which must not, are counted instead.
    const auto textOf = [&scope](const char* identifier) {
        return scope.window().findByIdentifier(QString::fromLatin1(identifier))->property("text");
    };
    EXPECT_EQ(textOf("app-shell-workspace-settings-screen-title").toString(),
              QStringLiteral("Workspace settings"));
    EXPECT_EQ(textOf("app-shell-workspace-settings-screen-message").toString(),
              QStringLiteral("Coming soon"));
    for (const char* action : {"app-shell-workspace-settings-screen-primary-action",
                               "app-shell-workspace-settings-screen-secondary-action"}) {
        EXPECT_EQ(testing::shownCount(scope.window(), QString::fromLatin1(action)), 0) << action;
    }
    EXPECT_EQ(scope.view()->property("title").toString(), QStringLiteral("Workspace settings"));
    scope.snapshotEachLook(QStringLiteral("pending"));
}

// What QML cannot make or push itself stays unpushed when it is no route.
TEST(SettingsRoutesTest, AnUnknownSupportKindIsNoRouteAndPushesNothing) {
    const QList<RouteValue> path{RouteValue(app_logic::SettingsRoute{})};

    // Neither spelling gives a route: the lower-case one returns an invalid value, and the
    // capitalised one leaves the list as it was when appended.
    EXPECT_FALSE(SettingsRoutes::support(QStringLiteral("feedback")).isValid());
    EXPECT_EQ(RouteLists::appended(path, SettingsRoutes::support(QStringLiteral("Feedback"))),
              path);
    // `appended` returns a new list and leaves `path` alone, so it still holds one route here. A
    // valid route goes to the end, which makes two with the settings route first.
    EXPECT_EQ(RouteLists::appended(path, QVariant::fromValue(SettingsRoutes::data())),
              (QList<RouteValue>{RouteValue(app_logic::SettingsRoute{}),
                                 RouteValue(app_logic::SettingsDataRoute{})}));
}

}  // namespace settings_screen_test
}  // namespace quorla::ui
