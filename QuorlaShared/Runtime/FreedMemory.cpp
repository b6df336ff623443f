#include "Runtime/FreedMemory.h"

// <cstdlib> defines __GLIBC__ where the C library is glibc's.
#include <cstdlib>

#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorla::runtime {

void releaseFreedMemory() {
#if defined(__GLIBC__)
    // It walks every arena, taking each one's lock in turn: never on the main thread.
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}

}  // namespace quorla::runtime
