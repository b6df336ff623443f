/*
 * Picks a member's colour slot from a hash of the user id and builds the address of an uploaded
 * image from a configured base and an object key. The resolution joins the two: it takes the slot
 * first, then checks the base, then chooses by the kind of avatar. Nothing is stored between
 * calls, so equal inputs give equal results.
 */
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayLogic.h"

#include <variant>

#include "AppLogic/Web/WebUrl.h"
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayError.h"
#include "Domain/Text/AsciiCase.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Workspace/AvatarObjectKeyLogic.h"
#include "RPCContract/Common/UrlHost.h"

namespace quorla::app_logic::MembershipAvatarDisplayLogic {
namespace {

constexpr std::uint32_t kAvatarFnvOffsetBasis = 2166136261U;
constexpr std::uint32_t kAvatarFnvPrime = 16777619U;

bool isPresentAndNotEmpty(const std::optional<std::string>& part) {
    return part && !part->empty();
}

// The base's parts once it is a plain https address, or http to a loopback host; empty user,
// password, query and fragment parts are allowed and dropped when the address is rebuilt.
rpc_contract::UrlParts validatedBase(const std::string& publicAssetsBaseURL) {
    auto parts = appendingURLPath(publicAssetsBaseURL);
    // Plain http passes only when the host has a canonical form and that form is loopback; a
    // missing host is tried as empty text.
    const auto isPlainToLoopback = [](const rpc_contract::UrlParts& base) {
        const auto host = rpc_contract::canonicalUrlHost(base.host.value_or(""));
        return base.scheme == "http" && host && rpc_contract::isLoopbackHost(*host);
    };
    if (!parts || (parts->scheme != "https" && !isPlainToLoopback(*parts)) ||
        isPresentAndNotEmpty(parts->user) || isPresentAndNotEmpty(parts->password) ||
        isPresentAndNotEmpty(parts->query) || isPresentAndNotEmpty(parts->fragment)) {
        throw MembershipAvatarDisplayError::invalidPublicAssetsBaseURL;
    }
    return *std::move(parts);
}

}  // namespace

std::int64_t paletteIndex(std::string_view userId, std::int64_t paletteSize) {
    if (paletteSize <= 0) {
        throw MembershipAvatarDisplayError::emptyPalette;
    }
    // The arithmetic is unsigned 32-bit and relies on wrapping at each multiplication. Whole
    // scalars are mixed in, not UTF-8 bytes, so hashing bytes instead would move users with
    // non-ASCII ids to other slots. For example, "a" hashes to 0xE40C292C, which gives slot 4 of
    // 8.
    std::uint32_t hash = kAvatarFnvOffsetBasis;
    for (const char32_t scalar : domain::toScalars(userId)) {
        hash = (hash ^ static_cast<std::uint32_t>(scalar)) * kAvatarFnvPrime;
    }
    return static_cast<std::int64_t>(hash % static_cast<std::uint64_t>(paletteSize));
}

std::optional<std::string> publicImageURL(std::string_view objectKey,
                                          const std::optional<std::string>& publicAssetsBaseURL) {
    if (!publicAssetsBaseURL) {
        return std::nullopt;
    }
    // Checked before the key, so a bad base throws even when the key would have given none.
    const auto base = validatedBase(*publicAssetsBaseURL);
    if (!domain::AvatarObjectKeyLogic::isValid(objectKey)) {
        return std::nullopt;
    }
    const bool plain = base.scheme == "http";
    std::string address =
        (plain ? "http://" : "https://") + domain::asciiLowercased(base.host.value_or(""));
    // A port that is the scheme's default is left out: 443 on https disappears, while 8443 becomes
    // ":8443".
    if (const auto port = urlPortNumber(base.port); port && *port != (plain ? 80 : 443)) {
        address += ":" + std::to_string(*port);
    }
    address += base.path;
    // Exactly one slash is added when the path lacks it, so "/a" becomes "/a/" and the key starts
    // a new path segment.
    if (!address.ends_with('/')) {
        address += '/';
    }
    address += objectKey;
    return address;
}

MembershipAvatarDisplay resolve(const domain::MembershipProfile& profile,
                                const domain::UserId& userId,
                                const std::optional<std::string>& publicAssetsBaseURL,
                                const std::vector<MembershipAvatarPaletteEntry>& palette) {
    // Runs first, so an empty palette is reported ahead of a bad base, and the index is within the
    // palette when it is used below.
    const auto index = paletteIndex(userId.value, static_cast<std::int64_t>(palette.size()));
    if (publicAssetsBaseURL) {
        // Called only for its exception: without it, an emoji avatar would hide a bad base that an
        // image avatar reports.
        validatedBase(*publicAssetsBaseURL);
    }
    const auto& entry = palette[static_cast<std::size_t>(index)];
    if (const auto* emoji = std::get_if<domain::MembershipAvatar::Emoji>(&profile.avatar.value)) {
        return {MembershipAvatarDisplay::Emoji{.emoji = emoji->emoji, .palette = entry}};
    }
    if (const auto* image = std::get_if<domain::ImageAvatar>(&profile.avatar.value)) {
        return {MembershipAvatarDisplay::Image{
            .uri = publicImageURL(image->objectKey, publicAssetsBaseURL), .palette = entry}};
    }
    return {MembershipAvatarDisplay::Image{.uri = std::nullopt, .palette = entry}};
}

}  // namespace quorla::app_logic::MembershipAvatarDisplayLogic
