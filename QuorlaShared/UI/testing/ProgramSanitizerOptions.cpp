#include "UI/testing/ProgramSanitizerOptions.h"

#include <QProcessEnvironment>
#include <QString>

namespace quorla::ui::testing {

void passSanitizerOptions(QProcessEnvironment& environment) {
    if (qEnvironmentVariableIsSet("UBSAN_OPTIONS")) {
        environment.insert("UBSAN_OPTIONS", qEnvironmentVariable("UBSAN_OPTIONS"));
    }
    if (qEnvironmentVariableIsSet("LSAN_OPTIONS")) {
        environment.insert("LSAN_OPTIONS", qEnvironmentVariable("LSAN_OPTIONS") +
                                               QStringLiteral(":suppressions=") +
                                               QStringLiteral(QUORLA_PROGRAM_LSAN_SUPPRESSIONS));
    }
    if (qEnvironmentVariableIsSet("ASAN_OPTIONS")) {
        environment.insert("ASAN_OPTIONS",
                           qEnvironmentVariable("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
    }
}

}  // namespace quorla::ui::testing
