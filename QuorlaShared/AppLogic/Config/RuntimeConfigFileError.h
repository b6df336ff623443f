// Why the runtime configuration file could not be read.
#pragma once

#include <exception>
#include <string>

namespace quorla::app_logic {

// Names the file at fault, never a value read from it.
class RuntimeConfigFileError final : public std::exception {
public:
    enum class Reason {
        // The file could not be read, or holds more than any configuration (64 KiB).
        unreadable,
        // The text is no JSON object.
        malformed,
    };

    RuntimeConfigFileError(Reason reason, std::string path);

    [[nodiscard]] Reason reason() const noexcept { return reason_; }
    [[nodiscard]] const std::string& path() const noexcept { return path_; }
    [[nodiscard]] const char* what() const noexcept override { return text_.c_str(); }

private:
    Reason reason_;
    std::string path_;
    std::string text_;
};

}  // namespace quorla::app_logic
