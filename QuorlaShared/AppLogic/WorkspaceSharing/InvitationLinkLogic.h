// Recognising invitation links among the URLs the application is asked to open, and the state
// machine that keeps one pending invitation until the account can join with it.
#pragma once

#include <string_view>

#include "AppLogic/WorkspaceSharing/InvitationLinkResolution.h"
#include "AppLogic/WorkspaceSharing/InvitationLinkTransition.h"

namespace quorla::app_logic::InvitationLinkLogic {

// Three days, in seconds: how long a received link stays pending.
inline constexpr double retentionDuration = 259200;

// An invitation link is either a web link with the scheme of `expectedWebOrigin` (https, or http
// when that origin is plain http to a loopback host: canonicalWebOrigin) on that origin (hosts in
// any letter case, a missing or empty port read as 443, or 80 for http) with the path "/i" or one
// language-tag segment and "/i", or the "quorla" scheme (or the scheme `bundleIdentifier`, when
// not empty, in any letter case) with the host "joingroup", no path and no port. Either form must
// not carry user information and needs exactly one query item "code" whose value is an invitation
// token; otherwise it is `Invalid`. Anything else, text that is no URL included, is `Unhandled`.
[[nodiscard]] InvitationLinkResolution resolveURL(std::string_view url,
                                                  std::string_view expectedWebOrigin,
                                                  std::string_view bundleIdentifier);

// The next state and action. `accepted` and `cancelled` end any invitation. A received token
// that is already pending keeps its first arrival, so receiving it again never extends its three
// days; another token replaces the pending one. A pending invitation whose age (`now` minus its
// arrival, both in seconds since 2001-01-01T00:00:00Z) is not below `retentionDuration` is dropped
// with `Expired`; one that arrived after `now` never expires. Otherwise a ready account is sent,
// once, to account linking while anonymous and to the join screen once linked.
[[nodiscard]] InvitationLinkTransition transition(const InvitationLinkState& state,
                                                  const InvitationLinkEvent& event,
                                                  InvitationLinkSession session, double now);

}  // namespace quorla::app_logic::InvitationLinkLogic
