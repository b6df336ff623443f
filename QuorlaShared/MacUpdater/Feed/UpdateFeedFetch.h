// One GET of the update feed: bounded in time and in size.
#pragma once

#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::mac_updater {

struct UpdateFeedAnswer {
    int status = 0;
    std::string body;

    bool operator==(const UpdateFeedAnswer&) const = default;
};

// The feed's body can never be this long: a longer one is refused.
inline constexpr std::size_t kUpdateFeedMaximumBytes = 65536;
inline constexpr double kUpdateFeedDeadlineMilliseconds = 30000;

// GET `url` without caches, cookies, stored credentials or redirects (a 3xx is an answer), the
// whole exchange abandoned kUpdateFeedDeadlineMilliseconds after its start on `clock`. Answers
// whatever status came. Throws UpdaterError "timeout" at the deadline, "tooLarge" once the body
// passes kUpdateFeedMaximumBytes (reading stops there), "network" when no status came, and
// CancellationError when `token` is cancelled (the request is aborted). The fetch keeps
// `network` while it runs.
[[nodiscard]] QCoro::Task<UpdateFeedAnswer> fetchUpdateFeed(
    std::shared_ptr<QNetworkAccessManager> network, std::shared_ptr<runtime::Clock> clock,
    std::string url, runtime::CancellationToken token);

}  // namespace quorla::mac_updater
