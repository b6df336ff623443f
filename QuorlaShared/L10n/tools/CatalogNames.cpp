/*
 * Derives C++ identifiers from catalog keys and placeholder names. keyNames splits a key at its
 * dots, validates each segment, and passes the leading ones through upperCamel and the last
 * through cppName; an invalid segment rejects the whole key. Letters and digits are tested by
 * ASCII range, so the result does not depend on the process's locale.
 */
#include "L10n/tools/CatalogNames.h"

#include <algorithm>
#include <array>

namespace quorla::l10n::catalog_compiler {

namespace {

// Compared by exact case, so "Delete" needs no suffix. Namespace names need no check against this
// list, as upperCamel gives them a capital and no entry starts with one.
constexpr auto kCppKeywords = std::to_array<std::string_view>({
    "alignas",       "alignof",     "and",
    "and_eq",        "asm",         "auto",
    "bitand",        "bitor",       "bool",
    "break",         "case",        "catch",
    "char",          "char8_t",     "char16_t",
    "char32_t",      "class",       "compl",
    "concept",       "const",       "consteval",
    "constexpr",     "constinit",   "const_cast",
    "continue",      "co_await",    "co_return",
    "co_yield",      "decltype",    "default",
    "delete",        "do",          "double",
    "dynamic_cast",  "else",        "enum",
    "explicit",      "export",      "extern",
    "false",         "float",       "for",
    "friend",        "goto",        "if",
    "inline",        "int",         "long",
    "mutable",       "namespace",   "new",
    "noexcept",      "not",         "not_eq",
    "nullptr",       "operator",    "or",
    "or_eq",         "private",     "protected",
    "public",        "register",    "reinterpret_cast",
    "requires",      "return",      "short",
    "signed",        "sizeof",      "static",
    "static_assert", "static_cast", "struct",
    "switch",        "template",    "this",
    "thread_local",  "throw",       "true",
    "try",           "typedef",     "typeid",
    "typename",      "union",       "unsigned",
    "using",         "virtual",     "void",
    "volatile",      "wchar_t",     "while",
    "xor",           "xor_eq",
});

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSegmentName(std::string_view name) {
    return !name.empty() && name.front() >= 'a' && name.front() <= 'z' &&
           std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c); });
}

}  // namespace

// For "menu.delete-all" the first pass adds namespace Menu and flat name "menu"; the second strips
// the hyphen, giving accessor "deleteall" and flat name "menu_deleteall".
std::optional<KeyNames> keyNames(std::string_view key) {
    KeyNames names;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        // Without a further dot the length is huge and substr clamps it to the end of the key. A
        // trailing dot leaves an empty segment, which is refused below.
        std::string segment(key.substr(start, dot - start));
        const bool last = dot == std::string_view::npos;
        if (last) {
            // Only the last segment may hold hyphens; one consisting of nothing else becomes empty
            // and is refused.
            std::erase(segment, '-');
        }
        if (!isSegmentName(segment)) {
            return std::nullopt;
        }
        // Segments cannot contain "_", so the joined name shows unambiguously where each one ends.
        if (!names.flatName.empty()) {
            names.flatName.push_back('_');
        }
        names.flatName.append(segment);
        if (last) {
            names.accessor = cppName(segment);
            return names;
        }
        names.namespaces.push_back(upperCamel(segment));
        start = dot + 1;
    }
}

// Keywords pass this test, so "class" is accepted here; making it usable in C++ is cppName's part.
bool isPlaceholderIdentifier(std::string_view name) {
    return !name.empty() && isLetter(name.front()) &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
}

std::string cppName(std::string_view name) {
    std::string result(name);
    if (std::find(kCppKeywords.begin(), kCppKeywords.end(), name) != kCppKeywords.end()) {
        result.push_back('_');
    }
    return result;
}

std::string upperCamel(std::string_view name) {
    std::string result(name);
    // Anything but a lower-case ASCII first letter is left unchanged, and an empty name stays
    // empty.
    if (!result.empty() && result.front() >= 'a' && result.front() <= 'z') {
        result.front() = static_cast<char>(result.front() - 'a' + 'A');
    }
    return result;
}

}  // namespace quorla::l10n::catalog_compiler
