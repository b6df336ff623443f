// The global thread pool's thread limit for one test, put back when it ends.
#pragma once

namespace quorla::runtime {

// Main thread only. The limit becomes the current one kept within [minimum, maximum], and the
// previous limit returns on destruction; nest them last in, first out. The pool has as many
// threads as cores, and a test read held on a worker occupies one: a test that holds reads raises
// the limit, one that plays a one-core machine sets it to 1.
class ScopedPoolThreadLimit {
public:
    ScopedPoolThreadLimit(int minimum, int maximum);
    ~ScopedPoolThreadLimit();
    ScopedPoolThreadLimit(const ScopedPoolThreadLimit&) = delete;
    ScopedPoolThreadLimit& operator=(const ScopedPoolThreadLimit&) = delete;

private:
    int previous_;
};

}  // namespace quorla::runtime
