/*
 * Runs the batch assignee screen in a QML window, clicking controls by identifier and reading back
 * their accessibility state, the model's tasks and an ordered log of callbacks. Clicks change the
 * model's working copy of the tasks, and the caller receives it through `onClose` when the screen
 * ends, before any invitation or dismissal request. The per-task sheet holds a selection of its
 * own, which joins the working copy on Done or on an invitation. Most tests share one fixture that
 * owns the model, the log and the window; the last two use the model without a window.
 */
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionIdentifiers.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenModel.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace batch_assignee_selection_screen_test {

using app_logic::BatchAssigneeSelectionResult;
using app_logic::BatchAssigneeSelectionTask;
namespace ids = BatchAssigneeSelectionIdentifiers;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

BatchAssigneeSelectionMember member(const std::string& id, const std::string& name,
                                    const char* emoji) {
    return {.id = {id}, .displayName = name, .avatar = {TaskListAvatarData::Emoji{emoji, 3}}};
}

BatchAssigneeSelectionTask task(const std::string& id, const std::string& title,
                                const std::vector<std::string>& assignees) {
    BatchAssigneeSelectionTask made{.id = id, .title = title};
    for (const std::string& user : assignees) {
        made.assigneeUserIds.push_back({user});
    }
    return made;
}

// "close t1[A,B] t2[]": what `onClose` received.
std::string outcome(const std::vector<BatchAssigneeSelectionResult>& results) {
    // No results leave just "close", while a task without assignees still adds "T1[]", so the log
    // tells an empty outcome from an emptied task.
    std::string text = "close";
    for (const BatchAssigneeSelectionResult& result : results) {
        text += " " + result.taskID + "[";
        for (std::size_t index = 0; index < result.assigneeUserIds.size(); ++index) {
            text += (index > 0 ? "," : "") + result.assigneeUserIds[index].value;
        }
        text += "]";
    }
    return text;
}

// Tests fill this with designated initializers, which must name the fields in declaration order.
// Fields left out keep the defaults here: no invite action, and a share anchor present.
struct Inputs {
    std::vector<BatchAssigneeSelectionTask> tasks{};
    std::vector<BatchAssigneeSelectionMember> members{};
    std::optional<domain::UserId> currentUserID{};
    bool invites = false;
    // Whether the window's environment holds a share anchor.
    bool withAnchor = true;
};

// The screen of `inputs` in a window of 720 x 800, made by a presenter that takes it away when it
// asks to be dismissed. The environment's share anchor, when there is one, first holds the place
// of another control ("other-control", at 3, 5 and 20 x 10). `events` logs the callbacks in order:
// the outcome, "invite" and "dismiss"; an invitation also notes where the share anchor was.
class Scene {
public:
    // The callbacks capture `this`, so a Scene must stay at the address where it was built. The
    // log is connected and the arguments are set before the QML loads, so the screen finds a
    // filled model when it is created.
    explicit Scene(const Inputs& inputs) {
        QObject::connect(&model, &BatchAssigneeSelectionScreenModel::dismissRequested,
                         [this] { events.push_back("dismiss"); });
        BatchAssigneeSelectionScreenModel::Arguments arguments{
            .tasks = inputs.tasks,
            .members = inputs.members,
            .currentUserID = inputs.currentUserID,
            .onInviteMembers = {},
            .onClose = [this](std::vector<BatchAssigneeSelectionResult> results) {
                events.push_back(outcome(results));
                // Noted during the callback, because by the time a test looks the sheet has closed
                // in either case and the order could no longer be told.
                closedWhileEditing = model.editing();
            }};
        // Without `invites` the callback stays empty, which is how a test states that there is no
        // invitation to start.
        if (inputs.invites) {
            arguments.onInviteMembers = [this] {
                events.push_back("invite");
                // The anchor is read inside the callback, at the moment an invitation would use
                // it; the dismissal that follows takes the screen away.
                if (UIPresentationAnchor* anchor = shareAnchor()) {
                    anchorWindow = anchor->window();
                    anchorRect = anchor->windowRect();
                }
            };
        }
        model.setArguments(std::move(arguments));
        // `root.model` and `root.withAnchor` come from the property list passed after the QML
        // text. The dismissal signal reaches two listeners: the log above and the Connections
        // element here, which switches the Loader off and so removes the screen.
        scope.show(QStringLiteral(
                       "WindowPresentationContext { id: context; anchors.fill: parent\n"
                       "  property UIPresentationAnchor otherAnchor: UIPresentationAnchor {\n"
                       "    objectName: \"other-anchor\" }\n"
                       "  property UIPresentationAnchor shareAnchor: UIPresentationAnchor {\n"
                       "    objectName: \"share-anchor\" }\n"
                       "  Env.activityShareAnchor: root.withAnchor ? shareAnchor : null\n"
                       "  Item { objectName: \"other-control\"; x: 3; y: 5; width: 20; height: 10\n"
                       "    UIPresentationAnchorView { anchor: context.otherAnchor } }\n"
                       "  Loader { id: presenter; objectName: \"presenter\"; anchors.fill: parent\n"
                       "    sourceComponent: BatchAssigneeSelectionScreen { model: root.model } }\n"
                       "  Connections { target: root.model\n"
                       "    function onDismissRequested() { presenter.active = false } }\n"
                       "}\n"),
                   {{QStringLiteral("model"), QVariant::fromValue(&model)},
                    {QStringLiteral("withAnchor"), inputs.withAnchor}},
                   720, 800);
        scope.window().renderFrame();
        // Fills the share anchor with the other control's place. If an invitation failed to
        // capture its own row, the recorded rectangle would then be 3, 5, 20 x 10 instead of the
        // row's. The method is called by name through the meta-object, so a changed name or
        // argument type shows only at run time.
        if (UIPresentationAnchor* anchor = shareAnchor()) {
            QMetaObject::invokeMethod(
                anchor, "captureFrom",
                Q_ARG(quorla::ui::UIPresentationAnchor*,
                      root()->findChild<UIPresentationAnchor*>(QStringLiteral("other-anchor"))));
        }
    }
    // Runs pending work while every member still exists, since a destructor's body comes before
    // the destruction of the members.
    ~Scene() { runtime::runUntilIdle(); }

    [[nodiscard]] QQuickItem* root() const { return scope.window().root(); }
    // The anchor object exists in the QML in both cases and only the environment's reference to it
    // depends on the flag. Searching by name alone would find it even when the screen is given
    // none.
    [[nodiscard]] UIPresentationAnchor* shareAnchor() const {
        return root()->property("withAnchor").toBool()
                   ? root()->findChild<UIPresentationAnchor*>(QStringLiteral("share-anchor"))
                   : nullptr;
    }
    // A frame is rendered before the lookup so that pending layout is done and the search sees the
    // items as they stand after the latest change.
    [[nodiscard]] QQuickItem* item(const std::string& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(q(identifier));
    }
    [[nodiscard]] int shown(const std::string& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), q(identifier));
    }
    // Drains the event loop after the click, so tests can check direct effects at once. Changes
    // that take longer, such as the sheet opening or closing, need a `runUntil` wait as well.
    void click(const std::string& identifier) const {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), q(identifier));
        runtime::runUntilIdle();
    }
    // Gives null when no item has the identifier. `selected` and `description` use the result
    // directly, so they need a member or task that is on screen.
    [[nodiscard]] QAccessibleInterface* accessible(const std::string& identifier) const {
        QQuickItem* found = item(identifier);
        return found == nullptr ? nullptr : QAccessible::queryAccessibleInterface(found);
    }
    [[nodiscard]] bool selected(const std::string& memberID) const {
        return accessible(ids::all(memberID))->state().selected;
    }
    [[nodiscard]] std::string description(const std::string& taskID) const {
        return accessible(ids::task(taskID))->text(QAccessible::Description).toStdString();
    }
    // Asks whether the screen object exists, not whether it is visible, so it turns false once the
    // Loader has let go of it.
    [[nodiscard]] bool screenShown() const {
        return root()->findChild<QQuickItem*>(q(std::string(ids::screen))) != nullptr;
    }
    // Opens the per-task sheet of `taskID` and waits until its editor is on screen.
    void openTask(const std::string& taskID) const {
        click(ids::task(taskID));
        EXPECT_TRUE(
            runtime::runUntil([this] { return shown(std::string(ids::individualDone)) == 1; }));
    }
    // Waits for both sides: the editor has left the window and the model has ended its editing
    // state. Either one alone could be reached while the other is still pending.
    [[nodiscard]] bool waitUntilSheetGone() const {
        return runtime::runUntil(
            [this] { return shown(std::string(ids::individualDone)) == 0 && !model.editing(); });
    }
    // Reads the model's working copy, which can differ from what the caller has received so far.
    // An index past the last task throws through `at`.
    [[nodiscard]] std::vector<std::string> assignees(std::size_t index) const {
        std::vector<std::string> ids;
        for (const domain::UserId& user : model.tasks().at(index).assigneeUserIds) {
            ids.push_back(user.value);
        }
        return ids;
    }

    BatchAssigneeSelectionScreenModel model;
    std::vector<std::string> events;
    // Stays empty until `onClose` runs, so a test can tell "closed with no sheet open" from "never
    // closed".
    std::optional<bool> closedWhileEditing;
    QQuickWindow* anchorWindow = nullptr;
    std::optional<QRectF> anchorRect;
    // Must stay the last member. Members are destroyed in reverse order, so the window and its
    // screen go first, while the model they are bound to and the log that a closing screen may
    // still write to are alive.
    testing::DisplayScopeWindow scope;
};

