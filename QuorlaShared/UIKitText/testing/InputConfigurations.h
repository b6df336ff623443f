// The configuration the input tests start from: identified, labelled, in the light neutral colours.
#pragma once

#include <optional>
#include <string>

#include "DesignTokens/Colors/ThemePalettes.h"
#include "UIKitText/TextInputConfiguration.h"

namespace quorla::uikit_text::testing {

// Names the texts that tell one test input from another, and builds a ready configuration from
// them. Tests change the returned copy for their own case.
struct InputLabels {
    std::string identifier;
    std::string placeholder;
    std::string label;
    std::optional<std::string> hint;
};

inline TextInputConfiguration inputConfiguration(const InputLabels& labels,
                                                 std::optional<int> maxLength = std::nullopt) {
    // Whatever is not set below keeps the configuration's own default.
    TextInputConfiguration configuration;
    configuration.placeholder = labels.placeholder;
    configuration.accessibilityIdentifier = labels.identifier;
    configuration.accessibilityLabel = labels.label;
    configuration.accessibilityHint = labels.hint;
    // Without a value, no maximum length is set.
    configuration.maxLength = maxLength;
    // The same scheme and palette as the first entry of kInputLooks, so a test that starts here
    // begins in the look that snapshotEachInputLook restores at its end.
    configuration.colors = design_tokens::colors(design_tokens::ThemeColorScheme::light,
                                                 design_tokens::SurfacePalette::neutral);
    return configuration;
}

}  // namespace quorla::uikit_text::testing
