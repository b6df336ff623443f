// The installation's ad-attribution token where no ad-attribution service exists, as on Linux.
#pragma once

#include <exception>
#include <string>

#include <QCoro/QCoroTask>

namespace quorla::app_composition {

// Thrown by a token operation; it ends the install attribution collection for good.
class AppleAdsInstallAttributionTokenError : public std::exception {
public:
    enum class Code { platformNotSupported };

    static constexpr Code platformNotSupported = Code::platformNotSupported;

    explicit AppleAdsInstallAttributionTokenError(Code code) : code_(code) {}

    [[nodiscard]] Code code() const noexcept { return code_; }
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const AppleAdsInstallAttributionTokenError& other) const {
        return code_ == other.code_;
    }

private:
    Code code_;
};

// The token operation of this platform: always throws platformNotSupported.
QCoro::Task<std::string> unsupportedInstallAttributionToken();

}  // namespace quorla::app_composition
