// The AI extraction catalogue: the fixed identifiers of its screen, candidate editor and source
// image views and of the composer's way in, and the builders of those with a variable part. Unlike
// the "app-shell-" identifiers, a variable part is appended as it is, never encoded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "UI/Identifiers/IdentifierConcatenation.h"

namespace quorla::ui::AIExtractionIdentifiers {

inline constexpr std::string_view prefix = "ai-extraction-";

namespace parts {
inline constexpr std::string_view composerCard = "composer-card";
inline constexpr std::string_view open = "open";
inline constexpr std::string_view screen = "screen";
inline constexpr std::string_view close = "close";
inline constexpr std::string_view text = "text";
inline constexpr std::string_view paste = "paste";
inline constexpr std::string_view photo = "photo";
inline constexpr std::string_view file = "file";
inline constexpr std::string_view extract = "extract";
inline constexpr std::string_view addWithoutConfirmation = "add-without-confirmation";
inline constexpr std::string_view remaining = "remaining";
inline constexpr std::string_view monthlyReset = "monthly-reset";
inline constexpr std::string_view processing = "processing";
inline constexpr std::string_view cancel = "cancel";
inline constexpr std::string_view empty = "empty";
inline constexpr std::string_view sourceImage = "source-image";
inline constexpr std::string_view destination = "destination";
inline constexpr std::string_view assignees = "assignees";
inline constexpr std::string_view add = "add";
inline constexpr std::string_view editor = "editor";
inline constexpr std::string_view title = "-title";
inline constexpr std::string_view memo = "-memo";
inline constexpr std::string_view due = "-due";
inline constexpr std::string_view subtask = "-subtask";
inline constexpr std::string_view draft = "-draft";
inline constexpr std::string_view done = "-done";
inline constexpr std::string_view image = "image";
inline constexpr std::string_view grid = "-grid";
inline constexpr std::string_view addTile = "-add";
inline constexpr std::string_view source = "source";
inline constexpr std::string_view viewer = "-viewer";
inline constexpr std::string_view sourceClose = "-close";
inline constexpr std::string_view camera = "camera";
inline constexpr std::string_view pasteText = "paste-text";
}  // namespace parts

template <const std::string_view& part>
inline constexpr std::string_view prefixed = identifier_internal::concatenated<prefix, part>;

// The shared beginnings of several identifiers.
namespace stems {
inline constexpr std::string_view editor = prefixed<parts::editor>;
inline constexpr std::string_view editorSubtask =
    identifier_internal::concatenated<editor, parts::subtask>;
inline constexpr std::string_view image = prefixed<parts::image>;
inline constexpr std::string_view source = prefixed<parts::source>;
}  // namespace stems

// The task-list composer's card and its button that opens the screen.
inline constexpr std::string_view composerCard = prefixed<parts::composerCard>;
inline constexpr std::string_view open = prefixed<parts::open>;

// The screen. `close` is also the candidate editor's close button; the enclosing `screen` or
// `editor` tells them apart.
inline constexpr std::string_view screen = prefixed<parts::screen>;
inline constexpr std::string_view close = prefixed<parts::close>;
inline constexpr std::string_view text = prefixed<parts::text>;
inline constexpr std::string_view paste = prefixed<parts::paste>;
inline constexpr std::string_view photo = prefixed<parts::photo>;
inline constexpr std::string_view file = prefixed<parts::file>;
inline constexpr std::string_view extract = prefixed<parts::extract>;
inline constexpr std::string_view addWithoutConfirmation = prefixed<parts::addWithoutConfirmation>;
inline constexpr std::string_view remaining = prefixed<parts::remaining>;
inline constexpr std::string_view monthlyReset = prefixed<parts::monthlyReset>;
inline constexpr std::string_view processing = prefixed<parts::processing>;
inline constexpr std::string_view cancel = prefixed<parts::cancel>;
inline constexpr std::string_view empty = prefixed<parts::empty>;
inline constexpr std::string_view sourceImage = prefixed<parts::sourceImage>;
inline constexpr std::string_view destination = prefixed<parts::destination>;
inline constexpr std::string_view assignees = prefixed<parts::assignees>;
inline constexpr std::string_view add = prefixed<parts::add>;

// The candidate editor.
inline constexpr std::string_view editor = stems::editor;
inline constexpr std::string_view editorTitle =
    identifier_internal::concatenated<stems::editor, parts::title>;
inline constexpr std::string_view editorMemo =
    identifier_internal::concatenated<stems::editor, parts::memo>;
inline constexpr std::string_view editorDue =
    identifier_internal::concatenated<stems::editor, parts::due>;
inline constexpr std::string_view editorSubtaskDraft =
    identifier_internal::concatenated<stems::editorSubtask, parts::draft>;
inline constexpr std::string_view editorDone =
    identifier_internal::concatenated<stems::editor, parts::done>;

// The source image views.
inline constexpr std::string_view imageGrid =
    identifier_internal::concatenated<stems::image, parts::grid>;
inline constexpr std::string_view imageAdd =
    identifier_internal::concatenated<stems::image, parts::addTile>;
inline constexpr std::string_view sourceViewer =
    identifier_internal::concatenated<stems::source, parts::viewer>;
inline constexpr std::string_view sourceClose =
    identifier_internal::concatenated<stems::source, parts::sourceClose>;

// In the catalogue, applied by no view here.
inline constexpr std::string_view camera = prefixed<parts::camera>;
inline constexpr std::string_view pasteText = prefixed<parts::pasteText>;

// "ai-extraction-mode-" and the mode's raw value, or whatever text is given, unchanged.
[[nodiscard]] std::string mode(std::string_view rawValue);
// The prefix and the position in decimal ("-" before a negative one), for the candidate rows,
// their selection toggles and due buttons, the grid's cells and remove buttons, and the editor's
// subtask fields, rows and delete buttons.
[[nodiscard]] std::string candidate(std::int64_t position);
[[nodiscard]] std::string selection(std::int64_t position);
[[nodiscard]] std::string candidateDue(std::int64_t position);
[[nodiscard]] std::string image(std::int64_t position);
[[nodiscard]] std::string imageRemove(std::int64_t position);
[[nodiscard]] std::string editorSubtask(std::int64_t position);
[[nodiscard]] std::string editorSubtaskRow(std::int64_t position);
[[nodiscard]] std::string editorSubtaskDelete(std::int64_t position);

}  // namespace quorla::ui::AIExtractionIdentifiers
