// The initial locale onboarding sends for the interface locale.
#pragma once

#include "L10n/Runtime/AppLocale.h"
#include "RPCContract/Common/BootstrapLocale.h"

namespace quorla::app {

// The interface locale's own; English for the pseudo-locale.
[[nodiscard]] rpc_contract::BootstrapLocale onboardingLocale(l10n::AppLocale locale);

}  // namespace quorla::app
