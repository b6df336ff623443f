/*
 * Turns a failed ICU status into the end of the process, so callers continue only on success.
 */
#include "Domain/Text/IcuStatus.h"

#include <cstdio>
#include <cstdlib>

namespace quorla::domain {

void requireIcuSuccess(UErrorCode status, const char* operation) {
    if (U_SUCCESS(status)) {
        return;
    }
    std::fprintf(stderr, "ICU failure in %s: %s\n", operation, u_errorName(status));
    std::abort();
}

}  // namespace quorla::domain
