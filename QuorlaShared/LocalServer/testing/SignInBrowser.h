// A scripted browser on the sign-in page: plain HTTP/1.1 over a socket of its own per request, as
// a person's browser sends it (Host, Accept-Language, the page's Origin on its form posts).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "LocalServer/Wire/HttpMessage.h"

namespace quorla::local_server::testing {

struct BrowserAnswer {
    // 0 when no whole answer arrived.
    int status = 0;
    HttpHeaders headers;
    std::string body;

    [[nodiscard]] const std::string* header(std::string_view name) const {
        return findHeader(headers, name);
    }
};

// One request to 127.0.0.1:`port` ("Host" and "Connection: close" added), waiting on the event
// loop for the whole answer.
[[nodiscard]] BrowserAnswer browse(std::uint16_t port, const std::string& method,
                                   const std::string& target, const HttpHeaders& headers = {},
                                   const std::string& body = {});

// The value of the first hidden "page_token" field of a page; none without one.
[[nodiscard]] std::optional<std::string> pageTokenOf(const std::string& html);

// "application/x-www-form-urlencoded" of the pairs.
[[nodiscard]] std::string formBody(const HttpHeaders& pairs);

// Who the browser signs in as: someone new (`name` and `email`), or with `known` the button of
// someone who signed in before (`email` only).
struct PagePerson {
    std::string name{};
    std::string email{};
    bool known = false;
};

// What a person does with the app's authorization URL: opens the page, posts its form from the
// page's origin and follows the redirect to the app's listener. Answers whether the server sent
// the browser on to the listener and the listener answered.
[[nodiscard]] bool signInOnPage(const std::string& authorizeURL, const PagePerson& person,
                                const std::string& acceptLanguage = "en");

}  // namespace quorla::local_server::testing