const std::string kCheckmark = "-checkmark";
using Strings = std::vector<std::string>;

TEST(BatchAssigneeSelectionScreenTest, AMemberOnSomeTasksLooksUnselectedAndJoinsAllThenLeavesAll) {
    Scene scene({.tasks = {task("T1", "Water the plants", {"M"}),
                           task("T2", "Pay the rent", {"M", "A"}), task("T3", "Call Bo", {})},
                 .members = {member("A", "Ann", "\U0001F436"), member("M", "Mo", "\U0001F431")}});
    ASSERT_NE(scene.item(ids::all("M")), nullptr);
    // Selected means assigned on every task. M is on two of the three, so there is neither a
    // checkmark nor a selected state.
    EXPECT_EQ(scene.shown(ids::all("M") + kCheckmark), 0);
    EXPECT_FALSE(scene.selected("M"));
    EXPECT_EQ(scene.accessible(ids::all("M"))->text(QAccessible::Name), QStringLiteral("Mo"));
    EXPECT_EQ(scene.shown(ids::allAvatar("M")), 1);
    EXPECT_EQ(scene.item(std::string(ids::screen) + "-title")->property("text").toString(),
              QStringLiteral("Set assignees for tasks"));
    scene.scope.snapshotEachLook(QStringLiteral("batch-assignees-strip-and-rows"));

    // From a partial state the click adds. T1 and T2 already hold M and must not get it twice;
    // only T3 changes.
    scene.click(ids::all("M"));
    EXPECT_EQ(scene.assignees(0), Strings{"M"});
    EXPECT_EQ(scene.assignees(1), (Strings{"M", "A"}));
    EXPECT_EQ(scene.assignees(2), Strings{"M"}) << "appended to the one task that lacked M";
    EXPECT_EQ(scene.shown(ids::all("M") + kCheckmark), 1);
    EXPECT_TRUE(scene.selected("M"));
    EXPECT_FALSE(scene.selected("A"));
    EXPECT_EQ(scene.shown(ids::avatar("T3", "M")), 1);
    QQuickItem* checkmark = scene.item(ids::all("M") + kCheckmark);
    // The checkmark is kept out of the accessibility tree; the member's own selected state carries
    // the same information to a screen reader.
    EXPECT_TRUE(qtQuickAttachedObject(checkmark, "QQuickAccessibleAttached*")
                    ->property("ignored")
                    .toBool());
    scene.scope.snapshotEachLook(QStringLiteral("batch-assignees-selected-member"));

    // M is now on all three tasks, so the same click removes it from each. T2 keeps A, which was
    // never toggled.
    scene.click(ids::all("M"));
    EXPECT_TRUE(scene.assignees(0).empty());
    EXPECT_EQ(scene.assignees(1), Strings{"A"});
    EXPECT_TRUE(scene.assignees(2).empty());
    EXPECT_EQ(scene.shown(ids::all("M") + kCheckmark), 0);
    EXPECT_TRUE(scene.events.empty()) << "nothing leaves before the screen ends";
}

