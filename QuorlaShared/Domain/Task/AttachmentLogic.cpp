/*
 * Checks attachment data and decides whether an upload fits its limits. New and stored attachments
 * share one builder, which returns the first error it meets or a TaskAttachment made from the
 * input's own strings. Upload authorisation is a separate path: resolveAttachmentUploadPolicy
 * turns workspace limits into a policy, and authorizeAttachmentUpload tests one file and the
 * current usage against it. Both paths use the same file name rules and work in doubles limited to
 * whole numbers that a double holds exactly.
 */
#include "Domain/Task/AttachmentLogic.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <utility>

#include "Domain/Core/JsonCoding.h"
#include "Domain/Core/NumberChecks.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Domain/Text/Base64Url.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {
namespace {

// Sixteen bytes take 22 characters of unpadded base64url: 128 bits at 6 bits each, rounded up.
constexpr std::size_t kAttachmentIdBytes = 16;
constexpr std::string_view kContentHashPrefix = "sha256:";
constexpr std::size_t kContentHashDigits = 64;
// In Unicode scalars of the NFC form, and applied to new input only.
constexpr std::size_t kFileNameMaxLength = 255;

bool isControlOrFormat(char32_t scalar) {
    // In ASCII, nearly every name's every scalar, only C0 controls and DEL are either.
    if (scalar < 0x80) {
        return scalar < 0x20 || scalar == 0x7F;
    }
    // Beyond ASCII the Unicode general category decides. The zero-width joiner U+200D is a format
    // character, so a file name with an emoji joined by it is refused.
    const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(scalar)));
    return category == U_CONTROL_CHAR || category == U_FORMAT_CHAR;
}

// A whole number above zero: finite, integral, at most 2^53-1.
bool isPositiveWholeNumber(double value) {
    return isIntegralWithin(value, 1, kMaximumSafeInteger);
}

// A whole number that is not negative; -0.0 counts as zero.
bool isNonNegativeWholeNumber(double value) {
    return isIntegralWithin(value, 0, kMaximumSafeInteger);
}

// One body for both JSON types. The keys are listed alphabetically, so the sorted nlohmann::json
// and the insertion-ordered ordered_json give the same order.
template <class Json>
Json encodeAttachmentInput(const CreateTaskAttachmentInput& input) {
    return Json{{"byteSize", input.byteSize},
                {"contentHash", input.contentHash},
                {"createdAt", input.createdAt},
                {"fileName", input.fileName},
                {"id", input.id},
                {"mimeType", input.mimeType},
                {"objectKey", input.objectKey}};
}

// The file name checks on a name already in NFC.
bool isUsableNfcFileName(std::string_view name, InputOrigin origin) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    std::size_t count = 0;
    // Declared outside the loop so that the last scalar is still at hand for the trailing
    // whitespace test.
    char32_t scalar = 0;
    // nextScalar moves `offset` on by one scalar, while the loop header counts scalars.
    for (std::size_t offset = 0; offset < name.size(); ++count) {
        scalar = nextScalar(name, offset);
        // Whitespace is refused only at the ends: "a b.pdf" passes, " a.pdf" fails here and "a.pdf
        // " fails after the loop. Nothing is trimmed. Both slashes are refused anywhere, so a name
        // cannot hold a path.
        if ((count == 0 && isTrimmableWhitespace(scalar)) || scalar == U'/' || scalar == U'\\' ||
            isControlOrFormat(scalar)) {
            return false;
        }
    }
    return !isTrimmableWhitespace(scalar) &&
           (origin != InputOrigin::newInput || count <= kFileNameMaxLength);
}

