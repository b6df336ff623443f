/*
 * Drives the invitation join screen in a real window, from a fake preview source through the
 * preview store and the binding to the QML items, and sends clicks back the same way to the
 * sharing store. A scene starts with no preview; a test then answers or fails the read, lets the
 * event loop settle and looks items up by identifier. Close and retry requests end in counters on
 * the QML root, so they change no store. A second, smaller scene checks how a newly arrived token
 * unwinds a navigation stack.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppComposition/WorkspaceSharing/InvitationPreviewStore.h"
#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppLogic/testing/WorkspaceSharing/FakeInvitationPreviewSource.h"
#include "AppLogic/testing/WorkspaceSharing/InvitationPreviewDocuments.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/Workspace/InvitationJoinStoreBinding.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using app_composition::testing::WorkspaceSharingStoreHarness;
using app_composition::testing::WorkspaceSharingStoreSetup;

// 32 zero bytes, and the preview document that belongs to them.
const std::string kJoinToken(43, 'A');
const std::string kJoinDocument =
    "66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925";
// The fake present, in seconds. Expiry times are set relative to it: the default preview ends at
// 1800003600, and the expired one at 1799999990.
constexpr std::int64_t kJoinNowSeconds = 1800000000;
// Also the stem for the parts of the state view: the tests append "-message", "-title",
// "-primary-action" or "-secondary-action" to it.
const QString kJoinState = QStringLiteral("app-shell-new-workspace-join-screen");
const QString kJoinButton = QStringLiteral("app-shell-new-workspace-join");
const QString kJoinClose = QStringLiteral("app-shell-new-workspace-close");
const QString kJoinProfilePage = QStringLiteral("profile-page-content");
const QString kJoinBack = QStringLiteral("app-shell-navigation-back");

// Builds a preview that can be joined unless the caller changes it: active and valid for one more
// hour. The inviter's name set here is what the ready test reads back as "Invitation from Kai".
firestore::InvitationPreviewDocument invitationJoinPreview(
    firestore::InvitationPreviewStatus status = firestore::InvitationPreviewStatus::active,
    std::int64_t expiresAt = kJoinNowSeconds + 3600) {
    auto preview = app_logic::testing::invitationPreview(status, expiresAt, 0, kJoinDocument);
    preview.inviterProfile.displayName = "Kai";
    return preview;
}

// The screen in a sheet header host over the real preview store (a held source) and sharing
// store, through the binding; closes and retries are counted in the root.
class InvitationJoinScene {
public:
    // Runs `before` ahead of the first display, so that whatever it leaves in the store is already
    // standing when the QML bindings are first evaluated. The valid name "Ann" is written earlier
    // still, which lets `before` replace it with a faulty one.
    explicit InvitationJoinScene(const std::function<void(InvitationJoinScene&)>& before = {}) {
        harness.store->changeDisplayName("Ann");
        if (before) {
            before(*this);
        }
        // The names read through `root` in this text are the properties in the list below it, so
        // the two must be changed together. The inviter starts as an empty QVariant, and the two
        // counters start at 0.
        scope.show(
            QStringLiteral("Component { id: profileView\n"
                           "  Rectangle { objectName: \"profile-page-content\"; color: "
                           "Env.theme.surface.canvas\n"
                           "    Text { anchors.centerIn: parent; text: \"Profile\"; color: "
                           "Env.theme.text.primary } } }\n"
                           "SheetHeaderHost { anchors.fill: parent\n"
                           "  InvitationJoinScreen { anchors.fill: parent\n"
                           "    state: root.binding.state; inviterAvatar: root.inviter\n"
                           "    displayName: root.binding.displayName; busy: root.binding.busy\n"
                           "    imageSelectionInProgress: root.binding.imageSelectionInProgress\n"
                           "    hasProfileError: root.binding.hasProfileError\n"
                           "    profileValidationRevision: root.binding.profileValidationRevision\n"
                           "    joinAction: root.binding.joinAction; profile: profileView\n"
                           "    onClose: root.closes = root.closes + 1\n"
                           "    onRetry: root.retries = root.retries + 1 } }"),
            {{QStringLiteral("binding"), QVariant::fromValue(static_cast<QObject*>(&binding))},
             {QStringLiteral("inviter"), QVariant()},
             {QStringLiteral("closes"), 0},
             {QStringLiteral("retries"), 0}},
            480, 640);
        runtime::runUntilIdle();
    }

    // A copy would be wrong: the preview store's clock function captures `this`, and the binding
    // is built on this object's own stores.
    InvitationJoinScene(const InvitationJoinScene&) = delete;
    InvitationJoinScene& operator=(const InvitationJoinScene&) = delete;

    // Ends reads that are still held, as in the loading case where nothing answers, and wakes
    // sleepers on the monotonic clock. The loop then runs once more while the members still exist,
    // because a destructor's body finishes before its members are destroyed.
    ~InvitationJoinScene() {
        source->reads.failWaiting(std::make_exception_ptr(std::runtime_error("test ended")));
        monotonic.cancelSleepers();
        runtime::runUntilIdle();
    }

    // Reads the preview for a user of `workspaces` and answers it.
    void load(std::optional<firestore::InvitationPreviewDocument> preview,
              std::vector<domain::WorkspaceId> workspaces = {}) {
        // The source holds the read until it is told the outcome, so the order is start, answer,
        // then drive to completion. Driving the load before the answer would leave it nothing to
        // finish on.
        auto loading = previews.load(kJoinToken, std::move(workspaces));
        source->reads.answer(std::move(preview));
        runtime::runToCompletion(std::move(loading));
        runtime::runUntilIdle();
    }
    // Takes the same steps as load but ends the read with an exception, which the "failed" case
    // expects to see as the offline message with a retry button.
    void loadFailing() {
        auto loading = previews.load(kJoinToken, {});
        source->reads.fail(std::make_exception_ptr(std::runtime_error("offline")));
        runtime::runToCompletion(std::move(loading));
        runtime::runUntilIdle();
    }

    // Gives null when no shown item has the identifier, and the tests use that result as their
    // check for absence.
    [[nodiscard]] QQuickItem* shown(const QString& identifier) const {
        return testing::shownIdentified(scope.window().window().contentItem(), identifier);
    }
    [[nodiscard]] QString shownText(const QString& identifier) const {
        QQuickItem* item = shown(identifier);
        return item != nullptr ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Waits for the item to appear or disappear instead of looking once, because a page pushed or
    // popped on the stack may need several turns of the event loop. False means the wanted state
    // did not come about.
    [[nodiscard]] bool settlesWith(const QString& identifier, bool present) const {
        return runtime::runUntil([&] { return (shown(identifier) != nullptr) == present; });
    }
    // A failed ASSERT returns from this helper only, and the calling test carries on. It also
    // requires the helper to return void.
    void click(const QString& identifier) {
        QQuickItem* item = shown(identifier);
        ASSERT_NE(item, nullptr) << identifier.toStdString();
        testing::clickItem(scope.window().window(), *item);
        runtime::runUntilIdle();
    }
    // Reads a counter from the QML root. An unknown property name would read as 0, so the names
    // must match those passed to show.
    [[nodiscard]] int count(const char* property) const {
        return scope.window().root()->property(property).toInt();
    }

    // The order of these members matters. The preview store needs the source and clocks before it,
    // the binding needs both stores, and the window comes last so that it is destroyed first,
    // while the binding its QML reads is still alive.
    WorkspaceSharingStoreHarness harness;
    std::shared_ptr<app_logic::testing::FakeInvitationPreviewSource> source =
        std::make_shared<app_logic::testing::FakeInvitationPreviewSource>();
    // This clock counts milliseconds, so the start value is multiplied by 1000, and the function
    // given to the store divides by 1000 again: 1800000000000 becomes 1800000000, the unit of the
    // expiry times.
    runtime::FakeClock wall{static_cast<double>(kJoinNowSeconds) * 1000};
    runtime::FakeClock monotonic{5000};
    app_composition::InvitationPreviewStore previews{
        source, [this] { return wall.nowMilliseconds() / 1000; }, monotonic};
    InvitationJoinStoreBinding binding{*harness.store, previews, kJoinToken};
    testing::DisplayScopeWindow scope;
};

TEST(InvitationJoinScreenTest, EachPreviewStateShowsItsMessageAndOnlyItsActions) {
    struct Case {
        const char* name;
        // Brings a new scene into the state under test. The loading case does nothing here,
        // because a scene without a finished load is already in that state.
        std::function<void(InvitationJoinScene&)> state;
        QString message;
        bool retry;
    };
    const Case cases[] = {
        {"loading", [](auto&) {}, QString(), false},
        {"failed", [](auto& scene) { scene.loadFailing(); },
         QStringLiteral("You’re offline. Connect to the internet and try again."), true},
        {"missing", [](auto& scene) { scene.load(std::nullopt); },
         QStringLiteral("This invitation couldn’t be found. It may have been cancelled, or the "
                        "link may be incomplete."),
         false},
        {"expired",
         [](auto& scene) {
             // The status is still active, so only the comparison of the expiry, ten seconds in
             // the past, with the fake wall clock can make this one expired.
             scene.load(invitationJoinPreview(firestore::InvitationPreviewStatus::active,
                                              kJoinNowSeconds - 10));
         },
         QStringLiteral("This invitation has expired. Ask for a new link."), false},
        {"used",
         [](auto& scene) {
             // The expiry keeps its default of an hour ahead, which leaves the status as the only
             // reason for refusal.
             scene.load(invitationJoinPreview(firestore::InvitationPreviewStatus::used));
         },
         QStringLiteral("This invitation has already been used. Ask for a new link."), false},
        {"already a member",
         [](auto& scene) {
             // An otherwise joinable preview: what rules it out is the list of the user's
             // workspaces, which has to contain the identifier of the invited one.
             scene.load(invitationJoinPreview(), {domain::WorkspaceId{"w-invited"}});
         },
         QStringLiteral("You’re already a member of this workspace."), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new scene for each row keeps the counters at 0 and stops one preview state from
        // leaking into the next.
        InvitationJoinScene scene;
        each.state(scene);
        ASSERT_NE(scene.shown(kJoinState), nullptr);
        EXPECT_EQ(scene.shownText(kJoinState + "-message"), each.message);
        EXPECT_EQ(scene.shownText(kJoinState + "-title"),
                  QStringLiteral("Join with an invitation"));
        // Compares presence with the flag, so this one line checks both that the failed state
        // offers a retry and that the other states don't.
        EXPECT_EQ(scene.shown(kJoinState + "-primary-action") != nullptr, each.retry);
        EXPECT_EQ(scene.shown(kJoinState + "-secondary-action"), nullptr);
        EXPECT_EQ(scene.shown(kJoinButton), nullptr);
        if (each.retry) {
            EXPECT_EQ(scene.shownText(kJoinState + "-primary-action"), QStringLiteral("Try again"));
            // The handler in the scene only counts, so no new read begins and the failed state is
            // still displayed for the checks that follow.
            scene.click(kJoinState + "-primary-action");
            EXPECT_EQ(scene.count("retries"), 1);
        }
        scene.click(kJoinClose);
        EXPECT_EQ(scene.count("closes"), 1) << "the close button in every state";
        scene.scope.snapshotEachLook(QString::fromLatin1(each.name).replace(u' ', u'-'));
    }
}

TEST(InvitationJoinScreenTest, AReadyPreviewShowsTheWorkspaceVerbatimTheInviterAndJoin) {
    InvitationJoinScene scene;
    auto preview = invitationJoinPreview();
    // A name shaped like an identifier reveals whether the screen treats it as text to look up; it
    // has to appear exactly as stored.
    preview.workspaceName = "settingsTitle";
    scene.load(preview);
    EXPECT_EQ(scene.shown(kJoinState + "-message"), nullptr);
    EXPECT_EQ(scene.shownText(QStringLiteral("app-shell-invitation-workspace-name")),
              QStringLiteral("settingsTitle"));
    EXPECT_EQ(scene.shownText(QStringLiteral("app-shell-invitation-owner")),
              QStringLiteral("Invitation from Kai"));
    // The inviter property is still empty here, so the owner line must do without an avatar.
    // Setting the property on the root afterwards has to make the avatar appear through the
    // binding, without a new load.
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-invitation-owner-avatar")), nullptr);
    ASSERT_NE(scene.shown(kJoinButton), nullptr);
    EXPECT_EQ(scene.shownText(kJoinButton), QStringLiteral("Join"));
    EXPECT_TRUE(scene.shown(kJoinButton)->isEnabled());
    scene.scope.window().root()->setProperty(
        "inviter",
        QVariant::fromValue(TaskListAvatarValue({TaskListAvatarData::Emoji{"🦊", 2}})));
    runtime::runUntilIdle();
    EXPECT_NE(scene.shown(QStringLiteral("app-shell-invitation-owner-avatar")), nullptr);
    scene.scope.snapshotEachLook(QStringLiteral("ready"));
}

TEST(InvitationJoinScreenTest, JoiningShowsProgressWhileBusyAndAnImageStillLoadingOnlyDisables) {
    InvitationJoinScene scene;
    scene.load(invitationJoinPreview());

    // Image loading and busy both disable Join, but they must look different: progress belongs to
    // a running join only. The flag is cleared again before the click, since a disabled button
    // would not start one.
    scene.harness.store->setImageSelectionInProgress(true);
    runtime::runUntilIdle();
    EXPECT_FALSE(scene.shown(kJoinButton)->isEnabled());
    EXPECT_EQ(scene.shown(kJoinButton + "-progress"), nullptr);
    scene.harness.store->setImageSelectionInProgress(false);
    runtime::runUntilIdle();

    scene.click(kJoinButton);
    // The test leaves the remote accept call unanswered, so the store stays busy throughout the
    // checks below.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.harness.store->busy(); }));
    runtime::runUntilIdle();
    EXPECT_EQ(scene.harness.remote->accept.count(), 1U);
    // The first argument of the recorded call is the token, which shows that the binding hands on
    // the one it was built with.
    EXPECT_EQ(std::get<0>(scene.harness.remote->accept.calls()[0]), kJoinToken);
    EXPECT_FALSE(scene.shown(kJoinButton)->isEnabled());
    EXPECT_NE(scene.shown(kJoinButton + "-progress"), nullptr);
    scene.scope.snapshotEachLook(QStringLiteral("busy"));
    scene.click(kJoinClose);
    EXPECT_EQ(scene.count("closes"), 1) << "also while busy";
}

TEST(InvitationJoinScreenTest, AStandingProfileErrorPushesTheProfilePageAtOnceAndOnEachValidation) {
    // Produces a standing error by the real route: an empty display name fails validation when the
    // invitation is accepted. The remote count of 0 at the end of the test confirms that this
    // attempt stopped before the call.
    const auto profileError = [](InvitationJoinScene& scene) {
        scene.harness.store->changeDisplayName("");
        runtime::runToCompletion(scene.harness.store->acceptInvitation(kJoinToken));
        ASSERT_TRUE(scene.harness.store->displayNameFeedback().has_value());
    };
    // Passed as `before`, so the error exists before the screen does and no later change announces
    // it. The page must be pushed on the strength of the first value alone.
    InvitationJoinScene scene(profileError);
    scene.load(invitationJoinPreview());
    ASSERT_TRUE(scene.settlesWith(kJoinProfilePage, true)) << "at the first display";
    scene.harness.store->changeDisplayName("Ann");
    runtime::runUntilIdle();
    EXPECT_FALSE(scene.harness.store->displayNameFeedback().has_value());
    // Correcting the name must not pull the page away from someone still editing it; leaving is up
    // to the back button.
    EXPECT_NE(scene.shown(kJoinProfilePage), nullptr) << "a cleared error leaves the page";

    // Waits until the profile page has fully covered the Join button, so that the back press
    // doesn't land in the middle of the push.
    ASSERT_TRUE(scene.settlesWith(kJoinButton, false));
    scene.click(kJoinBack);
    ASSERT_TRUE(scene.settlesWith(kJoinProfilePage, false));
    // The error was cleared above, so this second failure comes from the click itself and must
    // push the page again.
    scene.harness.store->changeDisplayName("");
    scene.click(kJoinButton);
    EXPECT_TRUE(scene.settlesWith(kJoinProfilePage, true)) << "the join's failed validation";
    EXPECT_EQ(scene.harness.remote->accept.count(), 0U);
}

// A stack with two screens pushed over its root, and the continuation over the root's "token".
class JoinContinuationScene {
public:
    // The token given here is present at the first display, which lets a test tell a token that
    // was already there from one that arrives later.
    explicit JoinContinuationScene(const QVariant& token) {
        scope.show(QStringLiteral("StackView { id: stack; objectName: \"stack\"; anchors.fill: "
                                  "parent; initialItem: Item {} }\n"
                                  "Component { id: page; Item {} }\n"
                                  "Item { objectName: \"pusher\"\n"
                                  "  function pushOne() { stack.push(page) } }\n"
                                  "InvitationJoinContinuation { token: root.token; stack: stack }"),
                   {{QStringLiteral("token"), token}}, 200, 200);
        // Two pushes over the initial item give a depth of 3, so a pop to the root (1) can't be
        // mistaken for a pop of one page (2).
        pushOne();
        pushOne();
        EXPECT_TRUE(runtime::runUntil([this] { return depth() == 3; }));
    }

    // Goes through a QML function because the pushed component is known only by its id inside the
    // QML text.
    void pushOne() { QMetaObject::invokeMethod(scope.item(QStringLiteral("pusher")), "pushOne"); }

    // Lets the loop run after the write, so that a depth read straight afterwards would already
    // show an unwanted pop as it begins.
    void setToken(const QVariant& token) {
        scope.window().root()->setProperty("token", token);
        runtime::runUntilIdle();
    }
    [[nodiscard]] int depth() const {
        return scope.item(QStringLiteral("stack"))->property("depth").toInt();
    }

    testing::DisplayScopeWindow scope;
};

TEST(InvitationJoinContinuationTest, ANewPresentTokenPopsToTheRootAndNothingElseMovesTheStack) {
    JoinContinuationScene first(QStringLiteral("tok"));
    EXPECT_EQ(first.depth(), 3) << "the first display keeps the path";
    // An empty QVariant stands for no token. Going from "tok" to none is a change too, but not one
    // that may move the stack.
    first.setToken(QVariant());
    EXPECT_EQ(first.depth(), 3) << "a token gone changes nothing";

    // Starts without a token, so "tok" counts as newly arrived and takes the depth from 3 to 1.
    JoinContinuationScene scene{QVariant()};
    scene.setToken(QStringLiteral("tok"));
    EXPECT_TRUE(runtime::runUntil([&] { return scene.depth() == 1; }));
    scene.pushOne();
    ASSERT_TRUE(runtime::runUntil([&] { return scene.depth() == 2; }));
    // One page has been pushed since the pop, so a repeated reaction to "tok" would show as depth
    // 1 instead of 2. The different "tok2" then does pop it.
    scene.setToken(QStringLiteral("tok"));
    EXPECT_EQ(scene.depth(), 2) << "the same token again";
    scene.setToken(QStringLiteral("tok2"));
    EXPECT_TRUE(runtime::runUntil([&] { return scene.depth() == 1; }));
}

}  // namespace
}  // namespace quorla::ui
