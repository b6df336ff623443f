/*
 * Derives the pair of digests that identifies one account in one workspace, and builds keys from
 * it. of() takes each digest out of an account database name; key(), directoryKey(), the JSON pair
 * and the hash then read only the two stored strings.
 */
#include "AppLogic/Attachments/AttachmentCacheScope.h"

#include <string_view>

#include "Domain/Core/Json.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"

namespace quorla::app_logic {

namespace {

// The digest between the database name's "task-account-" and ".db".
std::string identifierNamespace(std::string_view identifier) {
    // The prefix has 13 characters and the suffix 3, so an 80-character name leaves the 64-digit
    // digest.
    constexpr std::size_t prefixLength = std::string_view("task-account-").size();
    constexpr std::size_t suffixLength = std::string_view(".db").size();
    const auto name = local_db::createAccountDatabaseName(identifier);
    return name.substr(prefixLength, name.size() - prefixLength - suffixLength);
}

}  // namespace

AttachmentCacheScope AttachmentCacheScope::of(const domain::UserId& userId,
                                              const domain::WorkspaceId& workspaceId) {
    return {identifierNamespace(userId.value), identifierNamespace(workspaceId.value)};
}

std::string AttachmentCacheScope::key() const {
    return accountNamespace + "." + workspaceNamespace;
}

std::string AttachmentCacheScope::directoryKey() const {
    return "accounts/" + accountNamespace + "/workspaces/" + workspaceNamespace;
}

void to_json(nlohmann::json& json, const AttachmentCacheScope& scope) {
    json = {{"accountNamespace", scope.accountNamespace},
            {"workspaceNamespace", scope.workspaceNamespace}};
}

void from_json(const nlohmann::json& json, AttachmentCacheScope& scope) {
    scope = {json.at("accountNamespace").get<std::string>(),
             json.at("workspaceNamespace").get<std::string>()};
}

}  // namespace quorla::app_logic

std::size_t std::hash<quorla::app_logic::AttachmentCacheScope>::operator()(
    const quorla::app_logic::AttachmentCacheScope& scope) const noexcept {
    const std::hash<std::string> hashText;
    // Multiplying one half by 31 makes the order count, so swapped namespaces normally hash
    // differently; overflow wraps, as std::size_t is unsigned.
    return hashText(scope.accountNamespace) * 31 + hashText(scope.workspaceNamespace);
}
