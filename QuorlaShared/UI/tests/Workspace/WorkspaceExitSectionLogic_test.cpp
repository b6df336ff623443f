/*
 * Checks the rules behind the workspace exit section as plain function calls, without a window.
 * Availability decides which rows are listed, a row's availability then becomes a confirmation,
 * and the confirmation becomes an alert with title, message and buttons. The tests follow these
 * three steps in order and compare whole values, including the exact English texts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Domain/testing/WorkspaceFixtures.h"
#include "UI/Workspace/WorkspaceExitSectionLogic.h"

namespace quorla::ui {
namespace {

using domain::DeleteWorkspaceRejectionCode;
using domain::LeaveWorkspaceRejectionCode;
using Confirmation = WorkspaceExitConfirmation;
using Row = WorkspaceExitRow;
using Role = WorkspaceExitAlertButtonRole;

// The expected texts are English literals, so the decision and alert calls must use this locale.
const auto kExitEn = l10n::AppLocale::en;

// `members` includes the owner and must be at least 1: 3 makes one owner and two further members,
// which the delete message counts as "all 3 members".
domain::Workspace exitWorkspace(domain::WorkspaceKind kind, int members,
                                std::string name = "Team") {
    return domain::testing::workspaceOf(kind, domain::testing::ownerAndMembers(members - 1),
                                        std::move(name));
}

TEST(WorkspaceExitSectionLogicTest, RowsAreTheVisibleOnesInOrderThenTheProgress) {
    struct Case {
        const char* name;
        bool leave;
        bool remove;
        bool inProgress;
        std::vector<Row> rows;
    };
    // Progress does not depend on the other rows: it is listed even when neither leave nor delete
    // is visible, and comes last when they are.
    const Case cases[] = {
        {"nothing", false, false, false, {}},
        {"progress only", false, false, true, {Row::progress}},
        {"leave", true, false, false, {Row::leave}},
        {"delete", false, true, false, {Row::delete_}},
        {"all", true, true, true, {Row::leave, Row::delete_, Row::progress}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each availability pairs visibility with an optional rejection. The rejection stays empty
        // here, so the rows follow from visibility and the progress flag alone.
        EXPECT_EQ(WorkspaceExitSectionLogic::rows({each.leave, std::nullopt},
                                                  {each.remove, std::nullopt}, each.inProgress),
                  each.rows);
    }
}

TEST(WorkspaceExitSectionLogicTest, OnlyTheLastWorkspaceRejectionsBlockWithTheirOwnText) {
    const std::string leaveBlocked =
        "You can’t leave your only workspace. First, go to “Create workspace” and select “Start "
        "personal use”.";
    EXPECT_EQ(WorkspaceExitSectionLogic::leaveDecision(
                  {true, LeaveWorkspaceRejectionCode::lastSharedWorkspaceLeave}, kExitEn),
              Confirmation{Confirmation::Blocked{leaveBlocked}});
    // These rejections do not block: the decision is the ordinary leave confirmation, the same as
    // with no rejection at all.
    for (const auto code : {LeaveWorkspaceRejectionCode::membershipNotFound,
                            LeaveWorkspaceRejectionCode::soleOwnerCannotLeave}) {
        EXPECT_EQ(WorkspaceExitSectionLogic::leaveDecision({true, code}, kExitEn),
                  Confirmation{Confirmation::Leave{}});
    }
    EXPECT_EQ(WorkspaceExitSectionLogic::leaveDecision({true, std::nullopt}, kExitEn),
              Confirmation{Confirmation::Leave{}});

    // The personal variant has no advice about starting personal use; the shared one below does,
    // so the two codes must not share a text.
    EXPECT_EQ(WorkspaceExitSectionLogic::deleteDecision(
                  {true, DeleteWorkspaceRejectionCode::lastPersonalWorkspaceDelete}, kExitEn),
              Confirmation{Confirmation::Blocked{"You can’t delete your only workspace."}});
    EXPECT_EQ(WorkspaceExitSectionLogic::deleteDecision(
                  {true, DeleteWorkspaceRejectionCode::lastSharedWorkspaceDelete}, kExitEn),
              Confirmation{Confirmation::Blocked{
                  "You can’t delete your only workspace. First, go to “Create workspace” and "
                  "select “Start personal use”."}});
    // As with leaving, a rejection that is not about the last workspace still leads to the
    // ordinary confirmation.
    EXPECT_EQ(WorkspaceExitSectionLogic::deleteDecision(
                  {true, DeleteWorkspaceRejectionCode::ownerRequired}, kExitEn),
              Confirmation{Confirmation::Delete{}});
}

TEST(WorkspaceExitSectionLogicTest, AlertsNameTheWorkspaceUnchangedAndCountSharedMembers) {
    // The name holds straight quotes, while the title adds curly ones around it; the result must
    // keep both and escape nothing.
    const auto quoted = exitWorkspace(domain::WorkspaceKind::shared, 1, "Say \"hi\"");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(WorkspaceExitSectionLogic::alert({Confirmation::Leave{}}, quoted, kExitEn),
              (WorkspaceExitAlert{"Leave workspace “Say \"hi\"”?",
                                  "You’ll lose access to the lists and tasks in this workspace. "
                                  "You’ll need an invitation to join again.",
                                  {{"Leave", Role::destructive}, {"Cancel", Role::cancel}}}));
    // Only title and buttons are compared here, since the message depends on kind and member count
    // and has its own table below.
    const auto deletion =
        WorkspaceExitSectionLogic::alert({Confirmation::Delete{}}, quoted, kExitEn);
    EXPECT_EQ(deletion.title, "Delete workspace “Say \"hi\"”?");
    EXPECT_EQ(deletion.buttons, (std::vector<WorkspaceExitAlertButton>{
                                    {"Delete", Role::destructive}, {"Cancel", Role::cancel}}));

    struct Case {
        const char* name;
        domain::WorkspaceKind kind;
        int members;
        std::string message;
    };
    // Only a shared workspace is counted, with separate wording for 1 and for more. The personal
    // and unknown cases also have 3 members, yet their message gives no number.
    const Case cases[] = {
        {"one member", domain::WorkspaceKind::shared, 1,
         "All lists, tasks, comments, and attachments for the workspace’s 1 member will be "
         "deleted. This can’t be undone."},
        {"three members", domain::WorkspaceKind::shared, 3,
         "All lists, tasks, comments, and attachments for all 3 members will be deleted. This "
         "can’t be undone."},
        {"personal", domain::WorkspaceKind::personal, 3,
         "All lists, tasks, comments, and attachments will be deleted. This can’t be undone."},
        {"unknown", domain::WorkspaceKind::unknown, 3,
         "All lists, tasks, comments, and attachments will be deleted. This can’t be undone."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(WorkspaceExitSectionLogic::alert({Confirmation::Delete{}},
                                                   exitWorkspace(each.kind, each.members), kExitEn)
                      .message,
                  each.message);
    }

    // A blocked confirmation puts its text in the title, has no message and ignores the
    // workspace's name. Its single button has the cancel role, so there is nothing to confirm.
    EXPECT_EQ(WorkspaceExitSectionLogic::alert({Confirmation::Blocked{"No."}}, quoted, kExitEn),
              (WorkspaceExitAlert{"No.", std::nullopt, {{"Close", Role::cancel}}}));
}

}  // namespace
}  // namespace quorla::ui
