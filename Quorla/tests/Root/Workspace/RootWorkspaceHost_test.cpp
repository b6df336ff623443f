// The workspace host over a real environment: nobody signed in, and an anonymous account started
// against the local server of record, whose sharing calls the host's store makes; its view loaded
// offscreen and driven by clicks and typing.
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/WorkspaceSharing/InvitationPreviewDocuments.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Quorla/tests/Root/Workspace/RootWorkspaceTestAccount.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Workspace/WorkspaceProfileStoreBinding.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app {
namespace {

using nlohmann::json;
using runtime::runUntil;
using runtime::runUntilIdle;

// The two screen identifiers do double duty: the host's error state is found under the identifier
// of the flow it stands in for, so the tests look it up by the same names.
const QString kWorkspaceHostNewScreen = QStringLiteral("app-shell-new-workspace-screen");
const QString kWorkspaceHostSettingsScreen = QStringLiteral("app-shell-workspace-settings-screen");
const QString kWorkspaceHostCreateChoice = QStringLiteral("app-shell-new-workspace-create-choice");
const QString kWorkspaceHostCreate = QStringLiteral("app-shell-new-workspace-create");
const QString kWorkspaceHostName = QStringLiteral("app-shell-workspace-name");
const QString kWorkspaceHostNameError = QStringLiteral("app-shell-workspace-name-error");

// The host's view in a window of its own.
class WorkspaceHostView {
public:
    // Loads the host's real QML with the host as an initial property. Loading it also brings the
    // host to prepare its store, so tests with a view don't call appear() first. The host is held
    // by a bare pointer and must be declared before the view.
    explicit WorkspaceHostView(RootWorkspaceHost& host) {
        scope.show(QStringLiteral("SheetHeaderHost { anchors.fill: parent\n"
                                  "  Loader { anchors.fill: parent\n"
                                  "    Component.onCompleted: setSource("
                                  "\"qrc:/qt/qml/Quorla/App/RootWorkspaceContent.qml\", "
                                  "{\"host\": root.host}) } }"),
                   {{QStringLiteral("host"), QVariant::fromValue<QObject*>(&host)}}, 480, 640);
        runUntilIdle();
    }

    [[nodiscard]] QQuickItem* shown(const QString& name) const {
        return ui::testing::shownIdentified(scope.window().window().contentItem(), name);
    }
    // Polls where shown() looks once, because pages load and slide in over several turns of the
    // event loop.
    [[nodiscard]] bool settlesWith(const QString& name) const {
        return runUntil([&] { return shown(name) != nullptr; });
    }
    // The assertion returns from this method alone: a missing item is reported as a failure, but
    // the calling test goes on. The final idle run lets the click's effects land before the caller
    // looks at them.
    void click(const QString& name) {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        ui::testing::clickItem(scope.window().window(), *item);
        runUntilIdle();
    }

    ui::testing::DisplayScopeWindow scope;
};

// Runs both flows against one environment without an account. Each gets a host of its own,
// followed from the loading state to the failed preparation; the flows differ in title and
// identifier, while the error message is the same.
TEST(RootWorkspaceHostTest, NobodySignedInShowsTheErrorStateUnderTheFlowsTitle) {
    struct Case {
        bool isNew;
        QString title;
        QString identifier;
    };
    const std::vector<Case> cases{
        {true, QStringLiteral("Create workspace"), kWorkspaceHostNewScreen},
        {false, QStringLiteral("Workspace settings"), kWorkspaceHostSettingsScreen}};
    // No account is started on this harness, which is what makes the preparation fail.
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isNew);
        RootWorkspaceHost host(environment, {.isNew = c.isNew,
                                             .invitationToken = std::nullopt,
                                             .autoInvite = false,
                                             .onComplete = {},
                                             .onAutomaticInvitationShared = {},
                                             .onPrepared = {},
                                             .displaySettings = nullptr});
        // Until the preparation ran: the loading variant.
        EXPECT_EQ(host.content(), QStringLiteral("state"));
        // Nothing has turned the event loop since the host was made, so the loading state can't
        // have moved on yet.
        EXPECT_EQ(host.stateVariant(), QStringLiteral("loading"));
        EXPECT_EQ(host.stateMessage(), QStringLiteral("Sending…"));
        if (c.isNew) {
            // Shows the bare state view bound to the host's properties, and not the host's
            // content, whose loading would start the preparation and end the state being captured.
            // The Binding passes the window's locale to the host, so the host's texts follow each
            // look.
            ui::testing::DisplayScopeWindow loading;
            loading.show(QStringLiteral("AppStateView { objectName: root.host.stateIdentifier\n"
                                        "  anchors.fill: parent; variant: root.host.stateVariant\n"
                                        "  title: root.host.stateTitle\n"
                                        "  message: root.host.stateMessage\n"
                                        "  Binding { target: root.host; property: \"locale\"\n"
                                        "    value: Env.appLocale } }"),
                         {{QStringLiteral("host"), QVariant::fromValue<QObject*>(&host)}}, 480,
                         640);
            loading.snapshotEachLook(QStringLiteral("workspace-host-loading"));
        }

        WorkspaceHostView view(host);
        // The view loaded just above has set the preparation going; without a signed-in user it
        // ends in failure and leaves no store.
        ASSERT_TRUE(runUntil([&] { return host.configurationFailed(); }));
        EXPECT_EQ(host.store(), nullptr);
        EXPECT_EQ(host.stateVariant(), QStringLiteral("error"));
        EXPECT_EQ(host.stateTitle(), c.title);
        EXPECT_EQ(host.stateMessage(),
                  QStringLiteral("Something went wrong. Please try again. (E01)"));
        ASSERT_TRUE(view.settlesWith(c.identifier));
        if (c.isNew) {
            view.scope.snapshotEachLook(QStringLiteral("workspace-host-error"));
        }
    }
}

