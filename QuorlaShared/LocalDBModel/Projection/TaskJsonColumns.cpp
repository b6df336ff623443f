/*
 * Turns a task's attachments, recurrence rule and relative due into JSON text and back. The
 * writers emit object keys in alphabetical order, and each reader first tries a strict pass that
 * accepts just that order. Text the strict pass refuses goes to a general JSON reading, so key
 * order decides the route and not the outcome. Values from either route then pass through the
 * domain's own constructors, which judge ranges and rules. A change to a member or its position
 * has to be made in both the writer and its strict reader, or stored text will quietly take the
 * slower route.
 */
#include "LocalDBModel/Projection/TaskJsonColumns.h"

#include <string_view>
#include <utility>
#include <variant>

#include "Domain/Core/HasDuplicate.h"
#include "Domain/Core/Json.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Task/AttachmentLogic.h"
#include "FirestoreContract/FirestoreJSON.h"
#include "LocalDBModel/Projection/CanonicalJson.h"
#include "LocalDBModel/Projection/ProjectionErrorCodes.h"

namespace quorla::local_db::task_json_columns {

namespace {

using canonical_json::CanonicalJsonReader;
using canonical_json::CanonicalJsonWriter;
using domain::IanaTimeZone;
using domain::RecurrenceLocalDate;
using domain::RecurrenceLocalTime;
using firestore::FirestoreArray;
using firestore::FirestoreMap;
using firestore::FirestoreValue;

// Writes just the object, so the caller must have written its key first. The order, hour before
// minute, is the one canonicalLocalTime demands.
void writeLocalTime(CanonicalJsonWriter& json, const RecurrenceLocalTime& time) {
    json.beginObject();
    json.key("hour");
    json.number(time.hour);
    json.key("minute");
    json.number(time.minute);
    json.endObject();
}

// Unlike writeLocalTime this writes its own key, and it has to be the first call inside an open
// object, since "anchorDate" sorts before the other members. Day, month, year is alphabetical too
// and matches canonicalDate: 5 March 2024 is written as 5, 3, 2024.
void writeAnchorDate(CanonicalJsonWriter& json, const RecurrenceLocalDate& date) {
    json.key("anchorDate");
    json.beginObject();
    json.key("day");
    json.number(date.day);
    json.key("month");
    json.number(date.month);
    json.key("year");
    json.number(date.year);
    json.endObject();
}

// Each kind's members in canonical order: "anchorDate", "every", "isoWeekdays", "kind",
// "localTime", "monthDay", "timeZone", "unit", as far as the kind has them.
struct RecurrenceMembers {
    // Borrowed from writeRecurrence, which also opens and closes the surrounding object; the
    // visitor writes members only. The call operators can be const because the constness of the
    // visitor does not reach the writer behind the reference.
    CanonicalJsonWriter& json;

    // "kind" and "localTime" are neighbours in the canonical order of every kind, so the pair can
    // be shared. Whatever sorts before "kind" must be written before this call, and the rest after
    // it.
    template <class Rule>
    void kindAndTime(const Rule& rule) const {
        json.key("kind");
        json.text(Rule::kind);
        json.key("localTime");
        writeLocalTime(json, rule.localTime);
    }

