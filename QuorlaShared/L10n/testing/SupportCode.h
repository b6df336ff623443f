// How a failure text ends with its support code in a real locale.
#pragma once

#include <string>
#include <string_view>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::l10n::testing {

// "(E02)", in full-width parentheses in ja, zh-Hans and zh-Hant: "（E02）".
inline std::string supportCodeEnding(AppLocale locale, std::string_view code) {
    const bool fullWidth =
        locale == AppLocale::ja || locale == AppLocale::zhHans || locale == AppLocale::zhHant;
    return (fullWidth ? "（" : "(") + std::string(code) + (fullWidth ? "）" : ")");
}

}  // namespace quorla::l10n::testing