// Calls the mapping function directly, with no host or environment. The table covers the results
// without a picture URL; the one that builds a URL is checked after it.
TEST(RootWorkspaceHostTest, InviterAvatarsFollowTheReadyPreviewsAvatar) {
    const std::optional<std::string> base = "https://assets.example.com/public";
    // Starts from a ready, active preview and replaces just the inviter's avatar, so the rows
    // built with it differ in the avatar or the base alone.
    const auto readyWith = [](domain::MembershipAvatar avatar) {
        firestore::InvitationPreviewDocument document = app_logic::testing::invitationPreview(
            firestore::InvitationPreviewStatus::active, 4102444800);
        document.inviterProfile.avatar = std::move(avatar);
        return app_logic::InvitationPreviewState::ready(std::move(document));
    };
    // The valid key has two segments of 22 letters below "avatars/". The invalid one climbs out of
    // its folder with "..", and has to give no avatar at all, not a URL.
    domain::ImageAvatar valid;
    valid.objectKey = "avatars/abcdefghijklmnopqrstuv/ABCDEFGHIJKLMNOPQRSTUV";
    domain::ImageAvatar invalid;
    invalid.objectKey = "../elsewhere.jpg";
    struct Case {
        const char* name;
        app_logic::InvitationPreviewState preview;
        std::optional<std::string> base;
        // Two results are easy to confuse: nullopt means no avatar, while an Image holding nullopt
        // is an avatar without a picture.
        std::optional<ui::TaskListAvatarData> expected;
    };
    // An unready preview, a bad key, a missing base and a base that isn't a web address each give
    // no avatar. An unknown kind still gives one, as an Image without a URL. The "ftp" row uses
    // the valid key, so the base alone is to blame there.
    const std::vector<Case> cases{
        {"not ready", app_logic::InvitationPreviewState{}, base, std::nullopt},
        {"emoji", readyWith({domain::MembershipAvatar::Emoji{"🦊"}}), base,
         ui::TaskListAvatarData{ui::TaskListAvatarData::Emoji{"🦊", 0}}},
        {"invalid key", readyWith({invalid}), base, std::nullopt},
        {"no base", readyWith({valid}), std::nullopt, std::nullopt},
        {"invalid base", readyWith({valid}), "ftp://assets.example.com", std::nullopt},
        {"unknown kind", readyWith({domain::MembershipAvatar::Unknown{"sticker", std::nullopt}}),
         base, ui::TaskListAvatarData{ui::TaskListAvatarData::Image{std::nullopt, 0}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rootInviterAvatar(c.preview, c.base), c.expected);
    }
    const auto image = rootInviterAvatar(readyWith({valid}), base);
    ASSERT_TRUE(image.has_value());
    const auto* shown = std::get_if<ui::TaskListAvatarData::Image>(&image->value);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->url, "https://assets.example.com/public/" + valid.objectKey);
    EXPECT_EQ(shown->paletteIndex, 0);
}

