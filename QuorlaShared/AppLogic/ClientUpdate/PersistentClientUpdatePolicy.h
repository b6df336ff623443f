// The blocking update policy kept in the secure store, so an outdated client stays blocked across
// restarts until the running version reaches the required one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "AppLogic/Bootstrap/ClientUpdatePolicy.h"
#include "AppLogic/SecureStore/SecureStore.h"

namespace quorla::app_logic {

// The record is one compact JSON object with sorted keys and "/" unescaped:
// {"minimumSupportedAppVersion":"2.0.0","storeUrl":"https://...","version":1}. Errors of the store
// pass through unchanged. Main thread only; a running operation holds its own reference to the
// store.
class PersistentClientUpdatePolicy {
public:
    static constexpr std::string_view storageKey = "quorla.client-update-required.v1";

    explicit PersistentClientUpdatePolicy(std::shared_ptr<SecureStore> storage);

    // The stored policy while `currentAppVersion` is below its required version; none without a
    // record, and none after removing a record the running version has reached. Throws
    // ClientUpdatePolicyError::onlineRecheckRequired when the record or the running version does
    // not read.
    [[nodiscard]] QCoro::Task<std::optional<ClientUpdatePolicy>> readBlockingPolicy(
        std::string currentAppVersion) const;

    // Stores `policy` with its store link normalised; throws ClientUpdatePolicyError::invalidPolicy
    // and stores nothing when the record would not read back.
    [[nodiscard]] QCoro::Task<void> record(ClientUpdatePolicy policy) const;

    // Removes the record.
    [[nodiscard]] QCoro::Task<void> clear() const;

    // The policy of a stored record; none unless it is a JSON object (other keys, any order and
    // surrounding space allowed) whose "version" is a number (not a truth value) equal to 1, whose
    // "minimumSupportedAppVersion" is a string AppSemanticVersion reads, and whose "storeUrl" is a
    // string URL with scheme "https" in any case and a host. The link comes back rebuilt: scheme
    // "https", host lower-cased, a port of value 443 dropped, an empty path made "/", the rest as
    // written.
    [[nodiscard]] static std::optional<ClientUpdatePolicy> parse(std::string_view text);

    [[nodiscard]] const std::shared_ptr<SecureStore>& storage() const { return storage_; }

private:
    std::shared_ptr<SecureStore> storage_;
};

}  // namespace quorla::app_logic
