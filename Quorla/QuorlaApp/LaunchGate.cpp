#include "Quorla/QuorlaApp/LaunchGate.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace quorla::app {

void waitForLaunchGate() {
    const char* value = std::getenv(kLaunchGateVariable);
    if (value == nullptr) {
        return;
    }
    const std::string_view text(value);
    int descriptor = -1;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), descriptor);
    ::unsetenv(kLaunchGateVariable);
    // The standard descriptors are never a gate: closing one would hand its number to the next
    // file opened.
    if (failure != std::errc() || end != text.data() + text.size() || descriptor <= STDERR_FILENO) {
        return;
    }
    char byte = 0;
    while (::read(descriptor, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(descriptor);
}

}  // namespace quorla::app
