// A reduce-motion setting the test sets.
#pragma once

#include "AppComposition/TaskList/ReduceMotionSource.h"

namespace quorla::app_composition::testing {

class FakeReduceMotionSource final : public ReduceMotionSource {
public:
    [[nodiscard]] bool reducesMotion() const override { return reduces; }

    bool reduces = false;
};

}  // namespace quorla::app_composition::testing
