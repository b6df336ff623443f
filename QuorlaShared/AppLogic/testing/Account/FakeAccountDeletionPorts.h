// The deletion and local purge ports for tests, every step answered by the test.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// The journal records "reauthenticate" and "signOut".
class FakeAccountDeletionAuthPort final : public AccountDeletionAuthPort {
public:
    // The journal is copied into both members, not moved, because both write to it. Without a
    // journal, calls are still recorded in the members.
    explicit FakeAccountDeletionAuthPort(std::shared_ptr<CallJournal> journal = nullptr)
        : reauthentications("reauthenticate", journal), signOuts("signOut", journal) {}

    // The call context is ignored here and in the other ports below, so cancelling it does not end
    // the wait; the test's answer does.
    QCoro::Task<AccountDeletionReauthenticationResult> reauthenticate(
        runtime::CallContext) override {
        return reauthentications.call();
    }
    QCoro::Task<void> signOut(runtime::CallContext) override { return signOuts.call(); }

    // Public so that the test can answer and inspect the calls. Each operation has its own queue,
    // so answering a reauthentication never completes a sign-out.
    FakeAsyncCall<AccountDeletionReauthenticationResult> reauthentications;
    FakeAsyncCall<void> signOuts;
};

// The journal records "deleteRemote".
class FakeAccountDeletionRemotePort final : public AccountDeletionRemotePort {
public:
    explicit FakeAccountDeletionRemotePort(std::shared_ptr<CallJournal> journal = nullptr)
        : requests("deleteRemote", std::move(journal)) {}

    QCoro::Task<AccountDeletionRemoteResult> deleteAccount(std::string idToken,
                                                           runtime::CallContext) override {
        // The token is kept with the call, so a test can check through requests.calls() which one
        // was sent.
        return requests.call(std::move(idToken));
    }

    FakeAsyncCall<AccountDeletionRemoteResult, std::string> requests;
};

// The journal records "prepare" and "purge".
class FakeAccountDeletionLocalPurgePort final : public AccountDeletionLocalPurgePort {
public:
    // One journal given to this port and the two above shows the order of steps across all three,
    // which the separate call lists cannot show.
    explicit FakeAccountDeletionLocalPurgePort(std::shared_ptr<CallJournal> journal = nullptr)
        : preparations("prepare", journal), purges("purge", journal) {}

    QCoro::Task<void> prepareForDeletion(runtime::CallContext) override {
        return preparations.call();
    }
    QCoro::Task<void> purge(runtime::CallContext) override { return purges.call(); }

    FakeAsyncCall<void> preparations;
    FakeAsyncCall<void> purges;
};

}  // namespace quorla::app_logic::testing
