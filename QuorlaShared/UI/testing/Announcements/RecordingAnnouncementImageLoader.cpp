/*
 * Records each request as soon as it is made and answers it from `pictures` a loop turn later,
 * which leaves a test time to cancel in between.
 */
#include "UI/testing/Announcements/RecordingAnnouncementImageLoader.h"

#include <algorithm>

#include "Runtime/MainQueue.h"

namespace quorla::ui::testing {

QCoro::Task<std::optional<QImage>> RecordingAnnouncementImageLoader::load(
    QUrl url, runtime::CancellationToken token) {
    requests.push_back(url);
    co_await runtime::yieldToLoop();
    // Read only after the yield; a cancelled load answers none even when its URL has a picture.
    if (token.isCancelled()) {
        ++cancelled;
        co_return std::nullopt;
    }
    const auto found = pictures.find(url);
    if (found == pictures.end()) {
        co_return std::nullopt;
    }
    // A copy made here: GCC 12 moves from a co_returned element of the map.
    std::optional<QImage> picture = found->second;
    co_return picture;
}

// Repeated requests for one URL each count.
int RecordingAnnouncementImageLoader::requestsFor(const QUrl& url) const {
    return static_cast<int>(std::count(requests.begin(), requests.end(), url));
}

}  // namespace quorla::ui::testing
