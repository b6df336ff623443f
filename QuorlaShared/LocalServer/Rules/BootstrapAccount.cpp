/*
 * Creates what a new account or workspace starts with: the user, workspace and first list
 * documents, put through one writer with one timestamp. bootstrapAccount does this only while the
 * user has no document, and leaves the owner's membership and the workspace name to
 * writeNewWorkspace. The call wraps it in a store write and then refreshes the figures of the
 * user's workspaces, so repeating it creates no second workspace.
 */
#include "LocalServer/Rules/BootstrapAccount.h"

#include <stdexcept>
#include <vector>

#include "Domain/List/ListLogic.h"
#include "Domain/Workspace/MembershipLogic.h"
#include "Domain/Workspace/UserLogic.h"
#include "Domain/Workspace/WorkspaceLogic.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/Runtime/AppLocale.h"
#include "LocalServer/Rules/SharingRecords.h"
#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/UuidV4.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

// The language of a wire value: its bootstrap locale's tag as the application's locale; English
// for 0 and for numbers the contract does not list.
l10n::AppLocale appLocaleOf(int wireValue) {
    // Wire values count from 1 and the array from 0, so value 1 takes locales[0]. The order of the
    // array therefore has to follow the wire numbers.
    const auto& locales = rpc_contract::kAllBootstrapLocales;
    if (wireValue < 1 || wireValue > static_cast<int>(locales.size())) {
        return l10n::AppLocale::en;
    }
    const auto tag = domain::toRawValue(locales[static_cast<std::size_t>(wireValue - 1)]);
    // A tag that the application has no locale for falls back to English as well.
    return domain::fromRawValue<l10n::AppLocale>(tag).value_or(l10n::AppLocale::en);
}

std::string newIdentifier() {
    return rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                    rpc_contract::UuidLetterCase::lower);
}

// Unwraps results that should not fail for the values built here; a failure is treated as a
// programming error and thrown, with `what` naming the part. The result is taken by value so that
// its content can be moved out.
template <class T, class E>
T valueOf(std::expected<T, E> result, const char* what) {
    if (!result) {
        throw std::logic_error(std::string("the bootstrap made an invalid ") + what);
    }
    return std::move(*result);
}

}  // namespace

// Writes made.user as given, so the caller must already have put the workspace id into it. A
// personal workspace is completed here, while one of another kind is stored as passed and needs
// its members and name beforehand.
BootstrappedAccount writeNewWorkspace(StoreWriter& writer, const domain::UserId& owner,
                                      const NewWorkspace& made, int initialLocale) {
    const auto locale = appLocaleOf(initialLocale);
    const domain::ListId listId{newIdentifier()};
    // Taken once, so that the membership and all three documents carry the same time.
    const auto now = timestampOfMicroseconds(writer.stamp());
    domain::Workspace workspace = made.workspace;
    if (workspace.kind == domain::WorkspaceKind::personal) {
        const auto membership = domain::MembershipLogic::createMembership(
            {.joinedAt = firestore::instantFromFirestoreTimestamp(now),
             .notificationSettings = std::nullopt,
             .profile = std::nullopt,
             .role = domain::MembershipRole::owner,
             .userId = owner,
             .workspaceId = workspace.id});
        // Only the id is kept from the workspace passed in; its members and name are replaced by
        // the owner's membership and the name in the chosen language.
        workspace = valueOf(domain::WorkspaceLogic::createWorkspace(domain::makeWorkspace(
                                workspace.id, domain::WorkspaceKind::personal, {membership},
                                l10n::Shared::Onboarding::PersonalWorkspace::name(locale), false)),
                            "workspace");
    }
    // The first list has no neighbours to be placed between, hence two empty bounds.
    const auto orderKey = valueOf(
        domain::ListLogic::createFractionalOrderKey(std::nullopt, std::nullopt, listId.value),
        "order key");
    const auto list = valueOf(
        domain::ListLogic::createList({.id = listId,
                                       .name = domain::ListLogic::normalizeListName(
                                           l10n::Shared::Onboarding::InitialList::name(locale)),
                                       .orderKey = orderKey,
                                       .workspaceId = workspace.id}),
        "list");

    const auto userPath = valueOf(firestore::userDocumentPath(owner), "user path");
    // A creation time passed in is kept, so a user who already exists does not appear newly
    // created; without one, now serves as both creation and update time.
    writer.put(userPath, firestore::serializeUserDocument({.user = made.user},
                                                          made.userCreatedAt.value_or(now), now));
    // A new workspace holds no attachments, so its count of used bytes starts at 0.
    writer.put(valueOf(firestore::workspaceDocumentPath(workspace.id), "workspace path"),
               valueOf(firestore::serializeWorkspaceDocument(
                           {.workspace = workspace, .attachmentBytesUsed = 0}, now, now),
                       "workspace document"));
    writer.put(valueOf(firestore::listDocumentPath(workspace.id, listId), "list path"),
               firestore::serializeListDocument(list, now, now, 1));
    return BootstrappedAccount{.workspaceId = workspace.id.value, .listId = listId.value};
}

// Gives other code an id of the same lower-case form as those made here, for filling a
// NewWorkspace before it is written.
std::string newWorkspaceIdentifier() {
    return newIdentifier();
}

// Returns the new ids, or nothing when the user already has a document, in which case nothing is
// written.
std::optional<BootstrappedAccount> bootstrapAccount(StoreWriter& writer, const std::string& uid,
                                                    int initialLocale) {
    const domain::UserId userId{uid};
    const auto userPath = valueOf(firestore::userDocumentPath(userId), "user path");
    // This has to come before any put: a second run would otherwise make another workspace id and
    // write a user document that no longer names the first workspace.
    if (writer.document(userPath)) {
        return std::nullopt;
    }
    // Made ahead of both records because the user refers to the workspace by this id, as personal
    // workspace and as the sole entry of its list.
    const domain::WorkspaceId workspaceId{newIdentifier()};
    const auto user = valueOf(
        domain::UserLogic::createUser(
            {.id = userId, .personalWorkspaceId = workspaceId, .workspaceIds = {workspaceId}}),
        "user");
    // Members and name are left open here, since writeNewWorkspace sets them for the personal
    // kind.
    return writeNewWorkspace(writer, userId,
                             {.workspace = domain::makeWorkspace(
                                  workspaceId, domain::WorkspaceKind::personal, {}, "", false),
                              .user = user,
                              .userCreatedAt = std::nullopt},
                             initialLocale);
}

// The answer is empty either way, so a caller does not learn from it whether the account was new.
taskapp::v1::BootstrapAccountResponse bootstrapAccountCall(
    const RuleCall& call, const taskapp::v1::BootstrapAccountRequest& request) {
    call.store.write([&](StoreWriter& writer) {
        (void)bootstrapAccount(writer, call.uid, static_cast<int>(request.initial_locale()));
        // A new workspace gets its figures, one from an earlier run of this server the ones
        // missing; a sum already kept is not counted again.
        const auto user = readUser(writer, call.uid);
        // The user is read after bootstrapAccount and through the same writer, so that the list
        // includes a workspace created a moment ago. If no user can be read, the list is empty and
        // no figures are refreshed.
        for (const auto& workspaceId :
             user ? user->user.workspaceIds : std::vector<domain::WorkspaceId>{}) {
            refreshWorkspaceFigures(writer, workspaceId, call.settings);
        }
    });
    return {};
}

}  // namespace quorla::local_server
