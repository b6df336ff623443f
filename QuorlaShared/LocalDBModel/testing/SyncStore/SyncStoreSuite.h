// The fixture every sync-store suite builds on: a fresh store from the suite's factory, its driver
// and a repository over it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreUnderTest.h"

namespace quorla::local_db::testing {

class SyncStoreSuite : public ::testing::TestWithParam<SyncStoreFactory> {
protected:
    void SetUp() override {
        store_ = GetParam()();
        driver_ = store_->driver();
        repository_ = LocalInitialSyncRepository{driver_};
    }

    std::unique_ptr<SyncStoreUnderTest> store_;
    std::shared_ptr<InstrumentedSyncDriver> driver_;
    LocalInitialSyncRepository repository_;
};

}  // namespace quorla::local_db::testing
