/*
 * Reads a feed in three steps, each reached only when the one before it succeeded: the outer JSON
 * yields payload and signature bytes, the signature is verified over those bytes, and then the
 * payload is parsed as JSON and its members are checked. The helpers answer with nothing on a
 * failure, and verifiedUpdateRelease turns the step that failed into its error code.
 */
#include "MacUpdater/Feed/UpdateFeedRelease.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "Domain/Text/Base64.h"
#include "Domain/Text/UnicodeText.h"
#include "MacUpdater/Feed/Ed25519Signature.h"
#include "MacUpdater/Feed/UpdateConfiguration.h"
#include "MacUpdater/MacUpdaterErrorCodes.h"

namespace quorla::mac_updater {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kDisplayVersionMaximumScalars = 64;
// 1,099,511,627,776 bytes, one tebibyte.
constexpr std::uint64_t kReleaseMaximumLength = std::uint64_t{1} << 40;
constexpr std::size_t kSha256HexDigits = 64;

struct SignedPayload {
    std::vector<std::uint8_t> payload;
    std::vector<std::uint8_t> signature;
};

std::optional<Json> parsedJson(std::string_view text) {
    // The last argument turns parse exceptions off: ill-formed text gives a discarded value. An
    // array or a bare number is well-formed JSON but is refused too, since the callers look up
    // members.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    return json;
}

// Absent, not a string and not strict base64 all give the same empty answer; envelopeOf does not
// tell them apart.
std::optional<std::vector<std::uint8_t>> base64Member(const Json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string()) {
        return std::nullopt;
    }
    return domain::decodeStrictBase64(member->get_ref<const std::string&>());
}

std::optional<SignedPayload> envelopeOf(std::string_view feed) {
    const auto envelope = parsedJson(feed);
    if (!envelope) {
        return std::nullopt;
    }
    auto payload = base64Member(*envelope, "payload");
    auto signature = base64Member(*envelope, "signature");
    if (!payload || !signature) {
        return std::nullopt;
    }
    return SignedPayload{std::move(*payload), std::move(*signature)};
}

// The pointer leads into `object` and holds only as long as that value lives and is unchanged.
const std::string* stringMember(const Json& object, const char* key) {
    const auto member = object.find(key);
    return member != object.end() && member->is_string() ? &member->get_ref<const std::string&>()
                                                         : nullptr;
}

// The installer compares digests as plain text and builds file names from this one, so letter case
// matters, and a digest made of hex digits alone cannot carry a path separator into those names.
bool isSha256Hex(const std::string& text) {
    return text.size() == kSha256HexDigits && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<UpdateFeedRelease> releaseOf(const std::vector<std::uint8_t>& payload) {
    const auto release =
        parsedJson({reinterpret_cast<const char*>(payload.data()), payload.size()});
    if (!release) {
        return std::nullopt;
    }
    const std::string* version = stringMember(*release, "version");
    const std::string* displayVersion = stringMember(*release, "displayVersion");
    const std::string* archiveURL = stringMember(*release, "archiveURL");
    const std::string* sha256 = stringMember(*release, "sha256");
    const auto length = release->find("length");
    const auto informationOnly = release->find("informationOnly");
    // A length written as 1.0 or 1e3 is a floating-point number to the parser and is refused here.
    if (version == nullptr || displayVersion == nullptr || archiveURL == nullptr ||
        sha256 == nullptr || length == release->end() || !length->is_number_integer()) {
        return std::nullopt;
    }
    auto parsedVersion = app_logic::AppSemanticVersion::parse(*version);
    // The parser refuses ill-formed UTF-8, so the scalars count as written.
    const std::size_t displayScalars = domain::scalarCount(*displayVersion);
    // The parser stores an integer without a minus sign as unsigned, so -5 takes the false branch;
    // reading it as unsigned would wrap it to a huge length.
    const bool lengthInRange = length->is_number_unsigned()
                                   ? length->get<std::uint64_t>() >= 1 &&
                                         length->get<std::uint64_t>() <= kReleaseMaximumLength
                                   : false;
    // An absent flag counts as false, but one that is null or the string "true" refuses the whole
    // release.
    const bool flagReads = informationOnly == release->end() || informationOnly->is_boolean();
    if (!parsedVersion || displayScalars < 1 || displayScalars > kDisplayVersionMaximumScalars ||
        !isAcceptedUpdateURL(*archiveURL) || !lengthInRange || !isSha256Hex(*sha256) ||
        !flagReads) {
        return std::nullopt;
    }
    // The strings are copied because the pointers lead into the local JSON value, which ends with
    // this function.
    return UpdateFeedRelease{
        .version = std::move(*parsedVersion),
        .displayVersion = *displayVersion,
        .archiveURL = *archiveURL,
        .length = length->get<std::uint64_t>(),
        .sha256 = *sha256,
        .informationOnly = informationOnly != release->end() && informationOnly->get<bool>()};
}

}  // namespace

std::expected<UpdateFeedRelease, std::string_view> verifiedUpdateRelease(
    std::string_view feed, std::span<const std::uint8_t> publicKey) {
    const auto envelope = envelopeOf(feed);
    if (!envelope) {
        return std::unexpected(kUpdaterFeedError);
    }
    // The signature covers the decoded bytes, neither their base64 text nor a rewritten JSON, and
    // the same bytes go to releaseOf: what is read is exactly what was verified.
    if (!verifiesEd25519(publicKey, envelope->payload, envelope->signature)) {
        return std::unexpected(kUpdaterSignatureError);
    }
    auto release = releaseOf(envelope->payload);
    if (!release) {
        return std::unexpected(kUpdaterReleaseError);
    }
    return std::move(*release);
}

}  // namespace quorla::mac_updater
