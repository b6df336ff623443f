// BootstrapAccount: the caller's account record and personal workspace, made once.
#pragma once

#include <optional>
#include <string>

#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "LocalServer/Rules/RuleCall.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

class StoreWriter;

// The personal workspace and first list a bootstrap made.
struct BootstrappedAccount {
    std::string workspaceId;
    std::string listId;

    bool operator==(const BootstrappedAccount&) const = default;
};

// A workspace to write with its first list, and its owner's user document as it becomes.
struct NewWorkspace {
    // A personal one is made here: its owner as sole member, its name in the locale's language.
    domain::Workspace workspace;
    domain::User user;
    // The stored user's; none for a new user.
    std::optional<firestore::FirestoreTimestampValue> userCreatedAt;
};

// Writes the workspace, its first list (named in `initialLocale`'s language, English for one the
// server does not know) and the owner's user document, all stamped alike.
BootstrappedAccount writeNewWorkspace(StoreWriter& writer, const domain::UserId& owner,
                                      const NewWorkspace& made, int initialLocale);

// A new workspace identifier: a random UUID in lower case.
[[nodiscard]] std::string newWorkspaceIdentifier();

// In `writer`'s transaction: when "users/<uid>" does not exist, writes it with a new PERSONAL
// workspace whose one member is the user as OWNER, and that workspace's first list, all stamped
// alike; names come in the request's language (English for one the server does not know). A user
// who has a user document gets nothing new: the call is repeatable. Answers what was made, none
// when nothing was.
std::optional<BootstrappedAccount> bootstrapAccount(StoreWriter& writer, const std::string& uid,
                                                    int initialLocale);

// The call: bootstrapAccount in one transaction of the store.
[[nodiscard]] taskapp::v1::BootstrapAccountResponse bootstrapAccountCall(
    const RuleCall& call, const taskapp::v1::BootstrapAccountRequest& request);

}  // namespace quorla::local_server
