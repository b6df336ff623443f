/*
 * Checks two helpers of the catalog tools: the one that turns an en text into its en-XA form, and
 * the one that splits a catalog key into C++ namespaces and an accessor name. Both are tested as
 * plain functions from string to result, with no catalog loaded.
 */
#include "L10n/tools/PseudoLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "L10n/tools/CatalogNames.h"

namespace quorla::l10n::catalog_compiler {
namespace {

struct PseudoCase {
    std::string en;
    std::string expected;
};

// Vowels are doubled and other Latin letters accented once, while digits, signs and Hangul stay.
// Only a closed placeholder is spared: "{b" has no closing brace, so its b becomes ƀ. An empty
// text still gets the brackets and tail.
TEST(PseudoLocaleTest, AccentsLettersOutsidePlaceholdersAndBrackets) {
    const std::vector<PseudoCase> cases = {
        {"Dark", "［ Ðååŕķ ～～ ］"},
        {"Add due date", "［ ÅÅðð ðûûéé ðååŧéé ～～ ］"},
        {"Resets on {date}", "［ Ŕééšééŧš ööñ {date} ～～ ］"},
        {"{size} · {taskTitle} · {date}", "［ {size} · {taskTitle} · {date} ～～ ］"},
        {"Listening", "［ Ŀîîšŧééñîîñĝ ～～ ］"},
        {"Nothing to add to “{listName}”", "［ Ñööŧħîîñĝ ŧöö ååðð ŧöö “{listName}” ～～ ］"},
        {"한국어", "［ 한국어 ～～ ］"},
        {"Quorla", "［ Ǫûûööŕŀåå ～～ ］"},
        {"XZ qxz by", "［ ẊŽ ǫẋž ƀý ～～ ］"},
        {"{{a}} {} {b", "［ {{a}} {} {ƀ ～～ ］"},
        {"Tap “…” → 1\nE01", "［ Ŧååþ “…” → 1\nÉÉ01 ～～ ］"},
        {"", "［  ～～ ］"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.en);
        EXPECT_EQ(pseudoLocaleText(each.en), each.expected);
    }
}

struct KeyNameCase {
    std::string key;
    std::vector<std::string> namespaces;
    std::string accessor;
};

// The last segment becomes the accessor and loses its hyphen, and a C++ keyword gets an
// underscore: "taskList.menu.delete" gives TaskList, Menu and delete_.
TEST(CatalogNamesTest, KeysGiveNamespacesAndAccessors) {
    const std::vector<KeyNameCase> cases = {
        {"theme.dark", {"Theme"}, "dark"},
        {"locale.en-XA", {"Locale"}, "enXA"},
        {"locale.zh-Hans", {"Locale"}, "zhHans"},
        {"notification.aiTaskCreation.failureLimit.body",
         {"Notification", "AiTaskCreation", "FailureLimit"},
         "body"},
        {"taskList.menu.delete", {"TaskList", "Menu"}, "delete_"},
        {"counter", {}, "counter"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        const auto names = keyNames(each.key);
        ASSERT_TRUE(names);
        EXPECT_EQ(names->namespaces, each.namespaces);
        EXPECT_EQ(names->accessor, each.accessor);
    }
    // Empty segments, a capital at the start, a blank, and a hyphen before the last segment are
    // refused.
    for (const std::string key : {"", "theme.", ".dark", "Theme.dark", "theme.da rk", "the-me.x"}) {
        EXPECT_FALSE(keyNames(key)) << key;
    }
}

}  // namespace
}  // namespace quorla::l10n::catalog_compiler
