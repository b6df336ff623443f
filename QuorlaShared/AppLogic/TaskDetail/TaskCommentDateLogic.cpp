/*
 * Formats a comment's creation time, with less detail the closer it lies to now. Both times are
 * first converted to calendar fields in the device zone, and comparing those fields selects the
 * template.
 */
#include "AppLogic/TaskDetail/TaskCommentDateLogic.h"

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/TaskList/DueDateFormatter.h"

namespace quorla::app_logic::TaskCommentDateLogic {

std::optional<std::string> formatCreatedAt(const domain::Instant& createdAt,
                                           std::string_view locale, std::string_view deviceTimeZone,
                                           double nowMilliseconds,
                                           const domain::TimeZoneDatabase& database) {
    // Converted to double before multiplying, which avoids integer overflow; 1 second and
    // 500000000 nanoseconds give 1500.
    const double createdMilliseconds = static_cast<double>(createdAt.seconds) * 1000 +
                                       static_cast<double>(createdAt.nanoseconds) / 1'000'000;
    const auto created =
        TaskScheduleDateTimeLogic::localDateTime(createdMilliseconds, deviceTimeZone, database);
    const auto now =
        TaskScheduleDateTimeLogic::localDateTime(nowMilliseconds, deviceTimeZone, database);
    if (!created || !now) {
        return std::nullopt;
    }
    std::string_view dateTemplate = "yyyyMMddjmm";
    // Calendar days are compared, not elapsed hours: a comment from 23:59 gets its date two
    // minutes later, and one from 31 December gets its year on 1 January.
    if (created->year == now->year && created->month == now->month && created->day == now->day) {
        dateTemplate = "jmm";
    } else if (created->year == now->year) {
        dateTemplate = "MMddjmm";
    }
    return makeDueDateFormatter(locale, deviceTimeZone, dateTemplate, database)
        .string(createdMilliseconds);
}

}  // namespace quorla::app_logic::TaskCommentDateLogic
