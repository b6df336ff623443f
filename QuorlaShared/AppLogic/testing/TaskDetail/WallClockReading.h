// Wall-clock readings for the date-time tests, written as one call.
#pragma once

#include <cstdint>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"

namespace quorla::app_logic::testing {

inline TaskScheduleDateTimeLogic::LocalDateTime wallClock(std::int64_t year, std::int64_t month,
                                                          std::int64_t day, std::int64_t hour,
                                                          std::int64_t minute) {
    return {.year = year, .month = month, .day = day, .hour = hour, .minute = minute};
}

}  // namespace quorla::app_logic::testing
