// The widget program's command line: `quorla-widget [--family small|medium|large] [--id <name>]`.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "QuorlaWidget/Host/TaskWidgetFamily.h"

namespace quorla::widget {

// The exit code of a command line that does not read.
inline constexpr int kWidgetUsageExitCode = 2;

struct WidgetArguments {
    TaskWidgetFamily family = TaskWidgetFamily::systemMedium;
    // Names the widget's configuration and window position.
    std::string id = "default";
    // "--help" or "-h" was given: the usage is shown instead of a widget.
    bool help = false;
    // "--version" was given: the version is shown instead of a widget (the usage wins).
    bool version = false;

    bool operator==(const WidgetArguments&) const = default;
};

// `arguments` without the program's name; each option as "--family small" or "--family=small",
// a later one winning. Otherwise the line to print on the standard error: an unknown family
// ("quorla-widget: unknown family "huge" (small, medium, large)"), an id that cannot name a
// widget's configuration, an option without its value, or any other argument.
[[nodiscard]] std::expected<WidgetArguments, std::string> parseWidgetArguments(
    const std::vector<std::string>& arguments);

// What "--help" prints: the command line, its options and their defaults.
[[nodiscard]] std::string widgetUsage();

}  // namespace quorla::widget
