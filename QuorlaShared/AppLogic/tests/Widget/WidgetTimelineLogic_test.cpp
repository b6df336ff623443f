/*
 * Checks that a widget's next refresh falls on the first local midnight strictly after a given
 * moment, in seconds, and that there is none for an unknown zone or a NaN.
 */
#include "AppLogic/Widget/WidgetTimelineLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace widget_timeline_test {

TEST(WidgetTimelineLogicTest, RefreshesAtTheNextLocalMidnight) {
    struct Case {
        const char* name;
        double after;
        std::string zone;
        std::optional<double> expected;
    };
    // At +01:00 the first moment is already 00:59:59 on 8 March, so the next midnight is 23 hours
    // after the UTC one, hence 82800. From its first second, the long Berlin day lasts 1761519600
    // - 1761429600 = 90000 seconds, which a fixed step of 86400 would miss.
    const std::vector<Case> cases{
        // 2025-03-07T23:59:59Z, then the coming midnight.
        {"one second before midnight", 1741391999, "UTC", 1741392000},
        {"at midnight, the next one", 1741392000, "UTC", 1741392000 + 86400},
        {"a fixed offset", 1741391999, "+01:00", 1741392000 + 82800},
        // 2025-10-26 in Berlin has 25 hours: from 22:00Z the day before to 23:00Z.
        {"a 25-hour day", 1761472800, "Europe/Berlin", 1761519600},
        {"its first second", 1761429600, "Europe/Berlin", 1761519600},
        {"unknown zone", 1741391999, "Mars/Base", std::nullopt},
        {"NaN", std::nan(""), "UTC", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(WidgetTimelineLogic::nextRefresh(row.after, row.zone), row.expected);
    }
}

}  // namespace widget_timeline_test
}  // namespace quorla::app_logic
