// The share of the attachment cache that belongs to one account in one workspace.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

// Two namespaces of 64 lower-case hex digits; the plain constructor checks nothing
// (AttachmentCacheLogic::validScope does). Coded as {"accountNamespace", "workspaceNamespace"}.
struct AttachmentCacheScope {
    std::string accountNamespace;
    std::string workspaceNamespace;

    // Each namespace is the SHA-256 hex of the identifier's UTF-8 bytes, the digest that also
    // names the account database.
    [[nodiscard]] static AttachmentCacheScope of(const domain::UserId& userId,
                                                 const domain::WorkspaceId& workspaceId);

    // accountNamespace + "." + workspaceNamespace.
    [[nodiscard]] std::string key() const;
    // "accounts/" + accountNamespace + "/workspaces/" + workspaceNamespace.
    [[nodiscard]] std::string directoryKey() const;

    auto operator<=>(const AttachmentCacheScope&) const = default;
};

void to_json(nlohmann::json& json, const AttachmentCacheScope& scope);
void from_json(const nlohmann::json& json, AttachmentCacheScope& scope);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::AttachmentCacheScope> {
    std::size_t operator()(const quorla::app_logic::AttachmentCacheScope& scope) const noexcept;
};
