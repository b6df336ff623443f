/*
 * Resolves the interface locale's raw value to a bootstrap locale, falling back to English when
 * none matches.
 */
#include "Quorla/AppEnvironment/OnboardingLocale.h"

namespace quorla::app {

rpc_contract::BootstrapLocale onboardingLocale(l10n::AppLocale locale) {
    return rpc_contract::resolveBootstrapLocale(domain::toRawValue(locale))
        .value_or(rpc_contract::BootstrapLocale::en);
}

}  // namespace quorla::app
