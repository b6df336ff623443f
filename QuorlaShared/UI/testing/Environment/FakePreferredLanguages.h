// Preferred languages as a test sets them, with the number of reads.
#pragma once

#include <string>
#include <vector>

#include "UI/Environment/SystemPreferredLanguages.h"

namespace quorla::ui::testing {

class FakePreferredLanguages final : public PreferredLanguagesSource {
    Q_OBJECT

public:
    [[nodiscard]] std::vector<std::string> preferredLanguages() const override {
        ++reads;
        return languages;
    }

    std::vector<std::string> languages{"en-US"};
    mutable int reads = 0;
};

}  // namespace quorla::ui::testing
