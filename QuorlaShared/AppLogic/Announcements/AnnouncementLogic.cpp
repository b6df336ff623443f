#include "AppLogic/Announcements/AnnouncementLogic.h"

#include <tuple>

namespace quorla::app_logic::AnnouncementLogic {

bool shouldFetch(std::optional<std::chrono::system_clock::time_point> lastFetchedAt,
                 std::chrono::system_clock::time_point now, AnnouncementRefreshReason reason) {
    switch (reason) {
        case AnnouncementRefreshReason::screenOpened:
        case AnnouncementRefreshReason::languageChanged:
            return true;
        case AnnouncementRefreshReason::foreground:
        case AnnouncementRefreshReason::timer:
            break;
    }
    if (!lastFetchedAt) {
        return true;
    }
    // Subtracting from `now` (the real clock) rather than between the two times, so a stored time
    // far in the past or future cannot overflow the difference; a time after `now` never passes.
    return *lastFetchedAt <= now - refreshInterval;
}

bool hasUnread(const std::optional<Announcement>& latest,
               const std::optional<domain::Instant>& confirmedAt) {
    if (!latest) {
        return false;
    }
    return !confirmedAt || isEarlier(*confirmedAt, latest->publishedAt);
}

bool shouldShowBalloon(const std::optional<Announcement>& latest,
                       const std::optional<domain::Instant>& confirmedAt,
                       const std::optional<std::string>& shownID) {
    if (latest && shownID && *shownID == latest->id) {
        return false;
    }
    return hasUnread(latest, confirmedAt);
}

bool isEarlier(const domain::Instant& lhs, const domain::Instant& rhs) {
    return std::tie(lhs.seconds, lhs.nanoseconds) < std::tie(rhs.seconds, rhs.nanoseconds);
}

}  // namespace quorla::app_logic::AnnouncementLogic
