/*
 * Turns a zone string into a fixed offset or a database zone, going from the cheapest and
 * strictest reading to the loosest. resolveTimeZone tries the offset parser, then refuses certain
 * spellings, then asks for the exact name, and only after that compares ignoring case and builds
 * respelled candidates. The order of these steps decides the result, since several of them would
 * accept the same string.
 */
#include "Domain/Time/TimeZoneResolution.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {
namespace {

constexpr char32_t kMinusSign = U'\u2212';
// Bounds the candidate list: with two or three spellings per part, three parts give at most 27
// names to look up.
constexpr std::size_t kMostNameParts = 3;

std::string fromIcu(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// ASCII, nearly every stored zone, upper-cases as ICU's root locale does without converting.
std::string upperCased(std::string_view text) {
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string upper(text);
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return upper;
    }
    return fromIcu(icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()));
}

// Title case with ICU's word breaks, so "east-indiana" becomes "East-Indiana".
std::string capitalized(std::string_view text) {
    return fromIcu(icu::UnicodeString::fromUTF8(text).toTitle(nullptr, icu::Locale("en_US_POSIX")));
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix compares unequal and
    // does not throw.
    return text.substr(0, prefix.size()) == prefix;
}

// Full case folding on both sides, so "K" (KELVIN SIGN) matches "k".
std::optional<std::string> canonicalIgnoringCase(std::string_view value,
                                                 const TimeZoneDatabase& database) {
    const icu::UnicodeString folded = icu::UnicodeString::fromUTF8(value).foldCase();
    // Scans canonical names only, so a link in another letter case finds nothing here and is left
    // to the respelling step.
    for (const std::string& identifier : database.knownIdentifiers()) {
        if (icu::UnicodeString::fromUTF8(identifier).foldCase() == folded) {
            return identifier;
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> splitAtSlashes(std::string_view value) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = value.find('/', start);
        // Without a further slash the count is huge and substr clamps it to the rest of the
        // string. An empty value gives one empty part, "a//b" an empty middle one.
        parts.push_back(value.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

std::vector<std::string> candidateSpellings(const std::vector<std::string_view>& parts) {
    // The single empty seed lets the first part go through the same loop as the others.
    // "us/pacific" grows to "US", "Us" and then "US/PACIFIC", "US/Pacific", "Us/PACIFIC",
    // "Us/Pacific". An empty candidate means "no part yet", which holds because the caller refuses
    // empty parts.
    std::vector<std::string> candidates{""};
    for (std::string_view part : parts) {
        std::vector<std::string> spellings{upperCased(part), capitalized(part)};
        // Neither upper case nor title case produces the capital V at the end of this mixed-case
        // name.
        if (spellings.front() == "SYSTEMV") {
            spellings.emplace_back("SystemV");
        }
        std::vector<std::string> extended;
        extended.reserve(candidates.size() * spellings.size());
        for (const std::string& candidate : candidates) {
            for (const std::string& spelling : spellings) {
                extended.push_back(candidate.empty() ? spelling : candidate + "/" + spelling);
            }
        }
        candidates = std::move(extended);
    }
    return candidates;
}

}  // namespace

std::optional<std::int32_t> parseFixedUtcOffset(std::string_view value) {
    // A zone name, the common case, is told apart by its first byte without decoding it; 0xE2
    // leads the minus sign's encoding.
    if (value.empty() ||
        (value.front() != '+' && value.front() != '-' && value.front() != '\xE2')) {
        return std::nullopt;
    }
    const std::u32string scalars = toScalars(value);
    if (scalars.empty()) {
        return std::nullopt;
    }
    const char32_t sign = scalars.front();
    // The byte 0xE2 also leads other characters, such as an en dash, so the decoded sign is
    // checked again.
    if (sign != U'+' && sign != U'-' && sign != kMinusSign) {
        return std::nullopt;
    }
    std::u32string digits;
    // Lengths count characters, not bytes, so U+2212 takes one place like "-". Each accepted form
    // is reduced to four digits: "+05:30" and "+0530" to 0530, "+05" to 0500.
    switch (scalars.size()) {
        case 6:
            if (scalars[3] != U':') {
                return std::nullopt;
            }
            digits = {scalars[1], scalars[2], scalars[4], scalars[5]};
            break;
        case 5:
            digits = scalars.substr(1);
            break;
        case 3:
            digits = {scalars[1], scalars[2], U'0', U'0'};
            break;
        default:
            return std::nullopt;
    }
    for (char32_t digit : digits) {
        if (digit < U'0' || digit > U'9') {
            return std::nullopt;
        }
    }
    const auto hours = static_cast<std::int32_t>((digits[0] - U'0') * 10 + (digits[1] - U'0'));
    const auto minutes = static_cast<std::int32_t>((digits[2] - U'0') * 10 + (digits[3] - U'0'));
    if (hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    // "-03:30" gives 3 * 3600 + 30 * 60 = 12600, returned as -12600. The largest magnitude is
    // 86340, for 23:59.
    const std::int32_t magnitude = hours * 3600 + minutes * 60;
    return sign == U'+' ? magnitude : -magnitude;
}

std::optional<ResolvedTimeZone> resolveTimeZone(std::string_view value,
                                                const TimeZoneDatabase& database) {
    if (const auto offset = parseFixedUtcOffset(value)) {
        return database.fixedOffsetZone(*offset);
    }
    const std::string upper = upperCased(value);
    // Only the start of the string is tested, so "Etc/GMT+5" passes on to the database lookup.
    if (upper == "FACTORY" || startsWith(upper, "UTC+") || startsWith(upper, "UTC-")) {
        return std::nullopt;
    }
    // Must come before the general "GMT+" and "GMT-" refusal, which would match these two as well.
    if (upper == "GMT+0" || upper == "GMT-0") {
        return database.fixedOffsetZone(0);
    }
    if (startsWith(upper, "GMT+") || startsWith(upper, "GMT-")) {
        return std::nullopt;
    }
    if (auto zone = database.zoneWithIdentifier(value)) {
        return zone;
    }
    // Reached only when the exact name is not listed, as with "utc"; a listed "UTC" has already
    // become a database zone.
    if (upper == "UTC" || upper == "GMT") {
        return database.fixedOffsetZone(0);
    }
    if (const auto identifier = canonicalIgnoringCase(value, database)) {
        return database.zoneWithIdentifier(*identifier);
    }
    const std::vector<std::string_view> parts = splitAtSlashes(value);
    if (parts.size() > kMostNameParts) {
        return std::nullopt;
    }
    for (std::string_view part : parts) {
        if (part.empty()) {
            return std::nullopt;
        }
    }
    for (const std::string& candidate : candidateSpellings(parts)) {
        if (auto zone = database.zoneWithIdentifier(candidate)) {
            return zone;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::domain
