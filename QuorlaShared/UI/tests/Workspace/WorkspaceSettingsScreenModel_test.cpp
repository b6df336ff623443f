/*
 * Checks the state behind the workspace settings screen and the rules for its texts, without
 * showing a screen. The model decides when the profile sheet is presented, from an error flag and
 * two revision numbers, and holds the member whose removal is being asked. The rules turn member
 * rows, names and the host's actions into labels, identifiers and the rename action. Rows and
 * actions travel inside QVariant, and removal and rename are coroutines, so the tests run the
 * event loop before they judge their effect.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariant>

#include <functional>
#include <string>
#include <vector>

#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Workspace/WorkspaceMemberRow.h"
#include "UI/Workspace/WorkspaceNameAction.h"
#include "UI/Workspace/WorkspaceSettingsActions.h"
#include "UI/Workspace/WorkspaceSettingsRules.h"
#include "UI/Workspace/WorkspaceSettingsScreenModel.h"

namespace quorla::ui {
namespace {

using Model = WorkspaceSettingsScreenModel;

// The avatar is empty and the action is removal even for the current user, as these tests look at
// ids and names alone.
WorkspaceMemberRow settingsModelMember(const std::string& id, const std::string& name,
                                       bool current = false) {
    return WorkspaceMemberRow(id, name, TaskListAvatarValue(), current,
                              app_logic::WorkspaceMemberSettingsAction::removeMember);
}

TEST(WorkspaceSettingsScreenModelTest, TheSheetFollowsTheInputsOnlyAfterTheirFirstValues) {
    struct Case {
        const char* name;
        bool initialError;
        std::function<void(Model&)> act;
        bool presented;
        // Counts the profileDismissed signals over the whole case, including the setting of the
        // first values.
        int dismissals;
    };
    // Each case starts with both revisions at 0. A save revision that moves on closes a shown
    // sheet, and a validation revision that moves on shows it if there is an error. A falling
    // error leaves the sheet as it is.
    const Case cases[] = {
        {"no error at the start", false, [](Model&) {}, false, 0},
        {"an error at the start", true, [](Model&) {}, true, 0},
        {"the error falls", true, [](Model& m) { m.setHasProfileError(false); }, true, 0},
        {"the error rises", false, [](Model& m) { m.setHasProfileError(true); }, true, 0},
        {"a save hides", true, [](Model& m) { m.setProfileSaveRevision(1); }, false, 1},
        {"two saves while hidden", false,
         [](Model& m) {
             // Nothing is shown, so neither save has a sheet to close and no dismissal is
             // signalled.
             m.setProfileSaveRevision(1);
             m.setProfileSaveRevision(2);
         },
         false, 0},
        {"a validation without an error", false,
         [](Model& m) { m.setProfileValidationRevision(1); }, false, 0},
        {"a validation with the error after a close", true,
         [](Model& m) {
             // The close gives the one dismissal. The error still stands, so the step from 0 to 1
             // presents the sheet again.
             m.setProfilePresented(false);
             m.setProfileValidationRevision(1);
         },
         true, 1},
        {"the same revision again", true,
         [](Model& m) {
             // 0 is already the value from the setup, so writing it again is no new validation and
             // the sheet stays closed.
             m.setProfilePresented(false);
             m.setProfileValidationRevision(0);
         },
         false, 1},
        {"shown and closed by the screen", false,
         [](Model& m) {
             // The second close finds the sheet closed already, so two writes of false give one
             // dismissal.
             m.setProfilePresented(true);
             m.setProfilePresented(false);
             m.setProfilePresented(false);
         },
         false, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Model model;
        // Attached before the first inputs, so a dismissal caused by them would be counted too.
        QSignalSpy dismissed(&model, &Model::profileDismissed);
        // These are the first values the name of the test speaks of. An error here presents the
        // sheet at once, while a first save revision of 0 must not count as a save and close it
        // again.
        model.setHasProfileError(each.initialError);
        model.setProfileValidationRevision(0);
        model.setProfileSaveRevision(0);

        each.act(model);

        EXPECT_EQ(model.profilePresented(), each.presented);
        EXPECT_EQ(dismissed.count(), each.dismissals);
    }
}

TEST(WorkspaceSettingsScreenModelTest, ARemovalIsAskedForOneMemberAndOnlyConfirmedOnceShown) {
    std::vector<std::string> removed;
    // The removal is the third action; the other two are left empty. It records the id when it
    // runs, so the list shows exactly what was carried out.
    const auto actions = QVariant::fromValue(
        WorkspaceSettingsActions({}, {}, [&removed](std::string id) -> QCoro::Task<void> {
            removed.push_back(id);
            co_return;
        }));
    Model model;

    // There is no member yet, so this confirmation has to be ignored; the check for an empty list
    // further down covers it.
    model.confirmRemoval(actions);
    model.requestRemoval(QVariant::fromValue(settingsModelMember("a", "Ann")));
    model.requestRemoval(QVariant::fromValue(settingsModelMember("b", "Sam")));
    ASSERT_TRUE(model.removalPresented());
    EXPECT_EQ(model.memberToRemove()->id(), "b") << "the last request is the one asked";
    model.dismissRemoval();
    EXPECT_FALSE(model.removalPresented());
    EXPECT_EQ(model.memberToRemove()->id(), "b") << "a dismissal keeps the member";
    // The member is still stored after the dismissal, so it is the closed state that must hold
    // this confirmation back.
    model.confirmRemoval(actions);
    // Runs the loop before looking, since a removal that was started by mistake could otherwise
    // finish unnoticed after the check.
    runtime::runUntilIdle();
    EXPECT_TRUE(removed.empty()) << "nothing without the confirmation shown";

    model.requestRemoval(QVariant::fromValue(settingsModelMember("b", "Sam")));
    model.confirmRemoval(actions);
    EXPECT_FALSE(model.removalPresented()) << "closed at once";
    // The first confirmation closed the question, so a double click removes "b" once and not
    // twice.
    model.confirmRemoval(actions);
    runtime::runUntilIdle();
    EXPECT_EQ(removed, std::vector<std::string>{"b"});
    // A value that holds no member row opens no question.
    model.requestRemoval(QVariant(QStringLiteral("not a row")));
    EXPECT_FALSE(model.removalPresented());
}

TEST(WorkspaceSettingsScreenModelTest, TheRowsTextsNameTheMemberTheWorkspaceAndTheUnnamed) {
    const auto en = l10n::AppLocale::en;
    EXPECT_EQ(WorkspaceSettingsRules::memberName(
                  QVariant::fromValue(settingsModelMember("u1", "Alex", true)), en),
              QStringLiteral("Alex (you)"));
    EXPECT_EQ(WorkspaceSettingsRules::memberName(
                  QVariant::fromValue(settingsModelMember("b", "Sam")), en),
              QStringLiteral("Sam"));
    EXPECT_EQ(WorkspaceSettingsRules::memberActionsLabel(
                  QVariant::fromValue(settingsModelMember("b", "Sam")), en),
              QStringLiteral("Actions for Sam"));
    // The id goes into the identifier as it is, with its space and slash, so lookups must use the
    // same raw id.
    EXPECT_EQ(WorkspaceSettingsRules::memberAvatarIdentifier(QStringLiteral("m 1/x")),
              QStringLiteral("app-shell-workspace-settings-members-m 1/x-avatar"));
    // A missing name gets the placeholder, while an empty one is shown as empty, so the two must
    // not be merged on the way here.
    EXPECT_EQ(WorkspaceSettingsRules::pendingMemberName(
                  QVariant::fromValue(WorkspacePendingMemberRow("p", std::nullopt)), en),
              QStringLiteral("Unnamed member"));
    EXPECT_EQ(WorkspaceSettingsRules::pendingMemberName(
                  QVariant::fromValue(WorkspacePendingMemberRow("p", "")), en),
              QString())
        << "an empty name is a name";
    // Without a given workspace name the text uses the edited one; the next check passes both, and
    // there the given "Old" wins.
    EXPECT_EQ(
        WorkspaceSettingsRules::pendingMembersShareText(en, QVariant(), QStringLiteral("Famly")),
        QString::fromStdString(l10n::WorkspaceSharing::pendingMembersShareText(en, "Famly")));
    EXPECT_TRUE(WorkspaceSettingsRules::pendingMembersShareText(en, QStringLiteral("Old"),
                                                                QStringLiteral("Famly"))
                    .contains(QStringLiteral("“Old”")));
}

TEST(WorkspaceSettingsScreenModelTest, TheNameActionIsTheHostsRenameDisabledAsTheScreenSays) {
    int renames = 0;
    const auto actions = QVariant::fromValue(WorkspaceSettingsActions(
        [&renames]() -> QCoro::Task<bool> {
            ++renames;
            co_return true;
        },
        {}, {}));
    // Disabling is carried as a flag next to the commit function and does not remove it. Both
    // rounds therefore run the rename, which gives the count of 2.
    for (const bool disabled : {false, true}) {
        const auto action =
            WorkspaceSettingsRules::nameAction(actions, disabled).value<WorkspaceNameAction>();
        EXPECT_EQ(action.disabled(), disabled);
        ASSERT_TRUE(action.onCommit());
        EXPECT_TRUE(runtime::runToCompletion(action.onCommit()()));
    }
    EXPECT_EQ(renames, 2);
    // Without a rename from the host the action holds no commit function, so users of it must test
    // onCommit before calling it.
    EXPECT_FALSE(
        WorkspaceSettingsRules::nameAction(QVariant::fromValue(WorkspaceSettingsActions()), false)
            .value<WorkspaceNameAction>()
            .onCommit());
}

}  // namespace
}  // namespace quorla::ui