TEST(BatchAssigneeSelectionScreenTest,
     AStrangerStaysUnseenAndUnnamedThroughTogglesAndInTheOutcome) {
    Scene scene({.tasks = {task("T1", "Water the plants", {"ghost", "B", "A"}),
                           task("T2", "Pay the rent", {})},
                 .members = {member("A", "Ann", "\U0001F436"), member("B", "Bo", "\U0001F431")}});
    EXPECT_EQ(scene.description("T1"), "Ann, Bo");
    EXPECT_EQ(scene.description("T2"), "");
    EXPECT_EQ(scene.accessible(ids::task("T1"))->text(QAccessible::Name),
              QStringLiteral("Water the plants"));
    EXPECT_EQ(scene.shown(ids::avatar("T1", "ghost")), 0);
    // T1 stores B before A, so finding Ann further left shows that the strip follows the member
    // list rather than the stored order.
    QQuickItem* ann = scene.item(ids::avatar("T1", "A"));
    QQuickItem* bo = scene.item(ids::avatar("T1", "B"));
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bo, nullptr);
    EXPECT_LT(ann->mapToScene({0, 0}).x(), bo->mapToScene({0, 0}).x()) << "in member order";

    scene.click(ids::all("A"));
    EXPECT_EQ(scene.description("T2"), "Ann");
    // A was on T1 only, so the first click added it to T2 and this one removes it from both,
    // leaving T1 with ghost, B and T2 empty. The click on B then adds it to T2, which gives the
    // outcome checked below.
    scene.click(ids::all("A"));
    scene.click(ids::all("B"));
    scene.click(std::string(ids::close));

    EXPECT_EQ(scene.events, (Strings{"close T1[ghost,B] T2[B]", "dismiss"}));
    EXPECT_TRUE(runtime::runUntil([&] { return !scene.screenShown(); }));
    EXPECT_EQ(scene.events.size(), 2u) << "the disappearance that follows hands back nothing";
}

