// The one error of the document client: a gRPC status that ended a call.
#pragma once

#include <exception>
#include <string>

namespace quorla::firebase_adapters {

// `code` is the gRPC status code (never 0), `message` the status message: the server's, or ours
// for a call that ended on this side (a deadline, a token that could not be had, an answer too
// large or naming no requested document). Never holds a token.
struct CloudDocumentError : std::exception {
    int code = 0;
    std::string message;
    // Code 4 at our deadline while the call was out on a connection the server held: the server
    // is reachable, only slow.
    bool answerTimedOut = false;

    CloudDocumentError(int statusCode, std::string statusMessage)
        : code(statusCode), message(std::move(statusMessage)) {}

    [[nodiscard]] const char* what() const noexcept override { return message.c_str(); }
};

}  // namespace quorla::firebase_adapters