// An anonymous account on a running local server, in the interface language given.
class WorkspaceHostAccount : public testing::RootWorkspaceTestAccount {
public:
    // The false keeps the account anonymous; the language is passed on so that a test can set it
    // apart from the locale its host is given.
    explicit WorkspaceHostAccount(l10n::AppLocale locale = l10n::AppLocale::en)
        : RootWorkspaceTestAccount(false, locale) {}
};

// Works through the refusals first, a workspace name and then two display names, and checks after
// them that nothing has completed. Only then does it start a valid creation twice, so the single
// completion counted at the end belongs to that pair.
TEST(RootWorkspaceHostTest, CreatePressedTwiceMakesOneSharedWorkspaceAndCompletesOnce) {
    WorkspaceHostAccount account;
    // The personal workspace has to be there first, since the end of the test counts from one
    // workspace to two.
    ASSERT_TRUE(
        runUntil([&] { return account.workspaceIds().size() == 1; }, std::chrono::seconds(30)))
        << account.server.errorOutput();
    std::vector<std::pair<std::string, bool>> completions;
    bool inProgressDuringCompletion = false;
    // Lets the completion callback reach the host without naming it inside its own initializer. It
    // is set right after construction, before anything can complete.
    RootWorkspaceHost* held = nullptr;
    RootWorkspaceHost host(
        account.environment,
        {.isNew = true,
         .invitationToken = std::nullopt,
         .autoInvite = false,
         .onComplete = [&](domain::WorkspaceId workspaceId, bool shared) -> QCoro::Task<void> {
             completions.emplace_back(workspaceId.value, shared);
             // Read from inside the callback, to show that the host still counts as busy until its
             // completion handler has run.
             inProgressDuringCompletion = held->completionInProgress();
             co_return;
         },
         .onAutomaticInvitationShared = {},
         .onPrepared = {},
         .displaySettings = nullptr});
    held = &host;
    WorkspaceHostView view(host);
    // With no invitation token, a new-workspace host shows "new"; with one, it would show the join
    // screen.
    ASSERT_TRUE(runUntil([&] { return host.content() == QStringLiteral("new"); }));
    view.scope.snapshotEachLook(QStringLiteral("workspace-host-new"));
    view.click(kWorkspaceHostCreateChoice);
    ASSERT_TRUE(view.settlesWith(kWorkspaceHostCreate));
    // The choice page goes once the create page has slid in.
    ASSERT_TRUE(runUntil([&] { return view.shown(kWorkspaceHostCreateChoice) == nullptr; }));

    // A name too long: the store's text, and the typed draft stays.
    const QString tooLong(51, QLatin1Char('n'));
    // 51 characters, one above the limit of 50 that the error text names.
    host.store()->changeName(tooLong.toStdString());
    view.click(kWorkspaceHostCreate);
    ASSERT_TRUE(view.settlesWith(kWorkspaceHostNameError));
    EXPECT_EQ(view.shown(kWorkspaceHostNameError)->property("text").toString(),
              QStringLiteral("Enter a workspace name of 1–50 characters."));
    EXPECT_EQ(host.store()->name(), tooLong);
    EXPECT_TRUE(completions.empty());
    // The refusal must lower the flag again before the test goes on to its next attempts.
    ASSERT_TRUE(runUntil([&] { return !host.completionInProgress(); }));

    // Typed into the field: the store's name.
    host.store()->changeName("");
    runUntilIdle();
    // The click gives the field the focus; the typed keys go to the window, not to a given item.
    // The name was cleared before, so the result is exactly "Team".
    view.click(kWorkspaceHostName);
    view.scope.window().typeText(QStringLiteral("Team"));
    runUntilIdle();
    EXPECT_EQ(host.store()->name(), QStringLiteral("Team"));

    // Display names the store refuses: its texts on the profile, nothing created.
    host.store()->changeName("Team");
    struct DisplayNameCase {
        std::string typed;
        QString message;
    };
    // One value below the allowed range and one just above it: an empty name, and 51 characters
    // where 50 are allowed.
    for (const DisplayNameCase& c :
         {DisplayNameCase{"", QStringLiteral("Enter a display name.")},
          DisplayNameCase{std::string(51, 'k'),
                          QStringLiteral("Display names can be up to 50 characters.")}}) {
        host.store()->changeDisplayName(c.typed);
        // Taken before the start, so that the wait below sees this attempt's refusal. In the
        // second round the first round's error is already there and would prove nothing.
        const qint64 revision = host.store()->profileValidationRevision();
        host.createAction().start();
        // An idle flag alone could mean that the action hasn't begun yet; the changed revision
        // shows that the profile was checked.
        ASSERT_TRUE(runUntil([&] {
            return host.store()->profileValidationRevision() != revision &&
                   !host.completionInProgress();
        }));
        EXPECT_EQ(host.profile()->displayNameError().toString(), c.message);
        // A refused name stays as typed, so the user can correct it.
        EXPECT_EQ(host.store()->displayName().toStdString(), c.typed);
    }
    EXPECT_TRUE(completions.empty());

    host.store()->changeDisplayName("Kai");
    runUntilIdle();
    // Both starts come without a turn of the event loop between them, as a quick double press
    // would. The second must not lead to another workspace.
    host.createAction().start();
    host.createAction().start();
    ASSERT_TRUE(runUntil([&] { return host.completionInProgress(); }));
    // Waits for the callback and for the lowered flag, as the callback runs while the flag is
    // still up.
    ASSERT_TRUE(runUntil([&] { return !completions.empty() && !host.completionInProgress(); },
                         std::chrono::seconds(30)))
        << account.server.errorOutput();
    // Gives a second completion the chance to turn up before they are counted.
    runUntilIdle();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions.front().second);
    EXPECT_TRUE(inProgressDuringCompletion);
    // The new workspace reaches the account's list separately from the completion, so it is
    // polled. Two are the personal one and one shared one; a second shared one would make three.
    ASSERT_TRUE(
        runUntil([&] { return account.workspaceIds().size() == 2; }, std::chrono::seconds(30)));
    const auto ids = account.workspaceIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), domain::WorkspaceId{completions.front().first}),
              ids.end());
}

