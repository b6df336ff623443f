// The sign-in provider of this server on its HTTP port, for the app's loopback sign-in:
// "/oauth/authorize" (the page, and the post of its forms) and "/oauth/token" (the code's
// exchange for an ID token).
#pragma once

#include <cstddef>
#include <cstdint>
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
// the two paths serve only connections whose peer socket `ownerOf` attributes to `ownerUid`, the
// user who runs the server. Any other, or one it cannot attribute, gets 403 (a page saying so,
// or {"error": "unauthorized_client"}) and nothing is listed, issued or redeemed.
class SignInEndpoint {
public:
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024;

    SignInEndpoint(ServerStore& store, SignInGrants& grants, PeerOwnerLookup ownerOf,
                   std::uint32_t ownerUid);

    [[nodiscard]] static bool serves(std::string_view path);
    // The body limit of a head: kMaxBodyBytes for a POST of the two paths, 0 otherwise.
    [[nodiscard]] static std::size_t bodyLimit(const HttpRequest& head);
    // Whether the head is the page's own form post, the one request that may carry the server's
    // own Origin.
    [[nodiscard]] static bool takesPageOrigin(const HttpRequest& head);

    [[nodiscard]] HttpResponse answer(const HttpRequest& request);

private:
    HttpResponse page(const HttpRequest& request);
    HttpResponse post(const HttpRequest& request);
    HttpResponse token(const HttpRequest& request);
    [[nodiscard]] bool fromOwner(const HttpRequest& request) const;

    ServerStore& store_;
    SignInGrants& grants_;
    PeerOwnerLookup ownerOf_;
    std::uint32_t ownerUid_;
};

}  // namespace quorla::local_server