// Moves what the attachment keeps out of `input`: the identifier and the key derived from it are
// the input's own once compared, and a file name already in NFC is kept as it is.
std::expected<TaskAttachment, DomainError> buildTaskAttachment(CreateTaskAttachmentInput&& input,
                                                               InputOrigin origin) {
    // A view into `input`, as is `objectKey` below; both strings must stay in place until the
    // final return moves them.
    const std::string_view id = input.id.value;
    // ASCII only, so the byte count is the scalar count.
    if (!isCanonicalUnpaddedBase64Url(id, kAttachmentIdBytes)) {
        return std::unexpected(DomainError{kAttachmentIdInvalid});
    }
    // The key always follows from the identifier; a stored or sent key is only compared.
    const std::string_view objectKey = input.objectKey.value;
    // The prefix test must come first: substr throws when the key is shorter than the prefix.
    // Comparing the rest with the identifier avoids building the expected key.
    if (!objectKey.starts_with(AttachmentLogic::TASK_ATTACHMENT_OBJECT_KEY_PREFIX) ||
        objectKey.substr(AttachmentLogic::TASK_ATTACHMENT_OBJECT_KEY_PREFIX.size()) != id) {
        return std::unexpected(DomainError{kAttachmentObjectKeyInvalid});
    }
    if (!AttachmentLogic::isValidContentHash(input.contentHash.value)) {
        return std::unexpected(DomainError{kAttachmentContentHashInvalid});
    }
    std::string fileName = std::move(input.fileName.value);
    // Only a name not yet in NFC pays for a new string.
    if (!isNfc(fileName)) {
        fileName = toNfc(fileName);
    }
    if (!isUsableNfcFileName(fileName, origin)) {
        return std::unexpected(DomainError{kAttachmentFileNameInvalid});
    }
    // Stored attachments skip this, so one whose type is not in the supported list can still be
    // loaded. The type stays text in the result for the same reason.
    if (origin == InputOrigin::newInput &&
        !fromRawValue<AttachmentMimeType>(input.mimeType.value)) {
        return std::unexpected(DomainError{kAttachmentMimeTypeUnsupported});
    }
    // Zero bytes are refused. The limits per file are not applied here but in
    // authorizeAttachmentUpload.
    if (!isPositiveWholeNumber(input.byteSize)) {
        return std::unexpected(DomainError{kAttachmentByteSizeInvalid});
    }
    // Conversions of 64-bit seconds beyond 2^53 round, but never into the accepted range.
    const auto createdAt =
        InstantLogic::createInstant(static_cast<double>(input.createdAt.seconds),
                                    static_cast<double>(input.createdAt.nanoseconds));
    if (!createdAt) {
        return std::unexpected(DomainError{kAttachmentCreatedAtInvalid});
    }
    return TaskAttachment{.byteSize = input.byteSize,
                          .contentHash = AttachmentContentHash{std::move(input.contentHash.value)},
                          .createdAt = *createdAt,
                          .fileName = CanonicalText{std::move(fileName)},
                          .id = AttachmentId{std::move(input.id.value)},
                          .mimeType = std::move(input.mimeType),
                          .objectKey = TaskAttachmentObjectKey{std::move(input.objectKey.value)}};
}

}  // namespace

void to_json(nlohmann::json& json, const TaskAttachmentIdentity& identity) {
    json = nlohmann::json{{"id", identity.id}, {"objectKey", identity.objectKey}};
}

// The pair is read as it stands; the key is not compared with the identifier here.
void from_json(const nlohmann::json& json, TaskAttachmentIdentity& identity) {
    identity = TaskAttachmentIdentity{json.at("id").get<AttachmentId>(),
                                      json.at("objectKey").get<TaskAttachmentObjectKey>()};
}

void to_json(nlohmann::json& json, const CreateTaskAttachmentInput& input) {
    json = encodeAttachmentInput<nlohmann::json>(input);
}

void to_json(nlohmann::ordered_json& json, const CreateTaskAttachmentInput& input) {
    json = encodeAttachmentInput<nlohmann::ordered_json>(input);
}

// The type is read as plain text, so an unsupported one gets through decoding and is left to
// createTaskAttachment. A missing key throws.
void from_json(const nlohmann::json& json, CreateTaskAttachmentInput& input) {
    input = CreateTaskAttachmentInput{.byteSize = requireNumber(json, "byteSize"),
                                      .contentHash = json.at("contentHash").get<CanonicalText>(),
                                      .createdAt = json.at("createdAt").get<Instant>(),
                                      .fileName = json.at("fileName").get<CanonicalText>(),
                                      .id = json.at("id").get<CanonicalText>(),
                                      .mimeType = json.at("mimeType").get<CanonicalText>(),
                                      .objectKey = json.at("objectKey").get<CanonicalText>()};
}

// Returns the NFC form, which can differ from the argument: "e" followed by U+0301 comes back as
// the single scalar U+00E9. Length is counted after that, so 255 such pairs, 510 scalars as given,
// still fit.
std::optional<std::string> validateAttachmentFileName(std::string_view fileName,
                                                      InputOrigin origin) {
    std::string name = toNfc(fileName);
    if (!isUsableNfcFileName(name, origin)) {
        return std::nullopt;
    }
    return name;
}