// Follows one settings host through preparation, a hide and show with nothing changed, and a
// sign-out. The count of prepared stores should reach 1 and stay there throughout.
TEST(RootWorkspaceHostTest, TheSettingsStoreIsTheProfileWorkspacesAndGoesWithTheSignOut) {
    WorkspaceHostAccount account;
    // Both parts of the host's identity are awaited here, the workspace and the user; the user is
    // also dereferenced further down.
    ASSERT_TRUE(runUntil(
        [&] {
            return account.workspaceIds().size() == 1 &&
                   account.environment->accountLink().user().has_value();
        },
        std::chrono::seconds(30)))
        << account.server.errorOutput();
    // Holds shared pointers, so the store itself outlives the sign-out. The null store() at the
    // end therefore says that the host let go of it, not that it was destroyed.
    std::vector<std::shared_ptr<app_composition::WorkspaceSharingStore>> prepared;
    RootWorkspaceHost host(
        account.environment,
        {.isNew = false,
         .invitationToken = std::nullopt,
         .autoInvite = false,
         .onComplete = {},
         .onAutomaticInvitationShared = {},
         .onPrepared =
             [&](const std::shared_ptr<app_composition::WorkspaceSharingStore>& store) {
                 prepared.push_back(store);
             },
         .displaySettings = nullptr});
    WorkspaceHostView view(host);
    ASSERT_TRUE(runUntil([&] { return host.store() != nullptr; }));
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared.front(), host.store());
    EXPECT_EQ(host.store()->workspaceId(), std::optional(account.workspaceIds().front()));
    const std::string userID = account.environment->accountLink().user()->uid;
    // The user id comes first, then the workspace id. Showing the host again compares against this
    // pair: unchanged, it keeps the store it has.
    EXPECT_EQ(host.preparationIdentity(),
              (std::vector<std::string>{userID, account.workspaceIds().front().value}));
    EXPECT_EQ(host.content(), QStringLiteral("settings"));

    // Shown again with the same identity: the same store.
    host.disappear();
    host.appear();
    // Leaves time for a second preparation, if one had been started, to show in the count.
    runUntilIdle();
    EXPECT_EQ(prepared.size(), 1u);

    // Takes away the user the store was prepared for, so the host drops it and falls back to the
    // error state, still under the settings screen's identifier.
    account.environment->authentication->signOut();
    ASSERT_TRUE(runUntil([&] { return host.configurationFailed(); }));
    EXPECT_EQ(host.store(), nullptr);
    EXPECT_EQ(host.content(), QStringLiteral("state"));
    ASSERT_TRUE(view.settlesWith(kWorkspaceHostSettingsScreen));
    // The failed preparation has no store to hand over, so onPrepared isn't called for it.
    EXPECT_EQ(prepared.size(), 1u);
}

