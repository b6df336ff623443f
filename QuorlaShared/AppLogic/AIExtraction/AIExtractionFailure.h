// Why an AI extraction produced no candidates, or why AI task creation could not be handed over.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <variant>

#include "RPCContract/Reasons/AIExtractionRejection.h"

namespace quorla::app_logic {

class AIExtractionFailure final : public std::exception {
public:
    // The server refused the request and sent a message for the user, shown as it is.
    struct Rejected {
        std::string message;

        bool operator==(const Rejected&) const = default;
    };
    // An anonymous account must first be linked to a sign-in provider.
    struct AccountLinkRequired {
        bool operator==(const AccountLinkRequired&) const = default;
    };
    // The server's extraction limit is reached.
    struct LimitExceeded {
        bool operator==(const LimitExceeded&) const = default;
    };
    // Anything else, an upload that could not be prepared included.
    struct Failed {
        bool operator==(const Failed&) const = default;
    };

    using Reason = std::variant<Rejected, AccountLinkRequired, LimitExceeded, Failed>;

    explicit AIExtractionFailure(Reason reason) : reason_(std::move(reason)) {}

    [[nodiscard]] static AIExtractionFailure failed() { return AIExtractionFailure(Failed{}); }

    [[nodiscard]] const Reason& reason() const noexcept { return reason_; }

    template <class Case>
    [[nodiscard]] bool is() const noexcept {
        return std::holds_alternative<Case>(reason_);
    }

    // The case's name, "failed" for instance.
    [[nodiscard]] const char* what() const noexcept override;

    // By case and message; written out because the exception base has no equality.
    bool operator==(const AIExtractionFailure& other) const { return reason_ == other.reason_; }

private:
    Reason reason_;
};

// The failure a refused or empty answer ends in: the limit, the link request, the server's message
// (never empty), or failed.
[[nodiscard]] AIExtractionFailure aiExtractionFailure(
    const rpc_contract::AIExtractionRejection& rejection);

}  // namespace quorla::app_logic
