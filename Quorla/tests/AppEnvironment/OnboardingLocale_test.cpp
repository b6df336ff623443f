/*
 * Goes through all interface locales and checks that the locale sent for onboarding has the same
 * raw tag, except for enXA, which is sent as en; a locale added to allCases is covered without a
 * change here.
 */
#include "Quorla/AppEnvironment/OnboardingLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::app {
namespace {

TEST(OnboardingLocaleTest, EveryInterfaceLocaleIsItsOwnAndThePseudoLocaleIsEnglish) {
    for (const l10n::AppLocale locale : l10n::allCases) {
        const std::string tag(domain::toRawValue(locale));
        SCOPED_TRACE(tag);
        const rpc_contract::BootstrapLocale sent = onboardingLocale(locale);
        if (locale == l10n::AppLocale::enXA) {
            EXPECT_EQ(sent, rpc_contract::BootstrapLocale::en);
        } else {
            EXPECT_EQ(domain::toRawValue(sent), tag);
        }
    }
}

}  // namespace
}  // namespace quorla::app
