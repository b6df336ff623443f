// The sign-in provider of this server on its HTTP port, for the app's loopback sign-in:
// "/oauth/authorize" (the page, and the post of its forms) and "/oauth/token" (the code's
// exchange for an ID token).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "LocalServer/Wire/HttpMessage.h"
#include "LocalServer/Wire/LoopbackPeerOwner.h"

namespace quorla::local_server {

class ServerStore;
class SignInGrants;

// GET "/oauth/authorize?<request>" answers the page (AuthorizationRequest.h; a refused request a
// page saying why, 400, and never a redirect). POST "/oauth/authorize" takes a form with the
// page's "page_token" and either "user" (the address of someone who signed in here before) or
// "name" and "email"; it answers 303 to the request's redirect with "code" and "state", the page
// again with what to correct (400), or the expired page (400). POST "/oauth/token" answers
// {"access_token", "id_token", "token_type", "expires_in", "scope"} or 400 {"error"}. Pages and
// tokens are never cached, the pages never framed. Main thread.
//
// Every user of the computer reaches the loopback port, and the page proves no one's identity:
// the two paths serve each connection as the user of the computer that `ownerOf` attributes its
// peer socket to, with that user's people alone. A page token shown to one user, and a code
// issued to one, serve no other. A connection it cannot attribute gets 403 (a page saying so, or
// {"error": "unauthorized_client"}) and nothing is listed, issued or redeemed.
class SignInEndpoint {
public:
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024;
    // The page and the token endpoint, which a client's configuration names.
    static constexpr std::string_view kAuthorizePath = "/oauth/authorize";
    static constexpr std::string_view kTokenPath = "/oauth/token";

    SignInEndpoint(ServerStore& store, SignInGrants& grants, PeerOwnerLookup ownerOf);

    [[nodiscard]] static bool serves(std::string_view path);
    // The body limit of a head: kMaxBodyBytes for a POST of the two paths, 0 otherwise.
    [[nodiscard]] static std::size_t bodyLimit(const HttpRequest& head);
    // Whether the head is the page's own form post, the one request that may carry the server's
    // own Origin.
    [[nodiscard]] static bool takesPageOrigin(const HttpRequest& head);

    [[nodiscard]] HttpResponse answer(const HttpRequest& request);

private:
    HttpResponse page(const HttpRequest& request, std::uint32_t localUser);
    HttpResponse post(const HttpRequest& request, std::uint32_t localUser);
    HttpResponse token(const HttpRequest& request, std::uint32_t localUser);
    // The user of the computer who made the request's connection; none when it cannot be told.
    [[nodiscard]] std::optional<std::uint32_t> localUserOf(const HttpRequest& request) const;

    ServerStore& store_;
    SignInGrants& grants_;
    PeerOwnerLookup ownerOf_;
};

}  // namespace quorla::local_server
