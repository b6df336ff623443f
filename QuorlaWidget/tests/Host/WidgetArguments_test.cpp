/*
 * Checks how the widget's command line is read: the options it accepts, the defaults for those
 * left out, the single message for a line that cannot be read, and the usage text. The parser
 * takes the arguments without the program name and gives back either the parsed values or an
 * error, so each table compares one whole result per line.
 */
#include "QuorlaWidget/Host/WidgetArguments.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::widget {
namespace {

TEST(WidgetArgumentsTest, TheFamilyAndTheIdTakeEitherFormAndDefaultToMediumAndDefault) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        WidgetArguments parsed;
    };
    // A member that a row leaves out takes the struct's own default, so the rows for help and the
    // version also hold those defaults to what the parser returns. For a repeated option the last
    // value stands: "--id a" followed by "--id b-1" gives "b-1".
    const std::vector<Case> cases = {
        {"nothing given", {}, {.family = TaskWidgetFamily::systemMedium, .id = "default"}},
        {"a family",
         {"--family", "small"},
         {.family = TaskWidgetFamily::systemSmall, .id = "default"}},
        {"both, joined by =",
         {"--family=large", "--id=desk_2"},
         {.family = TaskWidgetFamily::systemLarge, .id = "desk_2"}},
        {"the later one wins",
         {"--id", "a", "--family", "small", "--id", "b-1"},
         {.family = TaskWidgetFamily::systemSmall, .id = "b-1"}},
        {"help, among the others",
         {"--family", "large", "--help"},
         {.family = TaskWidgetFamily::systemLarge, .id = "default", .help = true}},
        {"help in short", {"-h"}, {.family = TaskWidgetFamily::systemMedium, .help = true}},
        {"the version", {"--version"}, {.version = true}},
        {"the version beside help, which main shows first",
         {"--version", "--help"},
         {.help = true, .version = true}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const auto parsed = parseWidgetArguments(row.arguments);

        // The streamed error is evaluated only when the assertion fails, so it is not asked for on
        // a parsed value.
        ASSERT_TRUE(parsed.has_value()) << parsed.error();
        EXPECT_EQ(*parsed, row.parsed);
    }
}

TEST(WidgetArgumentsTest, ALineThatDoesNotReadIsOneMessageNamingWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Family names are matched with their case, and a bare word counts as an unknown option.
    // "--family" at the end of the line lacks a value, whereas "--id=" has an empty one, which is
    // then refused as an id.
    const std::vector<Case> cases = {
        {{"--family", "huge"}, R"(quorla-widget: unknown family "huge" (small, medium, large))"},
        {{"--family=Small"}, R"(quorla-widget: unknown family "Small" (small, medium, large))"},
        {{"--colour", "red"}, R"(quorla-widget: unknown option "--colour")"},
        {{"medium"}, R"(quorla-widget: unknown option "medium")"},
        {{"--family"}, "quorla-widget: --family needs a value"},
        {{"--id", "../other"},
         R"(quorla-widget: not a widget id "../other" (1 to 64 letters, digits, "-" and "_"))"},
        {{"--id="}, R"(quorla-widget: not a widget id "" (1 to 64 letters, digits, "-" and "_"))"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.arguments.front());

        const auto parsed = parseWidgetArguments(row.arguments);

        ASSERT_FALSE(parsed.has_value());
        EXPECT_EQ(parsed.error(), row.message);
    }
}

TEST(WidgetArgumentsTest, TheUsageNamesEveryOptionAndFamily) {
    const std::string usage = widgetUsage();

    // Looks for the parts anywhere in the text, so their order and the words around them are free
    // to change.
    for (const char* part : {"--family small|medium|large", "--id NAME", "--help", "--version"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part << " in\n" << usage;
    }
}

}  // namespace
}  // namespace quorla::widget
