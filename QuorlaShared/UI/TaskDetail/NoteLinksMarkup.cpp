/*
 * Builds one HTML string by walking the segments in order inside a single span; segment text and
 * the accent both pass through the same escaping helper before being joined to the fixed markup.
 */
#include "UI/TaskDetail/NoteLinksMarkup.h"

namespace quorla::ui {
namespace {

// Escapes what HTML would read as markup; a line break ("\n", "\r\n" or "\r") becomes a break,
// as pre-wrap text keeps only spaces reliably.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        switch (const char character = text[index]) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Quotes matter because the result also lands inside double-quoted attributes, where a
            // bare one would end the href or style early.
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\r':
                // Swallows the second half of a "\r\n" pair, so "a\r\nb" gets one break while
                // "a\n\rb" gets two. The length test keeps a final "\r" from reading past the end.
                if (index + 1 < text.size() && text[index + 1] == '\n') {
                    ++index;
                }
                out += "<br>";
                break;
            case '\n':
                out += "<br>";
                break;
            // Multi-byte UTF-8 passes through intact, as none of its bytes equals an ASCII
            // character handled above.
            default:
                out += character;
        }
    }
    return out;
}

}  // namespace

std::string noteLinksMarkup(const std::vector<app_logic::TaskNoteLinkSegment>& segments,
                            std::string_view accent) {
    std::string markup = "<span style=\"white-space: pre-wrap\">";
    for (const app_logic::TaskNoteLinkSegment& segment : segments) {
        if (segment.kind == app_logic::TaskNoteLinkSegmentKind::link) {
            markup += "<a href=\"" + escaped(segment.value) +
                      "\" style=\"color: " + escaped(accent) + "; text-decoration: underline\">" +
                      escaped(segment.value) + "</a>";
        } else {
            markup += escaped(segment.value);
        }
    }
    return markup + "</span>";
}

}  // namespace quorla::ui
