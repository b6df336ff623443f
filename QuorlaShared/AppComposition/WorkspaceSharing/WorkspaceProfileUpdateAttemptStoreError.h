// Why the attempt store refused an operation. Thrown as a value.
#pragma once

namespace quorla::app_composition {

enum class WorkspaceProfileUpdateAttemptStoreError {
    // No user is signed in, so no key can be formed.
    currentAccountRequired,
    // The encoded record is not UTF-8 text and cannot be stored.
    invalidStoredValue,
};

}  // namespace quorla::app_composition
