// The option enumerations of a text input's configuration; a case named by a keyword is followed by
// "_". Several have no effect on Linux; the screens set them like the others.
#pragma once

namespace quorla::uikit_text {

// No effect in either input.
enum class TextInputReturnKeyType { default_, done, send, search, next, go };

// No effect in either input.
enum class TextInputAutocapitalization { none, sentences, words, allCharacters };

// Stored only: the inputs do no spell checking on Linux.
enum class TextInputAutocorrection { default_, no, yes };

// No effect in either input.
enum class TextInputKeyboard { default_board, emailAddress, numberPad };

// No effect in either input.
enum class TextInputContentType { emailAddress };

// No effect in either input (no dynamic type on Linux).
enum class TextInputFontStyle { callout, body, headline, caption1, caption2, footnote, largeTitle };

}  // namespace quorla::uikit_text
