// Why the secure store refused an operation. Thrown as a value; carries no stored value and no
// message text.
#pragma once

#include <cstdint>

namespace quorla::secrets {

struct KeychainStoreError {
    enum class Case { unexpectedStatus, bundleIdentifierUnavailable, invalidStoredValue };

    Case errorCase = Case::unexpectedStatus;
    // The backend status of `unexpectedStatus`, 0 otherwise.
    std::int32_t status = 0;

    // A backend status other than success (or, for reads and removals, item-not-found).
    static KeychainStoreError unexpectedStatus(std::int32_t status) {
        return KeychainStoreError{Case::unexpectedStatus, status};
    }
    // The store was given no service name.
    static KeychainStoreError bundleIdentifierUnavailable() {
        return KeychainStoreError{Case::bundleIdentifierUnavailable, 0};
    }
    // A found item whose data is missing or not UTF-8 text.
    static KeychainStoreError invalidStoredValue() {
        return KeychainStoreError{Case::invalidStoredValue, 0};
    }

    bool operator==(const KeychainStoreError&) const = default;
};

}  // namespace quorla::secrets
