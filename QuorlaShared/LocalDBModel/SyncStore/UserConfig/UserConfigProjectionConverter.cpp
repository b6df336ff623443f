/*
 * Converts a user configuration to the stored row, whose structured fields are JSON text, and
 * back. Writing sorts the keys, so equal values give equal text. Reading parses each field and
 * checks it; a failed check or a JSON exception ends the whole conversion, and `fromProjection`
 * turns either into `queryFailed`. The two directions must change together, since the store reads
 * each new row back before it saves it.
 */
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionConverter.h"

#include <string>
#include <utility>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/Json.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/FirestoreJSON.h"
#include "FirestoreContract/UserConfig/UserConfigNames.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"

namespace quorla::local_db::UserConfigProjectionConverter {
namespace {

// Thrown at the first check a stored row fails; the conversion answers `queryFailed`.
struct UnreadableUserConfigRow {};

// `nlohmann::json` keeps object keys sorted, and the indent of -1 writes no line breaks or spaces.
// With `replace`, invalid UTF-8 becomes the replacement character instead of making `dump` throw.
std::string sortedCompactJson(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A value with an ordered coding, written with its keys sorted.
template <class Value>
std::string sortedCompactJsonOf(const Value& value) {
    // An `ordered_json` keeps the order of insertion, so it is written out and parsed again as
    // plain `json` to sort it: {"b":1,"a":2} becomes {"a":2,"b":1}.
    const nlohmann::ordered_json ordered = value;
    return sortedCompactJson(nlohmann::json::parse(
        ordered.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

// Throwing lets the nested readers give up from any depth without passing a result back through
// each level.
void requireReadable(bool holds) {
    if (!holds) {
        throw UnreadableUserConfigRow{};
    }
}

firestore::FirestoreMap readWorkspaceOverrides(const std::string& text) {
    const auto value = firestore::firestoreValueFromJson(text);
    // Checked before the value is dereferenced, which would be undefined on a failed parse.
    requireReadable(value.has_value());
    const auto* map = value->getIf<firestore::FirestoreMap>();
    requireReadable(map != nullptr);
    return *map;
}

// Both settings are optional: an override without them passes, and other keys are not looked at
// here.
void checkOverride(const firestore::FirestoreValue& value) {
    const auto* display = value.getIf<firestore::FirestoreMap>();
    requireReadable(display != nullptr);
    if (const auto* palette = display->find("surfacePalette")) {
        const auto* name = palette->getIf<std::string>();
        requireReadable(name != nullptr && firestore::isUserConfigSurfacePaletteName(*name));
    }
    if (const auto* accent = display->find("accent")) {
        const auto text = firestore::jsonString(*accent);
        requireReadable(text.has_value());
        // The parsed accent is thrown away; the conversion runs for the exception it raises when
        // the accent is malformed.
        static_cast<void>(nlohmann::json::parse(*text).get<firestore::UserConfigAccent>());
    }
}

std::optional<firestore::TaskRowDisplayConfig> readTaskRowDisplay(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    requireReadable(json.is_object());
    // `toProjection` writes "{}" when there is no task row configuration, so an empty object reads
    // back as none, while text such as "[]" or "null" has already been refused.
    if (json.empty()) {
        return std::nullopt;
    }
    return json.get<firestore::TaskRowDisplayConfig>();
}

firestore::UserConfig readUserConfigRow(const UserConfigProjectionRecord& record) {
    const auto userId = domain::Identifiers::createUserId(record.uid.value);
    requireReadable(userId.has_value());
    auto display =
        nlohmann::json::parse(record.displayJson.value).get<firestore::UserDisplayConfig>();
    const firestore::FirestoreMap overrides =
        readWorkspaceOverrides(record.workspaceDisplayJson.value);
    // The update time is not part of the returned configuration; it is read to refuse a row whose
    // time is malformed or out of range.
    const auto updatedAt = nlohmann::json::parse(record.updatedAt.value).get<LocalSyncTimestamp>();
    requireReadable(domain::InstantLogic::createInstant(static_cast<double>(updatedAt.seconds),
                                                        static_cast<double>(updatedAt.nanoseconds))
                        .has_value());
    // `toProjection` copies the version as it is, so another version is turned down here, which
    // also stops it in the read-back before a save.
    requireReadable(record.version == 1);
    requireReadable(firestore::isUserConfigSurfacePaletteName(display.surfacePalette));
    // One bad override makes the whole row unreadable; it is not skipped.
    for (const auto& [workspaceId, value] : overrides.entries()) {
        checkOverride(value);
    }
    auto workspaceDisplay = firestore::UserConfigWorkspaceDisplay::fromFirestoreValue(
        firestore::FirestoreValue{overrides});
    requireReadable(workspaceDisplay.has_value());
    auto taskRowDisplay = readTaskRowDisplay(record.taskRowDisplayJson.value);
    std::optional<domain::Instant> announcementsConfirmedAt;
    if (record.announcementsConfirmedAt) {
        const auto confirmed = nlohmann::json::parse(record.announcementsConfirmedAt->value)
                                   .get<firestore::FirestoreTimestampValue>();
        announcementsConfirmedAt =
            domain::Instant{.seconds = confirmed.seconds(), .nanoseconds = confirmed.nanoseconds()};
    }
    return firestore::UserConfig{.userId = *userId,
                                 .version = 1,
                                 .completedTaskVisibility = record.completedTaskVisibility,
                                 .display = std::move(display),
                                 .workspaceDisplay = std::move(*workspaceDisplay),
                                 .taskRowDisplay = std::move(taskRowDisplay),
                                 .announcementsConfirmedAt = announcementsConfirmedAt};
}

}  // namespace

// Can throw, as nothing is caught here; `applyUserConfigSnapshot` calls it inside its transaction,
// so a throw stores nothing.
UserConfigProjectionRecord toProjection(const firestore::UserConfig& config,
                                        const LocalSyncTimestamp& updatedAt) {
    const auto timestampJson = [](const LocalSyncTimestamp& timestamp) {
        return sortedCompactJson(nlohmann::json(timestamp));
    };
    std::string displayJson = sortedCompactJsonOf(config.display);
    std::string workspaceDisplayJson =
        valueOrThrow(firestore::jsonString(config.workspaceDisplay.firestoreValue()));
    std::string updatedAtJson = timestampJson(updatedAt);
    std::string taskRowDisplayJson =
        config.taskRowDisplay ? sortedCompactJsonOf(*config.taskRowDisplay) : std::string("{}");
    std::optional<domain::CanonicalText> announcementsConfirmedAt;
    if (config.announcementsConfirmedAt) {
        // Written with the coding of `LocalSyncTimestamp` but read back as a
        // `FirestoreTimestampValue`, so the two must keep the same JSON form.
        announcementsConfirmedAt = domain::CanonicalText{
            timestampJson({.nanoseconds = config.announcementsConfirmedAt->nanoseconds,
                           .seconds = config.announcementsConfirmedAt->seconds})};
    }
    return UserConfigProjectionRecord{
        .uid = config.userId.value,
        .version = config.version,
        .completedTaskVisibility = config.completedTaskVisibility,
        .displayJson = std::move(displayJson),
        .workspaceDisplayJson = std::move(workspaceDisplayJson),
        .updatedAt = std::move(updatedAtJson),
        .taskRowDisplayJson = std::move(taskRowDisplayJson),
        .announcementsConfirmedAt = std::move(announcementsConfirmedAt)};
}

std::expected<firestore::UserConfig, LocalRepositoryReadError> fromProjection(
    const UserConfigProjectionRecord& record) {
    // Catches everything because the JSON library's exceptions and `UnreadableUserConfigRow` share
    // no handling beyond this one answer.
    try {
        return readUserConfigRow(record);
    } catch (...) {
        return std::unexpected(LocalRepositoryReadError::queryFailed);
    }
}

}  // namespace quorla::local_db::UserConfigProjectionConverter
