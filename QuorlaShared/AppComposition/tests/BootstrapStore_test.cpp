/*
 * Drives a BootstrapStore over a fake probe that answers only when a test tells it to, and checks
 * which results reach the store. A start returns a task that ends with the completed state if its
 * answer was applied, or with nullopt if it was dropped. The fixture shares the probe with the
 * store, so a test can leave a start waiting, act on the store and only then answer. Outcomes are
 * read from both the task and state(), because a dropped answer must show in neither.
 */
#include "AppComposition/BootstrapStore.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppLogic/Bootstrap/BootstrapLogic.h"
#include "AppLogic/testing/Bootstrap/BootstrapPrinting.h"
#include "AppLogic/testing/Bootstrap/FakeBootstrapProbing.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace bootstrap_store_test {

using app_logic::BootstrapResult;
using app_logic::BootstrapState;
using rpc_contract::BootstrapLocale;
using runtime::runToCompletion;
using runtime::runUntilIdle;

const BootstrapState kLoading{BootstrapState::Loading{}};

BootstrapState completed(BootstrapResult result) {
    return {BootstrapState::Completed{std::move(result)}};
}

class BootstrapStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<app_logic::testing::FakeBootstrapProbing> probe_ =
        std::make_shared<app_logic::testing::FakeBootstrapProbing>();
    BootstrapStore store_{probe_};
};

TEST_F(BootstrapStoreTest, AStartShowsLoadingUntilTheProbeAnswersWithItsLocale) {
    // Completing with "u0" first means the Loading seen below can come only from the start. The
    // spy is attached afterwards, so this change is not counted.
    store_.accept(BootstrapResult::ready("u0"));
    QSignalSpy changes(&store_, &BootstrapStore::stateChanged);

    auto starting = store_.start(BootstrapLocale::ja);
    // Read before the event loop runs: the switch to loading must happen within the call to start
    // itself.
    EXPECT_EQ(store_.state(), kLoading);
    EXPECT_EQ(store_.presentation(), app_logic::BootstrapLogic::presentation(kLoading));
    probe_->probes.answer(BootstrapResult::ready("u1"));

    EXPECT_EQ(runToCompletion(std::move(starting)), completed(BootstrapResult::ready("u1")));
    EXPECT_EQ(store_.state(), completed(BootstrapResult::ready("u1")));
    // One change to loading and one to the completed "u1".
    EXPECT_EQ(changes.count(), 2);
    ASSERT_EQ(probe_->probes.count(), 1u);
    EXPECT_EQ(std::get<0>(probe_->probes.calls()[0]), BootstrapLocale::ja);
}

TEST_F(BootstrapStoreTest, WhatEndsAWaitingStartDropsItsResult) {
    const auto offline = BootstrapResult::retryable(app_logic::BootstrapRetryReason::offline);
    struct Case {
        const char* name;
        void (*interrupt)(BootstrapStore&, runtime::CancellationSource&);
        BootstrapState shown;
    };
    // The rows run in order over one store, so each start begins from what the previous row left.
    // The cancel row follows accept, which left "u1" completed; its kLoading therefore shows that
    // the new start went back to loading and that cancelling kept it there.
    const Case cases[] = {
        {"stop", [](BootstrapStore& store, runtime::CancellationSource&) { store.stop(); },
         kLoading},
        {"reset", [](BootstrapStore& store, runtime::CancellationSource&) { store.reset(); },
         kLoading},
        {"accept",
         [](BootstrapStore& store, runtime::CancellationSource&) {
             store.accept(BootstrapResult::ready("u1"));
         },
         completed(BootstrapResult::ready("u1"))},
        {"cancel", [](BootstrapStore&, runtime::CancellationSource& source) { source.cancel(); },
         kLoading},
    };
    for (const auto& [name, interrupt, shown] : cases) {
        SCOPED_TRACE(name);
        runtime::CancellationSource source;
        auto starting = store_.start(BootstrapLocale::en, source.token());
        runUntilIdle();

        interrupt(store_, source);
        // The answer comes after the interruption, and no row expects the offline result, so
        // applying it by mistake would fail the state check.
        probe_->probes.answer(offline);

        EXPECT_EQ(runToCompletion(std::move(starting)), std::nullopt);
        EXPECT_EQ(store_.state(), shown);
    }
}

TEST_F(BootstrapStoreTest, OnlyTheNewestOfOverlappingStartsApplies) {
    auto first = store_.start(BootstrapLocale::en);
    auto second = store_.start(BootstrapLocale::es);

    // Answers go to the waiting calls in the order they were made. The older start is answered
    // while the newer one still waits, so it is dropped for being superseded, not for answering
    // late.
    probe_->probes.answer(BootstrapResult::ready("first"));
    probe_->probes.answer(BootstrapResult::ready("second"));

    EXPECT_EQ(runToCompletion(std::move(first)), std::nullopt);
    EXPECT_EQ(runToCompletion(std::move(second)), completed(BootstrapResult::ready("second")));
    EXPECT_EQ(store_.state(), completed(BootstrapResult::ready("second")));
}

TEST_F(BootstrapStoreTest, AStartOutlivingItsStoreReturnsNone) {
    auto store = std::make_unique<BootstrapStore>(probe_);
    auto starting = store->start(BootstrapLocale::en);

    // The fixture still holds the probe, so the answer reaches a start whose store is already
    // destroyed. The task has to finish without using the store.
    store.reset();
    probe_->probes.answer(BootstrapResult::ready("u1"));

    EXPECT_EQ(runToCompletion(std::move(starting)), std::nullopt);
}

}  // namespace bootstrap_store_test
}  // namespace quorla::app_composition
