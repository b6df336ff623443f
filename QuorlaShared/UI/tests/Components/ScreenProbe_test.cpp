/*
 * Tests a probe that writes a window's named items to a JSON file, the ProbedProgram helper that
 * reads such items from a running program and sends it input, and the parser for the input
 * commands. The probe tests run in this process on the kScreen document and render frames by hand.
 * The ProbedProgram tests start a separate program, so after sending input they wait until an item
 * shows the expected text instead of reading it once. They finish with terminate, whose result has
 * to be 0.
 */
#include "UI/Components/ScreenProbe.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "UI/Components/ScreenProbeCommands.h"
#include "UI/testing/ProbedProgram.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace screen_probe_test {

using testing::ProbedItem;
using testing::ProbedProgram;
using uikit_text::testing::QmlTestWindow;

// Each item stands for one case. The unnamed item at y 40 is not listed but its named child is,
// with a top of 40; the unnamed one at y 150 leaves no entry. "outside" lies at x 1000, past the
// width of 320, so it is listed as not visible, while "hidden" and the named text under it are
// left out altogether.
const QString kScreen = QStringLiteral(R"(
import QtQuick

Item {
    property string greeting: "Hello"
    implicitWidth: 320
    implicitHeight: 200

    Text { objectName: "greeting"; text: parent.greeting }
    Item {
        y: 40
        width: 100
        height: 40
        Text { objectName: "nested-text"; text: "Inside" }
    }
    Item { objectName: "named-only"; y: 100; width: 10; height: 10; Accessible.name: "Named" }
    Item { objectName: "outside"; x: 1000; width: 10; height: 10 }
    Rectangle { objectName: "hidden"; visible: false; Text { objectName: "under-hidden" } }
    Item { y: 150; width: 10; height: 10 }
    Item { objectName: "disabled"; y: 170; width: 10; height: 10; enabled: false }
}
)");

// A file that cannot be opened reads as empty, so a probe that wrote nothing shows up as a failed
// comparison.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ScreenProbeTest, WritesTheNamedVisibleItemsInTreeOrderAfterAFrameThatChangedThem) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("probe.json"));
    QmlTestWindow window(QmlTestWindow::Document{kScreen});
    ScreenProbe probe(&window.window(), path);

    window.renderFrame();

    // Both sides are parsed and printed again, so spacing and the order of keys do not matter. The
    // order of the array does, and it has to be that of the item tree.
    EXPECT_EQ(QJsonDocument::fromJson(readAll(path)).toJson().toStdString(),
              QJsonDocument::fromJson(R"({"items":[
                  {"id":"greeting","text":"Hello","visible":true,"top":0,"enabled":true},
                  {"id":"nested-text","text":"Inside","visible":true,"top":40,"enabled":true},
                  {"id":"named-only","text":"Named","visible":true,"top":100,"enabled":true},
                  {"id":"outside","text":"","visible":false,"top":0,"enabled":true},
                  {"id":"disabled","text":"","visible":true,"top":170,"enabled":false}]})")
                  .toJson()
                  .toStdString());

    // A frame showing the same items writes nothing.
    ASSERT_TRUE(QFile::remove(path));
    window.renderFrame();
    // The file was removed before this frame, so a write of any kind would have brought it back.
    EXPECT_FALSE(QFile::exists(path));

    window.root()->setProperty("greeting", QStringLiteral("Changed"));
    window.renderFrame();
    // This looks at the raw bytes, unlike the comparison above, so it relies on the compact form
    // with the keys in alphabetical order, as QJsonObject keeps them.
    EXPECT_TRUE(readAll(path).contains(
        R"({"enabled":true,"id":"greeting","text":"Changed","top":0,"visible":true})"));
}

TEST(ScreenProbeTest, IsMadeOnlyWhenTheEnvironmentNamesAFile) {
    QmlTestWindow window(QmlTestWindow::Document{kScreen});
    // The variable belongs to the whole process, so its value is saved here and put back at the
    // end for the tests that follow.
    const QByteArray before = qgetenv(ScreenProbe::kFileVariable);

    qunsetenv(ScreenProbe::kFileVariable);
    EXPECT_EQ(ScreenProbe::fromEnvironment(&window.window()), nullptr);
    qputenv(ScreenProbe::kFileVariable, "");
    EXPECT_EQ(ScreenProbe::fromEnvironment(&window.window()), nullptr);
    qputenv(ScreenProbe::kFileVariable, QDir::temp().filePath("probe.json").toUtf8());
    EXPECT_NE(ScreenProbe::fromEnvironment(&window.window()), nullptr);

    // qgetenv gives an empty result both for an unset variable and for one set to nothing, so both
    // are restored as unset.
    if (before.isEmpty()) {
        qunsetenv(ScreenProbe::kFileVariable);
    } else {
        qputenv(ScreenProbe::kFileVariable, before);
    }
}

