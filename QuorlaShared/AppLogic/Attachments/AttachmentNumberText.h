// Numbers of the attachment size texts in a locale's decimal style, through ICU.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::app_logic::AttachmentNumberText {

// `value` with grouping and `minimumFraction` to `maximumFraction` fraction digits, rounded half
// up, for the BCP 47 tag (an unreadable tag falls back to ICU's canonical form of it); none when
// ICU gives no text.
[[nodiscard]] std::optional<std::string> decimal(double value, int minimumFraction,
                                                 int maximumFraction, std::string_view localeTag);

// Zero spelled out as a word in the locale, its first letter upper-cased ("Zero", "Null"); the
// digit "0" when the locale has no spell-out rules.
[[nodiscard]] std::string capitalizedZero(std::string_view localeTag);

}  // namespace quorla::app_logic::AttachmentNumberText
