/*
 * Keeps one blocking policy as JSON text under a single key of the secure store and decides from
 * the running version whether it still blocks. Both directions go through `parse`: reading uses it
 * to reject unusable text, and writing passes the new record through it first, so a policy that
 * would not read back never reaches the store.
 */
#include "AppLogic/ClientUpdate/PersistentClientUpdatePolicy.h"

#include <cstdint>
#include <utility>

#include "AppLogic/ClientUpdate/ClientUpdatePolicyError.h"
#include "AppLogic/Config/AppSemanticVersion.h"
#include "AppLogic/Web/WebUrl.h"
#include "Domain/Core/Json.h"
#include "Domain/Text/AsciiCase.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::app_logic {
namespace {

constexpr int kRecordFormatVersion = 1;
constexpr std::uint32_t kPlainHttpsPort = 443;

// The type is checked before the value, so 1 and 1.0 pass while true and "1" do not.
bool isRecordFormatVersion(const nlohmann::json& version) {
    if (version.is_number_integer()) {
        return version.get<std::int64_t>() == kRecordFormatVersion;
    }
    if (version.is_number_float()) {
        return version.get<double>() == kRecordFormatVersion;
    }
    return false;
}

std::optional<std::string> normalizedStoreUrl(std::string_view text) {
    const auto parts = rpc_contract::parseUrlParts(text);
    if (!parts || !parts->scheme || domain::asciiLowercased(*parts->scheme) != "https" ||
        !parts->host || parts->host->empty()) {
        return std::nullopt;
    }
    std::string url = "https://";
    // User info keeps its spelling; a password without a user gives ":password@".
    if (parts->user || parts->password) {
        url += parts->user.value_or("");
        if (parts->password) {
            url += ":" + *parts->password;
        }
        url += "@";
    }
    url += domain::asciiLowercased(*parts->host);
    if (parts->port && urlPortNumber(parts->port) != kPlainHttpsPort) {
        url += ":" + *parts->port;
    }
    url += parts->path.empty() ? "/" : parts->path;
    if (parts->query) {
        url += "?" + *parts->query;
    }
    if (parts->fragment) {
        url += "#" + *parts->fragment;
    }
    return url;
}

// Throws the JSON library's error for text that is not UTF-8.
std::string recordText(const ClientUpdatePolicy& policy) {
    const nlohmann::json record{{"minimumSupportedAppVersion", policy.minimumSupportedAppVersion},
                                {"storeUrl", policy.storeUrl},
                                {"version", kRecordFormatVersion}};
    return record.dump();
}

}  // namespace

PersistentClientUpdatePolicy::PersistentClientUpdatePolicy(std::shared_ptr<SecureStore> storage)
    : storage_(std::move(storage)) {}

QCoro::Task<std::optional<ClientUpdatePolicy>> PersistentClientUpdatePolicy::readBlockingPolicy(
    std::string currentAppVersion) const {
    // Copied into the coroutine frame before the first await, so nothing below needs `this`.
    const auto storage = storage_;
    const std::string key(storageKey);
    const auto stored = co_await storage->get(key);
    if (!stored) {
        co_return std::nullopt;
    }
    const auto running = AppSemanticVersion::parse(currentAppVersion);
    auto policy = parse(*stored);
    const auto required =
        policy ? AppSemanticVersion::parse(policy->minimumSupportedAppVersion) : std::nullopt;
    // The record is not removed here, so it is still there at the next start unless something
    // clears or overwrites it.
    if (!running || !required) {
        throw ClientUpdatePolicyError::onlineRecheckRequired;
    }
    // Against a required 2.0.0, a running 1.9.0 or 2.0.0-beta is below and stays blocked; 2.0.0
    // itself goes on to the removal.
    if (running->compare(*required) < 0) {
        co_return policy;
    }
    // Awaited before answering, so a store that fails to remove the record surfaces as an error
    // and not as "no policy".
    co_await storage->remove(key);
    co_return std::nullopt;
}

QCoro::Task<void> PersistentClientUpdatePolicy::record(ClientUpdatePolicy policy) const {
    const auto storage = storage_;
    std::optional<ClientUpdatePolicy> normalized;
    try {
        // Writes the record and reads it back by the rule used at start, which both validates the
        // policy and normalises its link.
        normalized = parse(recordText(policy));
    } catch (const nlohmann::json::type_error&) {
        // Text that is not UTF-8 would never read back.
    }
    if (!normalized) {
        throw ClientUpdatePolicyError::invalidPolicy;
    }
    co_await storage->set(std::string(storageKey), recordText(*normalized));
}

QCoro::Task<void> PersistentClientUpdatePolicy::clear() const {
    const auto storage = storage_;
    co_await storage->remove(std::string(storageKey));
}

std::optional<ClientUpdatePolicy> PersistentClientUpdatePolicy::parse(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and fails the next check.
    const auto record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto version = record.find("version");
    const auto minimum = record.find("minimumSupportedAppVersion");
    const auto store = record.find("storeUrl");
    // The order matters: each iterator is compared with end() before it is dereferenced.
    if (version == record.end() || !isRecordFormatVersion(*version) || minimum == record.end() ||
        !minimum->is_string() || store == record.end() || !store->is_string()) {
        return std::nullopt;
    }
    // Refers into `record`; the returned policy copies the text before `record` is destroyed.
    const auto& minimumVersion = minimum->get_ref<const std::string&>();
    if (!AppSemanticVersion::parse(minimumVersion)) {
        return std::nullopt;
    }
    auto storeUrl = normalizedStoreUrl(store->get_ref<const std::string&>());
    if (!storeUrl) {
        return std::nullopt;
    }
    return ClientUpdatePolicy{.minimumSupportedAppVersion = minimumVersion,
                              .storeUrl = std::move(*storeUrl)};
}

}  // namespace quorla::app_logic
