#include "Domain/DuePhrase/Engine/DuePhraseAlternationGuard.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"
#include "Domain/DuePhrase/Engine/DuePhraseStartCheck.h"

namespace quorla::domain::DuePhraseAlternationGuard {
namespace {

// Each branch tried costs the engine a copy of its state, which a look-ahead saves only where there
// are several.
constexpr std::size_t kMinBranches = 4;
// A class of more ranges than this costs the engine about as much as the branches it spares.
constexpr std::size_t kMaxRanges = 32;

// Where the body of the group opened at `open` starts, for a group that only groups or captures;
// none for a look-around, an atomic group and anything else.
std::optional<std::size_t> bodyStart(std::string_view pattern, std::size_t open) {
    const std::string_view rest = pattern.substr(open + 1);
    if (!rest.starts_with('?')) {
        return open + 1;
    }
    if (rest.starts_with("?:")) {
        return open + 3;
    }
    if (rest.starts_with("?<") && !rest.starts_with("?<=") && !rest.starts_with("?<!")) {
        if (const std::size_t close = rest.find('>'); close != std::string_view::npos) {
            return open + close + 2;
        }
    }
    return std::nullopt;
}

std::string scalarEscape(char32_t scalar) {
    char text[16];
    std::snprintf(text, sizeof text, "\\x{%X}", static_cast<unsigned>(scalar));
    return text;
}

// "(?=[...])" for the scalars a match of `body` may start with; none when they are not known or
// a match of it may be empty.
std::optional<std::string> lookAheadFor(std::string_view body) {
    const auto ranges = DuePhraseStartCheck::firstScalarRanges(body);
    if (!ranges || ranges->empty() || ranges->size() > kMaxRanges) {
        return std::nullopt;
    }
    std::string lookAhead = "(?=[";
    for (const auto& [first, last] : *ranges) {
        lookAhead += scalarEscape(first);
        if (last != first) {
            lookAhead += "-" + scalarEscape(last);
        }
    }
    return lookAhead + "])";
}

}  // namespace

std::string guarded(std::string_view pattern) {
    struct OpenGroup {
        std::size_t index = 0;
        // Inside a look-around, or a group of any kind but one that only groups or captures.
        bool aside = false;
        std::size_t branches = 1;
    };
    std::vector<OpenGroup> open;
    std::vector<std::pair<std::size_t, std::string>> insertions;
    DuePhrasePatternSyntax::forEachPiece(
        pattern, [&](std::string_view piece, std::size_t index, int classDepth) {
            if (classDepth > 0 || piece.size() != 1) {
                return;
            }
            if (piece == "(") {
                open.push_back(
                    {.index = index,
                     .aside = (!open.empty() && open.back().aside) || !bodyStart(pattern, index),
                     .branches = 1});
            } else if (piece == "|" && !open.empty()) {
                ++open.back().branches;
            } else if (piece == ")" && !open.empty()) {
                const OpenGroup group = open.back();
                open.pop_back();
                if (group.branches < kMinBranches || group.aside) {
                    return;
                }
                const std::size_t body = *bodyStart(pattern, group.index);
                if (const auto lookAhead = lookAheadFor(pattern.substr(body, index - body))) {
                    insertions.emplace_back(body, *lookAhead + "(?:");
                    insertions.emplace_back(index, ")");
                }
            }
        });
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string result;
    std::size_t copied = 0;
    for (const auto& [at, text] : insertions) {
        result.append(pattern.substr(copied, at - copied)).append(text);
        copied = at;
    }
    return result.append(pattern.substr(copied));
}

}  // namespace quorla::domain::DuePhraseAlternationGuard
