/*
 * Converts memberships, their notification settings and the input for creating one to and from
 * ordered JSON. The settings converters serve both larger types, which nest the result under
 * "notificationSettings". A finished membership has a fixed set of keys, whereas the creation
 * input is written step by step because two of its keys may be left out.
 */
#include "Domain/Workspace/Membership.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

}  // namespace

void to_json(OrderedJson& json, const MembershipNotificationSettings& settings) {
    json = OrderedJson{{"muted", settings.muted}, {"overrides", settings.overrides}};
}

void from_json(const OrderedJson& json, MembershipNotificationSettings& settings) {
    settings = MembershipNotificationSettings{
        json.at("muted").get<bool>(), json.at("overrides").get<MembershipNotificationOverrides>()};
}

void to_json(OrderedJson& json, const Membership& membership) {
    json = OrderedJson{{"joinedAt", toOrderedJson(membership.joinedAt)},
                       {"notificationSettings", membership.notificationSettings},
                       {"profile", toOrderedJson(membership.profile)},
                       {"role", toOrderedJson(membership.role)},
                       {"userId", membership.userId},
                       {"workspaceId", membership.workspaceId}};
}

// The temporary is completed before the assignment, so a missing key throws and leaves
// `membership` as it was.
void from_json(const OrderedJson& json, Membership& membership) {
    membership =
        Membership{.joinedAt = fromOrderedJson<Instant>(json.at("joinedAt")),
                   .notificationSettings =
                       json.at("notificationSettings").get<MembershipNotificationSettings>(),
                   .profile = fromOrderedJson<MembershipProfile>(json.at("profile")),
                   .role = fromOrderedJson<MembershipRole>(json.at("role")),
                   .userId = json.at("userId").get<UserId>(),
                   .workspaceId = json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(OrderedJson& json, const CreateMembershipInput& input) {
    // Ordered JSON keeps keys in the order they are inserted, so the statements below must stay in
    // field order. With settings but no profile the keys are "joinedAt", "notificationSettings",
    // "role", "userId" and "workspaceId".
    json = OrderedJson{{"joinedAt", toOrderedJson(input.joinedAt)}};
    if (input.notificationSettings) {
        json["notificationSettings"] = *input.notificationSettings;
    }
    if (input.profile) {
        json["profile"] = toOrderedJson(*input.profile);
    }
    json["role"] = toOrderedJson(input.role);
    json["userId"] = input.userId;
    json["workspaceId"] = input.workspaceId;
}

// Absence survives a round trip: a key the encoder left out is read back as an empty optional, not
// as default settings or a default profile.
void from_json(const OrderedJson& json, CreateMembershipInput& input) {
    input = CreateMembershipInput{
        .joinedAt = fromOrderedJson<Instant>(json.at("joinedAt")),
        .notificationSettings =
            optionalMember<MembershipNotificationSettings>(json, "notificationSettings"),
        .profile = optionalMember<MembershipProfile>(json, "profile"),
        .role = fromOrderedJson<MembershipRole>(json.at("role")),
        .userId = json.at("userId").get<UserId>(),
        .workspaceId = json.at("workspaceId").get<WorkspaceId>()};
}

}  // namespace quorla::domain
