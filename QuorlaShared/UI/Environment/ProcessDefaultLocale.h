// The interface locale of views outside every display settings scope.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// Matched once, from the preferred languages of the first read; later reads answer the same,
// whatever the languages have become. Safe when first read from several threads at once.
class ProcessDefaultLocale {
public:
    explicit ProcessDefaultLocale(std::function<std::vector<std::string>()> preferredLanguages);

    // The one the environment reads, over the system's preferred languages.
    [[nodiscard]] static ProcessDefaultLocale& shared();

    [[nodiscard]] l10n::AppLocale value();

private:
    std::function<std::vector<std::string>()> preferredLanguages_;
    std::once_flag once_;
    l10n::AppLocale value_ = l10n::fallback;
};

}  // namespace quorla::ui