TEST(ProbedProgramTest, ReadsTheScreenOfARunningProgramAndEndsItWithSigterm) {
    ProbedProgram program(QStringLiteral(QUORLA_PROBED_SCREEN_PROGRAM), {},
                          QProcessEnvironment::systemEnvironment());

    // Waits for "Changed" and not just for the item, so the list read next comes from after the
    // program altered its text.
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return std::ranges::any_of(items, [](const ProbedItem& item) {
            return item.id == "probe-greeting" && item.text == "Changed";
        });
    })) << program.errorOutput().toStdString();

    // The style's own named parts (the button's "label") are listed too; these are the test's.
    std::vector<ProbedItem> own = program.items();
    std::erase_if(own, [](const ProbedItem& item) { return !item.id.starts_with("probe-"); });
    // The fifth value, whether the item is enabled, is given only for "probe-disabled"; the other
    // entries rely on it being true by default.
    EXPECT_EQ(own,
              (std::vector<ProbedItem>{{"probe-greeting", "Changed", true, 0},
                                       {"probe-button", "Press", true, 40},
                                       {"probe-disabled", "Off", true, 40, false},
                                       {"probe-named-only", "Named for assistive tools", true, 100},
                                       {"probe-outside", "", false, 0},
                                       {"probe-field", "", true, 100},
                                       // Empty, so of no width: nothing of it is shown.
                                       {"probe-accepted", "", false, 150},
                                       {"probe-scroller", "", true, 170},
                                       // Below the view's end until it scrolls.
                                       {"probe-scrolled", "Below", false, 370}}));
    // A hidden item is missing from the list, whereas one that is merely out of view, such as
    // "probe-outside", is listed as not visible.
    EXPECT_EQ(program.item("probe-hidden"), std::nullopt);
    EXPECT_EQ(program.terminate(), 0) << program.errorOutput().toStdString();
}

TEST(ProbedProgramTest, DeliversClicksTextAndKeysToTheRunningProgramsWindow) {
    ProbedProgram program(QStringLiteral(QUORLA_PROBED_SCREEN_PROGRAM), {},
                          QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(program.waitForItem("probe-field")) << program.errorOutput().toStdString();
    // Waits until the item is listed with the given text. An item not listed yet counts as not
    // matching, so the wait goes on instead of reading an empty optional.
    const auto shows = [&program](const std::string& id, const std::string& text) {
        return program.waitUntil([&](const std::vector<ProbedItem>&) {
            const std::optional<ProbedItem> item = program.item(id);
            return item && item->text == text;
        });
    };

    EXPECT_TRUE(program.click("probe-button"));
    EXPECT_TRUE(shows("probe-button", "Pressed"));

    // Text beyond the basic set and beyond 16 bits arrives whole; Return accepts the field.
    ASSERT_TRUE(program.click("probe-field"));
    EXPECT_TRUE(program.type("Grüße 1 \U0001F600"));
    // The emoji takes two UTF-16 units, and one Backspace has to remove both. That leaves "Grüße 1
    // " with its trailing space, and the next key makes it "Grüße 1 !".
    EXPECT_TRUE(program.press("Backspace"));
    EXPECT_TRUE(program.type("!"));
    EXPECT_TRUE(program.press("Return"));
    EXPECT_TRUE(shows("probe-accepted", "Grüße 1 !"));

    // Targets that are not there are reported, and the input after them still arrives.
    EXPECT_FALSE(program.click("probe-hidden"));
    EXPECT_FALSE(program.click("probe-outside"));
    EXPECT_FALSE(program.press("NoSuchKey"));
    EXPECT_TRUE(program.type("?"));
    // The field kept its text and the focus after Return and the refused input, so the new
    // character lands at its end.
    EXPECT_TRUE(shows("probe-field", "Grüße 1 !?"));

    // The wheel brings what lies below a view's end into reach.
    EXPECT_FALSE(program.click("probe-scrolled"));
    int notches = 0;
    // Each pass tries the click first and scrolls one notch only if the item is still out of
    // reach. The limit of 20 keeps a view that does not move from looping forever; the check for
    // "Reached" then fails.
    while (!program.click("probe-scrolled") && notches < 20) {
        ASSERT_TRUE(program.scroll("probe-scroller"));
        // Scrolling may go on after the wheel event, so the next click waits for the item to come
        // to rest and does not aim at a position it has already left.
        ASSERT_TRUE(program.waitUntilStill("probe-scrolled"));
        ++notches;
    }
    // At least one notch must have been needed, or the loop would have shown nothing about the
    // wheel.
    EXPECT_GT(notches, 0);
    EXPECT_TRUE(shows("probe-scrolled", "Reached"));
    EXPECT_FALSE(program.scroll("probe-hidden"));
    EXPECT_EQ(program.terminate(), 0) << program.errorOutput().toStdString();
}

TEST(ScreenProbeCommandsTest, ReadsOneCommandPerLineAndNothingElse) {
    // A valid line is an object with exactly one known key and a string value. The refused ones
    // break that in turn: two commands at once, a number as value, an unknown key, an array, and
    // an object without its closing brace. Each gives nullopt, not a partly read command.
    const std::vector<std::pair<std::string, std::optional<ProbeCommand>>> cases = {
        {R"({"click":"app-shell-open-search"})", ProbeClick{"app-shell-open-search"}},
        {R"({"text":"Buy milk"})", ProbeText{"Buy milk"}},
        {R"({"key":"Ctrl+A"})", ProbeKey{"Ctrl+A"}},
        {R"({"wheel":"app-shell-settings-screen"})", ProbeWheel{"app-shell-settings-screen"}},
        {R"({"click":"a","text":"b"})", std::nullopt},
        {R"({"click":1})", std::nullopt},
        {R"({"tap":"a"})", std::nullopt},
        {R"(["click","a"])", std::nullopt},
        {R"({"click":"a")", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, command] : cases) {
        EXPECT_EQ(parseProbeCommand(line), command) << line;
    }
}

}  // namespace screen_probe_test
}  // namespace quorla::ui
