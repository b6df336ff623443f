// When to refresh the announcement feed, and when the latest announcement counts as unread.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "AppLogic/Announcements/Announcement.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_logic {

enum class AnnouncementRefreshReason { foreground, timer, screenOpened, languageChanged };

namespace AnnouncementLogic {

inline constexpr std::chrono::seconds refreshInterval{1800};

// `screenOpened` and `languageChanged` always fetch; `foreground` and `timer` only before the
// first fetch or once `refreshInterval` has passed (inclusive). A last fetch after `now` gives
// false.
[[nodiscard]] bool shouldFetch(std::optional<std::chrono::system_clock::time_point> lastFetchedAt,
                               std::chrono::system_clock::time_point now,
                               AnnouncementRefreshReason reason);

// False without a latest announcement, true without a confirmation, else true exactly when
// `confirmedAt` is earlier than the latest's `publishedAt`.
[[nodiscard]] bool hasUnread(const std::optional<Announcement>& latest,
                             const std::optional<domain::Instant>& confirmedAt);

// hasUnread, except never for the announcement whose balloon was already shown (`shownID`).
[[nodiscard]] bool shouldShowBalloon(const std::optional<Announcement>& latest,
                                     const std::optional<domain::Instant>& confirmedAt,
                                     const std::optional<std::string>& shownID);

// Instants ordered by seconds, then nanoseconds.
[[nodiscard]] bool isEarlier(const domain::Instant& lhs, const domain::Instant& rhs);

}  // namespace AnnouncementLogic

}  // namespace quorla::app_logic
