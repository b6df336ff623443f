#include "Runtime/testing/ScopedPoolThreadLimit.h"

#include <algorithm>

#include "Runtime/OffloadPool.h"

namespace quorla::runtime {

ScopedPoolThreadLimit::ScopedPoolThreadLimit(int minimum, int maximum)
    : previous_(offloadThreadLimit()) {
    setOffloadThreadLimit(std::clamp(previous_, minimum, maximum));
}

ScopedPoolThreadLimit::~ScopedPoolThreadLimit() {
    setOffloadThreadLimit(previous_);
}

}  // namespace quorla::runtime
