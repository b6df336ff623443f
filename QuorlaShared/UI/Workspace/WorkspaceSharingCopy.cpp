/*
 * Turns a sharing feedback key into its sentence through a single switch, in which every case
 * returns directly from the WorkspaceSharing catalog in the caller's locale. Nothing is stored
 * between calls, so a changed locale needs a new call.
 */
#include "UI/Workspace/WorkspaceSharingCopy.h"

#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui::WorkspaceSharingCopy {

std::string feedback(app_logic::WorkspaceSharingFeedbackKey key, l10n::AppLocale locale) {
    using enum app_logic::WorkspaceSharingFeedbackKey;
    // No default: a new key must get its own text here.
    switch (key) {
        // The bare name is the enumerator brought in by the using enum above, while the qualified
        // one is the catalog's function of the same name. This key and the fallback after the
        // switch give the same sentence.
        case failed:
            return l10n::WorkspaceSharing::failed(locale);
        case networkFailed:
            return l10n::WorkspaceSharing::networkFailed(locale);
        case linkRequired:
            return l10n::WorkspaceSharing::linkRequired(locale);
        case tokenInvalid:
            return l10n::WorkspaceSharing::tokenInvalid(locale);
        case rejected:
            return l10n::WorkspaceSharing::rejected(locale);
        case nameInvalid:
            return l10n::WorkspaceSharing::nameInvalid(locale);
        case displayNameRequired:
            return l10n::WorkspaceSharing::displayNameRequired(locale);
        case displayNameTooLong:
            return l10n::WorkspaceSharing::displayNameTooLong(locale);
        case profileSaveFailed:
            return l10n::WorkspaceSharing::profileSaveFailed(locale);
        case profileConflict:
            return l10n::WorkspaceSharing::profileConflict(locale);
        case imageUploadFailed:
            return l10n::WorkspaceSharing::imageUploadFailed(locale);
    }
    // Only a value outside the enumeration gets here.
    return l10n::WorkspaceSharing::failed(locale);
}

}  // namespace quorla::ui::WorkspaceSharingCopy
