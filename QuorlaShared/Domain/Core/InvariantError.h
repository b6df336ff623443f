// The one error that pure code throws: a value it built after all its refusal checks breaks a rule
// of its type. That is a fault of the rules, not a refusal of the input, so it is never turned into
// a DomainError.
#pragma once

#include <stdexcept>

namespace quorla::domain {

// Base of every feature's invariant error; `what()` is the feature's text for the case. A caller
// that stores what pure code returns catches the feature's class to tell the cases apart, or this
// base to abandon the operation whatever the case; nothing catches it to carry on.
class InvariantError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace quorla::domain
