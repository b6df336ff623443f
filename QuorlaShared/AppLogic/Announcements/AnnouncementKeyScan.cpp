#include "AppLogic/Announcements/AnnouncementKeyScan.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "AppLogic/Announcements/AnnouncementFeedError.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {
namespace {

// Deeper documents are refused rather than walked, so a hostile feed cannot exhaust the stack; no
// real feed comes near.
constexpr int kMaxNesting = 512;

enum class TokenKind { string, structural, bare };

struct Token {
    TokenKind kind;
    std::string_view text;
};

[[noreturn]] void refuse() {
    throw AnnouncementFeedError::invalidFeed;
}

bool isStructural(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',';
}

// The regular-expression class \s: tab, line feed, form feed, carriage return and the separators
// (general category Z). Sets `length` to the scalar's byte count.
bool isSpaceAt(std::string_view text, std::size_t position, std::size_t& length) {
    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte < 0x80) {
        length = 1;
        return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || byte == ' ';
    }
    // Decoded within a window of one scalar, so offsets stay small in texts of any size.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + position);
    const auto window =
        static_cast<std::int32_t>(std::min<std::size_t>(U8_MAX_LENGTH, text.size() - position));
    std::int32_t index = 0;
    UChar32 scalar = 0;
    U8_NEXT(bytes, index, window, scalar);
    length = static_cast<std::size_t>(index);
    const auto category = u_charType(scalar);
    return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR ||
           category == U_PARAGRAPH_SEPARATOR;
}

// Tries at each position a string (a backslash takes the next character with it), a structural
// character, then a run of characters that are neither structural nor white space; white space
// between tokens is dropped.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    std::vector<Token> tokens() {
        std::vector<Token> tokens;
        std::size_t position = 0;
        std::size_t length = 0;
        while (position < text_.size()) {
            const char c = text_[position];
            if (const auto end = c == '"' ? stringEnd(position) : std::nullopt) {
                tokens.push_back({TokenKind::string, text_.substr(position, *end - position)});
                position = *end;
            } else if (isStructural(c)) {
                tokens.push_back({TokenKind::structural, text_.substr(position, 1)});
                ++position;
            } else if (isSpaceAt(text_, position, length)) {
                position += length;
            } else {
                const auto start = position;
                while (position < text_.size() && !isStructural(text_[position]) &&
                       !isSpaceAt(text_, position, length)) {
                    position += length;
                }
                tokens.push_back({TokenKind::bare, text_.substr(start, position - start)});
            }
        }
        return tokens;
    }

private:
    // The position after the closing quote of a string opening at `open`. Once one string runs to
    // the end unclosed, every later one does too (a later quote was inside an escape of the first
    // scan, so it scans on from the same state), which keeps the scan linear.
    std::optional<std::size_t> stringEnd(std::size_t open) {
        if (unclosed_) {
            return std::nullopt;
        }
        for (std::size_t position = open + 1; position < text_.size(); ++position) {
            if (text_[position] == '\\') {
                ++position;
            } else if (text_[position] == '"') {
                return position + 1;
            }
        }
        unclosed_ = true;
        return std::nullopt;
    }

    std::string_view text_;
    bool unclosed_ = false;
};

