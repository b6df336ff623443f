// What the client description reads from the running system.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorla::rpc {

// The platform's answers, read afresh on every call. Implementations may be called from any
// thread; tests give fixed answers.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    // The kernel release as uname reports it ("6.1.0-18-amd64").
    [[nodiscard]] virtual std::string kernelRelease() const = 0;
    // The machine's product name from the firmware tables; none when it cannot be read.
    [[nodiscard]] virtual std::optional<std::string> productName() const = 0;
    // The hardware name as uname reports it ("x86_64").
    [[nodiscard]] virtual std::string machine() const = 0;
    // The identifier of the system's current time zone.
    [[nodiscard]] virtual std::string timeZoneId() const = 0;
    // The user's interface languages as language tags, most preferred first.
    [[nodiscard]] virtual std::vector<std::string> uiLanguages() const = 0;
    // The name of the current locale ("pt_BR", "C").
    [[nodiscard]] virtual std::string localeName() const = 0;
};

}  // namespace quorla::rpc
