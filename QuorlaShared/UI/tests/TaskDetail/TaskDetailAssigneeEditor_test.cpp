/*
 * Drives the assignee editor at three levels: its row rule and model alone, the editor inside a
 * real sheet window, and that sheet wired to a task store. In the model, a draft is seeded from
 * the selection, rows toggle it, and a confirmation hands the draft out as a signal. The sheet
 * scene logs those signals, so a test clicks rows and buttons by identifier and then compares the
 * log. The store scene adds the last stretch: a confirmation goes to the store, and the sheet's
 * closing signal commits it. Each scene needs its model filled before the window is shown, and the
 * model must outlive the window that displays it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAccessible>
#include <QByteArray>
#include <QColor>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Editors/MacTaskDetailEditorSession.h"
#include "UI/QtQuickAttached.h"
#include "UI/TaskDetail/TaskDetailAssigneeEditorLogic.h"
#include "UI/TaskDetail/TaskDetailAssigneeEditorModel.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_detail_assignee_editor_test {

using app_logic::TaskDetailAssigneeCandidate;
using Selection = TaskDetailAssigneeEditorModel::Selection;

// Also the stem of a second identifier: the sheet's cancel button is found as this string plus
// "-cancel".
const QString kDone = QStringLiteral("app-shell-task-detail-screen-assignees-done");
const QString kInvite = QStringLiteral("app-shell-task-detail-screen-assignees-invite-members");

TaskDetailAssigneeCandidate member(std::string id, std::string name) {
    return {.id = std::move(id), .displayName = std::move(name), .isCurrentMember = true};
}
TaskDetailAssigneeCandidate former(std::string id, std::string name) {
    return {.id = std::move(id), .displayName = std::move(name), .isCurrentMember = false};
}
// The palette index is fixed, so two avatars built from the same emoji compare equal; the row test
// below builds its expected value by a second call.
TaskListAvatarData emojiAvatar(std::string emoji) {
    return {TaskListAvatarData::Emoji{.value = std::move(emoji), .paletteIndex = 2}};
}

// Three conditions must hold together: exactly one candidate, that candidate is the current user,
// and there is an invitation to start. Each row expecting false breaks one of them, so a failure
// points to the condition that was lost.
TEST(TaskDetailAssigneeEditorLogicTest, OffersTheInvitationOnlyToTheSignedInUserAlone) {
    struct Case {
        const char* name;
        std::vector<TaskDetailAssigneeCandidate> candidates;
        std::optional<std::string> currentUserID;
        bool hasInvite;
        bool shows;
    };
    const Case cases[] = {
        {"the signed-in user alone", {member("u1", "Ann")}, "u1", true, true},
        {"two people", {member("u1", "Ann"), member("u2", "Bo")}, "u1", true, false},
        {"someone else alone", {member("u2", "Bo")}, "u1", true, false},
        {"nobody signed in", {member("u1", "Ann")}, std::nullopt, true, false},
        {"no invitation to start", {member("u1", "Ann")}, "u1", false, false},
        {"nobody listed", {}, "u1", true, false},
    };
    for (const Case& each : cases) {
        // Puts the case's name into a failure message, since every row shares the same expectation
        // line.
        SCOPED_TRACE(each.name);
        EXPECT_EQ(TaskDetailAssigneeEditorLogic::showsInviteRow(each.candidates, each.currentUserID,
                                                                each.hasInvite),
                  each.shows);
    }
}

// Traced: the draft begins as {u1}, toggling u2 makes it {u1, u2}, the later selection {u3} leaves
// it alone, and toggling u1 removes it, so {u2} remains.
TEST(TaskDetailAssigneeEditorModelTest, TheDraftStartsFromTheFirstSelectionAndOnlyTogglesChangeIt) {
    TaskDetailAssigneeEditorModel model;
    model.setSelectedIDs({"u1"});

    model.toggle(QStringLiteral("u2"));
    model.setSelectedIDs({"u3"});
    model.toggle(QStringLiteral("u1"));

    EXPECT_EQ(model.macSelectedIDs(), Selection{"u2"});
    // The incoming selection is still stored and readable; it is just kept apart from the draft
    // once the draft exists.
    EXPECT_EQ(model.selectedIDs(), Selection{"u3"});
    // A row's mark follows the draft: u2 is in the draft alone and counts as selected, while u3 is
    // in the incoming selection alone and does not.
    EXPECT_TRUE(model.isSelected(QStringLiteral("u2")));
    EXPECT_FALSE(model.isSelected(QStringLiteral("u3")));
    model.toggle(QStringLiteral("u2"));
    EXPECT_TRUE(model.macSelectedIDs().empty());
}

TEST(TaskDetailAssigneeEditorModelTest, ConfirmsOnlyADraftValueAndInvitesAfterTheSessionConfirmed) {
    TaskDetailAssigneeEditorModel model;
    // The second identity is one character in two UTF-8 bytes. It counts as a single entry, so the
    // logged size is 2.
    model.setSelectedIDs({"u1", QByteArray("\xc3\xa9")});
    std::vector<std::string> events;
    // The log keeps confirmations and invitations in one list, because their relative order is
    // what the final comparison checks.
    QObject::connect(&model, &TaskDetailAssigneeEditorModel::confirmSelection,
                     [&](const Selection& selection) {
                         events.push_back("confirm " + std::to_string(selection.size()));
                     });
    QObject::connect(&model, &TaskDetailAssigneeEditorModel::inviteMembers,
                     [&] { events.push_back("invite"); });

    model.confirm(model.selection());
    // The argument is an untyped variant, and one holding a plain string instead of a selection
    // must emit nothing. That is why the log has no "confirm 1".
    model.confirm(QVariant(QStringLiteral("u1")));
    MacTaskDetailEditorSession session;
    // The session holds a callback instead of knowing the model. Inviting through the session runs
    // this callback first, which gives the second "confirm 2" before the first "invite".
    session.registerConfirmation(QUuid::createUuid(), [&] { model.confirm(model.selection()); });
    model.invite(&session);
    // Without a session there is nothing to confirm, yet the invitation still goes out, giving the
    // last "invite" with no "confirm" before it.
    model.invite(nullptr);

    EXPECT_EQ(events, (std::vector<std::string>{"confirm 2", "confirm 2", "invite", "invite"}));
}

// Avatars are looked up by user ID, apart from the candidates. "u9" has no entry, so its row must
// say so through hasAvatar, while the rows keep the order of the candidates.
TEST(TaskDetailAssigneeEditorModelTest, RowsCarryAnAvatarOnlyForPeopleWithAnEntry) {
    TaskDetailAssigneeEditorModel model;
    model.setCandidates({member("u1", "Ann"), former("u9", "Former member")});
    model.setAvatars({{"u1", emojiAvatar("\U0001F436")}});

    const QVariantList rows = model.candidateRows();

    // Stops the test here on a wrong count, because the next lines index both rows.
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap first = rows[0].toMap();
    const QVariantMap second = rows[1].toMap();
    EXPECT_EQ(first.value(QStringLiteral("userID")).toString(), QStringLiteral("u1"));
    EXPECT_TRUE(first.value(QStringLiteral("hasAvatar")).toBool());
    // The avatar travels inside a variant as a wrapper value, so this unwraps it and compares the
    // data to show that nothing was lost on the way to QML.
    EXPECT_EQ(first.value(QStringLiteral("avatar")).value<TaskListAvatarValue>().data(),
              emojiAvatar("\U0001F436"));
    EXPECT_FALSE(second.value(QStringLiteral("hasAvatar")).toBool());
    EXPECT_FALSE(second.value(QStringLiteral("isCurrentMember")).toBool());
}

// The editor of `model` in the assignee sheet of a window 900 x 1000, opened; the share anchor of
// the window's environment is `share-anchor`. The model's confirmations and invitations are
// logged in `events`, each invitation with where the share anchor then was.
class AssigneeSheetScene {
public:
    // Connects to the model before showing the window, so no signal from the editor can be missed.
    // The handlers capture this scene and the connections last as long as the model, so the model
    // must not emit after the scene is gone.
    explicit AssigneeSheetScene(TaskDetailAssigneeEditorModel& model) {
        QObject::connect(&model, &TaskDetailAssigneeEditorModel::confirmSelection,
                         [this](const Selection& selection) {
                             // Writes the identities in the selection's own order, for example
                             // "confirm ghost u2" for a selection given as u2 and ghost.
                             std::string text = "confirm";
                             for (const QByteArray& identity : selection) {
                                 text += " " + identity.toStdString();
                             }
                             events.push_back(text);
                         });
        QObject::connect(&model, &TaskDetailAssigneeEditorModel::inviteMembers, [this] {
            events.push_back("invite");
            // Read inside the handler, at the moment of the invitation, because the editor has to
            // move the anchor before it emits. A later read could not show that order.
            anchoredAt = shareAnchor()->windowRect();
        });
        // The names root.model and root.closes in this text are the properties passed beside it.
        // The Done identifier replaces %1, and a close request from the editor's frame goes to the
        // sheet, whose closed signal raises the counter.
        scope.show(
            QStringLiteral(
                "WindowPresentationContext { anchors.fill: parent\n"
                "  property UIPresentationAnchor shareAnchor: UIPresentationAnchor {\n"
                "    objectName: \"share-anchor\" }\n"
                "  Env.activityShareAnchor: shareAnchor\n"
                "  UISheet { id: sheet; objectName: \"sheet\"; title: \"Assignees\"\n"
                "    onClosed: root.closes += 1\n"
                "    TaskDetailEditorSheet { anchors.fill: parent\n"
                "      title: \"Assignees\"; doneIdentifier: \"%1\"\n"
                "      onCloseRequested: sheet.close()\n"
                "      TaskDetailAssigneeEditor { anchors.fill: parent; model: root.model } "
                "} } }\n")
                .arg(kDone),
            {{QStringLiteral("model"), QVariant::fromValue(&model)}, {QStringLiteral("closes"), 0}},
            900, 1000);
        // The sheet is reached as a plain object and opened by method name, since its type comes
        // from QML. Opening takes several frames, so frames are rendered until the sheet reports
        // itself opened; clicks before that could miss the rows.
        QMetaObject::invokeMethod(object(QStringLiteral("sheet")), "open");
        // A non-fatal check, because the fatal ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(runtime::runUntil([this] {
            scope.window().renderFrame();
            return object(QStringLiteral("sheet"))->property("opened").toBool();
        }));
    }

    // Searches by objectName in the object tree, which also finds objects that are not visual
    // items, such as the sheet and the anchor.
    [[nodiscard]] QObject* object(const QString& name) const {
        return scope.window().root()->findChild<QObject*>(name);
    }
    [[nodiscard]] UIPresentationAnchor* shareAnchor() const {
        return scope.window().root()->findChild<UIPresentationAnchor*>(
            QStringLiteral("share-anchor"));
    }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        // Renders a frame first, so model changes made just before the call have reached the item
        // tree by the time it is searched. The other lookups here do the same.
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    // Returns a count instead of a yes or no, so a test can tell absent (0) from shown once (1)
    // and would also notice a duplicate.
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    void click(const QString& identifier) const {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
    }
    // The row's checked state; screen readers hear it.
    [[nodiscard]] bool checked(const QString& identifier) const {
        return item(identifier)->property("checked").toBool();
    }
    // Asks the accessibility interface, not the QML property, so it reports what assistive
    // technology receives. The two are checked separately because one can be right while the other
    // is not.
    [[nodiscard]] QAccessible::State accessibleState(const QString& identifier) const {
        return QAccessible::queryAccessibleInterface(item(identifier))->state();
    }
    [[nodiscard]] int closes() const { return scope.window().root()->property("closes").toInt(); }

    std::vector<std::string> events;
    // Empty until the first invitation, which lets a test tell "not invited" from "invited at an
    // empty rectangle".
    std::optional<QRectF> anchoredAt;
    // Declared last and so destroyed first: the window goes while the log that the handlers write
    // into still exists.
    testing::DisplayScopeWindow scope;
};

// Two members, the signed-in "u1" and "u2", and "u9", assigned but gone; `selected` chosen.
void fillTeam(TaskDetailAssigneeEditorModel& model, const Selection& selected) {
    model.setCandidates({member("u1", "Ann"), member("u2", "Bo"), former("u9", "Former member")});
    // "u9" gets no avatar on purpose, so the team also covers a row without one.
    model.setAvatars({{"u1", emojiAvatar("\U0001F436")}, {"u2", emojiAvatar("\U0001F431")}});
    model.setSelectedIDs(selected);
    model.setCurrentUserID("u1");
    // The invitation is available here, but three candidates fail the one-person rule, so these
    // tests run without an invite row.
    model.setHasInvite(true);
}

TEST(TaskDetailAssigneeEditorTest,
     TogglingTwiceRestoresTheStartAndDoneConfirmsItOnceWithStrangers) {
    TaskDetailAssigneeEditorModel model;
    // "ghost" is selected but is not among the candidates, so no row stands for it. It has to
    // survive in the draft untouched.
    fillTeam(model, {"u2", "ghost"});
    AssigneeSheetScene scene(model);
    ASSERT_TRUE(scene.checked(QStringLiteral("task-detail-assignee-u2")));
    ASSERT_FALSE(scene.checked(QStringLiteral("task-detail-assignee-u1")));
    EXPECT_TRUE(scene.accessibleState(QStringLiteral("task-detail-assignee-u2")).checked);
    EXPECT_FALSE(scene.accessibleState(QStringLiteral("task-detail-assignee-u1")).checked);
    EXPECT_EQ(scene.shown(QStringLiteral("task-detail-assignee-u2-checkmark")), 1);
    scene.scope.snapshotEachLook(QStringLiteral("assignee-editor"));

    // The first click makes the draft {ghost, u1, u2} and the second brings it back to {ghost,
    // u2}. Neither click may log anything; the single log entry comes from Done.
    scene.click(QStringLiteral("task-detail-assignee-u1"));
    EXPECT_TRUE(scene.checked(QStringLiteral("task-detail-assignee-u1")));
    scene.click(QStringLiteral("task-detail-assignee-u1"));
    EXPECT_FALSE(scene.checked(QStringLiteral("task-detail-assignee-u1")));
    scene.click(kDone);

    EXPECT_EQ(scene.events, std::vector<std::string>{"confirm ghost u2"})
        << "an identity no candidate has is confirmed with the rest";
    // The close is awaited because the sheet reports it through the event loop, some time after
    // the click on Done.
    EXPECT_TRUE(runtime::runUntil([&] { return scene.closes() == 1; }));
}

// A former member's row is disabled but remains part of the selection, so it needs both looks at
// once: muted text without the caption, and a visible checkmark.
TEST(TaskDetailAssigneeEditorTest, AFormerMemberStaysSelectedInTheSecondaryColourWithoutCaption) {
    TaskDetailAssigneeEditorModel model;
    fillTeam(model, {"u9"});
    AssigneeSheetScene scene(model);
    const QString formerRow = QStringLiteral("task-detail-assignee-u9");
    QQuickItem* row = scene.item(formerRow);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isEnabled());
    QQuickItem* name = scene.item(formerRow + QStringLiteral("-name"));
    // The theme is taken from the environment of the label itself, so the expected colours come
    // from the same look the label is drawn in.
    const Env* env = Env::of(name);
    EXPECT_EQ(name->property("color").value<QColor>(),
              env->theme().text().value(QStringLiteral("secondary")).value<QColor>());
    EXPECT_EQ(scene.item(QStringLiteral("task-detail-assignee-u2-name"))
                  ->property("color")
                  .value<QColor>(),
              env->theme().text().value(QStringLiteral("primary")).value<QColor>());
    EXPECT_EQ(scene.shown(formerRow + QStringLiteral("-caption")), 0);
    // The control for the check above: a current member does show the caption, so a count of 0 for
    // the former member is not caused by a wrong identifier.
    EXPECT_EQ(scene.shown(QStringLiteral("task-detail-assignee-u2-caption")), 1);
    EXPECT_EQ(
        scene.item(QStringLiteral("task-detail-assignee-u2-caption"))->property("text").toString(),
        QStringLiteral("Current member"));
    QQuickItem* checkmark = scene.item(formerRow + QStringLiteral("-checkmark"));
    ASSERT_NE(checkmark, nullptr);
    EXPECT_TRUE(checkmark->isVisible());
    // The checkmark is hidden from the accessibility tree because the row already reports its
    // checked state; otherwise the selection would be announced twice.
    EXPECT_TRUE(qtQuickAttachedObject(checkmark, "QQuickAccessibleAttached*")
                    ->property("ignored")
                    .toBool());

    // A click on the disabled row must not toggle it. If it did, the draft would become empty and
    // Done would confirm nobody instead of "u9".
    scene.click(formerRow);
    EXPECT_TRUE(scene.checked(formerRow));
    scene.click(kDone);

    EXPECT_EQ(scene.events, std::vector<std::string>{"confirm u9"});
}

TEST(TaskDetailAssigneeEditorTest, InvitingConfirmsTheChangedDraftFirstFromTheRowsPlace) {
    TaskDetailAssigneeEditorModel model;
    model.setCandidates({member("u1", "Ann")});
    // Starts with nobody selected, so the "confirm u1" logged later can come only from the draft
    // changed in this sheet.
    model.setSelectedIDs({});
    model.setCurrentUserID("u1");
    model.setHasInvite(true);
    AssigneeSheetScene scene(model);
    ASSERT_EQ(scene.shown(kInvite), 1);
    EXPECT_EQ(scene.item(kInvite + QStringLiteral("-content-label"))->property("text").toString(),
              QStringLiteral("Invite to this workspace"));
    scene.scope.snapshotEachLook(QStringLiteral("assignee-editor-invite"));
    QQuickItem* invite = scene.item(kInvite);
    // The row's place is measured in window coordinates before the clicks, to be compared with the
    // anchor rectangle recorded when the invitation was emitted.
    const QRectF inviteRect = invite->mapRectToScene({0, 0, invite->width(), invite->height()});

    scene.click(QStringLiteral("task-detail-assignee-u1"));
    scene.click(kInvite);

    // One click on the invite row yields both entries, in this order. Reversed, the invitation
    // would begin while the chosen assignee was still unconfirmed.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"confirm u1", "invite"}));
    ASSERT_TRUE(scene.anchoredAt.has_value());
    EXPECT_EQ(*scene.anchoredAt, inviteRect);
    EXPECT_EQ(scene.closes(), 0) << "the invitation's caller closes the sheet";
}

TEST(TaskDetailAssigneeEditorTest, WithoutTheRuleTheInviteRowIsAbsentAndNobodyListedLeavesItEmpty) {
    TaskDetailAssigneeEditorModel model;
    model.setCandidates({});
    model.setSelectedIDs({});
    model.setCurrentUserID("u1");
    model.setHasInvite(true);
    AssigneeSheetScene scene(model);
    EXPECT_EQ(scene.shown(kInvite), 0);
    EXPECT_EQ(scene.shown(QStringLiteral("task-detail-assignee-u1")), 0);

    // The editor is already open, so the row has to appear and vanish through change signals. With
    // Ann as the one candidate the rule holds; clearing the invitation flag then breaks it again.
    model.setCandidates({member("u1", "Ann")});
    EXPECT_EQ(scene.shown(kInvite), 1);
    model.setHasInvite(false);
    EXPECT_EQ(scene.shown(kInvite), 0);
}

TEST(TaskDetailAssigneeEditorTest, IdentifiersCopyTheUserIDAndAMemberWithoutAvatarStartsAtTheEdge) {
    TaskDetailAssigneeEditorModel model;
    // A space, a slash and a non-ASCII letter: characters that would change if the identifier were
    // escaped, trimmed or read as single bytes.
    const std::string special = "u 1/\xc3\xa9";
    model.setCandidates({member(special, "Ann"), member("u2", "Bo")});
    model.setAvatars({{special, emojiAvatar("\U0001F436")}});
    model.setSelectedIDs({});
    AssigneeSheetScene scene(model);
    const QString specialID = QString::fromStdString(special);

    EXPECT_EQ(scene.shown(QStringLiteral("task-detail-assignee-") + specialID), 1);
    EXPECT_EQ(scene.shown(QStringLiteral("task-detail-assignee-") + specialID +
                          QStringLiteral("-avatar")),
              1);
    // "u2" has no avatar entry, so no placeholder item may exist. Its name then begins at the
    // row's inset of 16 instead of being pushed right.
    EXPECT_EQ(scene.shown(QStringLiteral("task-detail-assignee-u2-avatar")), 0);
    QQuickItem* row = scene.item(QStringLiteral("task-detail-assignee-u2"));
    QQuickItem* name = scene.item(QStringLiteral("task-detail-assignee-u2-name"));
    EXPECT_EQ(name->mapToItem(row, {0, 0}).x(), 16) << "the row's inset, nothing before it";
    scene.click(QStringLiteral("task-detail-assignee-") + specialID);
    scene.click(kDone);
    // The same bytes come back after passing through QML as text, so the ID is unchanged by the
    // round trip.
    EXPECT_EQ(scene.events, std::vector<std::string>{"confirm " + special});
}

// "u1"'s workspace with the member "u2" ("Bo") and the task "t1" assigned to nobody.
class AssigneeStoreScene {
public:
    // The workspace is received before the store starts, since the candidates are derived from its
    // members. The wait for two of them makes sure the model is not filled from a view that is
    // still loading.
    AssigneeStoreScene() : stores_({app_logic::testing::listOf("l1", "a")}, {unassigned()}) {
        using domain::testing::membershipOf;
        namespace fixture = app_composition::testing;
        stores_.account.receiveWorkspace(domain::makeWorkspace(
            domain::WorkspaceId{fixture::kWorkspaceID}, domain::WorkspaceKind::shared,
            {membershipOf(fixture::kUserID, domain::MembershipRole::owner, fixture::kWorkspaceID,
                          "Ann"),
             membershipOf("u2", domain::MembershipRole::member, fixture::kWorkspaceID, "Bo")},
            "Team", true));
        store = stores_.makeStore("l1");
        runtime::runToCompletion(store->start());
        EXPECT_TRUE(runtime::runUntil([this] { return candidates().size() == 2; }));
        model.setCandidates(candidates());
        model.setSelectedIDs({});
        // Connected before the sheet scene adds its own logging handler. Qt calls handlers in
        // connection order, so the store has the selection by the time the log shows it.
        QObject::connect(&model, &TaskDetailAssigneeEditorModel::confirmSelection,
                         [this](const Selection& selection) {
                             std::set<std::string> identities;
                             for (const QByteArray& identity : selection) {
                                 identities.insert(identity.toStdString());
                             }
                             store->confirmAssignees(identities);
                         });
        scene = std::make_unique<AssigneeSheetScene>(model);
        // However the sheet closed, as the screen's sheet will report it.
        QObject* sheet = scene->object(QStringLiteral("sheet"));
        // The sheet's signal is looked up by its text signature, because its QML type has no C++
        // member to name. The two-argument method form of connect then needs the store's side as a
        // meta-method too.
        const QMetaObject& sheetType = *sheet->metaObject();
        const QMetaObject& storeType = *store->metaObject();
        QObject::connect(sheet, sheetType.method(sheetType.indexOfSignal("closed()")), store.get(),
                         storeType.method(storeType.indexOfMethod("commitAssigneeEditorClosed()")));
    }
    ~AssigneeStoreScene() {
        // The window goes first, while the model and store it shows still exist. Then the event
        // loop and the offloaded work are drained, so no task outlives the store harness.
        scene.reset();
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] std::vector<domain::UserId> storedAssignees() const {
        // Reads the account's stored task, not the store's view, so a selection that is still
        // pending does not count.
        return stores_.account.storedTask("t1")->assigneeUserIds;
    }

    app_composition::testing::TaskDetailStoreHarness stores_;
    // Declared after the harness that made it and before the scene that uses it, so destruction
    // runs from the window back to the data.
    std::shared_ptr<app_composition::TaskDetailStore> store;
    TaskDetailAssigneeEditorModel model;
    std::unique_ptr<AssigneeSheetScene> scene;

private:
    // Static, because it is called while the first member is being built, before the rest of this
    // object exists.
    static domain::Task unassigned() {
        domain::Task task = app_logic::testing::testTask("t1", "l1");
        task.title = {"Water the plants"};
        return task;
    }
    [[nodiscard]] std::vector<TaskDetailAssigneeCandidate> candidates() const {
        // The callback supplies the label: the display name if there is one, else the user ID.
        // While the store has no view data the result is an empty list, which keeps the
        // constructor's wait going.
        const auto data = store->viewData(
            [](std::optional<std::string> userID, std::optional<std::string> displayName, bool,
               bool) { return displayName.value_or(userID.value_or("")); });
        return data ? data->assigneeCandidates : std::vector<TaskDetailAssigneeCandidate>{};
    }
};

TEST(TaskDetailAssigneeEditorStoreTest, DoneThenClosingStoresTheSelectionAndCancelNothing) {
    {
        // In a block of its own, so the cancelled scene is fully torn down before the second one
        // starts its own store.
        AssigneeStoreScene cancelled;
        cancelled.scene->click(QStringLiteral("task-detail-assignee-u2"));
        cancelled.scene->click(kDone + QStringLiteral("-cancel"));
        ASSERT_TRUE(runtime::runUntil([&] { return cancelled.scene->closes() == 1; }));
        // Drains everything before checking that nothing was stored. Without this, a wrong write
        // still on its way would go unnoticed and the check would pass too early.
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        EXPECT_TRUE(cancelled.storedAssignees().empty());
        // The toggled draft must not linger in the store either: closing runs the commit on cancel
        // too, but no confirmation came before it.
        EXPECT_FALSE(cancelled.store->hasUncommittedChanges());
    }
    AssigneeStoreScene scene;

    scene.scene->click(QStringLiteral("task-detail-assignee-u2"));
    scene.scene->click(kDone);

    // Storing runs partly as offloaded work, so each round of the wait finishes that work before
    // looking at the stored task again.
    ASSERT_TRUE(runtime::runUntil([&] {
        runtime::finishOffloadedWork();
        return scene.storedAssignees() == std::vector<domain::UserId>{domain::UserId{"u2"}};
    }));
    EXPECT_EQ(scene.scene->closes(), 1);
}

}  // namespace task_detail_assignee_editor_test
}  // namespace quorla::ui
