/*
 * Carries the test process's sanitizer variables over to a child's environment, each checked on
 * its own so one can be passed without the others.
 */
#include "UI/testing/ProgramSanitizerOptions.h"

#include <QProcessEnvironment>
#include <QString>

namespace quorla::ui::testing {

void passSanitizerOptions(QProcessEnvironment& environment, AllocationStacks stacks) {
    if (qEnvironmentVariableIsSet("UBSAN_OPTIONS")) {
        environment.insert("UBSAN_OPTIONS", qEnvironmentVariable("UBSAN_OPTIONS"));
    }
    // The runtime splits its options at colons and lets a later one override an earlier one, so
    // the appended suppressions win over a file already named there.
    if (qEnvironmentVariableIsSet("LSAN_OPTIONS")) {
        environment.insert("LSAN_OPTIONS", qEnvironmentVariable("LSAN_OPTIONS") +
                                               QStringLiteral(":suppressions=") +
                                               QStringLiteral(QUORLA_PROGRAM_LSAN_SUPPRESSIONS));
    }
    if (qEnvironmentVariableIsSet("ASAN_OPTIONS")) {
        // With "detect_leaks=1" set, whole passes "detect_leaks=1:fast_unwind_on_malloc=0" and the
        // default passes "detect_leaks=1" unchanged.
        environment.insert("ASAN_OPTIONS", stacks == AllocationStacks::whole
                                               ? qEnvironmentVariable("ASAN_OPTIONS") +
                                                     QStringLiteral(":fast_unwind_on_malloc=0")
                                               : qEnvironmentVariable("ASAN_OPTIONS"));
    }
}

}  // namespace quorla::ui::testing
