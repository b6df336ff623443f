// The tokens of the tagged text exactly as the encoder writes them (compact, "type" first), read
// from the front. Every read either consumes its token and succeeds or fails; a failure leaves the
// position unspecified, so a reader that meets one gives up on the whole text.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "FirestoreContract/FirestoreTimestampValue.h"

namespace quorla::firestore {

class TaggedTextCursor {
public:
    explicit TaggedTextCursor(std::string_view text) : text_(text) {}

    // The literal's length is known here, so the comparison compiles to a few loads rather than
    // a call for every token of every document.
    template <std::size_t Size>
    bool skip(const char (&expected)[Size]) {
        constexpr std::size_t length = Size - 1;
        if (text_.size() - position_ < length ||
            std::memcmp(text_.data() + position_, expected, length) != 0) {
            return false;
        }
        position_ += length;
        return true;
    }

    bool skip(char expected) {
        if (position_ >= text_.size() || text_[position_] != expected) {
            return false;
        }
        ++position_;
        return true;
    }

    // The string literal of `word` written plainly, quotes included; `word` holds no quote, escape
    // or control byte, so these bytes decode to it. Nothing is consumed when they differ (an
    // escaped spelling of the same word included).
    bool skipPlainString(std::string_view word) {
        const std::size_t length = word.size() + 2;
        if (text_.size() - position_ < length || text_[position_] != '"' ||
            text_[position_ + length - 1] != '"' ||
            std::memcmp(text_.data() + position_ + 1, word.data(), word.size()) != 0) {
            return false;
        }
        position_ += length;
        return true;
    }

    // The next byte, '\0' at the end.
    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    bool atEnd() const { return position_ == text_.size(); }

    // A JSON string literal, decoded into `text`.
    bool readString(std::string& text);

    // A JSON number, read as the general JSON reader reads it and then as FirestoreValue::number
    // and numberValue take it back ("-0" reads as 0); none for a malformed or non-finite number.
    std::optional<double> readNumber();

    // The rest of a timestamp after its "seconds" key: the seconds, the nanoseconds member and
    // the value createFirestoreTimestampValue makes of them.
    std::optional<FirestoreTimestampValue> readTimestampBody();

private:
    bool skipDigits();

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace quorla::firestore
