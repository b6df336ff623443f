/*
 * Walks a JSON text once and collects the members of its outermost object, each with its unescaped
 * name, the name as written and the text of its value. A scanner moves through the text and checks
 * tokens, while topLevelMembers decides which token may come next from a stack of open containers.
 * Nested content is checked in the same loop but yields no members. The stack is a vector, so deep
 * nesting does not consume call stack. Any violation ends the walk with nullopt.
 */
#include "LocalMCP/LocalMCPJSONMembers.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "Domain/Core/Json.h"

namespace quorla::local_mcp {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// False when the number's value is beyond a double, which nlohmann refuses as an overflow.
bool fitsADouble(std::string_view number) {
    // Needs a non-empty number whose syntax is already checked, as Scanner::number ensures before
    // calling.
    std::size_t at = number.front() == '-' ? 1 : 0;
    // Digits are counted across the point, which is skipped.
    std::int64_t integerDigits = 0;
    std::int64_t digitIndex = 0;
    // Index of the first nonzero digit, or -1 while there is none. For "0.05" it is 2 with one
    // integer digit, so `order` becomes 1 - 1 - 2 = -2, matching 5e-2.
    std::int64_t firstSignificant = -1;
    bool sawPoint = false;
    for (; at < number.size() && (isDigit(number[at]) || number[at] == '.'); ++at) {
        if (number[at] == '.') {
            integerDigits = digitIndex;
            sawPoint = true;
            continue;
        }
        if (firstSignificant < 0 && number[at] != '0') {
            firstSignificant = digitIndex;
        }
        ++digitIndex;
    }
    if (!sawPoint) {
        integerDigits = digitIndex;
    }
    // Zero stays zero whatever the exponent, so "0e999" fits.
    if (firstSignificant < 0) {
        return true;
    }
    std::int64_t exponent = 0;
    if (at < number.size()) {
        // Steps over the exponent letter. The checked syntax guarantees a sign or digit after it,
        // so the next reads stay in range.
        ++at;
        const bool negative = number[at] == '-';
        if (number[at] == '-' || number[at] == '+') {
            ++at;
        }
        // Saturated: a billion is far beyond any double either way.
        for (; at < number.size() && exponent < 1'000'000'000; ++at) {
            // The loop guard keeps the result below ten billion, so the multiplication cannot
            // overflow.
            exponent = exponent * 10 + (number[at] - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    // The power of ten of the first significant digit: below 308 the value is under 1e308, above
    // it over 1e309, and only in between does the rounding decide.
    const std::int64_t order = integerDigits - 1 - firstSignificant + exponent;
    // Tiny values must leave here: from_chars reports underflow with the same error as overflow
    // and would refuse "1e-400". At exactly 308 it decides, accepting 1.7e308 and refusing
    // 1.8e308.
    if (order != 308) {
        return order < 308;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc();
}

// A position in the text that moves past what it accepts. When `string` or `number` fails, the
// position may stand inside the token, so the caller has to give up instead of trying another
// reading.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    [[nodiscard]] std::size_t at() const { return at_; }
    [[nodiscard]] bool atEnd() const { return at_ == text_.size(); }

    void skipByteOrderMark() {
        if (text_.starts_with("\xEF\xBB\xBF")) {
            // Positions still count from the start of the whole text, as the slices in
            // topLevelMembers require.
            at_ = 3;
        }
    }

    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    [[nodiscard]] bool peek(char c) const { return at_ < text_.size() && text_[at_] == c; }

    bool consume(char c) {
        if (!peek(c)) {
            return false;
        }
        ++at_;
        return true;
    }

    // A string from its opening quote; true when it is well-formed.
    bool string() {
        // Skips the opening quote unchecked, so callers must have peeked it. On success the
        // position is just past the closing quote.
        ++at_;
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (!escape()) {
                    return false;
                }
            } else if (c < 0x80) {
                ++at_;
            } else if (!utf8Sequence(c)) {
                return false;
            }
        }
        return false;
    }

    bool number() {
        const std::size_t begin = at_;
        consume('-');
        // A leading zero ends the integer part. "01" reads as 0 here, and the leftover 1 is
        // refused where a separator is expected.
        if (!consume('0')) {
            if (!digits()) {
                return false;
            }
        }
        // Once the point is consumed at least one digit must follow, so "1." fails.
        if (consume('.') && !digits()) {
            return false;
        }
        if (consume('e') || consume('E')) {
            if (!consume('+')) {
                consume('-');
            }
            if (!digits()) {
                return false;
            }
        }
        return fitsADouble(text_.substr(begin, at_ - begin));
    }

    bool literal(std::string_view word) {
        // Matches a prefix only: "trueish" passes here and fails at the separator check.
        if (!text_.substr(at_).starts_with(word)) {
            return false;
        }
        at_ += word.size();
        return true;
    }

private:
    bool digits() {
        const std::size_t begin = at_;
        while (at_ < text_.size() && isDigit(text_[at_])) {
            ++at_;
        }
        return at_ > begin;
    }

    // Four hexadecimal digits after "\u"; -1 when they are not.
    int hexQuad() {
        // The subtraction cannot wrap, because the position never passes the end of the text.
        if (text_.size() - at_ < 4) {
            return -1;
        }
        int value = 0;
        for (int index = 0; index < 4; ++index) {
            const char c = text_[at_++];
            int digit = -1;
            if (isDigit(c)) {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            }
            if (digit < 0) {
                return -1;
            }
            // "00e9" builds up as 0, 0, 14, 233.
            value = value * 16 + digit;
        }
        return value;
    }

    bool escape() {
        ++at_;
        if (atEnd()) {
            return false;
        }
        const char kind = text_[at_++];
        if (std::string_view("\"\\/bfnrt").find(kind) != std::string_view::npos) {
            return true;
        }
        if (kind != 'u') {
            return false;
        }
        const int unit = hexQuad();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (!consume('\\') || !consume('u')) {
                return false;
            }
            const int low = hexQuad();
            return low >= 0xDC00 && low <= 0xDFFF;
        }
        // Also catches the -1 of a failed hexQuad, and refuses a low surrogate with no high one
        // before it.
        return unit >= 0 && (unit < 0xDC00 || unit > 0xDFFF);
    }

    // One scalar of 2 to 4 bytes from its lead byte, in the ranges of RFC 3629.
    bool utf8Sequence(unsigned char lead) {
        // Bounds for the next continuation byte, narrowed below for certain lead bytes.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        std::size_t continuations = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            // After 0xE0 the higher floor refuses overlong forms; after 0xED the lower ceiling
            // refuses encoded surrogates.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            // After 0xF0 the floor again refuses overlong forms, and after 0xF4 the ceiling stops
            // at U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        ++at_;
        for (std::size_t index = 0; index < continuations; ++index, ++at_) {
            if (atEnd()) {
                return false;
            }
            const auto byte = static_cast<unsigned char>(text_[at_]);
            if (byte < low || byte > high) {
                return false;
            }
            // The narrowed bounds hold for the first continuation byte alone.
            low = 0x80;
            high = 0xBF;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::string memberName(std::string_view text, std::size_t nameBegin, std::size_t nameEnd) {
    const std::string_view raw = text.substr(nameBegin, nameEnd - nameBegin);
    if (raw.find('\\') == std::string_view::npos) {
        return std::string(raw);
    }
    // Widens the slice by one byte on each side to take in the quotes, giving nlohmann a complete
    // JSON string to unescape. The scanner has checked its syntax by then.
    return nlohmann::json::parse(text.substr(nameBegin - 1, raw.size() + 2)).get<std::string>();
}

}  // namespace

// For {"a":[1,{"b":2}]} the result is one member, `a`, with the value [1,{"b":2}]. The inner `b`
// is read while three containers are open, so it is checked but not recorded.
std::optional<std::vector<LocalMCPJSONMember>> topLevelMembers(std::string_view text) {
    Scanner scanner(text);
    scanner.skipByteOrderMark();
    scanner.skipSpace();
    if (!scanner.consume('{')) {
        return std::nullopt;
    }
    // The containers open, innermost last; the first is the object whose members are taken.
    std::vector<char> open = {'{'};
    std::vector<LocalMCPJSONMember> members;
    std::size_t valueBegin = 0;
    enum class Expect { member, value, separator };
    Expect expect = Expect::member;
    // A value has ended at the scanner's position.
    const auto valueEnded = [&] {
        // At depth one the value belongs to the member pushed last. The slice stops at the
        // scanner's position, before any trailing space.
        if (open.size() == 1) {
            members.back().value = text.substr(valueBegin, scanner.at() - valueBegin);
        }
        expect = Expect::separator;
    };
    scanner.skipSpace();
    // An empty object is settled here, because the member step insists on a quote. The loop is
    // skipped and an empty list is returned, which differs from nullopt.
    if (scanner.consume('}')) {
        open.clear();
    }
    while (!open.empty()) {
        scanner.skipSpace();
        switch (expect) {
            case Expect::member: {
                // After a comma this also refuses a trailing one, as in {"a":1,}.
                if (!scanner.peek('"')) {
                    return std::nullopt;
                }
                const std::size_t nameBegin = scanner.at() + 1;
                if (!scanner.string()) {
                    return std::nullopt;
                }
                const std::size_t nameEnd = scanner.at() - 1;
                scanner.skipSpace();
                if (!scanner.consume(':')) {
                    return std::nullopt;
                }
                expect = Expect::value;
                if (open.size() == 1) {
                    // Added before its value is read; valueEnded fills that in. Repeated names
                    // stay separate members in text order.
                    members.push_back({.name = memberName(text, nameBegin, nameEnd),
                                       .rawName = text.substr(nameBegin, nameEnd - nameBegin),
                                       .value = {}});
                    scanner.skipSpace();
                    // Set at depth one alone, so nested members leave the start of the outer value
                    // intact until its container closes.
                    valueBegin = scanner.at();
                }
                break;
            }
            case Expect::value: {
                if (scanner.consume('{') || scanner.consume('[')) {
                    open.push_back(text[scanner.at() - 1]);
                    scanner.skipSpace();
                    // An empty container has to end at once, since the next step would demand a
                    // member or value and refuse the closing bracket.
                    if (scanner.consume(open.back() == '{' ? '}' : ']')) {
                        // Popped before valueEnded, which must see the depth the container sits
                        // at, not the depth inside it.
                        open.pop_back();
                        valueEnded();
                    } else {
                        expect = open.back() == '{' ? Expect::member : Expect::value;
                    }
                    break;
                }
                // number() is the fallback, so a character that starts no value at all fails
                // there.
                const bool read = scanner.peek('"')   ? scanner.string()
                                  : scanner.peek('t') ? scanner.literal("true")
                                  : scanner.peek('f') ? scanner.literal("false")
                                  : scanner.peek('n') ? scanner.literal("null")
                                                      : scanner.number();
                if (!read) {
                    return std::nullopt;
                }
                valueEnded();
                break;
            }
            case Expect::separator: {
                if (scanner.consume(',')) {
                    expect = open.back() == '{' ? Expect::member : Expect::value;
                } else if (scanner.consume(open.back() == '{' ? '}' : ']')) {
                    open.pop_back();
                    // Closing the outermost object ends no member's value; the empty stack ends
                    // the loop.
                    if (!open.empty()) {
                        valueEnded();
                    }
                } else {
                    return std::nullopt;
                }
                break;
            }
        }
    }
    scanner.skipSpace();
    // nlohmann's reader takes a NUL byte for the end of its input.
    if (!scanner.atEnd() && !scanner.peek('\0')) {
        return std::nullopt;
    }
    return members;
}

}  // namespace quorla::local_mcp
