// The text runtime over outside text: catalog templates with their arguments, the system's
// preferred language tags, and numbers.
//
// Input: a selector byte, then
//   0: the template's line, then one "name=text" line per argument (a name given twice is
//      dropped). The result must equal a regular-expression reference, and an empty map must
//      leave the template unchanged.
//   1: one language tag per line. The match must resolve its own raw value to itself.
//   2: eight bytes of a double. A finite number's text must read back as the same number.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Runtime/AppLocale.h"
#include "L10n/Runtime/L10nNumber.h"
#include "L10n/Runtime/PlaceholderText.h"

namespace {

using namespace quorla::l10n;

// libstdc++'s regex recurses per character; longer templates are no catalog's.
constexpr std::size_t kLongestTemplate = 1024;

std::vector<std::string_view> lines(std::string_view rest) {
    std::vector<std::string_view> result;
    while (true) {
        const std::size_t end = rest.find('\n');
        result.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) {
            return result;
        }
        rest.remove_prefix(end + 1);
    }
}

std::string referenceInterpolation(const std::string& text, const ArgumentMap& arguments) {
    static const std::regex placeholder(R"(\{([^{}]+)\})");
    std::string result;
    auto cursor = text.cbegin();
    for (std::sregex_iterator match(text.begin(), text.end(), placeholder), end; match != end;
         ++match) {
        result.append(cursor, (*match)[0].first);
        const std::string* value = arguments.find((*match)[1].str());
        result.append(value != nullptr ? *value : (*match)[0].str());
        cursor = (*match)[0].second;
    }
    result.append(cursor, text.cend());
    return result;
}

void checkPlaceholders(std::string_view input) {
    const std::vector<std::string_view> parts = lines(input);
    const std::string text(parts.front());
    if (text.size() > kLongestTemplate) {
        return;
    }
    ArgumentMap arguments;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t equals = parts[i].find('=');
        const std::string_view name = parts[i].substr(0, equals);
        if (arguments.find(name) == nullptr) {
            arguments.insert(
                name, std::string(equals == std::string_view::npos ? std::string_view()
                                                                   : parts[i].substr(equals + 1)));
        }
    }
    if (interpolatePlaceholders(text, arguments) != referenceInterpolation(text, arguments) ||
        interpolatePlaceholders(text, ArgumentMap()) != text) {
        std::abort();
    }
}

void checkLanguageTags(std::string_view input) {
    const std::vector<std::string_view> tags = lines(input);
    const AppLocale locale = match(tags);
    const std::vector<std::string_view> own{quorla::domain::toRawValue(locale)};
    if (match(own) != locale) {
        std::abort();
    }
}

void checkNumber(std::string_view input) {
    double value = 0;
    if (input.size() < sizeof value) {
        return;
    }
    std::memcpy(&value, input.data(), sizeof value);
    const std::string text = formatL10nNumber(value);
    if (!std::isfinite(value)) {
        return;
    }
    double readBack = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), readBack);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || readBack != value) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            checkPlaceholders(input);
            break;
        case 1:
            checkLanguageTags(input);
            break;
        default:
            checkNumber(input);
            break;
    }
    return 0;
}
