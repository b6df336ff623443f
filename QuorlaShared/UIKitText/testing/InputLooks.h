// The looks every input view is snapshotted in, as the interface shows the inputs: light and dark
// colours, right to left, and the pseudo-locale's longer, bracketed texts.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QString>

#include "DesignTokens/Colors/ThemePalettes.h"
#include "UIKitText/TextInputConfiguration.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::uikit_text::testing {

struct InputLook {
    const char* name;
    design_tokens::ThemeColorScheme scheme;
    bool mirrored;
    bool pseudoLocale;
};

inline constexpr std::array<InputLook, 4> kInputLooks{{
    {"en-light", design_tokens::ThemeColorScheme::light, false, false},
    {"en-dark", design_tokens::ThemeColorScheme::dark, false, false},
    {"ar", design_tokens::ThemeColorScheme::light, true, false},
    {"en-XA", design_tokens::ThemeColorScheme::light, false, true},
}};

// A text as the pseudo-locale brackets it.
inline std::string pseudoLocaleSample(const std::string& text) {
    return "［ " + text + " ～～ ］";
}

// `base` in `look`: the neutral palette's colours of its scheme, and in the pseudo-locale the
// placeholder bracketed.
inline TextInputConfiguration inLook(TextInputConfiguration base, const InputLook& look) {
    base.colors = design_tokens::colors(look.scheme, design_tokens::SurfacePalette::neutral);
    if (look.pseudoLocale && base.placeholder) {
        base.placeholder = pseudoLocaleSample(*base.placeholder);
    }
    return base;
}

// A snapshot "<name>-<look>" of `window` in each look: `apply(look)` gives the input the look's
// configuration (see inLook), the window draws the look's canvas behind it, its root is mirrored
// right to left, and the window grows to an input that grew; the first look comes back after the
// last.
void snapshotEachInputLook(QmlTestWindow& window, const QString& name,
                           const std::function<void(const InputLook&)>& apply);

}  // namespace quorla::uikit_text::testing
