// The federated link port for tests: links and switches answered by the test, discards recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AppLogic/Account/Link/FederatedAccountLink.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// The journal records "link", "switch" and "discard".
class FakeFederatedAccountAuthPort final : public FederatedAccountAuthPort {
public:
    // journal_ is declared after both calls and so initialised last, which is why moving the
    // journal there still leaves each call its copy.
    explicit FakeFederatedAccountAuthPort(std::shared_ptr<CallJournal> journal = nullptr)
        : links("link", journal), switches("switch", journal), journal_(std::move(journal)) {}

    QCoro::Task<FederatedAccountLinkResult> linkAnonymousAccount(FederatedAuthProvider provider,
                                                                 runtime::CallContext) override {
        return links.call(provider);
    }
    QCoro::Task<ExistingAccountSwitchResult> switchToExistingAccount(
        std::string attemptID, runtime::CallContext) override {
        return switches.call(std::move(attemptID));
    }
    // Returns at once and needs no answer from the test. It only records the id: a switch still
    // waiting for the same attempt goes on waiting.
    void discardPendingAccountSwitch(const std::string& attemptID) override {
        discards.push_back(attemptID);
        if (journal_) {
            journal_->push_back("discard");
        }
    }

    FakeAsyncCall<FederatedAccountLinkResult, FederatedAuthProvider> links;
    FakeAsyncCall<ExistingAccountSwitchResult, std::string> switches;
    // Keeps the ids in call order, repeats included, so a test can tell a double discard from a
    // single one.
    std::vector<std::string> discards;

private:
    std::shared_ptr<CallJournal> journal_;
};

}  // namespace quorla::app_logic::testing