namespace AttachmentLogic {

// Every accepted scalar is ASCII, so counting and testing bytes equals counting and testing
// scalars: a non-ASCII byte fails either way.
bool isValidContentHash(std::string_view hash) {
    if (!hash.starts_with(kContentHashPrefix)) {
        return false;
    }
    const std::string_view digits = hash.substr(kContentHashPrefix.size());
    if (digits.size() != kContentHashDigits) {
        return false;
    }
    // Every digit is looked at, without an early exit or a branch, so the loop compiles to wide
    // comparisons.
    unsigned char other = 0;
    for (const char digit : digits) {
        const auto byte = static_cast<unsigned char>(digit);
        // Subtracting in unsigned bytes wraps values below the start of a range to large numbers,
        // so one comparison tests both ends. '5' gives 5 in the first test and passes. 'g' gives
        // 55 and 6, fails both and sets the flag. 'A' gives 17 and 224, so uppercase hex is
        // refused.
        other |= static_cast<unsigned char>(static_cast<unsigned char>(byte - '0') > 9) &
                 static_cast<unsigned char>(static_cast<unsigned char>(byte - 'a') > 5);
    }
    return other == 0;
}

const std::vector<std::string>& attachmentMimeTypes() {
    // Built once on first use, in the order of kAllAttachmentMimeTypes; the returned reference
    // stays valid afterwards.
    static const std::vector<std::string> rawValues = [] {
        std::vector<std::string> values;
        for (AttachmentMimeType type : kAllAttachmentMimeTypes) {
            values.emplace_back(toRawValue(type));
        }
        return values;
    }();
    return rawValues;
}

std::expected<TaskAttachmentIdentity, DomainError> createTaskAttachmentIdentity(
    std::string_view id) {
    // ASCII only, so the byte count is the scalar count.
    if (!isCanonicalUnpaddedBase64Url(id, kAttachmentIdBytes)) {
        return std::unexpected(DomainError{kAttachmentIdInvalid});
    }
    // buildTaskAttachment accepts exactly this form, the prefix followed by the identifier, so the
    // two must change together.
    std::string objectKey(TASK_ATTACHMENT_OBJECT_KEY_PREFIX);
    objectKey += id;
    return TaskAttachmentIdentity{AttachmentId{std::string(id)},
                                  TaskAttachmentObjectKey{std::move(objectKey)}};
}

std::expected<TaskAttachment, DomainError> createTaskAttachment(CreateTaskAttachmentInput input) {
    return buildTaskAttachment(std::move(input), InputOrigin::newInput);
}

// Stored input is spared two checks only, the 255-scalar name limit and the supported type. A bad
// hash, a slash in the name or a size of zero still fails.
std::expected<TaskAttachment, DomainError> createTaskAttachmentFromStored(
    CreateTaskAttachmentInput input) {
    return buildTaskAttachment(std::move(input), InputOrigin::stored);
}

// Works only on the numbers in `input` and records nothing, so the caller must supply current
// counts. The order of the checks decides which error is returned when several apply.
std::expected<AuthorizedAttachmentUpload, DomainError> authorizeAttachmentUpload(
    const AuthorizeAttachmentUploadInput& input) {
    const AttachmentUploadPolicy& policy = input.policy;
    // Zero is a valid limit, and it then refuses every upload it applies to.
    const bool policyValid = isNonNegativeWholeNumber(policy.imageBytesPerFile) &&
                             isNonNegativeWholeNumber(policy.pdfBytesPerFile) &&
                             isNonNegativeWholeNumber(policy.storageBytesPerWorkspace) &&
                             isNonNegativeWholeNumber(policy.taskAttachmentCount);
    if (!policyValid) {
        return std::unexpected(DomainError{kAttachmentPolicyInvalid});
    }
    if (!input.isCurrentMember) {
        return std::unexpected(DomainError{kAttachmentMembershipRequired});
    }
    const auto mimeType = fromRawValue<AttachmentMimeType>(input.mimeType.value);
    if (!mimeType) {
        return std::unexpected(DomainError{kAttachmentMimeTypeUnsupported});
    }
    auto fileName = validateAttachmentFileName(input.fileName.value, InputOrigin::newInput);
    if (!fileName) {
        return std::unexpected(DomainError{kAttachmentFileNameInvalid});
    }
    if (!isPositiveWholeNumber(input.declaredByteSize)) {
        return std::unexpected(DomainError{kAttachmentByteSizeInvalid});
    }
    // The count is taken before this upload: with a limit of 3, a count of 2 passes and 3 fails. A
    // count that is not a whole number gives the same error.
    if (!isNonNegativeWholeNumber(input.currentTaskAttachmentCount) ||
        input.currentTaskAttachmentCount >= policy.taskAttachmentCount) {
        return std::unexpected(DomainError{kAttachmentTaskCountLimitExceeded});
    }
    // Every type other than PDF falls under the image limit, and so would a newly added type
    // unless this choice is extended.
    const double perFileLimit =
        *mimeType == AttachmentMimeType::pdf ? policy.pdfBytesPerFile : policy.imageBytesPerFile;
    if (input.declaredByteSize > perFileLimit) {
        return std::unexpected(DomainError{kAttachmentFileSizeLimitExceeded});
    }
    if (!isNonNegativeWholeNumber(input.workspaceAttachmentBytesUsed)) {
        return std::unexpected(DomainError{kAttachmentWorkspaceUsageInvalid});
    }
    // Summed in doubles: past 2^53 the sum rounds, and the bound below refuses it.
    const double storageAfterUpload = input.declaredByteSize + input.workspaceAttachmentBytesUsed;
    // Reaching the limit exactly is allowed: with 900 bytes used of 1000, a file of 100 passes and
    // one of 101 fails.
    if (!isIntegralWithin(storageAfterUpload, 0, kMaximumSafeInteger) ||
        storageAfterUpload > policy.storageBytesPerWorkspace) {
        return std::unexpected(DomainError{kAttachmentWorkspaceStorageLimitExceeded});
    }
    // The result carries the NFC name and the parsed type, not the text that was sent.
    return AuthorizedAttachmentUpload{.declaredByteSize = input.declaredByteSize,
                                      .fileName = CanonicalText{std::move(*fileName)},
                                      .mimeType = *mimeType};
}

std::expected<AttachmentUploadPolicy, DomainError> resolveAttachmentUploadPolicy(
    const WorkspaceLimits& limits) {
    const auto image = limits.finite(WorkspaceLimitKey::attachmentImageFileSizeLimitBytes);
    const auto pdf = limits.finite(WorkspaceLimitKey::attachmentPdfFileSizeLimitBytes);
    const auto storage = limits.finite(WorkspaceLimitKey::workspaceAttachmentStorageLimitBytes);
    const auto count = limits.finite(WorkspaceLimitKey::taskAttachmentCountPerTask);
    // All four limits must have a value; a single empty one makes the whole policy invalid instead
    // of standing for "no limit".
    if (!image || !pdf || !storage || !count) {
        return std::unexpected(DomainError{kAttachmentPolicyInvalid});
    }
    // The workspace's count can lower the number of attachments per task but never raise it above
    // TASK_ATTACHMENT_LIMIT. The cast gives std::min two arguments of one type.
    constexpr auto kCountCap = static_cast<std::int64_t>(TASK_ATTACHMENT_LIMIT);
    // Ranges are not checked here. A negative limit would be refused by authorizeAttachmentUpload,
    // with the same error code.
    return AttachmentUploadPolicy{
        .imageBytesPerFile = static_cast<double>(*image),
        .pdfBytesPerFile = static_cast<double>(*pdf),
        .storageBytesPerWorkspace = static_cast<double>(*storage),
        .taskAttachmentCount = static_cast<double>(std::min(*count, kCountCap))};
}

}  // namespace AttachmentLogic
}  // namespace quorla::domain

// Combines all seven fields. Inputs that compare equal must hash equal, so only fields that take
// part in equality may be added.
std::size_t std::hash<quorla::domain::CreateTaskAttachmentInput>::operator()(
    const quorla::domain::CreateTaskAttachmentInput& input) const {
    using namespace quorla::domain;
    const std::hash<CanonicalText> hashText;
    std::size_t seed = hashNumber(input.byteSize);
    seed = hashCombine(seed, hashText(input.contentHash));
    seed = hashCombine(seed, std::hash<Instant>{}(input.createdAt));
    seed = hashCombine(seed, hashText(input.fileName));
    seed = hashCombine(seed, hashText(input.id));
    seed = hashCombine(seed, hashText(input.mimeType));
    return hashCombine(seed, hashText(input.objectKey));
}