TEST(BatchAssigneeSelectionScreenTest, WithoutTasksNothingIsSelectedAndTheOutcomeIsEmpty) {
    Scene scene({.tasks = {}, .members = {member("A", "Ann", "\U0001F436")}});
    scene.click(ids::all("A"));
    // With no tasks, "assigned on every task" would hold trivially. The screen has to treat that
    // case as unselected, even after a click.
    EXPECT_FALSE(scene.selected("A"));
    EXPECT_EQ(scene.shown(ids::all("A") + kCheckmark), 0);

    scene.click(std::string(ids::close));

    EXPECT_EQ(scene.events, (Strings{"close", "dismiss"}));
}

TEST(BatchAssigneeSelectionScreenTest, TheScreenGoingAwayByItselfHandsBackOnce) {
    Scene scene({.tasks = {task("T1", "Water the plants", {"A"})},
                 .members = {member("A", "Ann", "\U0001F436")}});
    // A is on the only task, so this click removes it and the outcome has to read T1[].
    scene.click(ids::all("A"));

    // Switching the Loader off removes the screen without a call to `close`. The model still hands
    // back its outcome, but requests no dismissal, as the screen is already gone.
    scene.root()->findChild<QObject*>(QStringLiteral("presenter"))->setProperty("active", false);
    runtime::runUntilIdle();

    EXPECT_EQ(scene.events, Strings{"close T1[]"});
    // Ending again in either way must not repeat the outcome. The later `close` still adds its
    // dismissal request.
    scene.model.disappeared();
    scene.model.close();
    EXPECT_EQ(scene.events, (Strings{"close T1[]", "dismiss"}));
}

TEST(BatchAssigneeSelectionScreenTest, TheInviteRowHandsBackThenInvitesFromItsPlaceThenDismisses) {
    // The order of callbacks has to be the same with and without an anchor; only the recorded
    // place depends on it.
    for (const bool withAnchor : {true, false}) {
        SCOPED_TRACE(withAnchor ? "with a share anchor" : "without one");
        Scene scene({.tasks = {task("T1", "Water the plants", {})},
                     .members = {member("U", "You", "\U0001F436")},
                     .currentUserID = domain::UserId{"U"},
                     .invites = true,
                     .withAnchor = withAnchor});
        const std::string invite(ids::inviteMembers);
        ASSERT_EQ(scene.shown(invite), 1);
        EXPECT_EQ(scene.item(invite + "-content-label")->property("text").toString(),
                  QStringLiteral("Invite to this workspace"));
        if (withAnchor) {
            // Confirms the starting place, so that a match with the row's rectangle later can only
            // come from the invitation moving the anchor.
            ASSERT_EQ(scene.shareAnchor()->windowRect(), QRectF(3, 5, 20, 10));
            scene.scope.snapshotEachLook(QStringLiteral("batch-assignees-invite-row"));
        }
        // Measured before the click, because the dismissal that ends the invitation destroys the
        // row.
        QQuickItem* row = scene.item(invite);
        const QRectF rowRect = row->mapRectToScene({0, 0, row->width(), row->height()});

        // Selecting the member first puts a change in the working copy, so T1[U] in the log shows
        // that edits are handed back before the invitation starts.
        scene.click(ids::all("U"));
        scene.click(invite);

        EXPECT_EQ(scene.events, (Strings{"close T1[U]", "invite", "dismiss"}));
        if (withAnchor) {
            EXPECT_EQ(scene.anchorWindow, &scene.scope.window().window());
            ASSERT_TRUE(scene.anchorRect.has_value());
            EXPECT_EQ(*scene.anchorRect, rowRect);
        }
    }
}

