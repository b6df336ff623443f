/*
 * Converts the user configuration to and from two forms: a document-like value and JSON. The value
 * reader first checks the presence and basic case of the required members together, then decodes
 * them one by one and returns at the first error. The JSON decoder instead relies on exceptions
 * and does not repeat the value form's checks on version and palette. Both writers leave out an
 * optional member that is empty rather than writing a null.
 */
#include "FirestoreContract/UserConfig/UserConfig.h"

#include <string>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "FirestoreContract/UserConfig/DisplayConfigDecoding.h"
#include "FirestoreContract/UserConfig/UserConfigNames.h"

namespace quorla::firestore {
namespace {

constexpr char kInvalidUserConfig[] = "Invalid UserConfig.";

// The value form's "version": an integer or a double equal to 1.
bool isFirstUserConfigVersion(const FirestoreValue* version) {
    const auto number = version == nullptr ? std::nullopt : version->numberValue();
    // An empty optional never equals 1.0, so an absent version or one without a number value is
    // refused along with a wrong number.
    return number == 1.0;
}

std::optional<domain::CompletedTaskVisibility> visibilityOf(const FirestoreValue* value) {
    const auto* name = value == nullptr ? nullptr : value->getIf<std::string>();
    // A missing member, one that is not a string and an unknown name all end as none, which lets
    // the caller reject them with a single test.
    return name == nullptr ? std::nullopt
                           : domain::fromRawValue<domain::CompletedTaskVisibility>(*name);
}

}  // namespace

FirestoreValue UserConfig::firestoreValue() const {
    FirestoreMap map{
        {"userId", FirestoreValue{userId.value}},
        {"version", FirestoreValue{version}},
        {"completedTaskVisibility",
         FirestoreValue{std::string(domain::toRawValue(completedTaskVisibility))}},
        {"display", display.firestoreValue()},
        {"workspaceDisplay", workspaceDisplay.firestoreValue()},
    };
    if (taskRowDisplay) {
        map.set("taskRowDisplay", taskRowDisplay->firestoreValue());
    }
    if (announcementsConfirmedAt) {
        map.set("announcementsConfirmedAt",
                FirestoreValue{FirestoreMap{
                    {"seconds", FirestoreValue{announcementsConfirmedAt->seconds}},
                    {"nanoseconds", FirestoreValue{announcementsConfirmedAt->nanoseconds}},
                }});
    }
    return FirestoreValue{std::move(map)};
}

std::expected<UserConfig, UserConfigValueError> UserConfig::fromFirestoreValue(
    const FirestoreValue& value) {
    // The value itself must hold a map; the more lenient map view used for the task row display is
    // not applied here.
    const auto* map = value.getIf<FirestoreMap>();
    if (map == nullptr) {
        return userConfigValueRejected(kInvalidUserConfig);
    }
    const FirestoreValue* userIdValue = map->find("userId");
    const FirestoreValue* displayValue = map->find("display");
    const FirestoreValue* workspaceDisplayValue = map->find("workspaceDisplay");
    const auto visibility = visibilityOf(map->find("completedTaskVisibility"));
    // The null tests come before the uses they guard, and short-circuit evaluation keeps a missing
    // "userId" from being dereferenced.
    if (userIdValue == nullptr || !userIdValue->is<std::string>() ||
        !isFirstUserConfigVersion(map->find("version")) || displayValue == nullptr ||
        workspaceDisplayValue == nullptr || !visibility) {
        return userConfigValueRejected(kInvalidUserConfig);
    }

    // Dereferencing the getIf result relies on the string check above.
    auto userId = domain::Identifiers::createUserId(*userIdValue->getIf<std::string>());
    if (!userId) {
        return std::unexpected(std::move(userId.error()));
    }
    auto display = decodeUserDisplayConfig(*displayValue);
    if (!display) {
        return std::unexpected(std::move(display.error()));
    }
    // decodeUserDisplayConfig does not check palettes, so without this test an unlisted surface
    // palette name would reach the result. It also runs before the later members are read: a value
    // with both a bad palette and a bad confirmation reports the palette.
    if (!isUserConfigSurfacePaletteName(display->surfacePalette)) {
        return userConfigValueRejected("Invalid UserConfig Surface Palette.");
    }
    std::optional<domain::Instant> announcementsConfirmedAt;
    // Only an absent key means "never confirmed". A key that is present but does not parse as a
    // timestamp fails the whole read instead of being taken as none.
    if (const FirestoreValue* confirmed = map->find("announcementsConfirmedAt")) {
        const auto timestamp = parseFirestoreTimestampValue(*confirmed);
        if (!timestamp) {
            return std::unexpected(timestamp.error());
        }
        announcementsConfirmedAt = instantFromFirestoreTimestamp(*timestamp);
    }
    auto workspaceDisplay = UserConfigWorkspaceDisplay::fromFirestoreValue(*workspaceDisplayValue);
    if (!workspaceDisplay) {
        return std::unexpected(std::move(workspaceDisplay.error()));
    }
    // The version is written as the integer 1 because the check above also accepts the double 1.0.
    // The task row display cannot fail the read: a member without a map view becomes none, and a
    // partly usable one is normalised.
    return UserConfig{
        .userId = std::move(*userId),
        .version = 1,
        .completedTaskVisibility = *visibility,
        .display = std::move(*display),
        .workspaceDisplay = std::move(*workspaceDisplay),
        .taskRowDisplay = readTaskRowDisplayConfig(map->find("taskRowDisplay")),
        .announcementsConfirmedAt = announcementsConfirmedAt,
    };
}

void to_json(nlohmann::ordered_json& json, const UserConfig& config) {
    // Members are assigned in the order they should appear, since the ordered object keeps
    // insertion order.
    json = nlohmann::ordered_json::object();
    json["userId"] = config.userId;
    json["version"] = config.version;
    json["completedTaskVisibility"] = config.completedTaskVisibility;
    json["display"] = config.display;
    json["workspaceDisplay"] = config.workspaceDisplay;
    if (config.taskRowDisplay) {
        json["taskRowDisplay"] = *config.taskRowDisplay;
    }
    if (config.announcementsConfirmedAt) {
        json["announcementsConfirmedAt"] = *config.announcementsConfirmedAt;
    }
}

void from_json(const nlohmann::ordered_json& json, UserConfig& config) {
    // The whole temporary is built before the assignment, so if any member throws, `config` keeps
    // its former value. The version is taken as read: a 2, which fromFirestoreValue refuses, is
    // not compared with 1 here.
    config = UserConfig{
        .userId = domain::fromOrderedJson<domain::UserId>(json.at("userId")),
        .version = domain::requireInt64(json, "version"),
        .completedTaskVisibility = domain::fromOrderedJson<domain::CompletedTaskVisibility>(
            json.at("completedTaskVisibility")),
        .display = domain::fromOrderedJson<UserDisplayConfig>(json.at("display")),
        .workspaceDisplay = json.at("workspaceDisplay").get<UserConfigWorkspaceDisplay>(),
        .taskRowDisplay = domain::optionalMember<TaskRowDisplayConfig>(json, "taskRowDisplay"),
        .announcementsConfirmedAt =
            domain::optionalMember<domain::Instant>(json, "announcementsConfirmedAt"),
    };
}

}  // namespace quorla::firestore
