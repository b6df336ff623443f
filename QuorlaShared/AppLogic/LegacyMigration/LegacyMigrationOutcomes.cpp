/*
 * Maps failures and rejections to the text keys and the retry flag that the screen shows. A
 * refused preview is first turned into an execute rejection by executeRejection, after which the
 * same noticeKey and retryable serve it.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationOutcomes.h"

namespace quorla::app_logic {

std::string_view noticeKey(LegacyMigrationClientError error) {
    using enum LegacyMigrationClientError;
    switch (error) {
        case authentication:
            return "authenticationFailed";
        case configuration:
            return "configurationFailed";
        case network:
            return "networkFailed";
        case unavailable:
            return "unavailable";
        // The last case leaves the switch for the final return, so the function returns a key
        // whatever value it is given.
        case unexpected:
            break;
    }
    return "unexpected";
}

std::string_view noticeKey(LegacyMigrationExecuteRejection rejection) {
    using enum LegacyMigrationExecuteRejection;
    switch (rejection) {
        case grantExpired:
            return "grantExpired";
        case grantInvalid:
            return "grantInvalid";
        case grantReplayed:
            return "grantReplay";
        case groupBusy:
            return "groupBusy";
        case selectionInvalid:
            break;
    }
    return "selectionInvalid";
}

// A rejection converted from a preview is never retryable by this rule, since executeRejection
// yields only the three grant cases.
bool retryable(LegacyMigrationExecuteRejection rejection) {
    return rejection == LegacyMigrationExecuteRejection::groupBusy ||
           rejection == LegacyMigrationExecuteRejection::selectionInvalid;
}

LegacyMigrationExecuteRejection executeRejection(LegacyMigrationPreviewRejection rejection) {
    using enum LegacyMigrationPreviewRejection;
    switch (rejection) {
        case grantExpired:
            return LegacyMigrationExecuteRejection::grantExpired;
        case grantInvalid:
            return LegacyMigrationExecuteRejection::grantInvalid;
        case grantReplayed:
            // Leaves the switch for the return below, as the last case of each noticeKey does.
            break;
    }
    return LegacyMigrationExecuteRejection::grantReplayed;
}

}  // namespace quorla::app_logic
