// A regular expression of ours, compiled once and matched against whole texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace quorla::domain {

// ICU syntax and flags (UREGEX_CASE_INSENSITIVE, ...). A pattern that does not compile aborts
// through requireIcuSuccess naming `what`. Thread-safe once built.
class WholeMatchPattern {
public:
    WholeMatchPattern(std::string_view pattern, const char* what, std::uint32_t flags = 0);
    ~WholeMatchPattern();

    WholeMatchPattern(const WholeMatchPattern&) = delete;
    WholeMatchPattern& operator=(const WholeMatchPattern&) = delete;

    // True when the whole of `text` (UTF-8) matches, so "$" admits no final line break. A match
    // that ICU gives up on counts as none.
    [[nodiscard]] bool matchesWhole(std::string_view text) const;

private:
    std::unique_ptr<icu::RegexPattern> compiled_;
    const char* what_;
};

}  // namespace quorla::domain
