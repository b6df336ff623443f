// Everything a text input is told by its screen: texts, limits, behaviour, typography and colours.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "DesignTokens/Colors/ThemeColors.h"
#include "DesignTokens/TypographyToken.h"
#include "UIKitText/TextInputOptions.h"

namespace quorla::uikit_text {

// Texts are UTF-8. `maxLength` counts user-perceived characters (extended grapheme clusters);
// none is no limit, 0 or less always cuts to empty. `normalizeText` takes every text before it is
// shown or committed (and pasted text before it is inserted); the identity unless a screen passes
// its own. Stored unchanged, checked by nothing; not comparable (it holds a function). Screens
// build it in C++, never in QML.
struct TextInputConfiguration {
    std::optional<std::string> placeholder{};
    std::string accessibilityIdentifier{};
    std::string accessibilityLabel{};
    std::optional<std::string> accessibilityHint{};
    std::optional<int> maxLength{};
    TextInputReturnKeyType returnKeyType = TextInputReturnKeyType::default_;
    // Whether a Return that submits also ends editing.
    bool resignsFirstResponderOnSubmit = false;
    TextInputAutocapitalization autocapitalizationType = TextInputAutocapitalization::sentences;
    TextInputAutocorrection autocorrectionType = TextInputAutocorrection::default_;
    TextInputKeyboard keyboardType = TextInputKeyboard::default_board;
    std::optional<TextInputContentType> textContentType{};
    // No effect: neither input masks its text.
    bool isSecureTextEntry = false;
    // False: editing cannot begin, nothing typed is committed, Return does nothing and a bound
    // submission's prepare answers false.
    bool isEnabled = true;
    design_tokens::TypographyToken typography = design_tokens::Typography::body;
    TextInputFontStyle relativeTo = TextInputFontStyle::body;
    // The theme's colours when the screen built the value; text in `text.primary`, the placeholder
    // in it at 30 % of its alpha.
    design_tokens::ThemeColors colors{};
    std::function<std::string(const std::string&)> normalizeText = [](const std::string& text) {
        return text;
    };
};

}  // namespace quorla::uikit_text
