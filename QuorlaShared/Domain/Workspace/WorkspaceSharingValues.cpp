/*
 * Maps the inputs and results of the sharing rules to ordered JSON objects and back. The nlohmann
 * library finds these overloads by argument type, so nested values such as User and Workspace
 * convert through their own pairs, while instants and profiles go through toOrderedJson and
 * fromOrderedJson. Writers add keys in the order they should appear, since ordered_json keeps
 * insertion order. Readers look keys up by name, so the order of the incoming keys does not
 * matter, and they apply none of the sharing rules.
 */
#include "Domain/Workspace/WorkspaceSharingValues.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

// An absent profile adds no key at all, not a null. The call's position in a writer decides where
// the key appears.
void putProfile(OrderedJson& json, const char* key,
                const std::optional<MembershipProfile>& profile) {
    if (profile) {
        json[key] = toOrderedJson(*profile);
    }
}

}  // namespace

// Built in steps because the optional profile belongs between name and user; a single initializer
// list could not leave it out.
void to_json(OrderedJson& json, const CreateSharedWorkspaceInput& value) {
    json = OrderedJson{{"createdAt", toOrderedJson(value.createdAt)}, {"name", value.name}};
    putProfile(json, "ownerProfile", value.ownerProfile);
    json["user"] = value.user;
    json["workspaceId"] = value.workspaceId;
}

// A missing required key makes at() throw, while a missing ownerProfile is read as none. The whole
// value is built before the assignment, so a failed read leaves the target as it was.
void from_json(const OrderedJson& json, CreateSharedWorkspaceInput& value) {
    value = CreateSharedWorkspaceInput{
        .createdAt = fromOrderedJson<Instant>(json.at("createdAt")),
        .name = json.at("name").get<std::string>(),
        .ownerProfile = optionalMember<MembershipProfile>(json, "ownerProfile"),
        .user = json.at("user").get<User>(),
        .workspaceId = json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(OrderedJson& json, const CreatedSharedWorkspace& value) {
    json = OrderedJson{{"user", value.user}, {"workspace", value.workspace}};
}

// Positional initialization: the arguments follow the member order of the struct, user before
// workspace.
void from_json(const OrderedJson& json, CreatedSharedWorkspace& value) {
    value =
        CreatedSharedWorkspace{json.at("user").get<User>(), json.at("workspace").get<Workspace>()};
}

void to_json(OrderedJson& json, const CreateWorkspaceInvitationInput& value) {
    json = OrderedJson{{"createdAt", toOrderedJson(value.createdAt)},
                       {"issuer", value.issuer},
                       {"tokenDigest", value.tokenDigest},
                       {"workspace", value.workspace}};
}

void from_json(const OrderedJson& json, CreateWorkspaceInvitationInput& value) {
    value = CreateWorkspaceInvitationInput{
        .createdAt = fromOrderedJson<Instant>(json.at("createdAt")),
        .issuer = json.at("issuer").get<User>(),
        .tokenDigest = json.at("tokenDigest").get<InvitationTokenDigest>(),
        .workspace = json.at("workspace").get<Workspace>()};
}

void to_json(OrderedJson& json, const CreatedWorkspaceInvitation& value) {
    json = OrderedJson{
        {"invitation", value.invitation}, {"user", value.user}, {"workspace", value.workspace}};
}

// Reads the invitation as a PendingInvitation, the only state a new invitation has, and not as the
// general Invitation.
void from_json(const OrderedJson& json, CreatedWorkspaceInvitation& value) {
    value = CreatedWorkspaceInvitation{json.at("invitation").get<PendingInvitation>(),
                                       json.at("user").get<User>(),
                                       json.at("workspace").get<Workspace>()};
}

// As with ownerProfile, the optional memberProfile is put in between, after member and before
// workspace.
void to_json(OrderedJson& json, const AcceptWorkspaceInvitationInput& value) {
    json = OrderedJson{{"acceptedAt", toOrderedJson(value.acceptedAt)},
                       {"invitation", value.invitation},
                       {"member", value.member}};
    putProfile(json, "memberProfile", value.memberProfile);
    json["workspace"] = value.workspace;
}

// The invitation is read in its general form, pending or used, because acceptWorkspaceInvitation
// itself refuses a used one.
void from_json(const OrderedJson& json, AcceptWorkspaceInvitationInput& value) {
    value = AcceptWorkspaceInvitationInput{
        .acceptedAt = fromOrderedJson<Instant>(json.at("acceptedAt")),
        .invitation = json.at("invitation").get<Invitation>(),
        .member = json.at("member").get<User>(),
        .memberProfile = optionalMember<MembershipProfile>(json, "memberProfile"),
        .workspace = json.at("workspace").get<Workspace>()};
}

void to_json(OrderedJson& json, const AcceptedWorkspaceInvitation& value) {
    json = OrderedJson{
        {"invitation", value.invitation}, {"user", value.user}, {"workspace", value.workspace}};
}

// The counterpart of the reader for a created invitation: here the invitation has to be in its
// accepted form.
void from_json(const OrderedJson& json, AcceptedWorkspaceInvitation& value) {
    value = AcceptedWorkspaceInvitation{json.at("invitation").get<AcceptedInvitation>(),
                                        json.at("user").get<User>(),
                                        json.at("workspace").get<Workspace>()};
}

// The profile is mandatory here, so its key is written even when the profile has no display name.
void to_json(OrderedJson& json, const UpdateWorkspaceMembershipProfileInput& value) {
    json = OrderedJson{{"profile", toOrderedJson(value.profile)},
                       {"userId", value.userId},
                       {"workspace", value.workspace}};
}

void from_json(const OrderedJson& json, UpdateWorkspaceMembershipProfileInput& value) {
    value = UpdateWorkspaceMembershipProfileInput{
        fromOrderedJson<MembershipProfile>(json.at("profile")), json.at("userId").get<UserId>(),
        json.at("workspace").get<Workspace>()};
}

void to_json(OrderedJson& json, const RemoveWorkspaceMemberInput& value) {
    json = OrderedJson{{"actorUserId", value.actorUserId},
                       {"memberUserId", value.memberUserId},
                       {"workspace", value.workspace}};
}

// Both ids are of type UserId, so swapping these two lines would still compile and would exchange
// the actor and the member to remove.
void from_json(const OrderedJson& json, RemoveWorkspaceMemberInput& value) {
    value = RemoveWorkspaceMemberInput{json.at("actorUserId").get<UserId>(),
                                       json.at("memberUserId").get<UserId>(),
                                       json.at("workspace").get<Workspace>()};
}

}  // namespace quorla::domain