// The server's answers scripted, to see what the host sends: the interface language is Japanese,
// the screens' the pseudo-locale, and both calls send English.
TEST(RootWorkspaceHostTest, UnderThePseudoLocaleCreateAndPersonalSendEnglish) {
    WorkspaceHostAccount account(l10n::AppLocale::ja);
    // Runs against the real local server; the scripted one takes over once the account has its
    // workspace and user.
    ASSERT_TRUE(runUntil(
        [&] {
            return account.workspaceIds().size() == 1 &&
                   account.environment->accountLink().user().has_value();
        },
        std::chrono::seconds(30)))
        << account.server.errorOutput();
    const auto server = std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    taskapp::v1::CreateSharedWorkspaceResponse created;
    created.mutable_created()->mutable_workspace_id()->set_value("made-shared");
    server->answer(created);
    taskapp::v1::EnsurePersonalWorkspaceResponse ensured;
    // Names the personal workspace the account already has, so the second completion can be
    // compared with a known id.
    ensured.mutable_ensured()->mutable_workspace_id()->set_value(
        account.workspaceIds().front().value);
    server->answer(ensured);
    // Set before the host is made, so that its store's calls go to the fake. The factory ignores
    // its arguments and shares ownership of the one fake, which the test reads again at the end.
    account.environment->setFeatureRPCFactory(
        [server](AppEnvironment&,
                 const std::optional<std::string>&) -> std::shared_ptr<app_logic::TaskAppRPC> {
            return server;
        });
    std::vector<std::pair<std::string, bool>> completions;
    RootWorkspaceHost host(
        account.environment,
        {.isNew = true,
         .invitationToken = std::nullopt,
         .autoInvite = false,
         .onComplete = [&](domain::WorkspaceId workspaceId, bool shared) -> QCoro::Task<void> {
             completions.emplace_back(workspaceId.value, shared);
             co_return;
         },
         .onAutomaticInvitationShared = {},
         .onPrepared = {},
         .displaySettings = nullptr});
    // Set before appear(), so the store is prepared under the pseudo-locale. With Japanese as the
    // interface language, a request that took its locale from there would show up as something
    // other than English.
    host.setLocale(l10n::AppLocale::enXA);
    host.appear();
    ASSERT_TRUE(runUntil([&] { return host.store() != nullptr; }));
    host.store()->changeName("Team");
    host.store()->changeDisplayName("Kai");

    // The calls are run one after the other, each to its end, which fixes the order of both the
    // completions and the recorded requests.
    runtime::runToCompletion(host.submitNewSharedWorkspace());
    runtime::runToCompletion(host.startPersonalWorkspace());
    // The flag tells the flows apart: true for the shared workspace, false for the personal one.
    const std::vector<std::pair<std::string, bool>> expected{
        {"made-shared", true}, {account.workspaceIds().front().value, false}};
    EXPECT_EQ(completions, expected);
    std::vector<std::string> methods;
    for (const auto& call : server->calls()) {
        methods.push_back(call.method);
        // The cast gives null for a request of another type, so each block checks its own kind. A
        // request never sent would skip its block unnoticed, which the comparison of method names
        // below rules out.
        if (const auto* create = dynamic_cast<const taskapp::v1::CreateSharedWorkspaceRequest*>(
                call.request.get())) {
            EXPECT_EQ(create->initial_locale(), taskapp::v1::BOOTSTRAP_LOCALE_EN);
            EXPECT_EQ(create->name(), "Team");
        }
        if (const auto* personal = dynamic_cast<const taskapp::v1::EnsurePersonalWorkspaceRequest*>(
                call.request.get())) {
            EXPECT_EQ(personal->initial_locale(), taskapp::v1::BOOTSTRAP_LOCALE_EN);
        }
    }
    // Compares the whole list, so an extra, missing or reordered call fails as well.
    EXPECT_EQ(methods,
              (std::vector<std::string>{"CreateSharedWorkspace", "EnsurePersonalWorkspace"}));
    host.disappear();
}

}  // namespace
}  // namespace quorla::app
