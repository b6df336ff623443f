/*
 * Checks how refusal codes are turned into the text a caller reads. Each of 14 codes is paired
 * with the client catalogue function whose wording is expected, and refusalText is compared with
 * it in English, German and Japanese, 42 checks in all. A change to the catalogue therefore
 * changes the expectation with it, while a code mapped to the wrong text fails.
 */
#include "LocalServer/Rules/SharingReasons.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::local_server {
namespace {

using l10n::AppLocale;

TEST(SharingReasonsTest, ARefusalCarriesTheClientsWordsInTheCallersLanguageNeverItsCode) {
    struct Case {
        std::string_view code;
        // A function pointer, not a finished text, so one row serves all the languages of the loop
        // below.
        std::string (*text)(AppLocale);
    };
    const Case cases[] = {
        {domain::kAuthLinkRequired, &l10n::WorkspaceSharing::linkRequired},
        {domain::kInvitationExpired, &l10n::WorkspaceSharing::invitationExpired},
        {domain::kInvitationAlreadyUsed, &l10n::WorkspaceSharing::invitationUsed},
        {domain::kInvitationNotFound, &l10n::WorkspaceSharing::invitationMissing},
        {domain::kInvalidInvitationToken, &l10n::WorkspaceSharing::tokenInvalid},
        {domain::kDuplicateMembership, &l10n::WorkspaceSharing::invitationAlreadyMember},
        {domain::kLastSharedWorkspaceLeave, &l10n::WorkspaceSharing::lastSharedWorkspaceLeave},
        {domain::kLastPersonalWorkspaceDelete,
         &l10n::WorkspaceSharing::lastPersonalWorkspaceDelete},
        {domain::kWorkspaceNameTooLong, &l10n::WorkspaceSharing::nameInvalid},
        {"IDEMPOTENCY_CONFLICT", &l10n::WorkspaceSharing::profileConflict},
        // Refusals the client has no words of its own for: its general failure.
        {domain::kOwnerRequired, &l10n::WorkspaceSharing::failed},
        {domain::kSoleOwnerCannotLeave, &l10n::WorkspaceSharing::failed},
        {domain::kWorkspaceMembershipLimitExceeded, &l10n::WorkspaceSharing::failed},
        {"INVALID_OPERATION_ID", &l10n::WorkspaceSharing::failed},
    };
    for (const Case& row : cases) {
        for (const AppLocale language : {AppLocale::en, AppLocale::de, AppLocale::ja}) {
            SCOPED_TRACE(std::string(row.code) + " " + std::string(domain::toRawValue(language)));

            const std::string text = refusalText(row.code, language);

            EXPECT_EQ(text, row.text(language));
            // Equality alone would pass if the catalogue text itself contained the code, so its
            // absence is checked separately.
            EXPECT_EQ(text.find(row.code), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace quorla::local_server
