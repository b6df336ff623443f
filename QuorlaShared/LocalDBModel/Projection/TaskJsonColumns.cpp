#include "LocalDBModel/Projection/TaskJsonColumns.h"

#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "Domain/Core/RawValue.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Task/AttachmentLogic.h"
#include "FirestoreContract/FirestoreJSON.h"
#include "LocalDBModel/Projection/ProjectionErrorCodes.h"
#include "LocalDBModel/Projection/ProjectionJSON.h"

namespace quorla::local_db::task_json_columns {

namespace {

using domain::IanaTimeZone;
using firestore::FirestoreArray;
using firestore::FirestoreMap;
using firestore::FirestoreValue;

FirestoreValue columnNumber(double number) {
    return FirestoreValue::number(number);
}

FirestoreValue columnText(std::string text) {
    return FirestoreValue{std::move(text)};
}

FirestoreValue localTimeValue(const domain::RecurrenceLocalTime& time) {
    return FirestoreValue{
        FirestoreMap{{"hour", columnNumber(time.hour)}, {"minute", columnNumber(time.minute)}}};
}

FirestoreValue anchorDateValue(const domain::RecurrenceLocalDate& date) {
    return FirestoreValue{FirestoreMap{{"day", columnNumber(date.day)},
                                       {"month", columnNumber(date.month)},
                                       {"year", columnNumber(date.year)}}};
}

// The members every kind writes: "every", "kind", "localTime", "timeZone".
template <class Rule>
FirestoreMap commonRuleMembers(const Rule& rule) {
    return FirestoreMap{{"every", columnNumber(rule.every)},
                        {"kind", columnText(std::string(Rule::kind))},
                        {"localTime", localTimeValue(rule.localTime)},
                        {"timeZone", columnText(rule.timeZone.value)}};
}

struct RecurrenceMembers {
    FirestoreMap operator()(const domain::ScheduledDailyRecurrenceValue<IanaTimeZone>& rule) const {
        FirestoreMap members = commonRuleMembers(rule);
        members.set("anchorDate", anchorDateValue(rule.anchorDate));
        return members;
    }
    FirestoreMap operator()(
        const domain::ScheduledWeeklyRecurrenceValue<IanaTimeZone>& rule) const {
        FirestoreMap members = commonRuleMembers(rule);
        members.set("anchorDate", anchorDateValue(rule.anchorDate));
        FirestoreArray weekdays;
        for (const double weekday : rule.isoWeekdays) {
            weekdays.push_back(columnNumber(weekday));
        }
        members.set("isoWeekdays", FirestoreValue{std::move(weekdays)});
        return members;
    }
    FirestoreMap operator()(
        const domain::ScheduledMonthlyRecurrenceValue<IanaTimeZone>& rule) const {
        FirestoreMap members = commonRuleMembers(rule);
        members.set("anchorDate", anchorDateValue(rule.anchorDate));
        members.set("monthDay", columnNumber(rule.monthDay));
        return members;
    }
    FirestoreMap operator()(
        const domain::CompletionBasedRecurrenceValue<IanaTimeZone>& rule) const {
        FirestoreMap members = commonRuleMembers(rule);
        members.set("unit", columnText(std::string(domain::toRawValue(rule.unit))));
        return members;
    }
};

// A JSON number of a stored attachment: integer or fractional form, never a timestamp.
std::optional<double> numberMember(const FirestoreMap& object, std::string_view key) {
    const FirestoreValue* member = object.find(key);
    return member ? member->numberValue() : std::nullopt;
}

std::optional<std::string> textMember(const FirestoreMap& object, std::string_view key) {
    const FirestoreValue* member = object.find(key);
    const auto* text = member ? member->getIf<std::string>() : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<domain::TaskAttachment> readAttachment(const FirestoreValue& element) {
    const auto* object = element.getIf<FirestoreMap>();
    if (!object) {
        return std::nullopt;
    }
    const FirestoreValue* createdAtMember = object->find("createdAt");
    const auto* createdAtObject =
        createdAtMember ? createdAtMember->getIf<FirestoreMap>() : nullptr;
    if (!createdAtObject) {
        return std::nullopt;
    }
    const auto seconds = numberMember(*createdAtObject, "seconds");
    const auto nanoseconds = numberMember(*createdAtObject, "nanoseconds");
    const auto byteSize = numberMember(*object, "byteSize");
    auto contentHash = textMember(*object, "contentHash");
    auto fileName = textMember(*object, "fileName");
    auto id = textMember(*object, "id");
    auto mimeType = textMember(*object, "mimeType");
    auto objectKey = textMember(*object, "objectKey");
    if (!seconds || !nanoseconds || !byteSize || !contentHash || !fileName || !id || !mimeType ||
        !objectKey) {
        return std::nullopt;
    }
    const auto createdAt = domain::InstantLogic::createInstant(*seconds, *nanoseconds);
    if (!createdAt) {
        return std::nullopt;
    }
    auto attachment = domain::AttachmentLogic::createTaskAttachmentFromStored(
        domain::CreateTaskAttachmentInput{.byteSize = *byteSize,
                                          .contentHash = {std::move(*contentHash)},
                                          .createdAt = *createdAt,
                                          .fileName = {std::move(*fileName)},
                                          .id = {std::move(*id)},
                                          .mimeType = {std::move(*mimeType)},
                                          .objectKey = {std::move(*objectKey)}});
    if (!attachment) {
        return std::nullopt;
    }
    return std::move(*attachment);
}

// The text as one JSON value of nlohmann's reader, or none when it does not parse.
std::optional<nlohmann::json> parsedColumn(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::string writeAttachments(const std::vector<domain::TaskAttachment>& attachments) {
    FirestoreArray elements;
    elements.reserve(attachments.size());
    for (const domain::TaskAttachment& attachment : attachments) {
        FirestoreMap createdAt{
            {"nanoseconds", columnNumber(static_cast<double>(attachment.createdAt.nanoseconds))},
            {"seconds", columnNumber(static_cast<double>(attachment.createdAt.seconds))}};
        elements.push_back(
            FirestoreValue{FirestoreMap{{"byteSize", columnNumber(attachment.byteSize)},
                                        {"contentHash", columnText(attachment.contentHash.value)},
                                        {"createdAt", FirestoreValue{std::move(createdAt)}},
                                        {"fileName", columnText(attachment.fileName.value)},
                                        {"id", columnText(attachment.id.value)},
                                        {"mimeType", columnText(attachment.mimeType.value)},
                                        {"objectKey", columnText(attachment.objectKey.value)}}});
    }
    return ProjectionConverter::canonicalProjectionJSONText(FirestoreValue{std::move(elements)});
}

std::string writeRecurrence(const domain::RecurrenceRuleValue<IanaTimeZone>& rule) {
    return ProjectionConverter::canonicalProjectionJSONText(
        FirestoreValue{std::visit(RecurrenceMembers{}, rule.value)});
}

std::string writeRecurrenceDue(const domain::RecurrenceRelativeDue& due) {
    return ProjectionConverter::canonicalProjectionJSONText(
        FirestoreValue{FirestoreMap{{"daysAfterAppearance", columnNumber(due.daysAfterAppearance)},
                                    {"localTime", localTimeValue(due.localTime)}}});
}

conversion_steps::StepResult<std::vector<domain::TaskAttachment>> readAttachments(
    const std::string& json) {
    const auto invalid = std::unexpected(std::string(kInvalidTaskAttachments));
    const auto parsed = firestore::firestoreValueFromJson(json);
    const auto* elements = parsed ? parsed->getIf<FirestoreArray>() : nullptr;
    if (!elements) {
        return invalid;
    }
    std::vector<domain::TaskAttachment> attachments;
    attachments.reserve(elements->size());
    std::unordered_set<std::string> ids;
    for (const FirestoreValue& element : *elements) {
        auto attachment = readAttachment(element);
        if (!attachment || !ids.insert(attachment->id.value).second) {
            return invalid;
        }
        attachments.push_back(std::move(*attachment));
    }
    return attachments;
}

conversion_steps::StepResult<std::optional<domain::RecurrenceRuleValue<IanaTimeZone>>>
readRecurrence(const std::optional<std::string>& json) {
    if (!json) {
        return std::optional<domain::RecurrenceRuleValue<IanaTimeZone>>{};
    }
    const auto invalid = std::unexpected(std::string(kInvalidTaskRecurrence));
    const auto parsed = parsedColumn(*json);
    if (!parsed) {
        return invalid;
    }
    domain::RecurrenceRuleValue<std::string> decoded;
    try {
        decoded = parsed->get<domain::RecurrenceRuleValue<std::string>>();
    } catch (const nlohmann::json::exception&) {
        return invalid;
    }
    auto rule = domain::RecurrenceLogic::createRecurrenceRuleFromStored(decoded);
    if (!rule) {
        return invalid;
    }
    return std::optional(std::move(*rule));
}

conversion_steps::StepResult<std::optional<domain::RecurrenceRelativeDue>> readRecurrenceDue(
    const std::optional<std::string>& json,
    const std::optional<domain::RecurrenceRuleValue<IanaTimeZone>>& rule) {
    if (!json) {
        return std::optional<domain::RecurrenceRelativeDue>{};
    }
    const auto invalid = std::unexpected(std::string(kInvalidTaskRecurrenceDue));
    const auto parsed = parsedColumn(*json);
    if (!rule || !parsed) {
        return invalid;
    }
    domain::RecurrenceRelativeDue decoded;
    try {
        decoded = parsed->get<domain::RecurrenceRelativeDue>();
    } catch (const nlohmann::json::exception&) {
        return invalid;
    }
    const auto due = domain::RecurrenceLogic::createRecurrenceRelativeDue(decoded, *rule);
    if (!due) {
        return invalid;
    }
    return std::optional(*due);
}

}  // namespace quorla::local_db::task_json_columns
