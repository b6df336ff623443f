/*
 * Reads the command line in one pass from left to right over a set of defaults, and stops at the
 * first argument it cannot accept with the message to print. The family names in the messages and
 * the usage come from the enum's raw values, so a new family appears in both.
 */
#include "QuorlaWidget/Host/WidgetArguments.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "QuorlaWidget/Data/WidgetConfigurationStore.h"

namespace quorla::widget {
namespace {

constexpr std::string_view kProgram = "quorla-widget: ";

std::string argumentInQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string familyNames() {
    std::string names;
    // The separator goes before each name but the first, giving "small, medium, large".
    for (const std::string_view name : domain::allRawValues<TaskWidgetFamily>()) {
        names += names.empty() ? "" : ", ";
        names += name;
    }
    return names;
}

}  // namespace

std::expected<WidgetArguments, std::string> parseWidgetArguments(
    const std::vector<std::string>& arguments) {
    // Starts from the defaults, so an empty command line gives a medium widget with the id
    // "default".
    WidgetArguments parsed;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Help does not end the parsing: a bad argument after it still makes the whole line an
        // error. Only the bare flag matches, so "--help=x" falls through and is refused as
        // unknown.
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
            continue;
        }
        if (argument == "--version") {
            parsed.version = true;
            continue;
        }
        // For "--family=small" `equals` is 8, so the option is "--family" and the value "small".
        // Without a "=" it is `npos`, and `substr` returns the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string option = argument.substr(0, equals);
        if (option != "--family" && option != "--id") {
            return std::unexpected(std::string(kProgram) + "unknown option " +
                                   argumentInQuotes(argument));
        }
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            // "--family=" yields an empty value, not a missing one, so it is reported as an
            // unknown family.
            value = argument.substr(equals + 1);
        } else if (index + 1 < arguments.size()) {
            // The next argument is taken as it stands, even if it begins with dashes; the
            // increment keeps the loop from reading it a second time.
            value = arguments[++index];
        } else {
            return std::unexpected(std::string(kProgram) + option + " needs a value");
        }
        if (option == "--family") {
            const std::optional<TaskWidgetFamily> family =
                domain::fromRawValue<TaskWidgetFamily>(*value);
            if (!family) {
                return std::unexpected(std::string(kProgram) + "unknown family " +
                                       argumentInQuotes(*value) + " (" + familyNames() + ")");
            }
            parsed.family = *family;
        } else {
            if (!WidgetConfigurationStore::isWidgetID(*value)) {
                return std::unexpected(std::string(kProgram) + "not a widget id " +
                                       argumentInQuotes(*value) +
                                       " (1 to 64 letters, digits, \"-\" and \"_\")");
            }
            parsed.id = *value;
        }
    }
    return parsed;
}

std::string widgetUsage() {
    std::string families;
    for (const std::string_view name : domain::allRawValues<TaskWidgetFamily>()) {
        families += families.empty() ? "" : "|";
        families += name;
    }
    // The defaults and the id rule are written out in this text, so they must be changed together
    // with `WidgetArguments` and `isWidgetID`.
    return "Usage: quorla-widget [--family " + families +
           "] [--id NAME]\n"
           "\n"
           "Shows the open tasks of Today or of one list of the account signed in to Quorla, on "
           "the\n"
           "desktop, and completes them in place.\n"
           "\n"
           "  --family " +
           families +
           "  the widget's size (default medium)\n"
           "  --id NAME        names its configuration and position, so several run side by side\n"
           "                   (default \"default\"; 1 to 64 letters, digits, \"-\" and \"_\")\n"
           "  --version        shows the version\n"
           "  --help, -h       shows this text\n"
           "\n"
           "Drag it to move it; right-click it, or press the Menu key, to configure it.\n";
}

}  // namespace quorla::widget
