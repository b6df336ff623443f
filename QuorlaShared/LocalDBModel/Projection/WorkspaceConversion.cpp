// The workspace and membership conversions of the projection converter.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/NumberChecks.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/MembershipLogic.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Domain/Workspace/WorkspaceLogic.h"
#include "FirestoreContract/FirestoreJSON.h"
#include "LocalDBModel/Projection/ConversionSteps.h"
#include "LocalDBModel/Projection/ProjectionErrorCodes.h"
#include "LocalDBModel/Projection/ProjectionJSON.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"

namespace quorla::local_db::ProjectionConverter {

namespace {

using conversion_steps::StepResult;
using conversion_steps::withDomainReason;
using domain::MembershipAvatar;
using domain::StoredDisplayMap;
using domain::StoredDisplayValue;

// These texts are both written to the kind column and compared when it is read. If one were
// changed, rows already stored with the old text would read back as an unknown avatar.
constexpr char kEmojiAvatarKind[] = "EMOJI";
constexpr char kImageAvatarKind[] = "IMAGE";

// The eight avatar columns of a membership row.
struct AvatarColumns {
    // The kind is the only column that every avatar fills. The other seven default to empty, so a
    // writer names just the ones it has.
    std::string kind;
    std::optional<std::string> emoji{};
    std::optional<std::int64_t> byteSize{};
    std::optional<std::int64_t> height{};
    std::optional<std::string> mimeType{};
    std::optional<std::string> objectKey{};
    std::optional<std::int64_t> version{};
    std::optional<std::int64_t> width{};
};

// An integer, or a whole number in -2^63 <= x < 2^63; none for anything else.
std::optional<std::int64_t> rawAvatarInteger(const StoredDisplayMap& raw, std::string_view key) {
    // A missing key, a value of another type and a number that does not fit all end as an empty
    // column, so the writer does not fail on raw data.
    const StoredDisplayValue* value = raw.find(key);
    if (!value) {
        return std::nullopt;
    }
    // A stored integer is returned as it is. Passing it through a double would lose exactness for
    // values beyond 2^53.
    if (const auto* integer = std::get_if<std::int64_t>(&value->value)) {
        return *integer;
    }
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    const auto* number = std::get_if<double>(&value->value);
    // A double counts only if it is whole and fits: 640.0 gives 640, while 640.5 gives none. The
    // equality test excludes 2^63, the upper end of the range, which the cast below could not
    // represent.
    if (!number || !domain::isIntegralWithin(*number, -kTwoToThe63, kTwoToThe63) ||
        *number == kTwoToThe63) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*number);
}

// Only a string value counts; numbers are not turned into text. An empty string is still a present
// value, which matters because readAvatar counts the columns that are present.
std::optional<std::string> rawAvatarText(const StoredDisplayMap& raw, std::string_view key) {
    const StoredDisplayValue* value = raw.find(key);
    const auto* text = value ? std::get_if<std::string>(&value->value) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

// std::visit picks the overload that matches the avatar's case. It needs one for each alternative,
// so a new kind of avatar has to get its overload here before the code builds.
struct AvatarColumnWriter {
    AvatarColumns operator()(const MembershipAvatar::Emoji& avatar) const {
        return {.kind = kEmojiAvatarKind, .emoji = avatar.emoji};
    }
    AvatarColumns operator()(const domain::ImageAvatar& avatar) const {
        return {.kind = kImageAvatarKind,
                .emoji = std::nullopt,
                .byteSize = avatar.byteSize,
                .height = avatar.height,
                .mimeType = std::string(domain::toRawValue(avatar.mimeType)),
                .objectKey = avatar.objectKey,
                .version = avatar.version,
                .width = avatar.width};
    }
    // An avatar that was not understood keeps its raw kind text, so the kind survives being
    // written and read again.
    AvatarColumns operator()(const MembershipAvatar::Unknown& avatar) const {
        // Only an unknown avatar of the image kind that still has its raw fields can fill the
        // image columns. For other kinds, or without raw fields, the row keeps the kind alone.
        if (avatar.rawKind != kImageAvatarKind || !avatar.rawValue) {
            return {.kind = avatar.rawKind};
        }
        const StoredDisplayMap& raw = *avatar.rawValue;
        // Each field is picked on its own, so a field that is missing or of the wrong type leaves
        // only its own column empty.
        return {.kind = avatar.rawKind,
                .emoji = std::nullopt,
                .byteSize = rawAvatarInteger(raw, "byteSize"),
                .height = rawAvatarInteger(raw, "height"),
                .mimeType = rawAvatarText(raw, "mimeType"),
                .objectKey = rawAvatarText(raw, "objectKey"),
                .version = rawAvatarInteger(raw, "version"),
                .width = rawAvatarInteger(raw, "width")};
    }
};

// No overrides still give a text, that of an empty object, which readOverrides accepts and turns
// back into no overrides.
std::string overridesText(const domain::MembershipNotificationOverrides& overrides) {
    firestore::FirestoreMap members;
    for (const auto& [key, enabled] : overrides.storage) {
        members.set(key, firestore::FirestoreValue{enabled});
    }
    return canonicalProjectionJSONText(firestore::FirestoreValue{std::move(members)});
}

MembershipProjectionRecord toMembershipRow(const domain::Membership& membership,
                                           ProjectionVersion version) {
    // The avatar is flattened into a local first, so that its strings can be moved into the record
    // one by one. Each is moved just once, and the local is not used after that.
    AvatarColumns avatar = std::visit(AvatarColumnWriter{}, membership.profile.avatar.value);
    // The role is stored as its raw text, which readMembership must recognise again. The joined-at
    // instant is not optional, so both its columns are always filled.
    return MembershipProjectionRecord{
        .avatarByteSize = avatar.byteSize,
        .avatarEmoji = domain::toCanonicalText(std::move(avatar.emoji)),
        .avatarHeight = avatar.height,
        .avatarKind = {std::move(avatar.kind)},
        .avatarMimeType = domain::toCanonicalText(std::move(avatar.mimeType)),
        .avatarObjectKey = domain::toCanonicalText(std::move(avatar.objectKey)),
        .avatarVersion = avatar.version,
        .avatarWidth = avatar.width,
        .displayName = domain::toCanonicalText(membership.profile.displayName),
        .joinedAtNanoseconds = membership.joinedAt.nanoseconds,
        .joinedAtSeconds = membership.joinedAt.seconds,
        .notificationMuted = membership.notificationSettings.muted,
        .notificationOverridesJson = overridesText(membership.notificationSettings.overrides),
        .projectionVersion = version.rawValue,
        .role = std::string(domain::toRawValue(membership.role)),
        .userId = membership.userId.value,
        .workspaceId = membership.workspaceId.value};
}

// The kind column decides which other columns are looked at. Image columns in an emoji row are
// ignored, and so is an emoji in an image row.
StepResult<MembershipAvatar> readAvatar(const MembershipProjectionRecord& row) {
    if (row.avatarKind.value == kEmojiAvatarKind) {
        // An emoji row without its emoji is an error, not an unknown avatar.
        if (!row.avatarEmoji) {
            return std::unexpected(std::string(kInvalidMembershipAvatarProjection));
        }
        return MembershipAvatar{MembershipAvatar::Emoji{row.avatarEmoji->value}};
    }
    // A kind that is neither of the two known texts is kept, not rejected. Its raw fields are left
    // empty, since the row has no place for them.
    if (row.avatarKind.value != kImageAvatarKind) {
        return MembershipAvatar{MembershipAvatar::Unknown{row.avatarKind.value, std::nullopt}};
    }
    // Each has_value adds 0 or 1, so the sum runs from 0 to 6. The emoji column is not counted.
    const int present = row.avatarByteSize.has_value() + row.avatarHeight.has_value() +
                        row.avatarMimeType.has_value() + row.avatarObjectKey.has_value() +
                        row.avatarVersion.has_value() + row.avatarWidth.has_value();
    // This is the row that AvatarColumnWriter makes for an unknown image avatar without raw
    // fields, so it reads back as the same unknown avatar.
    if (present == 0) {
        return MembershipAvatar{MembershipAvatar::Unknown{kImageAvatarKind, std::nullopt}};
    }
    // A partly filled image is rejected: a row with five of the six columns fails. Past this point
    // all six hold a value, which the dereferences below depend on.
    if (present != 6) {
        return std::unexpected(std::string(kInvalidMembershipAvatarProjection));
    }
    // The stored integers become doubles because the input type takes its numbers in that form;
    // they stay exact up to 2^53. The values are checked again here, so six filled columns alone
    // do not make a valid image avatar.
    return withDomainReason(domain::MembershipProfileLogic::imageAvatarFromStored(
        domain::ImageAvatarInput{.byteSize = static_cast<double>(*row.avatarByteSize),
                                 .height = static_cast<double>(*row.avatarHeight),
                                 .mimeType = row.avatarMimeType->value,
                                 .objectKey = row.avatarObjectKey->value,
                                 .version = static_cast<double>(*row.avatarVersion),
                                 .width = static_cast<double>(*row.avatarWidth)}));
}

StepResult<domain::MembershipNotificationOverrides> readOverrides(const std::string& json) {
    const auto invalid = std::unexpected(std::string(kInvalidNotificationOverridesProjection));
    const auto parsed = firestore::firestoreValueFromJson(json);
    // Text that does not parse and JSON that is not an object, such as an array, both end as a
    // null pointer and give the same failure.
    const auto* object = parsed ? parsed->getIf<firestore::FirestoreMap>() : nullptr;
    if (!object) {
        return invalid;
    }
    std::vector<std::pair<std::string, bool>> entries;
    for (const auto& [key, value] : object->entries()) {
        // The value must be a real boolean; 1 or "true" does not count. One bad entry rejects the
        // whole set instead of being skipped, so no override is lost unnoticed.
        const bool* enabled = value.getIf<bool>();
        if (!enabled) {
            return invalid;
        }
        entries.emplace_back(key, *enabled);
    }
    return domain::MembershipNotificationOverrides::fromEntries(entries);
}

// Each step returns its reason as plain text, and fromWorkspaceProjection adds the entity. The
// first failing step ends the reading, so a row with a bad role and a bad user id reports the
// role.
StepResult<domain::Membership> readMembership(const MembershipProjectionRecord& row) {
    // Unlike an avatar kind or a workspace kind, a role that is not known has no fallback and
    // fails the row.
    const auto role = domain::fromRawValue<domain::MembershipRole>(row.role.value);
    if (!role) {
        return std::unexpected(std::string(kUnknownMembershipRole));
    }
    auto userId = withDomainReason(domain::Identifiers::createUserId(row.userId.value));
    if (!userId) {
        return std::unexpected(std::move(userId.error()));
    }
    auto workspaceId =
        withDomainReason(domain::Identifiers::createWorkspaceId(row.workspaceId.value));
    if (!workspaceId) {
        return std::unexpected(std::move(workspaceId.error()));
    }
    const auto joinedAt =
        conversion_steps::readInstant(row.joinedAtSeconds, row.joinedAtNanoseconds);
    if (!joinedAt) {
        return std::unexpected(joinedAt.error());
    }
    auto avatar = readAvatar(row);
    if (!avatar) {
        return std::unexpected(std::move(avatar.error()));
    }
    auto overrides = readOverrides(row.notificationOverridesJson.value);
    if (!overrides) {
        return std::unexpected(std::move(overrides.error()));
    }
    // All parts have been checked singly by now; their combination goes through createMembership,
    // whose result is returned as it is.
    return domain::MembershipLogic::createMembership(domain::CreateMembershipInput{
        .joinedAt = *joinedAt,
        .notificationSettings =
            domain::MembershipNotificationSettings{row.notificationMuted, std::move(*overrides)},
        .profile =
            domain::MembershipProfile{std::move(*avatar), domain::plainText(row.displayName)},
        .role = *role,
        .userId = std::move(*userId),
        .workspaceId = std::move(*workspaceId)});
}

}  // namespace

WorkspaceProjection toWorkspaceProjection(const domain::Workspace& workspace,
                                          ProjectionVersion version,
                                          const LocalWorkspaceFigures& figures) {
    // The raw kind wins over the enum, so a kind this code does not know is written back with the
    // text it was read with. The figures come from the caller and not from the workspace, and
    // fromWorkspaceProjection does not read them back.
    WorkspaceProjection projection{
        .memberships = {},
        .workspace = WorkspaceProjectionRecord{
            .id = workspace.id.value,
            .kind = workspace.rawKind ? *workspace.rawKind
                                      : std::string(domain::toRawValue(workspace.kind)),
            .name = workspace.name,
            .compressAttachmentImages = workspace.compressAttachmentImages,
            .projectionVersion = version.rawValue,
            .attachmentBytesUsed = figures.attachmentBytesUsed,
            .limitsJson = workspaceLimitsText(figures.limits),
            .aiExtractionUsageJson =
                figures.aiExtractionUsage
                    ? std::optional<domain::CanonicalText>(
                          workspaceAIExtractionUsageText(*figures.aiExtractionUsage))
                    : std::nullopt}};
    projection.memberships.reserve(workspace.memberships.size());
    // Each membership row gets the same version as the workspace row; reading refuses a set in
    // which they differ.
    for (const domain::Membership& membership : workspace.memberships) {
        projection.memberships.push_back(toMembershipRow(membership, version));
    }
    return projection;
}

ConversionResult<domain::Workspace> fromWorkspaceProjection(
    const WorkspaceProjectionRecord& workspace,
    const std::vector<MembershipProjectionRecord>& memberships) {
    using conversion_steps::conversionFailure;
    constexpr auto entity = ProjectionEntity::workspace;
    // Testing this one version is enough, because the loop below requires each membership row to
    // have the same one.
    if (!isValidProjectionVersion(workspace.projectionVersion)) {
        return conversionFailure(entity, kMismatchedWorkspaceProjection);
    }
    // The whole set is matched before any membership is read, so a row of another workspace is
    // reported as a mismatch and not as a fault in its contents. An empty list passes.
    for (const MembershipProjectionRecord& row : memberships) {
        // Identifiers compare as bytes, not as the rows' canonically equivalent texts.
        if (row.projectionVersion != workspace.projectionVersion ||
            row.workspaceId.value != workspace.id.value) {
            return conversionFailure(entity, kMismatchedWorkspaceProjection);
        }
    }
    // Exact texts only: "personal" or "UNKNOWN" stay an unknown kind that keeps its text.
    const auto knownKind = domain::fromRawValue<domain::WorkspaceKind>(workspace.kind.value);
    // The second test matters when the text matches the enumerator for unknown itself: it is then
    // treated as unrecognised, and the text is kept.
    const bool isKnown = knownKind && *knownKind != domain::WorkspaceKind::unknown;
    auto id = domain::Identifiers::createWorkspaceId(workspace.id.value);
    if (!id) {
        return conversionFailure(entity, id.error().code);
    }
    std::vector<domain::Membership> members;
    members.reserve(memberships.size());
    for (const MembershipProjectionRecord& row : memberships) {
        auto membership = readMembership(row);
        if (!membership) {
            // The error is already a plain reason text here, while the errors of the id and
            // workspace steps carry theirs in a code member.
            return conversionFailure(entity, std::move(membership.error()));
        }
        members.push_back(std::move(*membership));
    }
    // Kind and raw text complement each other: a known kind is passed without raw text, and any
    // other text is passed as the unknown kind together with that text. The assembled workspace
    // can still be refused as a whole, even when each member was read without a fault.
    auto stored = domain::WorkspaceLogic::createWorkspaceFromStored(domain::makeWorkspace(
        std::move(*id), isKnown ? *knownKind : domain::WorkspaceKind::unknown, std::move(members),
        workspace.name.value, workspace.compressAttachmentImages,
        isKnown ? std::nullopt : std::optional(workspace.kind.value)));
    if (!stored) {
        return conversionFailure(entity, stored.error().code);
    }
    return std::move(*stored);
}

}  // namespace quorla::local_db::ProjectionConverter
