/*
 * Turns shared content into the start of a task. Questions about the content are answered by
 * visiting the variant: one visitor decides whether AI extraction may read it, another yields the
 * title and memo that draft() puts into an otherwise blank draft. The text helpers walk the string
 * by byte offset, one scalar at a time. The input is never changed; the results are copies.
 */
#include "AppLogic/ShareExtraction/ShareTaskInput.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {
namespace {

constexpr std::string_view kSharePdfMimeType = "application/pdf";

// A character is a line break when its first scalar is one of these; a CR LF pair therefore ends
// a line as one character, at its CR.
bool isShareLineBreak(char32_t scalar) {
    // The range covers LF, VT, FF and CR; the single values are NEL, the line separator and the
    // paragraph separator.
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 ||
           scalar == 0x2029;
}

std::string shareFirstLine(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        // nextScalar moves `offset` past the scalar it reads, so `start` still marks where the
        // break begins. "ab\ncd" gives "ab"; a text that opens with a break gives "".
        if (isShareLineBreak(domain::nextScalar(text, offset))) {
            return std::string(text.substr(0, start));
        }
    }
    return std::string(text);
}

// The pieces between single white-space or line-break characters, empty ones included; CR LF is
// one character.
std::unordered_set<std::string> shareNoteWords(std::string_view text) {
    std::unordered_set<std::string> pieces;
    std::size_t pieceStart = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        const char32_t scalar = domain::nextScalar(text, offset);
        if (!domain::isWhitespaceOrLineBreak(scalar)) {
            continue;
        }
        pieces.emplace(text.substr(pieceStart, start - pieceStart));
        if (scalar == U'\r' && offset < text.size() && text[offset] == '\n') {
            ++offset;
        }
        pieceStart = offset;
    }
    // The piece after the last separator, or the whole text when there is none; an empty text
    // yields a set holding just "".
    pieces.emplace(text.substr(pieceStart));
    return pieces;
}

std::string shareCombinedNote(std::string_view text, const std::vector<std::string>& urls) {
    std::string note = domain::trimWhitespaceAndLineBreaks(text);
    std::unordered_set<std::string> seen = shareNoteWords(note);
    for (const std::string& url : urls) {
        // The insertion is also the test: it fails for an address that is a word of the text or
        // was added earlier. Text "see A" with the addresses A, B, B becomes "see A\nB".
        if (!seen.insert(url).second) {
            continue;
        }
        // A blank text trims to nothing, and the first address must then not follow an empty line.
        if (!note.empty()) {
            note += '\n';
        }
        note += url;
    }
    return note;
}

bool allShareFilesAre(const std::vector<ShareTaskFile>& files, bool (*matches)(std::string_view)) {
    // True for an empty list, which is why Files without any file supports AI.
    return std::ranges::all_of(files,
                               [&](const ShareTaskFile& file) { return matches(file.mimeType); });
}

struct ShareSupportsAI {
    bool operator()(const ShareTaskInput::Text&) const { return true; }
    bool operator()(const ShareTaskInput::Url&) const { return false; }
    bool operator()(const ShareTaskInput::Files& files) const {
        // Each kind is tested over the whole list, so one image beside one PDF fails both tests.
        return allShareFilesAre(files.files,
                                [](std::string_view type) { return type.starts_with("image/"); }) ||
               allShareFilesAre(files.files,
                                [](std::string_view type) { return type == kSharePdfMimeType; });
    }
    bool operator()(const ShareTaskInput::Combined&) const { return false; }
};

struct ShareTitleAndMemo {
    std::pair<std::string, std::string> operator()(const ShareTaskInput::Text& text) const {
        return {shareFirstLine(text.text), text.text};
    }
    std::pair<std::string, std::string> operator()(const ShareTaskInput::Url& url) const {
        return {url.title.value_or(std::string{}), url.absoluteString};
    }
    std::pair<std::string, std::string> operator()(const ShareTaskInput::Files&) const {
        return {};
    }
    std::pair<std::string, std::string> operator()(const ShareTaskInput::Combined& combined) const {
        // A title that is present but empty is kept as it is. Trimming comes before the first line
        // is taken, since a leading line break would otherwise give an empty title.
        std::string title =
            combined.title.has_value()
                ? *combined.title
                : shareFirstLine(domain::trimWhitespaceAndLineBreaks(combined.text));
        return {std::move(title), shareCombinedNote(combined.text, combined.urls)};
    }
};

}  // namespace

bool ShareTaskInput::supportsAI() const {
    return std::visit(ShareSupportsAI{}, content);
}

AIExtractionDraft ShareTaskInput::draft() const {
    auto [title, memo] = std::visit(ShareTitleAndMemo{}, content);
    return AIExtractionDraft{
        .id = 0,
        .title = std::move(title),
        .memo = std::move(memo),
        .dueText = std::nullopt,
        .due = domain::Due{},
        .selected = true,
        .assigneeUserIds = {},
        .subtasks = {},
    };
}

std::vector<ShareTaskFile> ShareTaskInput::attachments() const {
    // get_if gives null when another alternative is held, so the kinds can be tried in turn. The
    // returned vector is a copy, file contents included.
    if (const auto* files = std::get_if<Files>(&content)) {
        return files->files;
    }
    if (const auto* combined = std::get_if<Combined>(&content)) {
        return combined->files;
    }
    return {};
}

}  // namespace quorla::app_logic
