// The mark of an error whose notice the server-call layer has already dealt with.
#pragma once

#include <exception>

namespace quorla::app_logic {

// Errors that carry a failure of a server call derive from this and say whether a notice was
// already offered for it, so a screen that catches them shows no second one.
class RPCNoticeHandledError : public std::exception {
public:
    [[nodiscard]] virtual bool rpcNoticeHandled() const noexcept = 0;
};

namespace RPCErrorPresentation {

// True when `error` holds an RPCNoticeHandledError that answers true; false for every other error
// and for no error at all.
[[nodiscard]] bool isHandled(const std::exception_ptr& error) noexcept;

}  // namespace RPCErrorPresentation

}  // namespace quorla::app_logic
