/*
 * Asks the domain for the coming appearances of a rule and hands them on as values or as formatted
 * texts. Both functions rest on the same domain call; format fixes the count and then passes each
 * appearance through the schedule form's formatter.
 */
#include "AppLogic/TaskDetail/TaskRecurrencePreviewLogic.h"

#include <utility>

#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Domain/Recurrence/RecurrenceLogic.h"

namespace quorla::app_logic::TaskRecurrencePreviewLogic {
namespace {

// How many appearances the editor previews.
constexpr double kPreviewedAppearances = 5;

}  // namespace

// The count is not checked here; it goes to the domain as a double, and the domain's answer is
// returned as it is.
std::expected<std::vector<domain::RecurrenceAppearance>, domain::DomainError> create(
    const domain::RecurrenceRuleValue<domain::IanaTimeZone>& rule, const domain::Instant& boundary,
    std::int64_t count, const std::optional<domain::Instant>& completedAt,
    const domain::TimeZoneDatabase& database) {
    return domain::RecurrenceLogic::previewRecurrenceAppearances(
        rule, boundary, static_cast<double>(count), completedAt, database);
}

std::expected<std::vector<std::string>, std::variant<domain::DomainError, TaskScheduleFormError>>
format(const domain::RecurrenceRuleValue<domain::IanaTimeZone>& rule,
       const domain::Instant& boundary, std::string_view locale, std::string_view deviceTimeZone,
       const domain::TimeZoneDatabase& database) {
    // No completion time is passed, so the texts depend on the rule and the boundary alone.
    auto appearances = domain::RecurrenceLogic::previewRecurrenceAppearances(
        rule, boundary, kPreviewedAppearances, std::nullopt, database);
    if (!appearances) {
        return std::unexpected(std::move(appearances.error()));
    }
    std::vector<std::string> texts;
    for (const domain::RecurrenceAppearance& appearance : *appearances) {
        auto text =
            TaskScheduleFormLogic::formatInstant(appearance.at, locale, deviceTimeZone, database);
        if (!text) {
            // Leaving here drops the texts gathered so far, so a caller gets either the full list
            // or an error.
            return std::unexpected(std::move(text.error()));
        }
        texts.push_back(std::move(*text));
    }
    return texts;
}

}  // namespace quorla::app_logic::TaskRecurrencePreviewLogic
