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
    for (const std::string_view name : domain::allRawValues<TaskWidgetFamily>()) {
        names += names.empty() ? "" : ", ";
        names += name;
    }
    return names;
}

}  // namespace

std::expected<WidgetArguments, std::string> parseWidgetArguments(
    const std::vector<std::string>& arguments) {
    WidgetArguments parsed;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const std::size_t equals = argument.find('=');
        const std::string option = argument.substr(0, equals);
        if (option != "--family" && option != "--id") {
            return std::unexpected(std::string(kProgram) + "unknown option " +
                                   argumentInQuotes(argument));
        }
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (index + 1 < arguments.size()) {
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

}  // namespace quorla::widget
