// One catalog source file: the texts of one catalog in one locale, read from its JSON.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::l10n::catalog_compiler {

// The forms of a counted key by category name; en's object also names the count placeholder.
struct PluralSource {
    std::map<std::string, std::string> forms;
    std::optional<std::string> count;
};

// Keys in UTF-8 byte order (std::string compares bytes as unsigned).
struct LocaleSource {
    std::string file;
    AppLocale locale = AppLocale::en;
    std::map<std::string, std::string> simple;
    std::map<std::string, PluralSource> plural;
};

// Collects what the compiler reports: errors fail the build, notes are only printed. Each names
// the file, the locale and, where there is one, the key.
struct Diagnostics {
    std::vector<std::string> errors;
    std::vector<std::string> notes;

    void error(const LocaleSource& source, std::string_view key, std::string_view problem);
};

// Reads `jsonText`: an object whose members map a key to its text, or a counted key to an object of
// its forms by category ("count" naming the count placeholder). A key or category given twice,
// and a member of any other shape, is an error naming the file, the locale and the key.
LocaleSource readLocaleSource(std::string file, AppLocale locale, std::string_view jsonText,
                              Diagnostics& diagnostics);

}  // namespace quorla::l10n::catalog_compiler