std::optional<unsigned> hexQuad(std::string_view text, std::size_t position) {
    if (text.size() - position < 4) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (std::size_t i = position; i < position + 4; ++i) {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

// A "\u" escape at `position` (after the "u"): a scalar, or a high and a low surrogate in two
// escapes; `position` moves past what was read. A lone surrogate is no JSON string.
std::optional<unsigned> unicodeEscape(std::string_view body, std::size_t& position) {
    const auto unit = hexQuad(body, position);
    if (!unit) {
        return std::nullopt;
    }
    position += 4;
    if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
        return std::nullopt;
    }
    if (*unit < 0xD800 || *unit > 0xDBFF) {
        return *unit;
    }
    if (body.substr(position, 2) != "\\u") {
        return std::nullopt;
    }
    const auto low = hexQuad(body, position + 2);
    if (!low || *low < 0xDC00 || *low > 0xDFFF) {
        return std::nullopt;
    }
    position += 6;
    return 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
}

// The text of a string token read as a JSON string: escapes resolved, no raw control character.
std::optional<std::string> decodedKey(const Token& token) {
    if (token.kind != TokenKind::string) {
        return std::nullopt;
    }
    const auto body = token.text.substr(1, token.text.size() - 2);
    std::string key;
    key.reserve(body.size());
    for (std::size_t position = 0; position < body.size();) {
        const char c = body[position];
        if (static_cast<unsigned char>(c) < 0x20) {
            return std::nullopt;
        }
        if (c != '\\') {
            key.push_back(c);
            ++position;
            continue;
        }
        const char escape = body[position + 1];
        position += 2;
        constexpr std::string_view kEscapes = "\"\\/bfnrt";
        constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
        if (const auto index = kEscapes.find(escape); index != std::string_view::npos) {
            key.push_back(kMeanings[index]);
        } else if (escape == 'u') {
            const auto scalar = unicodeEscape(body, position);
            if (!scalar) {
                return std::nullopt;
            }
            domain::appendScalar(key, static_cast<char32_t>(*scalar));
        } else {
            return std::nullopt;
        }
    }
    return key;
}

// Recursive descent over the tokens; each walk answers whether what it read holds a repeated key.
class KeyWalk {
public:
    explicit KeyWalk(const std::vector<Token>& tokens) : tokens_(tokens) {}

    std::vector<std::size_t> root() {
        if (!nextIs('{')) {
            refuse();
        }
        std::vector<std::size_t> excluded;
        // Repeats inside root members other than "announcements" are tolerated.
        static_cast<void>(object(1, &excluded));
        if (index_ != tokens_.size()) {
            refuse();
        }
        return excluded;
    }

private:
    bool nextIs(char structural) const {
        return index_ < tokens_.size() && tokens_[index_].kind == TokenKind::structural &&
               tokens_[index_].text[0] == structural;
    }

    void expect(char structural) {
        if (!nextIs(structural)) {
            refuse();
        }
        ++index_;
    }

    bool value(int depth) {
        if (index_ >= tokens_.size()) {
            refuse();
        }
        if (nextIs('{')) {
            return object(depth + 1, nullptr);
        }
        if (nextIs('[')) {
            return array(depth + 1, nullptr);
        }
        if (tokens_[index_].kind == TokenKind::structural) {
            refuse();
        }
        ++index_;
        return false;
    }

    // `entriesRepeatingKeys` is given for the root object only: its "announcements" array records
    // there which elements hold a repeated key.
    bool object(int depth, std::vector<std::size_t>* entriesRepeatingKeys) {
        if (depth > kMaxNesting) {
            refuse();
        }
        expect('{');
        std::vector<std::string> keys;
        bool holdsRepeat = false;
        while (!nextIs('}')) {
            if (index_ >= tokens_.size()) {
                refuse();
            }
            auto key = decodedKey(tokens_[index_]);
            if (!key) {
                refuse();
            }
            ++index_;
            expect(':');
            if (entriesRepeatingKeys && *key == "announcements" && nextIs('[')) {
                holdsRepeat |= array(depth + 1, entriesRepeatingKeys);
            } else {
                holdsRepeat |= value(depth);
            }
            keys.push_back(std::move(*key));
            if (!nextIs(',')) {
                break;
            }
            ++index_;
        }
        expect('}');
        std::ranges::sort(keys);
        const bool repeatsKey = std::ranges::adjacent_find(keys) != keys.end();
        if (entriesRepeatingKeys && repeatsKey) {
            refuse();
        }
        return holdsRepeat || repeatsKey;
    }

    // `elementsRepeatingKeys` receives the positions of the elements holding a repeated key.
    bool array(int depth, std::vector<std::size_t>* elementsRepeatingKeys) {
        if (depth > kMaxNesting) {
            refuse();
        }
        expect('[');
        bool holdsRepeat = false;
        for (std::size_t position = 0; !nextIs(']'); ++position) {
            if (value(depth)) {
                holdsRepeat = true;
                if (elementsRepeatingKeys) {
                    elementsRepeatingKeys->push_back(position);
                }
            }
            if (!nextIs(',')) {
                break;
            }
            ++index_;
        }
        expect(']');
        return holdsRepeat;
    }

    const std::vector<Token>& tokens_;
    std::size_t index_ = 0;
};

}  // namespace

std::vector<std::size_t> announcementEntriesRepeatingKeys(std::string_view text) {
    const auto tokens = Tokenizer(text).tokens();
    return KeyWalk(tokens).root();
}

}  // namespace quorla::app_logic
