/*
 * Clamps the global pool's current limit into the given range and writes the old number back on
 * destruction.
 */
#include "Runtime/testing/ScopedPoolThreadLimit.h"

#include <algorithm>

#include <QThreadPool>

namespace quorla::runtime {

ScopedPoolThreadLimit::ScopedPoolThreadLimit(int minimum, int maximum)
    : previous_(QThreadPool::globalInstance()->maxThreadCount()) {
    // From 8, (1, 1) gives 1 and (12, 64) gives 12.
    QThreadPool::globalInstance()->setMaxThreadCount(std::clamp(previous_, minimum, maximum));
}

ScopedPoolThreadLimit::~ScopedPoolThreadLimit() {
    QThreadPool::globalInstance()->setMaxThreadCount(previous_);
}

}  // namespace quorla::runtime
