// The listener every test main appends: wake-ups queued while a test's objects were destroyed (a
// clock ending its sleepers) and work a test offloaded without awaiting its end run before the
// next test, so no test sees another's leftovers and nothing resumes once the application is gone.
#pragma once

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {

class DrainAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { finishOffloadedWork(); }
};

}  // namespace quorla::runtime
