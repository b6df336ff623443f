// The failure of an updater operation, named by a code (MacUpdaterErrorCodes.h).
#pragma once

#include <stdexcept>
#include <string>

namespace quorla::mac_updater {

class UpdaterError : public std::runtime_error {
public:
    explicit UpdaterError(const std::string& code) : std::runtime_error(code), code_(code) {}

    [[nodiscard]] const std::string& code() const { return code_; }

private:
    std::string code_;
};

}  // namespace quorla::mac_updater
