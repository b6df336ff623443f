// What a URL the application is asked to open turns out to be for the invitation road.
#pragma once

#include <string>
#include <variant>

namespace quorla::app_logic {

struct InvitationLinkResolution {
    // An invitation link whose "code" item holds a valid invitation token.
    struct Token {
        std::string token;

        bool operator==(const Token&) const = default;
    };
    // Not an invitation link: the caller tries its other link kinds.
    struct Unhandled {
        bool operator==(const Unhandled&) const = default;
    };
    // A link of the invitation form whose token is missing, repeated, without a value or
    // malformed.
    struct Invalid {
        bool operator==(const Invalid&) const = default;
    };

    std::variant<Token, Unhandled, Invalid> value;

    bool operator==(const InvitationLinkResolution&) const = default;
};

}  // namespace quorla::app_logic
