/*
 * Runs the notification settings screen in a QML window over a settings store, while the tests
 * answer its updates and permission reads by hand. A flipped kind goes through the actions
 * callback and the master switch through a written signal; both end in the binding, which changes
 * the store, and the store starts an update. The new value returns to the switches through the
 * same binding. The refresh coroutine takes another path: it reads the permission and sets a root
 * property that shows or hides the guidance. Much of this is queued, so the scene drains the event
 * loop before a test looks at the result.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AppComposition/WorkspaceSharing/WorkspaceNotificationSettingsStore.h"
#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "AppLogic/Notifications/WorkspaceNotificationSetting.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "AppLogic/testing/Notifications/FakeNotificationPort.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/Workspace/WorkspaceNotificationSettingsActions.h"
#include "UI/Workspace/WorkspaceNotificationSettingsStoreBinding.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using app_logic::AppLifecyclePhase;
using app_logic::NotificationPermissionStatus;
using app_logic::WorkspaceNotificationKind;
using app_logic::WorkspaceNotificationSetting;
using domain::MembershipNotificationOverrides;
using domain::MembershipNotificationSettings;

const QString kNotificationsEnabled = QStringLiteral("app-shell-workspace-notifications-enabled");
const QString kNotificationsComment = QStringLiteral("app-shell-workspace-notifications-comment");
const QString kNotificationsMessage =
    QStringLiteral("app-shell-workspace-notifications-permission-message");
const QString kNotificationsOpenSettings =
    QStringLiteral("app-shell-workspace-notifications-open-settings");
// In the order the screen lists them, reminder first. The first test depends on that: it expects
// the leading entries to be shown and the rest to be absent.
const QStringList kNotificationsKinds = {
    QStringLiteral("app-shell-workspace-notifications-reminder"),
    QStringLiteral("app-shell-workspace-notifications-task-created"),
    QStringLiteral("app-shell-workspace-notifications-assignee"),
    kNotificationsComment,
    QStringLiteral("app-shell-workspace-notifications-member-joined"),
};

using NotificationChange = std::pair<WorkspaceNotificationKind, bool>;

// The visible texts below `item`, top to bottom.
void collectNotificationTexts(QQuickItem* item, std::vector<std::pair<double, QString>>& found) {
    // An item that is not visible hides its whole subtree, so the walk stops here and skips the
    // children too.
    if (!item->isVisible()) {
        return;
    }
    // Matched by class name, since the C++ type behind QML's Text is in Qt's private headers;
    // types derived from it match as well.
    if (item->inherits("QQuickText")) {
        // Scene coordinates make heights comparable between texts that have different parents.
        found.emplace_back(item->mapToScene({0, 0}).y(), item->property("text").toString());
    }
    for (QQuickItem* child : item->childItems()) {
        collectNotificationTexts(child, found);
    }
}

// The screen over a real settings store of one membership, whose updates the test answers; the
// refresh reads a fake push platform's permission and shows the guidance unless it is granted.
class NotificationSettingsScene {
public:
    // By default nothing is overridden, the workspace is shared and changes reach the store. The
    // callbacks built here capture this, so a scene has to stay where it was constructed.
    explicit NotificationSettingsScene(MembershipNotificationSettings settings = {},
                                       bool personal = false, bool forwardChanges = true)
        : store(
              std::move(settings),
              [this] { return sync::LocalOperationId{"op" + std::to_string(++operations)}; },
              [this](WorkspaceNotificationSetting setting, bool value,
                     sync::LocalOperationId operationID) {
                  // The returned task stays pending until a test answers or fails it, which lets a
                  // test look at the store while an update is under way.
                  return updates.call(setting, value, std::move(operationID));
              }) {
        WorkspaceNotificationSettingsActions actions(
            [this, forwardChanges](WorkspaceNotificationKind kind, bool on) {
                // Recorded before the forwarding decision, so a change the owner ignores still
                // counts as reported.
                changes.emplace_back(kind, on);
                if (forwardChanges) {
                    binding.change(kind, on);
                }
            },
            [this] { ++opens; },
            [this]() -> QCoro::Task<void> {
                // The false argument asks for the current status without prompting the user. The
                // coroutine waits here until the fake port is answered.
                const NotificationPermissionStatus status = co_await port.permissionStatus(false);
                // Anything but authorized shows the guidance. Until an answer arrives the property
                // keeps its initial false, so an unanswered read shows no message.
                setGuidance(status != NotificationPermissionStatus::authorized);
            });
        // Values flow down from the root's properties and writes come back through the handler and
        // the actions. The screen holds no setting of its own that a test would have to reset.
        scope.show(
            QStringLiteral(
                "WorkspaceNotificationSettingsScreen { objectName: \"screen\"\n"
                "  anchors.fill: parent\n"
                "  notificationsEnabled: root.binding.enabled\n"
                "  personal: root.personal\n"
                "  showsPermissionGuidance: root.guidance\n"
                "  value: root.binding.value; actions: root.actions\n"
                "  onNotificationsEnabledWritten: on => root.binding.writeEnabled(on) }"),
            {{QStringLiteral("binding"), QVariant::fromValue(static_cast<QObject*>(&binding))},
             {QStringLiteral("personal"), personal},
             {QStringLiteral("guidance"), false},
             {QStringLiteral("actions"), QVariant::fromValue(actions)}},
            480, 900);
        // Lets the work started by appearing run up to its first wait, so the permission read is
        // already counted when the constructor returns.
        runtime::runUntilIdle();
    }

    // Tests may end with a permission read or an update still waiting. Failing them and draining
    // the loop lets those coroutines finish while the members they use through this are still
    // alive.
    ~NotificationSettingsScene() {
        const auto over = std::make_exception_ptr(std::runtime_error("test over"));
        port.failWaiting(over);
        updates.failWaiting(over);
        runtime::runUntilIdle();
    }

    // The refresh coroutine calls this after a read; the first test also calls it directly to
    // choose a variant without answering the port.
    void setGuidance(bool shown) const { scope.window().root()->setProperty("guidance", shown); }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope.item(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope.window(), identifier);
    }
    // The item is used without a null check, so the identifier must name a switch that exists on
    // the screen.
    [[nodiscard]] bool checked(const QString& identifier) const {
        return item(identifier)->property("checked").toBool();
    }
    // After a rendered frame, so that the layouts have placed what just appeared.
    void click(const QString& identifier) const {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // Changes the phase in the environment the screen itself sees, then drains the loop so that a
    // read started by the change is counted.
    void setPhase(AppLifecyclePhase phase) const {
        Env::of(item(QStringLiteral("screen")))->setScenePhase(phase);
        runtime::runUntilIdle();
    }
    [[nodiscard]] std::vector<std::string> texts() const {
        // Positions are valid only after layout, and the sort below relies on them.
        scope.window().renderFrame();
        std::vector<std::pair<double, QString>> found;
        collectNotificationTexts(item(QStringLiteral("screen")), found);
        // Stable, so texts at the same height keep the order in which the tree walk found them.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> texts;
        for (const auto& each : found) {
            texts.push_back(each.second.toStdString());
        }
        return texts;
    }

    app_logic::testing::FakeAsyncCall<void, WorkspaceNotificationSetting, bool,
                                      sync::LocalOperationId>
        updates{"update"};
    // Incremented before use, so the operation ids run op1, op2 and so on, and no two updates of a
    // scene share one.
    int operations = 0;
    // Declared after updates and operations, which its callbacks use, and before the binding,
    // which refers to it.
    app_composition::WorkspaceNotificationSettingsStore store;
    WorkspaceNotificationSettingsStoreBinding binding{store};
    app_logic::testing::FakeNotificationPort port;
    std::vector<NotificationChange> changes;
    int opens = 0;
    // Declared last and so destroyed first: the QML window goes away before the binding, store and
    // port that its items and callbacks reach.
    testing::DisplayScopeWindow scope;
};

// Overrides the comment kind alone, under its raw name. With (true, false) the master switch is
// off and comment is off, while the other four kinds have no override and read as on.
MembershipNotificationSettings notificationSettings(bool muted, bool comment) {
    return {.muted = muted,
            .overrides =
                MembershipNotificationOverrides::fromEntries({{"TASK_COMMENT_ADDED", comment}})};
}

TEST(WorkspaceNotificationSettingsScreenTest, EachVariantShowsItsSectionsInOrder) {
    const QString title = QStringLiteral("Push notification settings");
    const QStringList master = {
        QStringLiteral("These settings apply to every device signed in to the same account."),
        QStringLiteral("Notifications for this workspace"), QStringLiteral("Notification types")};
    const QStringList reminder = {
        QStringLiteral("Reminders"),
        QStringLiteral("Also sent when a recurring task becomes incomplete again.")};
    const QStringList others = {
        QStringLiteral("New tasks"),
        QStringLiteral("When a task without an assignee is added"),
        QStringLiteral("Assignments"),
        QStringLiteral("When you become an assignee"),
        QStringLiteral("Comments"),
        QStringLiteral("Comments on tasks assigned to you and tasks without an assignee"),
        QStringLiteral("New members"),
        QStringLiteral("When someone joins this workspace")};
    // When shown, the guidance stands between the title and the master section.
    const QStringList guidance = {
        QStringLiteral("Notifications for Quorla are turned off in System Settings."),
        QStringLiteral("Open settings")};
    struct Case {
        const char* name;
        bool personal;
        bool guidance;
        QStringList texts;
        int kinds;
    };
    // The last number counts the leading identifiers that must be shown: 1 expects index 0, the
    // reminder, once and indexes 1 to 4 not at all.
    const Case cases[] = {
        {"shared", false, false, QStringList{title} + master + reminder + others, 5},
        {"personal", true, false, QStringList{title} + master + reminder, 1},
        {"guidance", false, true, QStringList{title} + guidance + master + reminder + others, 5},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        NotificationSettingsScene scene({}, each.personal);
        // The permission read from appearing stays unanswered in this test, so nothing overwrites
        // the value set here.
        scene.setGuidance(each.guidance);
        runtime::runUntilIdle();

        std::vector<std::string> expected;
        for (const QString& text : each.texts) {
            expected.push_back(text.toStdString());
        }
        EXPECT_EQ(scene.texts(), expected);
        for (int index = 0; index < kNotificationsKinds.size(); ++index) {
            EXPECT_EQ(scene.shown(kNotificationsKinds[index]), index < each.kinds ? 1 : 0)
                << kNotificationsKinds[index].toStdString();
        }
        EXPECT_EQ(scene.shown(QStringLiteral("app-shell-workspace-notifications-screen")), 1);
        EXPECT_EQ(scene.item(QStringLiteral("screen"))->property("title").toString(), title);
        scene.scope.snapshotEachLook(QString::fromLatin1(each.name));
    }
}

TEST(WorkspaceNotificationSettingsScreenTest,
     WhileOffTheKindsShowTheirValuesAndOnlyTheMasterWorks) {
    // Muted with comment overridden to off, so the kinds differ from one another and a screen that
    // showed them all as off would fail below.
    NotificationSettingsScene scene(notificationSettings(true, false));
    EXPECT_FALSE(scene.checked(kNotificationsEnabled));
    for (const QString& kind : kNotificationsKinds) {
        SCOPED_TRACE(kind.toStdString());
        EXPECT_EQ(scene.shown(kind), 1);
        // Disabled rather than hidden: the switch stays on the screen and keeps showing its stored
        // value.
        EXPECT_FALSE(scene.item(kind)->isEnabled());
        EXPECT_EQ(scene.checked(kind), kind != kNotificationsComment) << "its own value";
    }
    scene.scope.snapshotEachLook(QStringLiteral("disabled"));

    // A click on a disabled switch must neither report a change nor flip what the switch shows.
    scene.click(kNotificationsComment);
    EXPECT_TRUE(scene.changes.empty());
    EXPECT_FALSE(scene.checked(kNotificationsComment));

    scene.click(kNotificationsEnabled);

    EXPECT_TRUE(scene.changes.empty()) << "the master switch calls no callback";
    // The switch and the setting are opposites: turning notifications on stores muted as false.
    // The store holds the new value already, although the update has not been answered.
    EXPECT_FALSE(scene.store.value(WorkspaceNotificationSetting::muted()));
    ASSERT_EQ(scene.updates.count(), 1U);
    EXPECT_EQ(std::get<0>(scene.updates.calls()[0]), WorkspaceNotificationSetting::muted());
    // The value sent is that of muted, hence false for a switch that was turned on.
    EXPECT_FALSE(std::get<1>(scene.updates.calls()[0]));
    EXPECT_TRUE(scene.checked(kNotificationsEnabled));
    for (const QString& kind : kNotificationsKinds) {
        // The kinds become usable at once, without waiting for the update to succeed.
        EXPECT_TRUE(scene.item(kind)->isEnabled()) << kind.toStdString();
    }
}

TEST(WorkspaceNotificationSettingsScreenTest, AFlippedKindIsReportedOnceAndShowsTheOwnersValue) {
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "the owner takes it" : "the owner ignores it");
        NotificationSettingsScene scene(notificationSettings(false, false), false, forward);
        // Starting from off makes the expected result after one click equal to forward: on if the
        // owner takes the change, off if not.
        ASSERT_FALSE(scene.checked(kNotificationsComment));

        scene.click(kNotificationsComment);

        const std::vector<NotificationChange> once = {{WorkspaceNotificationKind::comment, true}};
        // Exactly one report, whether or not the owner takes it; a second one could come from the
        // switch being set back to the owner's value.
        EXPECT_EQ(scene.changes, once);
        const WorkspaceNotificationSetting comment =
            WorkspaceNotificationSetting::kind(WorkspaceNotificationKind::comment);
        EXPECT_EQ(scene.store.value(comment), forward);
        EXPECT_EQ(scene.checked(kNotificationsComment), forward);
        // An ignored change never reaches the store, so no update starts and there is nothing to
        // fail in the rest of the loop.
        EXPECT_EQ(scene.updates.count(), forward ? 1U : 0U);
        if (!forward) {
            continue;
        }
        // A failed update shows the synchronized value again, through the same switch.
        scene.updates.fail(std::runtime_error("offline"));
        // The failure reaches the store through the event loop, so the test waits for its failure
        // counter; the drain after it lets the binding bring the value to QML.
        ASSERT_TRUE(runtime::runUntil([&] { return scene.store.failureRevision() == 1; }));
        runtime::runUntilIdle();
        // Back to the initial off. A click that had replaced the switch's QML binding with a fixed
        // value would leave it on.
        EXPECT_FALSE(scene.checked(kNotificationsComment));
    }
}

TEST(WorkspaceNotificationSettingsScreenTest, ThePermissionIsReadOnAppearingAndOnEachReturn) {
    NotificationSettingsScene scene;
    ASSERT_EQ(scene.port.permissionReads.count(), 1U) << "once on appearing";
    EXPECT_FALSE(std::get<0>(scene.port.permissionReads.calls()[0])) << "never asks the user";
    scene.port.permissionReads.answer(NotificationPermissionStatus::denied);
    // The message appears once the coroutine resumes and sets the guidance, not within the answer
    // call itself.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kNotificationsMessage) == 1; }));

    scene.click(kNotificationsOpenSettings);
    EXPECT_EQ(scene.opens, 1);
    EXPECT_EQ(scene.port.permissionReads.count(), 1U) << "opening the settings reads nothing";
    EXPECT_TRUE(scene.changes.empty());

    // Leaving the app takes two steps, and neither may read the permission; the read belongs to
    // the return to active below.
    scene.setPhase(AppLifecyclePhase::inactive);
    scene.setPhase(AppLifecyclePhase::background);
    EXPECT_EQ(scene.port.permissionReads.count(), 1U);
    scene.setPhase(AppLifecyclePhase::active);
    ASSERT_EQ(scene.port.permissionReads.count(), 2U);
    scene.port.permissionReads.answer(NotificationPermissionStatus::authorized);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kNotificationsMessage) == 0; }));
    // The button goes together with the message, since both depend on the one guidance property.
    EXPECT_EQ(scene.shown(kNotificationsOpenSettings), 0);

    QQuickItem* screen = scene.item(QStringLiteral("screen"));
    // Hiding and showing the item stands for leaving the screen and coming back while the app
    // stays active. Hiding reads nothing; the third read comes from showing and is left for the
    // scene's destructor to end.
    screen->setVisible(false);
    runtime::runUntilIdle();
    EXPECT_EQ(scene.port.permissionReads.count(), 2U);
    screen->setVisible(true);
    runtime::runUntilIdle();
    EXPECT_EQ(scene.port.permissionReads.count(), 3U) << "each appearance reads again";
    EXPECT_EQ(scene.opens, 1);
}

}  // namespace
}  // namespace quorla::ui
