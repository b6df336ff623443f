// Provider sign-ins and the Apple token revocation for tests, answered by the test.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/Account/Authentication/CredentialPorts.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// Lets a test play the provider sign-ins and the Apple token revocation. Each port method hands
// its arguments to a public FakeAsyncCall and returns the task, which ends once the test answers
// or fails that call. The call contexts are ignored, so cancelling one does not end a wait.
class FakeCredentialProvider final : public CredentialProvider {
public:
    explicit FakeCredentialProvider(std::string name = "acquire") : acquisitions(std::move(name)) {}

    QCoro::Task<AcquiredAuthenticationCredential> acquireCredential(runtime::CallContext) override {
        return acquisitions.call();
    }

    FakeAsyncCall<AcquiredAuthenticationCredential> acquisitions;
};

// Records the provider of each acquisition in the journal as "acquire".
class FakeFederatedCredentialSource final : public FederatedCredentialSource {
public:
    explicit FakeFederatedCredentialSource(std::shared_ptr<CallJournal> journal = nullptr)
        : acquisitions("acquire", std::move(journal)) {}

    QCoro::Task<AcquiredAuthenticationCredential> acquireCredential(FederatedAuthProvider provider,
                                                                    runtime::CallContext) override {
        // The provider is found in acquisitions.calls(); the journal entry is the same word for
        // every provider.
        return acquisitions.call(provider);
    }

    FakeAsyncCall<AcquiredAuthenticationCredential, FederatedAuthProvider> acquisitions;
};

// The journal records "revoke".
class FakeAppleTokenRevoking final : public AppleTokenRevoking {
public:
    explicit FakeAppleTokenRevoking(std::shared_ptr<CallJournal> journal = nullptr)
        : revocations("revoke", std::move(journal)) {}

    QCoro::Task<void> revokeAppleToken(std::string authorizationCode, std::string userID,
                                       runtime::CallContext) override {
        // Recorded as code first, then user id. Both are strings, so swapping them would still
        // compile and only show in the recorded values.
        return revocations.call(std::move(authorizationCode), std::move(userID));
    }

    FakeAsyncCall<void, std::string, std::string> revocations;
};

}  // namespace quorla::app_logic::testing
