// A feed request that got no answer, with the HTTP client's own reason.
#pragma once

#include <exception>

#include <QNetworkReply>

namespace quorla::files {

// Thrown by the live request when the exchange ended without an HTTP answer: the connection
// failed, TLS refused the peer, or the deadline passed (`TimeoutError`).
class AnnouncementRequestFailure final : public std::exception {
public:
    explicit AnnouncementRequestFailure(QNetworkReply::NetworkError error) : error_(error) {}

    [[nodiscard]] QNetworkReply::NetworkError error() const { return error_; }
    [[nodiscard]] const char* what() const noexcept override {
        return "the announcement feed request got no answer";
    }

private:
    QNetworkReply::NetworkError error_;
};

}  // namespace quorla::files
