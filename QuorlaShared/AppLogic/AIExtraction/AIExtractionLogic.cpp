/*
 * Checks an extraction's input against fixed limits, builds subtasks from a draft's lines and
 * works out when the allowance renews. The checks and the subtask builder are separate:
 * initialSubtasks tests the number of lines itself but neither trims them nor calls validSubtasks.
 * The functions keep no state, and ids come from the generator the caller passes in.
 */
#include "AppLogic/AIExtraction/AIExtractionLogic.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "AppLogic/TaskList/DueDateFormatter.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "RPCContract/AI/AIExtractionInput.h"

namespace quorla::app_logic::AIExtractionLogic {

std::string limitedText(std::string_view text) {
    return domain::firstScalars(text, kTextScalarLimit);
}

bool validSubtasks(const std::vector<std::string>& lines) {
    if (lines.size() > kSubtaskLimit) {
        return false;
    }
    return std::ranges::all_of(lines, [](const std::string& line) {
        // Trimming decides only whether the line is blank; the length is taken from the untrimmed
        // line, so 299 letters with two trailing spaces count as 301 and fail.
        return !domain::trimWhitespace(line).empty() &&
               domain::scalarCount(line) <= kSubtaskLineScalarLimit;
    });
}

std::string subtaskText(std::string_view line) {
    return domain::trimWhitespace(line);
}

std::expected<std::vector<domain::Subtask>, domain::DomainError> initialSubtasks(
    const std::vector<std::string>& lines, const std::function<std::string()>& generateID) {
    if (lines.size() > domain::SubtaskLogic::TASK_SUBTASK_LIMIT) {
        return std::unexpected(domain::DomainError{"SUBTASK_LIMIT_EXCEEDED"});
    }
    std::vector<domain::Subtask> subtasks;
    subtasks.reserve(lines.size());
    // Empty for the first line, whose key therefore has no lower bound.
    std::optional<domain::OrderKey> previousKey;
    for (const std::string& line : lines) {
        std::string id = generateID();
        auto orderKey = domain::ListLogic::createFractionalOrderKey(previousKey, std::nullopt, id);
        if (!orderKey) {
            return std::unexpected(std::move(orderKey.error()));
        }
        // The id is moved only now, after the order key was made from it.
        auto subtask = domain::SubtaskLogic::createSubtask(domain::CreateSubtaskInput{
            .completed = false,
            .id = domain::SubtaskId{std::move(id)},
            .orderKey = *orderKey,
            .text = line,
            .textReadingJa = std::nullopt,
        });
        if (!subtask) {
            return std::unexpected(std::move(subtask.error()));
        }
        // The subtask input received a copy of the key, so the original can move on as the next
        // line's lower bound.
        previousKey = std::move(*orderKey);
        subtasks.push_back(std::move(*subtask));
    }
    return subtasks;
}

bool validImages(const std::vector<std::string>& jpegImages) {
    if (jpegImages.empty() || jpegImages.size() > rpc_contract::kMaxAIExtractionImages) {
        return false;
    }
    std::size_t total = 0;
    for (const std::string& image : jpegImages) {
        if (image.empty() || image.size() > kMaxImageBytes) {
            return false;
        }
        total += image.size();
    }
    // Five images of 4194304 bytes add up to exactly 20971520 and pass; one more byte fails.
    return total <= kMaxTotalImageBytes;
}

double nextResetMilliseconds(double milliseconds) {
    if (!std::isfinite(milliseconds)) {
        return milliseconds;
    }
    using namespace std::chrono;
    // Rounds down rather than towards zero, so -0.5 becomes -1 and stays in December 1969.
    const sys_time<std::chrono::milliseconds> instant{
        std::chrono::milliseconds(static_cast<std::int64_t>(std::floor(milliseconds)))};
    const year_month_day date{floor<days>(instant)};
    // Adding a month to a year and month carries into the year: December 2024 gives January 2025,
    // and day 1 exists in every month.
    const sys_days next{(date.year() / date.month() + months(1)) / 1};
    return static_cast<double>(
        duration_cast<std::chrono::milliseconds>(next.time_since_epoch()).count());
}

std::string resetDate(double milliseconds, std::string_view locale, std::string_view timeZone) {
    return makeDueDateFormatter(locale, timeZone, "MMMdjm").string(milliseconds).value_or("");
}

}  // namespace quorla::app_logic::AIExtractionLogic
