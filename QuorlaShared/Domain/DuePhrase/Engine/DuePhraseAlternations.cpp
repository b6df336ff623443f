#include "Domain/DuePhrase/Engine/DuePhraseAlternations.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"
#include "Domain/DuePhrase/Engine/DuePhraseStartCheck.h"

namespace quorla::domain::DuePhraseAlternations {
namespace {

// Each branch tried costs the engine a copy of its state, which a look-ahead saves only where there
// are several.
constexpr std::size_t kMinBranches = 4;
// A class of more ranges than this costs the engine about as much as the branches it spares.
constexpr std::size_t kMaxRanges = 32;

// What opens a group: one that only groups or captures ("(", "(?:", "(?<name>"), a look-ahead or
// atomic group ("(?=", "(?!", "(?>"), or anything else (a look-behind, inline options).
enum class Opening { grouping, lookAheadOrAtomic, other };

struct GroupOpening {
    Opening kind = Opening::other;
    // Where the group's body starts.
    std::size_t body = 0;
};

GroupOpening openingAt(std::string_view pattern, std::size_t open) {
    const std::string_view rest = pattern.substr(open + 1);
    if (!rest.starts_with('?')) {
        return {.kind = Opening::grouping, .body = open + 1};
    }
    if (rest.starts_with("?:")) {
        return {.kind = Opening::grouping, .body = open + 3};
    }
    if (rest.starts_with("?=") || rest.starts_with("?!") || rest.starts_with("?>")) {
        return {.kind = Opening::lookAheadOrAtomic, .body = open + 3};
    }
    if (rest.starts_with("?<") && !rest.starts_with("?<=") && !rest.starts_with("?<!")) {
        if (const std::size_t close = rest.find('>'); close != std::string_view::npos) {
            return {.kind = Opening::grouping, .body = open + close + 2};
        }
    }
    return {};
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
            lookAhead += '-';
            lookAhead += scalarEscape(last);
        }
    }
    return lookAhead + "])";
}

// Where the group opened at `open` ends: the index of its ")", or the text's size when it has none.
std::size_t groupEnd(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    std::size_t end = text.size();
    DuePhrasePatternSyntax::forEachPiece(
        text.substr(open), [&](std::string_view piece, std::size_t index, int classDepth) {
            if (end != text.size() || classDepth > 0) {
                return;
            }
            if (piece == "(") {
                ++depth;
            } else if (piece == ")" && --depth == 0) {
                end = open + index;
            }
        });
    return end;
}

// The branches of `text` split at every "|" outside groups and classes.
std::vector<std::string_view> branchesOf(std::string_view text) {
    std::vector<std::string_view> branches;
    std::size_t depth = 0;
    std::size_t start = 0;
    DuePhrasePatternSyntax::forEachPiece(
        text, [&](std::string_view piece, std::size_t index, int classDepth) {
            if (classDepth > 0) {
                return;
            }
            if (piece == "(") {
                ++depth;
            } else if (piece == ")" && depth > 0) {
                --depth;
            } else if (piece == "|" && depth == 0) {
                branches.push_back(text.substr(start, index - start));
                start = index + 1;
            }
        });
    branches.push_back(text.substr(start));
    return branches;
}

// The scalar `branch` starts with when it is one literal scalar matched exactly once (no escape,
// class, group or anchor, and no repeat after it), in UTF-8; none otherwise.
std::optional<std::string_view> firstLiteral(std::string_view branch) {
    if (branch.empty() ||
        std::string_view(R"(\[(.^$|)*+?{)").find(branch[0]) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(branch[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (length > branch.size() ||
        (length < branch.size() &&
         std::string_view("*+?{").find(branch[length]) != std::string_view::npos)) {
        return std::nullopt;
    }
    return branch.substr(0, length);
}

std::string joined(const std::vector<std::string>& branches) {
    std::string result;
    for (std::size_t index = 0; index < branches.size(); ++index) {
        result.append(index > 0 ? "|" : "").append(branches[index]);
    }
    return result;
}

// `branches` with every run of branches that start with a literal scalar regrouped by that
// scalar: "ab|ac|d" becomes "a(?:b|c)|d". Branches starting with different scalars never match at
// the same place, so only the order of those with the same scalar matters, and it is kept.
std::string regrouped(const std::vector<std::string>& branches) {
    std::vector<std::string> result;
    for (std::size_t index = 0; index < branches.size();) {
        if (!firstLiteral(branches[index])) {
            result.push_back(branches[index++]);
            continue;
        }
        std::vector<std::pair<std::string, std::vector<std::string>>> byFirst;
        for (; index < branches.size(); ++index) {
            const auto first = firstLiteral(branches[index]);
            if (!first) {
                break;
            }
            auto found = std::find_if(byFirst.begin(), byFirst.end(),
                                      [&](const auto& group) { return group.first == *first; });
            if (found == byFirst.end()) {
                found = byFirst.insert(byFirst.end(), {std::string(*first), {}});
            }
            found->second.push_back(branches[index].substr(first->size()));
        }
        for (const auto& [first, rests] : byFirst) {
            result.push_back(rests.size() == 1 ? first + rests.front()
                                               : first + "(?:" + regrouped(rests) + ")");
        }
    }
    return joined(result);
}

std::string factoredText(std::string_view text);

// `branch` with the body of every group in it factored; look-behinds, whose length the engine
// must bound, and groups with inline options are left as they are.
std::string factoredGroups(std::string_view branch) {
    std::string result;
    std::size_t copied = 0;
    std::size_t skipUntil = 0;
    DuePhrasePatternSyntax::forEachPiece(
        branch, [&](std::string_view piece, std::size_t index, int classDepth) {
            if (index < skipUntil || classDepth > 0 || piece != "(") {
                return;
            }
            const std::size_t end = groupEnd(branch, index);
            skipUntil = end + 1;
            const GroupOpening opening = openingAt(branch, index);
            if (end == branch.size() || opening.kind == Opening::other) {
                return;
            }
            result.append(branch.substr(copied, opening.body - copied));
            result += factoredText(branch.substr(opening.body, end - opening.body));
            copied = end;
        });
    return result.append(branch.substr(copied));
}

std::string factoredText(std::string_view text) {
    std::vector<std::string> branches;
    for (const std::string_view branch : branchesOf(text)) {
        branches.push_back(factoredGroups(branch));
    }
    return regrouped(branches);
}

// `pattern` with a look-ahead for its first scalars inside every group of many branches that
// only groups or captures, where those are known and no branch may match nothing.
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
                open.push_back({.index = index,
                                .aside = (!open.empty() && open.back().aside) ||
                                         openingAt(pattern, index).kind != Opening::grouping,
                                .branches = 1});
            } else if (piece == "|" && !open.empty()) {
                ++open.back().branches;
            } else if (piece == ")" && !open.empty()) {
                const OpenGroup group = open.back();
                open.pop_back();
                if (group.branches < kMinBranches || group.aside) {
                    return;
                }
                const std::size_t body = openingAt(pattern, group.index).body;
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

}  // namespace

std::string forEngine(std::string_view pattern) {
    return guarded(DuePhrasePatternSyntax::refersToGroups(pattern) ? std::string(pattern)
                                                                   : factoredText(pattern));
}

}  // namespace quorla::domain::DuePhraseAlternations
