/*
 * Checks how a note is cut into plain text and web links for display, and how the segments are
 * coded as JSON. The cut loses nothing: joining the segment values gives the note back, so refused
 * addresses and stripped punctuation remain as text.
 */
#include "AppLogic/TaskDetail/TaskNoteLinkLogic.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quorla::app_logic {

// GoogleTest finds this printer by argument-dependent lookup in the segment's namespace. Inside
// the unnamed namespace below it would not be found, and failures would not show segments in this
// form.
void PrintTo(const TaskNoteLinkSegment& segment, std::ostream* out) {
    *out << (segment.kind == TaskNoteLinkSegment::Kind::link ? "link" : "text") << "(\""
         << segment.value << "\")";
}

namespace {

TaskNoteLinkSegment noteText(std::string value) {
    return {.kind = TaskNoteLinkSegment::Kind::text, .value = std::move(value)};
}

TaskNoteLinkSegment noteLink(std::string value) {
    return {.kind = TaskNoteLinkSegment::Kind::link, .value = std::move(value)};
}

TEST(TaskNoteLinkLogicTest, NotesAreCutIntoTextAndLinks) {
    struct Case {
        std::string note;
        std::vector<TaskNoteLinkSegment> segments;
    };
    const std::vector<Case> cases{
        {"", {}},
        {"no links here", {noteText("no links here")}},
        {"go https://a.example/x.",
         {noteText("go "), noteLink("https://a.example/x"), noteText(".")}},
        {"(https://a.example/x)", {noteText("("), noteLink("https://a.example/x"), noteText(")")}},
        {"https://a.example/wiki/A_(b)", {noteLink("https://a.example/wiki/A_(b)")}},
        {"see https://a.example/x)!?",
         {noteText("see "), noteLink("https://a.example/x"), noteText(")!?")}},
        {"[https://a.example/(x)].",
         {noteText("["), noteLink("https://a.example/(x)"), noteText("].")}},
        {"\u3010https://a.example/x\u3011",
         {noteText("\u3010"), noteLink("https://a.example/x"), noteText("\u3011")}},
        {"HTTPS://A.EXAMPLE", {noteLink("HTTPS://A.EXAMPLE")}},
        {"http://a.example", {noteLink("http://a.example")}},
        {"https://a.example/x\u3002\u6B21",
         {noteLink("https://a.example/x"), noteText("\u3002\u6B21")}},
        // The shared web-link check reads addresses as written, so it refuses this one.
        {"https://a.example/\u00E9 x", {noteText("https://a.example/\u00E9 x")}},
        {"https://a.example https://b.example",
         {noteLink("https://a.example"), noteText(" "), noteLink("https://b.example")}},
        {"<https://a.example>", {noteText("<"), noteLink("https://a.example"), noteText(">")}},
        {"javascript:open('https://a.example')",
         {noteText("javascript:open('https://a.example')")}},
        {"JavaScript:https://a.example", {noteText("JavaScript:https://a.example")}},
        {"mailto:https://a.example then https://b.example",
         {noteText("mailto:https://a.example then "), noteLink("https://b.example")}},
        // The script word ends with its line: the address on the next line is a link.
        {"javascript:\nhttps://a.example",
         {noteText("javascript:\n"), noteLink("https://a.example")}},
        {"x https://a.example:70000/ y", {noteText("x https://a.example:70000/ y")}},
        {"https://", {noteText("https://")}},
        {"ftp://a.example", {noteText("ftp://a.example")}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);

        const auto segments = TaskNoteLinkLogic::segments(row.note);

        EXPECT_EQ(segments, row.segments);
        std::string joined;
        // Guards against lost or doubled characters, whatever the expected segments say.
        for (const auto& segment : segments) {
            joined += segment.value;
        }
        EXPECT_EQ(joined, row.note);
    }
}

TEST(TaskNoteLinkLogicTest, SegmentsAreCodedByKindAndValue) {
    const nlohmann::json coded = noteLink("https://a.example");

    EXPECT_EQ(coded, nlohmann::json::parse(R"({"kind":"LINK","value":"https://a.example"})"));
    EXPECT_EQ(nlohmann::json::parse(R"({"kind":"TEXT","value":"x"})").get<TaskNoteLinkSegment>(),
              noteText("x"));
    // An unknown kind must throw instead of falling back to text or link. The cast to void marks
    // the result as deliberately unused.
    EXPECT_THROW(
        (void)nlohmann::json::parse(R"({"kind":"URL","value":"x"})").get<TaskNoteLinkSegment>(),
        nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::app_logic
