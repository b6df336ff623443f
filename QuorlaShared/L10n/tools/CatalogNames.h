// The C++ names a catalog key gives: its namespaces, its accessor and its parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::l10n::catalog_compiler {

struct KeyNames {
    // Every segment but the last, first letter upper-cased: "notification.titles.item" gives
    // Notification, Titles.
    std::vector<std::string> namespaces;
    // The last segment without "-", a C++ keyword followed by "_": "locale.en-XA" gives enXA,
    // "menu.delete" gives delete_.
    std::string accessor;
    // The whole key as one identifier, unique within its catalog: "locale_enXA".
    std::string flatName;
};

// None when a segment is empty or, without its "-", no identifier of letters and digits
// starting with a lower-case letter.
std::optional<KeyNames> keyNames(std::string_view key);

// True for an identifier of ASCII letters, digits and "_" that starts with a letter.
bool isPlaceholderIdentifier(std::string_view name);

// The name as a C++ identifier: a keyword gets "_".
std::string cppName(std::string_view name);

// The name with its first letter upper-cased: the template parameter of a generic argument.
std::string upperCamel(std::string_view name);

}  // namespace quorla::l10n::catalog_compiler
