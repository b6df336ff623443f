/*
 * Splits a note into text and link segments whose values, joined in order, give back a note of
 * well-formed UTF-8. A pattern proposes candidates; each is trimmed, checked against the text
 * before it and tested as a URL before it becomes a link. A rejected candidate gets no segment of
 * its own, and its characters stay in the surrounding text. Positions are UTF-16 units of the ICU
 * string, not bytes of the input.
 */
#include "AppLogic/TaskDetail/TaskNoteLinkLogic.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "AppLogic/Web/WebUrl.h"

namespace quorla::app_logic::TaskNoteLinkLogic {
namespace {

// The white space that ends an address, shared by both patterns.
#define QUORLA_NOTE_LINK_SPACE                                                                 \
    u"\\x{0009}-\\x{000D}\\x{0020}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{" \
    u"202F}"                                                                                   \
    u"\\x{205F}\\x{3000}\\x{FEFF}"

// The excluded full-width and ideographic marks end a candidate at once. ASCII marks such as "."
// and "?" may stand inside an address, so they are taken off only at its end.
constexpr char16_t kLinkPattern[] = u"https?://[^" QUORLA_NOTE_LINK_SPACE
    u"<>\"'\\x{3002}\\x{3001}\\x{FF01}\\x{FF1F}\\x{FF1B}\\x{FF1A}\\x{FF0C}]+";
// An address the candidate would continue, written up to the candidate's start. `\z`, not `$`: a
// `$` also matches before a final line break, which would make the line after a script word
// part of it.
constexpr char16_t kGuardPattern[] =
    u"(?:javascript|data|file|ftp|mailto|tel|blob):[^" QUORLA_NOTE_LINK_SPACE u"]*\\z";

#undef QUORLA_NOTE_LINK_SPACE

constexpr std::u32string_view kTrailingPunctuation = U".,!?;:";

struct BracketPair {
    char32_t closing;
    char32_t opening;
};

constexpr std::array<BracketPair, 11> kBracketPairs{{
    {U')', U'('},
    {U']', U'['},
    {U'}', U'{'},
    {U'\uFF09', U'\uFF08'},
    {U'\uFF3D', U'\uFF3B'},
    {U'\uFF5D', U'\uFF5B'},
    {U'\u3011', U'\u3010'},
    {U'\u3009', U'\u3008'},
    {U'\u300B', U'\u300A'},
    {U'\u300D', U'\u300C'},
    {U'\u300F', U'\u300E'},
}};

// Null when the pattern does not compile; segments then returns the whole note as text.
std::unique_ptr<icu::RegexPattern> compiled(const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> result(icu::RegexPattern::compile(
        icu::UnicodeString(pattern), UREGEX_CASE_INSENSITIVE, parseError, status));
    return U_SUCCESS(status) ? std::move(result) : nullptr;
}

// Joins surrogate pairs into one element, so removing the last element cannot split a character.
std::u32string scalarsOf(const icu::UnicodeString& text) {
    std::u32string scalars;
    for (int32_t index = 0; index < text.length();) {
        const UChar32 scalar = text.char32At(index);
        scalars.push_back(static_cast<char32_t>(scalar));
        index += U16_LENGTH(scalar);
    }
    return scalars;
}

void dropTrailingPunctuation(std::u32string& link) {
    while (!link.empty() && kTrailingPunctuation.contains(link.back())) {
        link.pop_back();
    }
}

// Sentence punctuation, then closing brackets that the link does not open, until neither ends it.
std::u32string trimmedLink(std::u32string link) {
    dropTrailingPunctuation(link);
    for (;;) {
        if (link.empty()) {
            return link;
        }
        const auto pair = std::ranges::find(kBracketPairs, link.back(), &BracketPair::closing);
        if (pair == kBracketPairs.end() ||
            std::ranges::count(link, pair->closing) <= std::ranges::count(link, pair->opening)) {
            return link;
        }
        // For "a(b))" two closings against one opening drop one bracket, and "a(b)" then stays.
        // Punctuation is dropped again because a bracket can hide it: "x.)" becomes "x." and then
        // "x".
        link.pop_back();
        dropTrailingPunctuation(link);
    }
}

std::string utf8Of(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace

std::vector<TaskNoteLinkSegment> segments(std::string_view note) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(note.data(), static_cast<int32_t>(note.size())));
    std::vector<TaskNoteLinkSegment> result;
    // Empty ranges are skipped, so a link at the very start or end of the note adds no empty text
    // segment.
    const auto appendText = [&](int32_t from, int32_t to) {
        if (from < to) {
            result.push_back({.kind = TaskNoteLinkSegment::Kind::text,
                              .value = utf8Of(text.tempSubStringBetween(from, to))});
        }
    };
    const auto linkPattern = compiled(kLinkPattern);
    const auto guardPattern = compiled(kGuardPattern);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> links(
        linkPattern && guardPattern ? linkPattern->matcher(text, status) : nullptr);
    const std::unique_ptr<icu::RegexMatcher> guard(
        links && U_SUCCESS(status) ? guardPattern->matcher(status) : nullptr);
    if (!links || !guard || U_FAILURE(status)) {
        appendText(0, text.length());
        return result;
    }
    int32_t cursor = 0;
    while (links->find(status) && U_SUCCESS(status)) {
        const int32_t start = links->start(status);
        const int32_t end = links->end(status);
        if (U_FAILURE(status)) {
            break;
        }
        const std::u32string link = trimmedLink(scalarsOf(text.tempSubStringBetween(start, end)));
        if (link.empty()) {
            continue;
        }
        // Has to outlive the find below, as the matcher refers to its input without copying it.
        // "mailto:" directly before the candidate rejects it, but with a space between them it
        // does not.
        const icu::UnicodeString before = text.tempSubStringBetween(0, start);
        guard->reset(before);
        if (guard->find(status) || U_FAILURE(status)) {
            // A failed status left in place would make the next find return false and end the loop
            // early.
            status = U_ZERO_ERROR;
            continue;
        }
        const icu::UnicodeString linkText = icu::UnicodeString::fromUTF32(
            reinterpret_cast<const UChar32*>(link.data()), static_cast<int32_t>(link.size()));
        std::string value = utf8Of(linkText);
        // The result serves only as a yes or no; the segment keeps the trimmed text.
        if (!appendingURLPath(value)) {
            continue;
        }
        appendText(cursor, start);
        result.push_back({.kind = TaskNoteLinkSegment::Kind::link, .value = std::move(value)});
        // Advances by the trimmed length, so dropped characters open the next text segment: a
        // match of 20 units at 4 that loses a full stop gives 23, not 24. The length comes from
        // linkText because link counts a surrogate pair as one.
        cursor = start + linkText.length();
    }
    // Also covers a loop ended by an error: everything after the last accepted link comes out as
    // text.
    appendText(cursor, text.length());
    return result;
}

}  // namespace quorla::app_logic::TaskNoteLinkLogic