    void operator()(const domain::ScheduledDailyRecurrenceValue<IanaTimeZone>& rule) const {
        writeAnchorDate(json, rule.anchorDate);
        json.key("every");
        json.number(rule.every);
        kindAndTime(rule);
        json.key("timeZone");
        json.text(rule.timeZone.value);
    }
    void operator()(const domain::ScheduledWeeklyRecurrenceValue<IanaTimeZone>& rule) const {
        writeAnchorDate(json, rule.anchorDate);
        json.key("every");
        json.number(rule.every);
        // Sorts between "every" and "kind", hence its place before kindAndTime. Days keep the
        // order the rule holds them in, and a rule with no days still writes an empty array, which
        // canonicalRecurrence tells apart from a missing member.
        json.key("isoWeekdays");
        json.beginArray();
        for (const double weekday : rule.isoWeekdays) {
            json.number(weekday);
        }
        json.endArray();
        kindAndTime(rule);
        json.key("timeZone");
        json.text(rule.timeZone.value);
    }
    void operator()(const domain::ScheduledMonthlyRecurrenceValue<IanaTimeZone>& rule) const {
        writeAnchorDate(json, rule.anchorDate);
        json.key("every");
        json.number(rule.every);
        kindAndTime(rule);
        // Falls between "localTime" and "timeZone"; written anywhere else, the text would miss the
        // strict pass in canonicalRecurrence.
        json.key("monthDay");
        json.number(rule.monthDay);
        json.key("timeZone");
        json.text(rule.timeZone.value);
    }
    // The one kind without an anchor date, so its object starts at "every". The unit goes out as
    // its raw text, which canonicalRecurrence maps back with fromRawValue.
    void operator()(const domain::CompletionBasedRecurrenceValue<IanaTimeZone>& rule) const {
        json.key("every");
        json.number(rule.every);
        kindAndTime(rule);
        json.key("timeZone");
        json.text(rule.timeZone.value);
        json.key("unit");
        json.text(domain::toRawValue(rule.unit));
    }
};

// The members of one stored attachment, before any rule looks at them.
struct StoredAttachmentFields {
    // The numbers stay double, as both JSON routes deliver them, so nothing is rounded or narrowed
    // before storedAttachment hands them to the domain.
    double byteSize = 0;
    std::string contentHash;
    double createdAtSeconds = 0;
    double createdAtNanoseconds = 0;
    std::string fileName;
    std::string id;
    std::string mimeType;
    std::string objectKey;
};

// A JSON number of a stored attachment: integer or fractional form, never a timestamp.
std::optional<double> numberMember(const FirestoreMap& object, std::string_view key) {
    // A missing key and a value that is no number give the same empty result, because the caller
    // refuses the element either way.
    const FirestoreValue* member = object.find(key);
    return member ? member->numberValue() : std::nullopt;
}

std::optional<std::string> textMember(const FirestoreMap& object, std::string_view key) {
    const FirestoreValue* member = object.find(key);
    const auto* text = member ? member->getIf<std::string>() : nullptr;
    // The text is copied out, so the result stays usable after the parsed document it came from is
    // gone.
    return text ? std::optional(*text) : std::nullopt;
}

// The members of one element of any JSON form: other members are ignored, a missing or mistyped
// one gives none.
std::optional<StoredAttachmentFields> attachmentFieldsOf(const FirestoreValue& element) {
    const auto* object = element.getIf<FirestoreMap>();
    if (!object) {
        return std::nullopt;
    }
    // The instant is a nested object, so it is resolved first; its two numbers are then looked up
    // in it and the other six members in the element itself.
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
    // Tests presence and not value: a byteSize of 0 or an empty file name gets past here, and
    // whether it is acceptable is left to createTaskAttachmentFromStored.
    if (!seconds || !nanoseconds || !byteSize || !contentHash || !fileName || !id || !mimeType ||
        !objectKey) {
        return std::nullopt;
    }
    return StoredAttachmentFields{.byteSize = *byteSize,
                                  .contentHash = std::move(*contentHash),
                                  .createdAtSeconds = *seconds,
                                  .createdAtNanoseconds = *nanoseconds,
                                  .fileName = std::move(*fileName),
                                  .id = std::move(*id),
                                  .mimeType = std::move(*mimeType),
                                  .objectKey = std::move(*objectKey)};
}

// The elements of any JSON form, each through `attachmentFieldsOf`; none when the text is no
// array or an element does not read.
std::optional<std::vector<StoredAttachmentFields>> attachmentFieldsOfAnyText(
    const std::string& json) {
    // Must stay alive through the loop, since `elements` points into it.
    const auto parsed = firestore::firestoreValueFromJson(json);
    const auto* elements = parsed ? parsed->getIf<FirestoreArray>() : nullptr;
    if (!elements) {
        return std::nullopt;
    }
    std::vector<StoredAttachmentFields> fields;
    fields.reserve(elements->size());
    for (const FirestoreValue& element : *elements) {
        auto read = attachmentFieldsOf(element);
        // One unreadable element refuses the whole list: three elements with a bad second one give
        // none, not a list of two.
        if (!read) {
            return std::nullopt;
        }
        fields.push_back(std::move(*read));
    }
    return fields;
}

// The elements of the canonical text, in which each holds exactly its seven members in order;
// none for any other text.
std::optional<std::vector<StoredAttachmentFields>> attachmentFieldsOfCanonicalText(
    std::string_view json) {
    CanonicalJsonReader reader(json);
    std::vector<StoredAttachmentFields> fields;
    if (!reader.beginArray()) {
        return std::nullopt;
    }
    // The empty array needs its own branch because the loop below demands at least one element. It
    // yields an empty list rather than none, so readAttachments does not go on to the general
    // reading. Text after the closing bracket still gives none.
    if (reader.endArray()) {
        return reader.atEnd() ? std::optional(std::move(fields)) : std::nullopt;
    }
    do {
        // Declared inside the loop so that each element starts with nothing read.
        std::optional<double> byteSize;
        std::optional<std::string_view> contentHash;
        std::optional<double> nanoseconds;
        std::optional<double> seconds;
        std::optional<std::string_view> fileName;
        std::optional<std::string_view> id;
        std::optional<std::string_view> mimeType;
        std::optional<std::string_view> objectKey;
        // The chain is the grammar: || evaluates left to right and stops at the first failure, so
        // the reader's calls happen in text order and swapping two operands changes what is
        // accepted. "nanoseconds" comes before "seconds", as writeAttachments puts them. The
        // assignments test whether a value was read, not whether it is nonzero, so a 0 continues
        // the chain.
        if (!reader.beginObject() || !reader.key("byteSize") || !(byteSize = reader.number()) ||
            !reader.key("contentHash") || !(contentHash = reader.text()) ||
            !reader.key("createdAt") || !reader.beginObject() || !reader.key("nanoseconds") ||
            !(nanoseconds = reader.number()) || !reader.key("seconds") ||
            !(seconds = reader.number()) || !reader.endObject() || !reader.key("fileName") ||
            !(fileName = reader.text()) || !reader.key("id") || !(id = reader.text()) ||
            !reader.key("mimeType") || !(mimeType = reader.text()) || !reader.key("objectKey") ||
            !(objectKey = reader.text()) || !reader.endObject()) {
            return std::nullopt;
        }
        // The reader gives its texts as views, while the fields must outlive both the reader and
        // this call, so each text is copied into a string of its own.
        fields.push_back({.byteSize = *byteSize,
                          .contentHash = std::string(*contentHash),
                          .createdAtSeconds = *seconds,
                          .createdAtNanoseconds = *nanoseconds,
                          .fileName = std::string(*fileName),
                          .id = std::string(*id),
                          .mimeType = std::string(*mimeType),
                          .objectKey = std::string(*objectKey)});
    } while (reader.nextElement());
    // A false nextElement alone does not prove that the array ended properly; the closing bracket
    // and the end of the text are both still required.
    if (!reader.endArray() || !reader.atEnd()) {
        return std::nullopt;
    }
    return fields;
}

// Taken by value so the strings can be moved on into the validator's input. The instant is built
// first because that input needs a finished one. The domain's reason for a refusal is dropped, as
// readAttachments reports a single code for the column.
std::optional<domain::TaskAttachment> storedAttachment(StoredAttachmentFields fields) {
    const auto createdAt =
        domain::InstantLogic::createInstant(fields.createdAtSeconds, fields.createdAtNanoseconds);
    if (!createdAt) {
        return std::nullopt;
    }
    auto attachment = domain::AttachmentLogic::createTaskAttachmentFromStored(
        domain::CreateTaskAttachmentInput{.byteSize = fields.byteSize,
                                          .contentHash = {std::move(fields.contentHash)},
                                          .createdAt = *createdAt,
                                          .fileName = {std::move(fields.fileName)},
                                          .id = {std::move(fields.id)},
                                          .mimeType = {std::move(fields.mimeType)},
                                          .objectKey = {std::move(fields.objectKey)}});
    if (!attachment) {
        return std::nullopt;
    }
    return std::move(*attachment);
}

// The text as one JSON value of nlohmann's reader, or none when it does not parse.
std::optional<nlohmann::json> parsedColumn(const std::string& text) {
    // The null argument means no parse callback, and false turns exceptions off, so malformed text
    // comes back as a discarded value instead of a throw.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

// The value nlohmann's reading of `text` gives as T, or none when it does not parse or read.
template <class T>
std::optional<T> decodedColumn(const std::string& text) {
    const auto parsed = parsedColumn(text);
    if (!parsed) {
        return std::nullopt;
    }
    // Parsing without exceptions covers syntax only. Converting to T still throws when a member is
    // missing or of the wrong type, and here that becomes an ordinary empty result.
    try {
        return parsed->get<T>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Reads what writeLocalTime writes. A failure can leave the reader partway through the object, so
// callers give up on the whole text instead of trying another member. Ranges are not judged here:
// an hour of 25 is returned as read.
std::optional<RecurrenceLocalTime> canonicalLocalTime(CanonicalJsonReader& reader) {
    std::optional<double> hour;
    std::optional<double> minute;
    if (!reader.beginObject() || !reader.key("hour") || !(hour = reader.number()) ||
        !reader.key("minute") || !(minute = reader.number()) || !reader.endObject()) {
        return std::nullopt;
    }
    return RecurrenceLocalTime{*hour, *minute};
}

std::optional<RecurrenceLocalDate> canonicalDate(CanonicalJsonReader& reader) {
    std::optional<double> day;
    std::optional<double> month;
    std::optional<double> year;
    if (!reader.beginObject() || !reader.key("day") || !(day = reader.number()) ||
        !reader.key("month") || !(month = reader.number()) || !reader.key("year") ||
        !(year = reader.number()) || !reader.endObject()) {
        return std::nullopt;
    }
    // The initializer is positional, so these must follow the field order of the struct, day,
    // month, year, which is also the order in the text.
    return RecurrenceLocalDate{*day, *month, *year};
}

// The rule as nlohmann's reading gives it, for canonical text: the members of any kind, each at
// most once and in canonical order, then the kind's own read from them. None for any other text,
// and for a member the kind needs that is missing.
std::optional<domain::RecurrenceRuleValue<std::string>> canonicalRecurrence(std::string_view json) {
    CanonicalJsonReader reader(json);
    std::optional<RecurrenceLocalDate> anchorDate;
    std::optional<double> every;
    std::optional<std::vector<double>> weekdays;
    std::optional<std::string_view> kind;
    std::optional<RecurrenceLocalTime> localTime;
    std::optional<double> monthDay;
    std::optional<std::string_view> timeZone;
    std::optional<domain::RecurrenceUnit> unit;
    // In each pair, an absent key makes the left side false and reading moves on, while a present
    // key with an unreadable value ends it. For a completion-based rule the "anchorDate" test
    // fails to match and the "every" test then looks at the same spot. A key that is unknown,
    // repeated or out of order matches none of the later tests and is caught when endObject fails.
    if (!reader.beginObject() ||
        (reader.key("anchorDate") && !(anchorDate = canonicalDate(reader))) ||
        (reader.key("every") && !(every = reader.number()))) {
        return std::nullopt;
    }
    if (reader.key("isoWeekdays")) {
        if (!reader.beginArray()) {
            return std::nullopt;
        }
        // Engaged before looking for elements, so that an empty array counts as present when the
        // weekly branch asks for weekdays.
        weekdays.emplace();
        if (!reader.endArray()) {
            do {
                const auto weekday = reader.number();
                if (!weekday) {
                    return std::nullopt;
                }
                weekdays->push_back(*weekday);
            } while (reader.nextElement());
            if (!reader.endArray()) {
                return std::nullopt;
            }
        }
    }
    if ((reader.key("kind") && !(kind = reader.text())) ||
        (reader.key("localTime") && !(localTime = canonicalLocalTime(reader))) ||
        (reader.key("monthDay") && !(monthDay = reader.number())) ||
        (reader.key("timeZone") && !(timeZone = reader.text()))) {
        return std::nullopt;
    }
    if (reader.key("unit")) {
        const auto unitText = reader.text();
        // A unit text that names no known unit ends the strict pass just as a syntax error does.
        if (!unitText || !(unit = domain::fromRawValue<domain::RecurrenceUnit>(*unitText))) {
            return std::nullopt;
        }
    }
    // Besides a properly finished text, this demands the four members common to all kinds; those
    // that only some kinds need are tested in the branches below.
    if (!reader.endObject() || !reader.atEnd() || !kind || !every || !localTime || !timeZone) {
        return std::nullopt;
    }
    using Daily = domain::ScheduledDailyRecurrenceValue<std::string>;
    using Weekly = domain::ScheduledWeeklyRecurrenceValue<std::string>;
    using Monthly = domain::ScheduledMonthlyRecurrenceValue<std::string>;
    using CompletionBased = domain::CompletionBasedRecurrenceValue<std::string>;
    domain::RecurrenceRuleValue<std::string> rule;
    // Each branch asks for the extra members its kind needs and leaves the others out: a daily
    // rule whose text also holds "monthDay" is read without it. An unknown kind, or a weekly rule
    // without "isoWeekdays", falls through to none.
    if (*kind == Daily::kind && anchorDate) {
        rule.value = Daily{*anchorDate, *every, *localTime, std::string(*timeZone)};
    } else if (*kind == Weekly::kind && anchorDate && weekdays) {
        rule.value =
            Weekly{*anchorDate, *every, std::move(*weekdays), *localTime, std::string(*timeZone)};
    } else if (*kind == Monthly::kind && anchorDate && monthDay) {
        rule.value = Monthly{*anchorDate, *every, *localTime, *monthDay, std::string(*timeZone)};
    } else if (*kind == CompletionBased::kind && unit) {
        rule.value = CompletionBased{*every, *localTime, std::string(*timeZone), *unit};
    } else {
        return std::nullopt;
    }
    return rule;
}

std::optional<domain::RecurrenceRelativeDue> canonicalRecurrenceDue(std::string_view json) {
    CanonicalJsonReader reader(json);
    std::optional<double> days;
    std::optional<RecurrenceLocalTime> localTime;
    // Both members are required and nothing may follow them. The day count is returned as read;
    // judging it needs the rule, which createRecurrenceRelativeDue gets later.
    if (!reader.beginObject() || !reader.key("daysAfterAppearance") || !(days = reader.number()) ||
        !reader.key("localTime") || !(localTime = canonicalLocalTime(reader)) ||
        !reader.endObject() || !reader.atEnd()) {
        return std::nullopt;
    }
    return domain::RecurrenceRelativeDue{*days, *localTime};
}

}  // namespace

// The key order here is the exact sequence attachmentFieldsOfCanonicalText checks. The array keeps
// the order of the vector, so reading it back restores the same sequence.
std::string writeAttachments(const std::vector<domain::TaskAttachment>& attachments) {
    CanonicalJsonWriter json;
    json.beginArray();
    for (const domain::TaskAttachment& attachment : attachments) {
        json.beginObject();
        json.key("byteSize");
        json.number(attachment.byteSize);
        json.key("contentHash");
        json.text(attachment.contentHash.value);
        json.key("createdAt");
        json.beginObject();
        json.key("nanoseconds");
        // Both halves of the instant are cast because the writer's numbers are doubles, which hold
        // whole numbers exactly up to 2^53.
        json.number(static_cast<double>(attachment.createdAt.nanoseconds));
        json.key("seconds");
        json.number(static_cast<double>(attachment.createdAt.seconds));
        json.endObject();
        json.key("fileName");
        json.text(attachment.fileName.value);
        json.key("id");
        json.text(attachment.id.value);
        json.key("mimeType");
        json.text(attachment.mimeType.value);
        json.key("objectKey");
        json.text(attachment.objectKey.value);
        json.endObject();
    }
    json.endArray();
    return json.take();
}

std::string writeRecurrence(const domain::RecurrenceRuleValue<IanaTimeZone>& rule) {
    CanonicalJsonWriter json;
    json.beginObject();
    // The visit picks the overload for the kind held. A kind added to the variant without an
    // overload in RecurrenceMembers stops the build here.
    std::visit(RecurrenceMembers{json}, rule.value);
    json.endObject();
    return json.take();
}

std::string writeRecurrenceDue(const domain::RecurrenceRelativeDue& due) {
    CanonicalJsonWriter json;
    json.beginObject();
    json.key("daysAfterAppearance");
    json.number(due.daysAfterAppearance);
    json.key("localTime");
    writeLocalTime(json, due.localTime);
    json.endObject();
    return json.take();
}

conversion_steps::StepResult<std::vector<domain::TaskAttachment>> readAttachments(
    const std::string& json) {
    const auto invalid = std::unexpected(std::string(kInvalidTaskAttachments));
    // The strict pass is tried first, as text from writeAttachments fits it. The general reading
    // picks up other orders and extra members, so a text is refused only after both have failed.
    auto fields = attachmentFieldsOfCanonicalText(json);
    if (!fields) {
        fields = attachmentFieldsOfAnyText(json);
    }
    if (!fields) {
        return invalid;
    }
    std::vector<domain::TaskAttachment> attachments;
    attachments.reserve(fields->size());
    for (StoredAttachmentFields& each : *fields) {
        auto attachment = storedAttachment(std::move(each));
        if (!attachment) {
            return invalid;
        }
        attachments.push_back(std::move(*attachment));
    }
    // Runs once all attachments are built, comparing their final ids. Two that share an id refuse
    // the column instead of one being dropped. fromTaskProjection counts on this, since it adds
    // the list after the task rules have run.
    if (domain::hasDuplicate(attachments,
                             [](const domain::TaskAttachment& attachment) -> const std::string& {
                                 return attachment.id.value;
                             })) {
        return invalid;
    }
    return attachments;
}

conversion_steps::StepResult<std::optional<domain::RecurrenceRuleValue<IanaTimeZone>>>
readRecurrence(const std::optional<std::string>& json) {
    // An absent column is a success holding an empty optional, which callers must keep apart from
    // a failed result.
    if (!json) {
        return std::optional<domain::RecurrenceRuleValue<IanaTimeZone>>{};
    }
    const auto invalid = std::unexpected(std::string(kInvalidTaskRecurrence));
    // At this stage the zone is still plain text, whichever route read it.
    // createRecurrenceRuleFromStored below turns the decoded rule into one with an IanaTimeZone.
    auto decoded = canonicalRecurrence(*json);
    if (!decoded) {
        decoded = decodedColumn<domain::RecurrenceRuleValue<std::string>>(*json);
    }
    if (!decoded) {
        return invalid;
    }
    auto rule = domain::RecurrenceLogic::createRecurrenceRuleFromStored(*decoded);
    if (!rule) {
        return invalid;
    }
    return std::optional(std::move(*rule));
}

// Takes the rule already validated by readRecurrence, so that one has to run first.
conversion_steps::StepResult<std::optional<domain::RecurrenceRelativeDue>> readRecurrenceDue(
    const std::optional<std::string>& json,
    const std::optional<domain::RecurrenceRuleValue<IanaTimeZone>>& rule) {
    if (!json) {
        return std::optional<domain::RecurrenceRelativeDue>{};
    }
    const auto invalid = std::unexpected(std::string(kInvalidTaskRecurrenceDue));
    auto decoded = canonicalRecurrenceDue(*json);
    if (!decoded) {
        decoded = decodedColumn<domain::RecurrenceRelativeDue>(*json);
    }
    // Reached only when there is text, so a missing due is fine with or without a rule, while a
    // due without a rule is refused even if it decodes. The check also guards the dereference of
    // the rule below.
    if (!rule || !decoded) {
        return invalid;
    }
    const auto due = domain::RecurrenceLogic::createRecurrenceRelativeDue(*decoded, *rule);
    if (!due) {
        return invalid;
    }
    return std::optional(*due);
}

}  // namespace quorla::local_db::task_json_columns
