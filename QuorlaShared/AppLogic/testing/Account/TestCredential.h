// A credential for tests that carries a label to tell credentials apart.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "AppLogic/Account/Authentication/AuthenticationCredential.h"

namespace quorla::app_logic::testing {

class TestCredential final : public AuthenticationCredential {
public:
    explicit TestCredential(std::string label) : label(std::move(label)) {}

    std::string label;
};

inline SharedAuthenticationCredential credential(std::string label) {
    return std::make_shared<const TestCredential>(std::move(label));
}

// The label of a TestCredential; "<other>" for any other credential and "<none>" for none.
inline std::string labelOf(const SharedAuthenticationCredential& credential) {
    if (!credential) {
        return "<none>";
    }
    const auto* test = dynamic_cast<const TestCredential*>(credential.get());
    return test ? test->label : "<other>";
}

}  // namespace quorla::app_logic::testing
