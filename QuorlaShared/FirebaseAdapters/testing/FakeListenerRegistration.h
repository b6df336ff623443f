// A listener registration for tests that counts its removals.
#pragma once

#include <memory>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"

namespace quorla::firebase_adapters::testing {

// Every remove() adds one to `*removals`, which the test keeps after the registration is gone.
class FakeListenerRegistration final : public FirestoreSyncListenerRegistration {
public:
    explicit FakeListenerRegistration(std::shared_ptr<int> removals)
        : removals_(std::move(removals)) {}

    void remove() override { ++*removals_; }

private:
    std::shared_ptr<int> removals_;
};

}  // namespace quorla::firebase_adapters::testing
