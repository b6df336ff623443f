#include "AppLogic/WorkspaceSharing/InvitationLinkLogic.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "AppLogic/Web/WebUrl.h"
#include "Domain/Text/AsciiCase.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "RPCContract/Common/UrlPartText.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::app_logic::InvitationLinkLogic {
namespace {

using Resolution = InvitationLinkResolution;
using Continuation = InvitationLinkContinuation;
using Action = InvitationLinkAction;

constexpr std::uint32_t kInvitationLinkHttpsPort = 443;
constexpr std::uint32_t kInvitationLinkHttpPort = 80;
constexpr std::string_view kInvitationLinkScheme = "quorla";
constexpr std::string_view kInvitationLinkHost = "joingroup";
constexpr std::string_view kInvitationCodeItem = "code";

bool isInvitationTagLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isInvitationTagLetterOrDigit(char c) {
    return isInvitationTagLetter(c) || (c >= '0' && c <= '9');
}

// 2 to 8 ASCII letters, then any number of "-" and 1 to 8 ASCII letters or digits.
bool isInvitationLanguageTag(std::string_view tag) {
    const auto pieces = rpc_contract::splitUrlText(tag, '-');
    const auto fits = [](std::string_view piece, std::size_t least, auto isAllowed) {
        return piece.size() >= least && piece.size() <= 8 && std::ranges::all_of(piece, isAllowed);
    };
    return fits(pieces.front(), 2, isInvitationTagLetter) &&
           std::all_of(pieces.begin() + 1, pieces.end(), [&fits](std::string_view piece) {
               return fits(piece, 1, isInvitationTagLetterOrDigit);
           });
}

// The whole percent-encoded path is "/i", or "/", a language tag and "/i"; case-sensitive.
bool isInvitationPath(std::string_view path) {
    constexpr std::string_view end = "/i";
    if (path == end) {
        return true;
    }
    // Any other path that starts with "/" and ends with "/i" is longer than "/i", so the text
    // between the two is there to read (empty for "//i", which is no tag).
    return path.starts_with('/') && path.ends_with(end) &&
           isInvitationLanguageTag(path.substr(1, path.size() - 1 - end.size()));
}

// A missing or empty port is the scheme's (443, or 80 for http); none for a port above 65535,
// which no origin has.
std::optional<std::uint32_t> invitationLinkPort(const std::optional<std::string>& port,
                                                std::string_view scheme) {
    if (!port || port->empty()) {
        return scheme == "http" ? kInvitationLinkHttpPort : kInvitationLinkHttpsPort;
    }
    return urlPortNumber(port);
}

// `scheme` is the link's, lower-cased: it must be the origin's, and the origin one the
// application may be configured with (plain http only to a loopback host).
bool isOnInvitationOrigin(const rpc_contract::UrlParts& link, std::string_view scheme,
                          std::string_view expectedWebOrigin) {
    const auto origin = rpc_contract::parseUrlParts(expectedWebOrigin);
    if (!origin || !origin->scheme || domain::asciiLowercased(*origin->scheme) != scheme ||
        !canonicalWebOrigin(expectedWebOrigin)) {
        return false;
    }
    const bool sameHost = link.host && origin->host ? domain::asciiLowercased(*link.host) ==
                                                          domain::asciiLowercased(*origin->host)
                                                    : !link.host && !origin->host;
    const auto linkPort = invitationLinkPort(link.port, scheme);
    return sameHost && linkPort && linkPort == invitationLinkPort(origin->port, scheme) &&
           isInvitationPath(link.path);
}

bool isInvitationSchemeLink(const rpc_contract::UrlParts& link) {
    return link.host && domain::asciiLowercased(*link.host) == kInvitationLinkHost &&
           link.path.empty() && (!link.port || link.port->empty());
}

// Exactly one item named "code" (names and values percent-decoded, split at "&" only) whose
// value is an invitation token.
Resolution invitationTokenOfQuery(const std::optional<std::string>& query) {
    if (!query) {
        return {Resolution::Invalid{}};
    }
    // Outer none: no "code" item yet; inner none: an item without "=".
    std::optional<std::optional<std::string>> code;
    for (const std::string_view item : rpc_contract::splitUrlText(*query, '&')) {
        const std::size_t equals = item.find('=');
        if (rpc_contract::percentDecoded(item.substr(0, equals)) != kInvitationCodeItem) {
            continue;
        }
        if (code) {
            return {Resolution::Invalid{}};
        }
        code = equals == std::string_view::npos
                   ? std::nullopt
                   : std::optional(rpc_contract::percentDecoded(item.substr(equals + 1)));
    }
    if (!code || !*code) {
        return {Resolution::Invalid{}};
    }
    auto token = domain::WorkspaceSharingLogic::createInvitationToken(std::move(**code));
    if (!token) {
        return {Resolution::Invalid{}};
    }
    return {Resolution::Token{std::move(token->value)}};
}

// The step after a recognised link arrived or time passed: expiry first, then what the session
// allows.
InvitationLinkTransition settledInvitation(InvitationLinkState working,
                                           InvitationLinkSession session, double now) {
    if (!working.pending) {
        return {std::move(working), {Action::None{}}};
    }
    const std::string& token = working.pending->token;
    if (!(now - working.pending->receivedAt < retentionDuration)) {
        return {{.continuation = {Continuation::Waiting{}}}, {Action::Expired{token}}};
    }
    switch (session) {
        case InvitationLinkSession::onboarding:
        case InvitationLinkSession::loading:
            return {std::move(working), {Action::None{}}};
        case InvitationLinkSession::anonymousReady:
            if (std::holds_alternative<Continuation::AccountLink>(working.continuation.value)) {
                return {std::move(working), {Action::None{}}};
            }
            working.continuation = {Continuation::AccountLink{}};
            return {std::move(working), {Action::OpenAccountLink{}}};
        case InvitationLinkSession::linkedReady:
            break;
    }
    if (working.continuation == Continuation{Continuation::Joining{token}}) {
        return {std::move(working), {Action::None{}}};
    }
    Action openJoin{Action::OpenJoin{token}};
    working.continuation = {Continuation::Joining{token}};
    return {std::move(working), std::move(openJoin)};
}

}  // namespace

