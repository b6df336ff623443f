// A bootstrap probe for tests, answered by the test.
#pragma once

#include <memory>

#include "AppLogic/Bootstrap/BootstrapProbing.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// Records each probe's locale; the journal records "probe".
class FakeBootstrapProbing final : public BootstrapProbing {
public:
    explicit FakeBootstrapProbing(std::shared_ptr<CallJournal> journal = nullptr)
        : probes("probe", std::move(journal)) {}

    QCoro::Task<BootstrapResult> probe(rpc_contract::BootstrapLocale initialLocale,
                                       runtime::CallContext) override {
        return probes.call(initialLocale);
    }

    FakeAsyncCall<BootstrapResult, rpc_contract::BootstrapLocale> probes;
};

}  // namespace quorla::app_logic::testing
