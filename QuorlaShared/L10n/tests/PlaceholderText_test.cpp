/*
 * Runs placeholder filling over a table of templates, each with its own arguments, and checks that
 * the argument map refuses a repeated name. The table is mostly edge cases of brace matching: a
 * name is whatever stands between an opening brace and the next closing one, and unmapped names
 * stay in the text with their braces.
 */
#include "L10n/Runtime/PlaceholderText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorla::l10n {
namespace {

struct InterpolationCase {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> arguments;
    std::string expected;
};

// The names in one case must differ, since inserting a name twice aborts the process.
ArgumentMap argumentsOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    ArgumentMap arguments(entries.size());
    for (const auto& [name, text] : entries) {
        arguments.insert(name, text);
    }
    return arguments;
}

TEST(PlaceholderTextTest, FillsEveryPlaceholderWhoseNameIsMappedInOnePass) {
    // In "{a{b}" the second opening brace starts a new name, so only {b} is filled and the result
    // is "{ay". In "{{a}}" the outer braces stay as text around the filled value, giving "{x}".
    // With a mapped to "{b}", "{a}-{b}" becomes "{b}-B": the inserted "{b}" is passed over.
    const std::vector<InterpolationCase> cases = {
        {"two placeholders",
         "{current} / {maximum}",
         {{"current", "3"}, {"maximum", "10"}},
         "3 / 10"},
        {"empty map leaves the text", "{current} / {maximum}", {}, "{current} / {maximum}"},
        {"count", "Add {count} task", {{"count", "1"}}, "Add 1 task"},
        {"names match with their case", "Add {count} task", {{"Count", "1"}}, "Add {count} task"},
        {"a name used twice is filled twice", "{a} and {a}", {{"a", "x"}}, "x and x"},
        {"doubled braces", "{{a}}", {{"a", "x"}}, "{x}"},
        {"an opening brace restarts the search", "{a{b}", {{"b", "y"}}, "{ay"},
        {"empty braces are no placeholder", "{}", {}, "{}"},
        {"empty braces before a placeholder", "{}{a}", {{"a", "x"}}, "{}x"},
        {"a space is a name", "{ }", {{" ", "z"}}, "z"},
        {"a space is not mapped", "{ }", {}, "{ }"},
        {"surrounding spaces are part of the name", "{ a }", {{"a", "x"}}, "{ a }"},
        {"inserted text is not read again", "{a}-{b}", {{"a", "{b}"}, {"b", "B"}}, "{b}-B"},
        {"empty template", "", {{"a", "x"}}, ""},
        {"no braces", "plain text", {{"a", "x"}}, "plain text"},
        {"unclosed brace at the end", "tail {a", {{"a", "x"}}, "tail {a"},
        {"closing brace alone", "a} {a}", {{"a", "x"}}, "a} x"},
        {"line break inside a name", "{a\nb}", {{"a\nb", "x"}}, "x"},
        {"line break in the text stays", "{a}\n{b}", {{"a", "1"}, {"b", "2"}}, "1\n2"},
        {"unused entries have no effect", "“{title}”", {{"other", "x"}}, "“{title}”"},
        {"empty value", "Add {count} tasks", {{"count", ""}}, "Add  tasks"},
        {"multi-byte text around", "「{title}」、", {{"title", "買い物"}}, "「買い物」、"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(interpolatePlaceholders(each.text, argumentsOf(each.arguments)), each.expected);
    }
}

TEST(PlaceholderTextDeathTest, ANameGivenTwiceAborts) {
    ArgumentMap arguments(2);
    arguments.insert("count", "1");
    // The statement runs in a child process, whose error output must contain the message; the map
    // in this process keeps its single entry.
    EXPECT_DEATH(arguments.insert("count", "2"), "count given twice");
}

}  // namespace
}  // namespace quorla::l10n
