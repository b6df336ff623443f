// The canonical JSON text of the task row's own columns, written and read straight, without a value
// tree in between.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_db::canonical_json {

// Writes the text `canonicalProjectionJSONText` writes for the same value: no white space, numbers
// and strings as the exact-text writer spells them. Keys are the caller's own (ASCII, nothing to
// escape) and come in canonical order, which for such keys is byte order.
class CanonicalJsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);
    // Throws `domain::InvariantError` for a number that is not finite, as the tree writer does.
    void number(double value);
    void text(std::string_view utf8);

    [[nodiscard]] std::string take() { return std::move(out_); }

private:
    // Writes the comma that a member or element after the first needs.
    void separate();

    std::string out_;
    bool followsValue_ = false;
};

// Reads text exactly as `CanonicalJsonWriter` writes it, keys in the caller's order: numbers whole
// (at most 15 digits, no sign but "-", no leading zero, never "-0") and strings well-formed UTF-8
// without escapes. A step that meets anything else answers false or none; whoever reads then
// gives the text to a general JSON reader, which alone decides what other text means.
class CanonicalJsonReader {
public:
    explicit CanonicalJsonReader(std::string_view text) : text_(text) {}

    [[nodiscard]] bool beginObject();
    [[nodiscard]] bool endObject();
    [[nodiscard]] bool beginArray();
    [[nodiscard]] bool endArray();
    // True, past the member's name, when the next member (after its comma) is `name`; otherwise
    // false with nothing read.
    [[nodiscard]] bool key(std::string_view name);
    // The next array element's comma; false with nothing read when none follows.
    [[nodiscard]] bool nextElement();
    [[nodiscard]] std::optional<double> number();
    [[nodiscard]] std::optional<std::string_view> text();
    [[nodiscard]] bool atEnd() const { return position_ == text_.size(); }

private:
    [[nodiscard]] bool consume(char expected);
    // The bracket that opens or closes an object or array.
    [[nodiscard]] bool open(char bracket);
    [[nodiscard]] bool close(char bracket);

    std::string_view text_;
    std::size_t position_ = 0;
    bool followsValue_ = false;
};

}  // namespace quorla::local_db::canonical_json
