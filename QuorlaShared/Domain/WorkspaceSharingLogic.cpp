/*
 * Checks that a string has the text form of 32 bytes and wraps it as a token or a digest; both
 * factories share the one check, so a digest given as a token is not caught here.
 */
#include "Domain/WorkspaceSharingLogic.h"

#include <algorithm>
#include <string_view>

namespace quorla::domain::WorkspaceSharingLogic {
namespace {

// 32 bytes are 256 bits; 43 base64 digits carry 258, so the last digit's two low bits are zero.
constexpr std::size_t kTokenTextLength = 43;
constexpr std::string_view kBase64UrlAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
// The digits at multiples of 4 in the alphabet: E is 4, 000100, while B is 1, 000001, and would
// set a spare bit.
constexpr std::string_view kFinalDigits = "AEIMQUYcgkosw048";

bool hasTokenFormat(std::string_view text) {
    // The length test comes first, so text.back() is not reached on an empty string.
    return text.size() == kTokenTextLength &&
           std::ranges::all_of(
               text.substr(0, kTokenTextLength - 1),
               [](char byte) { return kBase64UrlAlphabet.find(byte) != std::string_view::npos; }) &&
           kFinalDigits.find(text.back()) != std::string_view::npos;
}

}  // namespace

std::expected<InvitationToken, DomainError> createInvitationToken(std::string value) {
    if (!hasTokenFormat(value)) {
        return std::unexpected(DomainError{"INVALID_INVITATION_TOKEN"});
    }
    return InvitationToken{std::move(value)};
}

std::expected<InvitationTokenDigest, DomainError> createInvitationTokenDigest(std::string value) {
    if (!hasTokenFormat(value)) {
        return std::unexpected(DomainError{"INVALID_INVITATION_TOKEN_DIGEST"});
    }
    return InvitationTokenDigest{std::move(value)};
}

}  // namespace quorla::domain::WorkspaceSharingLogic