TEST(BatchAssigneeSelectionScreenTest, TheInviteRowNeedsTheSignedInUserAloneAndAnAction) {
    struct Case {
        const char* name;
        std::vector<BatchAssigneeSelectionMember> members;
        std::optional<domain::UserId> currentUserID;
        bool invites;
    };
    const Case cases[] = {
        {"a second member",
         {member("U", "You", "\U0001F436"), member("B", "Bo", "\U0001F431")},
         domain::UserId{"U"},
         true},
        {"nobody signed in", {member("U", "You", "\U0001F436")}, std::nullopt, true},
        {"no invite action", {member("U", "You", "\U0001F436")}, domain::UserId{"U"}, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Scene scene({.tasks = {task("T1", "Water the plants", {})},
                     .members = row.members,
                     .currentUserID = row.currentUserID,
                     .invites = row.invites});
        // The member's own row being shown proves that the screen has loaded, so the zero on the
        // next line means the invite row was withheld.
        EXPECT_EQ(scene.shown(ids::all("U")), 1);
        EXPECT_EQ(scene.shown(std::string(ids::inviteMembers)), 0);
    }
}

// Members A, B and C; the signed-in user is A. T1 holds C twice around A, T2 nobody.
Inputs perTaskInputs() {
    return {
        .tasks = {task("T1", "Water the plants", {"C", "A", "C"}), task("T2", "Pay the rent", {})},
        .members = {member("A", "Ann", "\U0001F436"), member("B", "Bo", "\U0001F431"),
                    member("C", "Cy", "\U0001F98A")},
        .currentUserID = domain::UserId{"A"},
        .invites = true};
}

TEST(BatchAssigneeSelectionScreenTest, TheTaskSheetAppendsAddedMembersInMemberOrderOnDone) {
    Scene scene(perTaskInputs());
    scene.openTask("T2");
    EXPECT_EQ(scene.model.editingID(), std::optional<std::string>("T2"));
    EXPECT_EQ(scene.item("app-shell-task-detail-editor-title")->property("text").toString(),
              QStringLiteral("Assignees"));
    EXPECT_EQ(scene.shown("task-detail-assignee-C"), 1);
    // An invite action exists and A is signed in, but there are three members, so the sheet offers
    // no invitation either.
    EXPECT_EQ(scene.shown("app-shell-task-detail-screen-assignees-invite-members"), 0);

    // Clicked as B, then A, while the expected result is A, B: added members follow the member
    // order, not the order of the clicks.
    scene.click("task-detail-assignee-B");
    scene.click("task-detail-assignee-A");
    scene.scope.snapshotEachLook(QStringLiteral("batch-assignees-task-sheet"));
    scene.click(std::string(ids::individualDone));

    ASSERT_TRUE(scene.waitUntilSheetGone());
    EXPECT_EQ(scene.assignees(1), (Strings{"A", "B"}));
    EXPECT_EQ(scene.description("T2"), "Ann, Bo");
    EXPECT_TRUE(scene.events.empty()) << "the screen stays";
}

TEST(BatchAssigneeSelectionScreenTest, TheTaskSheetDropsEveryPlaceOfADeselectedMember) {
    Scene scene(perTaskInputs());
    scene.openTask("T1");
    // C is on T1 twice but has a single checked row. Unchecking it turns C, A, C into A.
    ASSERT_TRUE(scene.item("task-detail-assignee-C")->property("checked").toBool());

    scene.click("task-detail-assignee-C");
    scene.click(std::string(ids::individualDone));

    ASSERT_TRUE(scene.waitUntilSheetGone());
    EXPECT_EQ(scene.assignees(0), Strings{"A"});
}

TEST(BatchAssigneeSelectionScreenTest, ClosingTheTaskSheetWithoutDoneChangesNothing) {
    Scene scene(perTaskInputs());
    scene.openTask("T2");

    scene.click("task-detail-assignee-B");
    // Cancel drops the sheet's own selection: T2 stays empty although B was clicked.
    scene.click(std::string(ids::individualDone) + "-cancel");

    ASSERT_TRUE(scene.waitUntilSheetGone());
    EXPECT_TRUE(scene.assignees(1).empty());
    EXPECT_TRUE(scene.screenShown());
    EXPECT_TRUE(scene.events.empty());
}

TEST(BatchAssigneeSelectionScreenTest, InvitingFromTheTaskSheetClosesItThenHandsBackAndInvites) {
    Scene scene({.tasks = {task("T1", "Water the plants", {}), task("T2", "Pay the rent", {})},
                 .members = {member("U", "You", "\U0001F436")},
                 .currentUserID = domain::UserId{"U"},
                 .invites = true});
    scene.openTask("T2");
    const std::string invite = "app-shell-task-detail-screen-assignees-invite-members";
    ASSERT_EQ(scene.shown(invite), 1);
    // The invite row belongs to the sheet, which closes before the invitation runs, so its place
    // has to be taken now.
    QQuickItem* row = scene.item(invite);
    const QRectF rowRect = row->mapRectToScene({0, 0, row->width(), row->height()});

    scene.click("task-detail-assignee-U");
    scene.click(invite);

    // The outcome, the invitation and the dismissal come only after the sheet has closed, so the
    // test waits for all three entries instead of checking right after the click.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.events.size() == 3; }));
    EXPECT_EQ(scene.events, (Strings{"close T1[] T2[U]", "invite", "dismiss"}))
        << "the selection made in the sheet is part of the outcome";
    // An empty optional does not equal false, so this also fails if `onClose` never ran.
    EXPECT_EQ(scene.closedWhileEditing, false) << "the sheet closed first";
    ASSERT_TRUE(scene.anchorRect.has_value());
    EXPECT_EQ(*scene.anchorRect, rowRect);
}

TEST(BatchAssigneeSelectionScreenModelTest, LaterArgumentsKeepTheWorkingCopyAndReplaceTheRest) {
    BatchAssigneeSelectionScreenModel model;
    std::vector<std::string> events;
    model.setArguments(
        {.tasks = {task("T1", "One", {"A"})},
         .members = {member("A", "Ann", "\U0001F436")},
         .currentUserID = std::nullopt,
         .onInviteMembers = {},
         .onClose = [&](auto results) { events.push_back("first " + outcome(results)); }});
    // Removes A from T1, leaving an edit that the second set of arguments must not overwrite.
    model.toggleAll(QStringLiteral("A"));

    // The new tasks are ignored in favour of the working copy, while members, user and callbacks
    // are replaced. The log shows both: "second" comes from the new callback, and T1[] from the
    // edited first task rather than T9.
    model.setArguments(
        {.tasks = {task("T9", "Nine", {"B"})},
         .members = {member("U", "You", "\U0001F431")},
         .currentUserID = domain::UserId{"U"},
         .onInviteMembers = [&] { events.push_back("invite"); },
         .onClose = [&](auto results) { events.push_back("second " + outcome(results)); }});

    EXPECT_TRUE(model.showsInviteRow());
    ASSERT_EQ(model.strip()->rows().size(), 1u);
    EXPECT_EQ(model.strip()->rows()[0].id, QStringLiteral("U"));
    model.inviteMembers();
    EXPECT_EQ(events, (Strings{"second close T1[]", "invite"}));
}

TEST(BatchAssigneeSelectionScreenModelTest, AnEditingIDThatNamesNoTaskGivesNoEditor) {
    BatchAssigneeSelectionScreenModel model;
    model.setArguments({.tasks = {task("T1", "One", {})}});
    QObject owner;

    model.edit(QStringLiteral("gone"));

    // Editing only means that an id is set, not that a task has it. Callers of `makeTaskEditor`
    // therefore have to expect null even while the model is editing.
    EXPECT_TRUE(model.editing());
    EXPECT_EQ(model.makeTaskEditor(&owner), nullptr);
    model.clearEditing();
    EXPECT_FALSE(model.editing());
    EXPECT_EQ(model.makeTaskEditor(&owner), nullptr);
}

}  // namespace batch_assignee_selection_screen_test
}  // namespace quorla::ui
