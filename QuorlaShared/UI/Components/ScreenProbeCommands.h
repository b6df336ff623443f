// Input for the screen probe: what a test that started the program as a process sends to its
// window, one JSON object per line, delivered as the mouse and keyboard would deliver it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

class QQuickWindow;

namespace quorla::ui {

// {"click":"<objectName>"}: a left click at the centre of the first shown item of that name.
struct ProbeClick {
    std::string id;
    bool operator==(const ProbeClick&) const = default;
};
// {"text":"..."}: typed into the focused item one character at a time.
struct ProbeText {
    std::string text;
    bool operator==(const ProbeText&) const = default;
};
// {"key":"Return"}: one key press and release, named as a key sequence names it ("Escape",
// "Ctrl+A").
struct ProbeKey {
    std::string name;
    bool operator==(const ProbeKey&) const = default;
};

// {"wheel":"<objectName>"}: one notch of the mouse wheel toward the end, over the centre of the
// first shown item of that name (a view that scrolls).
struct ProbeWheel {
    std::string id;
    bool operator==(const ProbeWheel&) const = default;
};

using ProbeCommand = std::variant<ProbeClick, ProbeText, ProbeKey, ProbeWheel>;

// None for a line that is not one object with exactly one of the four string members.
[[nodiscard]] std::optional<ProbeCommand> parseProbeCommand(std::string_view line);

// Delivers the command to the window; false when a click or a wheel finds no shown item of its
// name or a key name names no single key.
bool applyProbeCommand(QQuickWindow& window, const ProbeCommand& command);

}  // namespace quorla::ui