InvitationLinkResolution resolveURL(std::string_view url, std::string_view expectedWebOrigin,
                                    std::string_view bundleIdentifier) {
    const auto link = rpc_contract::parseUrlParts(url);
    if (!link || link->user || link->password || !link->scheme) {
        return {Resolution::Unhandled{}};
    }
    const std::string scheme = domain::asciiLowercased(*link->scheme);
    const bool recognised = scheme == "https" || scheme == "http"
                                ? isOnInvitationOrigin(*link, scheme, expectedWebOrigin)
                                : (scheme == kInvitationLinkScheme ||
                                   (!bundleIdentifier.empty() &&
                                    scheme == domain::asciiLowercased(bundleIdentifier))) &&
                                      isInvitationSchemeLink(*link);
    if (!recognised) {
        return {Resolution::Unhandled{}};
    }
    return invitationTokenOfQuery(link->query);
}

InvitationLinkTransition transition(const InvitationLinkState& state,
                                    const InvitationLinkEvent& event, InvitationLinkSession session,
                                    double now) {
    if (std::holds_alternative<InvitationLinkEvent::Accepted>(event.value) ||
        std::holds_alternative<InvitationLinkEvent::Cancelled>(event.value)) {
        return {{.continuation = {Continuation::Waiting{}}}, {Action::None{}}};
    }
    const auto* received = std::get_if<InvitationLinkEvent::Received>(&event.value);
    if (received && (!state.pending || state.pending->token != received->token)) {
        return settledInvitation(
            {.pending = PendingWorkspaceInvitation{.token = received->token, .receivedAt = now},
             .continuation = {Continuation::Waiting{}}},
            session, now);
    }
    return settledInvitation(state, session, now);
}

}  // namespace quorla::app_logic::InvitationLinkLogic
