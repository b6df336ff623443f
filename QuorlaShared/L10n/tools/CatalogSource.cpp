/*
 * Reads one locale's JSON into simple texts and plural forms. A parser callback watches for
 * repeated members during the parse, then the finished document is walked and sorted by value
 * type: a string is a simple text, an object a counted key. Problems go to Diagnostics and the
 * source is returned with whatever could be read, so callers must look at the errors.
 */
#include "L10n/tools/CatalogSource.h"

#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace quorla::l10n::catalog_compiler {

namespace {

using json = nlohmann::json;

// One object being parsed: the members met so far and the key that holds it.
struct OpenObject {
    // Empty for the outermost object, which tells a repeated key from a repeated category.
    std::string key;
    std::set<std::string> members;
};

}  // namespace

// With a key the message reads "file: locale key: problem"; with an empty key, "file: locale:
// problem".
void Diagnostics::error(const LocaleSource& source, std::string_view key,
                        std::string_view problem) {
    std::string message = source.file + ": " + std::string(domain::toRawValue(source.locale));
    if (!key.empty()) {
        message.append(" ").append(key);
    }
    errors.push_back(message.append(": ").append(problem));
}

LocaleSource readLocaleSource(std::string file, AppLocale locale, std::string_view jsonText,
                              Diagnostics& diagnostics) {
    // Built before parsing because the callback reports errors against it.
    LocaleSource source{std::move(file), locale, {}, {}};
    // The parser keeps the last of two equal members, so repeats are caught while it reads.
    std::vector<OpenObject> open;
    // A member's name is reported before its value, so when an object starts this holds the key it
    // belongs to.
    std::string lastKey;
    const json::parser_callback_t noticeRepeats = [&](int, json::parse_event_t event,
                                                      json& parsed) {
        if (event == json::parse_event_t::object_start) {
            open.push_back({open.empty() ? std::string() : lastKey, {}});
        } else if (event == json::parse_event_t::object_end && !open.empty()) {
            open.pop_back();
        } else if (event == json::parse_event_t::key) {
            lastKey = parsed.get<std::string>();
            if (!open.back().members.insert(lastKey).second) {
                // A second "files" at the top reads "key files given twice"; a second "one" inside
                // it is reported under files as "category one given twice".
                diagnostics.error(
                    source, open.back().key.empty() ? lastKey : open.back().key,
                    (open.back().key.empty() ? "key " : "category ") + lastKey + " given twice");
            }
        }
        // True tells the parser to keep the value; the callback only observes.
        return true;
    };
    json document;
    try {
        document = json::parse(jsonText.begin(), jsonText.end(), noticeRepeats);
    } catch (const json::exception& failure) {
        diagnostics.error(source, {}, std::string("not JSON: ") + failure.what());
        return source;
    }
    if (!document.is_object()) {
        diagnostics.error(source, {}, "not a JSON object of keys");
        return source;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            source.simple.emplace(key, value.get<std::string>());
            continue;
        }
        if (!value.is_object()) {
            diagnostics.error(source, key, "neither a text nor an object of plural forms");
            continue;
        }
        PluralSource plural;
        for (const auto& [member, form] : value.items()) {
            if (!form.is_string()) {
                // "count" names a placeholder and is kept apart from the forms, so it is never
                // taken for a plural category.
                diagnostics.error(source, key, "form " + member + " is no text");
            } else if (member == "count") {
                plural.count = form.get<std::string>();
            } else {
                plural.forms.emplace(member, form.get<std::string>());
            }
        }
        // Stored even when a form was refused, so the key is not reported as missing too.
        source.plural.emplace(key, std::move(plural));
    }
    return source;
}

}  // namespace quorla::l10n::catalog_compiler
