// The keyboard reach check every snapshot state runs, over small scenes that show each fault and
// each layout it must let pass.
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Environment/KeyboardReachChecks.h"

namespace quorla::ui {
namespace {

struct ReachCase {
    const char* scene;
    QString content;
    // A part of the one finding the check reports; none when the scene must pass.
    const char* finding;
};

// The check's findings over `content` shown in `look`.
std::vector<std::string> findings(const QString& content, const testing::ScopeLook& look) {
    testing::DisplayScopeWindow scope;
    scope.show(content, {}, 320, 200);
    scope.setLook(look);
    scope.window().renderFrame();
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        testing::expectKeyboardReach(scope.window().window());
    }
    std::vector<std::string> found;
    for (int index = 0; index < results.size(); ++index) {
        found.emplace_back(results.GetTestPartResult(index).message());
    }
    return found;
}

void expectFindings(const std::vector<ReachCase>& cases, const testing::ScopeLook& look) {
    for (const ReachCase& reachCase : cases) {
        SCOPED_TRACE(std::string(reachCase.scene) + " in " + look.name);
        const std::vector<std::string> found = findings(reachCase.content, look);
        if (reachCase.finding == nullptr) {
            EXPECT_TRUE(found.empty()) << found.front();
            continue;
        }
        ASSERT_EQ(found.size(), 1U);
        EXPECT_NE(found.front().find(reachCase.finding), std::string::npos) << found.front();
    }
}

const QString kTwoOnALine = QStringLiteral(
    "Row { x: 10; y: 10; spacing: 10\n"
    "  Button { text: \"First\" } Button { text: \"Second\" } }");

TEST(KeyboardReachCheckTest, FindsUnnamedStopsStopsOutOfOrderAndControlsTabMisses) {
    expectFindings(
        {
            {"two buttons on a line", kTwoOnALine, nullptr},
            {"a field without a name",
             QStringLiteral("TextInput { x: 10; y: 10; width: 100; height: 20; "
                            "activeFocusOnTab: true }"),
             "a Tab stop without an accessible name"},
            {"the second stop above the first",
             QStringLiteral("Button { x: 10; y: 100; text: \"Below\" }\n"
                            "Button { x: 10; y: 10; text: \"Above\" }"),
             "Tab goes from Button"},
            {"the second stop leading of the first on their line",
             QStringLiteral("Button { x: 150; y: 10; text: \"Trailing\" }\n"
                            "Button { x: 10; y: 14; text: \"Leading\" }"),
             "back to"},
            {"a button that takes no focus",
             QStringLiteral("Button { x: 10; y: 10; text: \"Mouse only\"; "
                            "focusPolicy: Qt.NoFocus }"),
             "Tab does not reach"},
            {"a column, then the next column up on the trailing side",
             QStringLiteral("Button { x: 10; y: 10; text: \"A1\" }\n"
                            "Button { x: 10; y: 100; text: \"A2\" }\n"
                            "Button { x: 160; y: 10; text: \"B1\" }"),
             nullptr},
            {"a ring inside its row, after it",
             QStringLiteral("Button { x: 10; y: 10; width: 280; height: 60; text: \"Row\"\n"
                            "  Button { x: 8; y: 8; width: 40; height: 40; text: \"Ring\" } }"),
             nullptr},
            {"a stop scrolled out of view",
             QStringLiteral("Flickable { x: 0; y: 0; width: 320; height: 80; clip: true; "
                            "contentHeight: 400; contentY: 200\n"
                            "  Button { y: 10; text: \"Out of view\" }\n"
                            "  Button { y: 220; text: \"In view\" } }\n"
                            "Button { x: 10; y: 120; text: \"Below\" }"),
             nullptr},
        },
        testing::kSnapshotLooks[0]);
}

// Right to left the line reads from the trailing edge: the row that mirrors passes, the same
// stops placed left to right do not.
TEST(KeyboardReachCheckTest, MirroredLinesReadRightToLeft) {
    expectFindings({{"two buttons on a mirrored line", kTwoOnALine, nullptr},
                    {"the second stop to the right of the first",
                     QStringLiteral("Button { x: 10; y: 10; text: \"One\" }\n"
                                    "Button { x: 150; y: 10; text: \"Two\" }"),
                     "back to"}},
                   testing::kSnapshotLooks[2]);
}

// A bar docked over the bottom of the content is reached before it: Tab goes from the bar up into
// the content, but within the bar and into it reading order holds, and no other item goes up.
TEST(KeyboardReachCheckTest, ADockedBarComesBeforeTheContentItLiesOver) {
    const auto scene = [](const char* marker, const char* barButtons) {
        return QStringLiteral(
                   "Button { x: 10; y: 10; text: \"Toolbar\" }\n"
                   "Row { x: 10; y: 150; spacing: 10; %1\n  %2 }\n"
                   "Button { x: 10; y: 60; text: \"First row\" }")
            .arg(QLatin1String(marker), QLatin1String(barButtons));
    };
    const char* inOrder = "Button { text: \"Field\" } Button { text: \"Add\" }";
    expectFindings(
        {
            {"a docked bar before the content",
             scene("readonly property bool dockedBar: true", inOrder), nullptr},
            {"the same bar not docked", scene("", inOrder), "named \"First row\""},
            {"a docked bar's own stops out of order",
             scene("readonly property bool dockedBar: true; layoutDirection: Qt.RightToLeft",
                   inOrder),
             "back to"},
        },
        testing::kSnapshotLooks[0]);
}

// An open modal popup is all Tab goes round: the page below it is out of reach by design.
TEST(KeyboardReachCheckTest, UnderAModalPopupOnlyThePopupIsJudged) {
    expectFindings(
        {{"a page button Tab cannot reach under an open modal popup",
          QStringLiteral(
              "Button { x: 10; y: 10; text: \"Mouse only\"; focusPolicy: Qt.NoFocus }\n"
              "Popup { modal: true; visible: true; x: 20; y: 20; width: 200; height: 100\n"
              "  property string title: \"Filters\"\n"
              "  Button { text: \"In the popup\" } }"),
          nullptr},
         {"a popup button Tab cannot reach",
          QStringLiteral(
              "Popup { modal: true; visible: true; x: 20; y: 20; width: 200; height: 100\n"
              "  property string title: \"Filters\"\n"
              "  Button { text: \"Mouse only\"; focusPolicy: Qt.NoFocus } }"),
          "Tab does not reach"}},
        testing::kSnapshotLooks[0]);
}

// A dialog a reader enters (modal, or taking the focus) is named by its title; a popup that never
// takes the focus is not judged as one.
TEST(KeyboardReachCheckTest, EveryDialogAReaderEntersHasAName) {
    const QString dialog = QStringLiteral(
        "Dialog { modal: true; visible: true; x: 20; y: 20; width: 200; height: 100; %1\n"
        "  header: null; contentItem: Button { text: \"Cancel\" } }");
    expectFindings(
        {{"a dialog without a title", dialog.arg(QString()), "a dialog without an accessible name"},
         {"a dialog named by its title", dialog.arg(QStringLiteral("title: \"Delete this task?\"")),
          nullptr},
         {"a popup that takes the focus without a title",
          QStringLiteral(
              "Popup { visible: true; focus: true; x: 20; y: 20; width: 200; height: 100\n"
              "  Button { text: \"Cancel\" } }"),
          "a dialog without an accessible name"},
         {"a popup that never takes the focus",
          QStringLiteral("Popup { visible: true; x: 20; y: 20; width: 200; height: 100\n"
                         "  Text { text: \"Saved\" } }"),
          nullptr}},
        testing::kSnapshotLooks[0]);
}

}  // namespace
}  // namespace quorla::ui
