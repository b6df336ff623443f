#include "Runtime/FreedMemory.h"

// <cstdlib> defines __GLIBC__ where the C library is glibc's.
#include <cstdlib>
#include <utility>

#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorla::runtime {

void releaseFreedMemory(std::function<void()> first) {
    // The trim walks every arena, taking each one's lock in turn: never on the main thread.
    QThreadPool::globalInstance()->start([first = std::move(first)] {
        if (first) {
            first();
        }
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

}  // namespace quorla::runtime
