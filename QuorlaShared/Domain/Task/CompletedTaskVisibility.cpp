/*
 * Maps a visibility setting to its number of days, which CompletedTaskVisibilityLogic::cutoff
 * multiplies by 86400 seconds and takes off `now`; an empty result tells it that there is no
 * cutoff.
 */
#include "Domain/Task/CompletedTaskVisibility.h"

namespace quorla::domain {

std::optional<std::int64_t> days(CompletedTaskVisibility visibility) {
    switch (visibility) {
        case CompletedTaskVisibility::immediately:
            return 0;
        case CompletedTaskVisibility::day1:
            return 1;
        case CompletedTaskVisibility::day3:
            return 3;
        case CompletedTaskVisibility::day7:
            return 7;
        case CompletedTaskVisibility::day14:
            return 14;
        case CompletedTaskVisibility::day30:
            return 30;
        case CompletedTaskVisibility::never:
            return std::nullopt;
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer; it
    // behaves like never.
    return std::nullopt;
}

}  // namespace quorla::domain
