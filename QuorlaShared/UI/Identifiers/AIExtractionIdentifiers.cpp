/*
 * Builds the identifiers that end in a mode or a position. The numbered ones go through
 * `numbered`, which puts the position last, after any word for the kind of control.
 */
#include "UI/Identifiers/AIExtractionIdentifiers.h"

namespace quorla::ui::AIExtractionIdentifiers {

namespace {

// Adds the "-" itself, so a stem must not end in one. Position 3 on "ai-extraction-image" gives
// "ai-extraction-image-3"; -1 gives "ai-extraction-image--1".
std::string numbered(std::string_view stem, std::int64_t position) {
    return identifier_internal::joined({stem, "-", std::to_string(position)});
}

}  // namespace

std::string mode(std::string_view rawValue) {
    return identifier_internal::joined({prefix, "mode-", rawValue});
}

std::string candidate(std::int64_t position) {
    // The joined stem is a temporary that lives until the call returns, long enough for the view
    // `numbered` takes.
    return numbered(identifier_internal::joined({prefix, "candidate"}), position);
}

std::string selection(std::int64_t position) {
    return numbered(identifier_internal::joined({prefix, "selection"}), position);
}

std::string candidateDue(std::int64_t position) {
    // `parts::due` brings its own "-": position 2 gives "ai-extraction-candidate-due-2".
    return numbered(identifier_internal::joined({prefix, "candidate", parts::due}), position);
}

std::string image(std::int64_t position) {
    return numbered(stems::image, position);
}

std::string imageRemove(std::int64_t position) {
    return numbered(identifier_internal::joined({stems::image, "-remove"}), position);
}

std::string editorSubtask(std::int64_t position) {
    return numbered(stems::editorSubtask, position);
}

std::string editorSubtaskRow(std::int64_t position) {
    return numbered(identifier_internal::joined({stems::editorSubtask, "-row"}), position);
}

std::string editorSubtaskDelete(std::int64_t position) {
    return numbered(identifier_internal::joined({stems::editorSubtask, "-delete"}), position);
}

}  // namespace quorla::ui::AIExtractionIdentifiers
