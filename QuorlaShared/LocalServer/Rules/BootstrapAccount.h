// BootstrapAccount: the caller's account record and personal workspace, made once.
#pragma once

#include <optional>
#include <string>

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
