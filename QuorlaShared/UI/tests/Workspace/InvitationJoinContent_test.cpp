/*
 * Checks Content::of as a pure mapping from a preview state to what the join screen should
 * display, without building any QML. A table pairs seven states with the whole expected value, and
 * a single loop compares them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AppLogic/WorkspaceSharing/InvitationPreviewState.h"
#include "AppLogic/testing/WorkspaceSharing/InvitationPreviewDocuments.h"
#include "UI/Workspace/InvitationJoinContent.h"

namespace quorla::ui {
namespace {

using app_logic::InvitationPreviewState;
using Reason = app_logic::InvitationPreviewUnavailableReason;
using Content = InvitationJoinContent;

TEST(InvitationJoinContentTest, EachStateHasItsVariantMessageAndActions) {
    auto preview = app_logic::testing::invitationPreview(firestore::InvitationPreviewStatus::active,
                                                         1800000000);
    // The name has the form of an identifier, and the "ready" row expects the same string back, so
    // the mapping must pass it on as plain text.
    preview.workspaceName = "settingsTitle";
    preview.inviterProfile.displayName = "Kai";
    struct Case {
        const char* name;
        InvitationPreviewState state;
        Content expected;
    };
    // Members left out of an expected value keep the defaults of Content. The "missing" row
    // therefore expects the default for retry, while "failed" is the one row that sets it to true.
    const Case cases[] = {
        {"loading", InvitationPreviewState::loading(), Content{}},
        {"failed", InvitationPreviewState::failed(),
         Content{.variant = Content::Variant::error,
                 .message = Content::Message::networkFailed,
                 .retry = true}},
        {"missing", InvitationPreviewState::unavailable(Reason::missing),
         Content{.variant = Content::Variant::empty,
                 .message = Content::Message::invitationMissing}},
        {"expired", InvitationPreviewState::unavailable(Reason::expired),
         Content{.variant = Content::Variant::empty,
                 .message = Content::Message::invitationExpired}},
        {"used", InvitationPreviewState::unavailable(Reason::used),
         Content{.variant = Content::Variant::empty, .message = Content::Message::invitationUsed}},
        {"already a member", InvitationPreviewState::unavailable(Reason::alreadyMember),
         Content{.variant = Content::Variant::empty,
                 .message = Content::Message::invitationAlreadyMember}},
        {"ready", InvitationPreviewState::ready(preview),
         Content{.variant = Content::Variant::form, .form = Content::Form{"settingsTitle", "Kai"}}},
    };
    for (const Case& each : cases) {
        // Adds the row's name to a failure message, since the comparison below is the same source
        // line for the whole table.
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Content::of(each.state), each.expected);
    }
}

}  // namespace
}  // namespace quorla::ui
