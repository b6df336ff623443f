/*
 * Tests the frame that puts a title, a done and a cancel button around an editor inside a sheet.
 * Drafts shown within the frame register with its editor session; done has them confirm their
 * latest values and then asks for the sheet to close, while cancel just asks for the close. The
 * scene builds this in QML and keeps its observations in properties of the root item, which the
 * tests read back after a click. Since opening and closing take time, the tests run the event loop
 * until the sheet has reached the state they need.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtTest/QTest>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/WindowToolbar.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_detail_editor_sheet_test {

// The cancel button's identifier is this one with "-cancel" appended.
const QString kDone = QStringLiteral("app-shell-task-detail-screen-assignees-done");

// A sheet of the window (900 x 1000, titled "Quorla") holding the frame around a stack whose
// first screen has the draft "first" (unless `withDraft` is false), and a draft "outside" beside
// the sheet. Every confirmation is logged as "<draft>=<value>" in `log`, every closing of the
// sheet counted in `closes`.
class EditorSheetScene {
public:
    // The draft's value is bound to `root.firstValue`, so a test changes the draft by setting that
    // property. The frame does not close the sheet itself: it signals `closeRequested`, and the
    // handler here closes it. The stack pushes and pops with `StackView.Immediate`, so no
    // transition has to be waited for.
    explicit EditorSheetScene(bool withDraft = true) {
        scope.show(
            QStringLiteral(
                "WindowPresentationContext { anchors.fill: parent\n"
                "  UISheet { id: sheet; objectName: \"sheet\"; title: \"Assignees\"\n"
                "    onClosed: root.closes += 1\n"
                "    TaskDetailEditorSheet { objectName: \"frame\"; anchors.fill: parent\n"
                "      title: \"Assignees\"; doneIdentifier: \"%1\"\n"
                "      onCloseRequested: sheet.close()\n"
                "      StackView { objectName: \"stack\"; anchors.fill: parent\n"
                "        function pushDraft() { push(pushed, {}, StackView.Immediate) }\n"
                "        function popDraft() { pop(StackView.Immediate) }\n"
                "        initialItem: Item {\n"
                "          MacTaskDetailEditorDraft { objectName: \"first\"; visible: %2\n"
                "            value: root.firstValue\n"
                "            onConfirmed: value => root.log = root.log.concat([\"first=\" + "
                "value]) } } } } }\n"
                "  MacTaskDetailEditorDraft { objectName: \"outside\"; value: \"seen\"\n"
                "    onConfirmed: value => root.log = root.log.concat([\"outside=\" + value]) }\n"
                "  Component { id: pushed; Item {\n"
                "    MacTaskDetailEditorDraft { objectName: \"pushed\"; value: \"pushed\"\n"
                "      onConfirmed: value => root.log = root.log.concat([\"pushed=\" + value]) } "
                "} }\n"
                "}\n")
                .arg(kDone, withDraft ? QStringLiteral("true") : QStringLiteral("false")),
            {{QStringLiteral("firstValue"), QStringLiteral("appeared")},
             {QStringLiteral("log"), QStringList()},
             {QStringLiteral("closes"), 0}},
            900, 1000);
        // Differs from the sheet's title, so a test can tell which of the two the bar shows.
        scope.window().window().setTitle(QStringLiteral("Quorla"));
        QMetaObject::invokeMethod(object(QStringLiteral("sheet")), "open");
        // Rendering inside the condition keeps the opening moving while the loop waits. The check
        // is an EXPECT because a fatal assertion cannot be used in a constructor.
        EXPECT_TRUE(runtime::runUntil([this] {
            scope.window().renderFrame();
            return object(QStringLiteral("sheet"))->property("opened").toBool();
        }));
    }

    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope.window().findByIdentifier(identifier);
    }
    // Searches the tree of QObjects by object name, so it also finds objects that are not items,
    // and gives null if there is none.
    [[nodiscard]] QObject* object(const QString& name) const {
        return scope.window().root()->findChild<QObject*>(name);
    }
    // Renders first, so that the click is aimed at the layout as it stands after the latest
    // change.
    void click(const QString& identifier) const {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
    }
    [[nodiscard]] QStringList log() const {
        return scope.window().root()->property("log").toStringList();
    }
    [[nodiscard]] int closes() const { return scope.window().root()->property("closes").toInt(); }
    // Turns false once the sheet has gone from view, so tests poll it after a click instead of
    // reading it once.
    [[nodiscard]] bool open() const {
        return object(QStringLiteral("sheet"))->property("visible").toBool();
    }

    testing::DisplayScopeWindow scope;
};

TEST(TaskDetailEditorSheetFrameTest, DoneConfirmsEachShownDraftOnceWithItsLatestValueThenCloses) {
    struct Case {
        const char* name;
        bool withDraft;
        QStringList values;
        QStringList confirmed;
    };
    // A hidden draft does not register, so done confirms nothing and still closes. An unchanged
    // draft is confirmed all the same, with the value it appeared with. After a, b and c a single
    // "first=c" is logged: changes are not queued up.
    const Case cases[] = {
        {"nothing registered", false, {}, {}},
        {"no change", true, {}, {QStringLiteral("first=appeared")}},
        {"three changes",
         true,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         {QStringLiteral("first=c")}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EditorSheetScene scene(each.withDraft);
        for (const QString& value : each.values) {
            scene.scope.window().root()->setProperty("firstValue", value);
        }

        scene.click(kDone);

        EXPECT_EQ(scene.log(), each.confirmed);
        // The close is awaited before the count is read; one closing also shows that done did not
        // ask twice.
        EXPECT_TRUE(runtime::runUntil([&] { return !scene.open(); }));
        EXPECT_EQ(scene.closes(), 1);
    }
}

TEST(TaskDetailEditorSheetFrameTest, CancelOnlyClosesAndIsNamedAfterDone) {
    EditorSheetScene scene;
    // Leaves a changed value in the draft, so the empty log below shows that cancel drops a real
    // edit.
    scene.scope.window().root()->setProperty("firstValue", QStringLiteral("changed"));
    QQuickItem* cancel = scene.item(kDone + QStringLiteral("-cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->objectName().toStdString(),
              "app-shell-task-detail-screen-assignees-done-cancel");
    // The frame is itself a window toolbar, and cancel has to sit in the placement for
    // cancellation, alone.
    auto* toolbar = qobject_cast<WindowToolbar*>(scene.item(QStringLiteral("frame")));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->items(WindowToolbar::Placement::CancellationAction).size(), 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cancel)->text(QAccessible::Name),
              QStringLiteral("Cancel"));

    scene.click(kDone + QStringLiteral("-cancel"));

    EXPECT_TRUE(runtime::runUntil([&] { return !scene.open(); }));
    EXPECT_TRUE(scene.log().isEmpty());
    EXPECT_EQ(scene.closes(), 1);
}

TEST(TaskDetailEditorSheetFrameTest, ADraftPoppedInsideTheSheetOrOutsideItIsNotConfirmed) {
    EditorSheetScene scene;
    // Puts a second draft on top of the first one. The assertion after it proves the draft was
    // really there; otherwise its absence from the log would mean nothing.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("stack")), "pushDraft");
    ASSERT_NE(scene.object(QStringLiteral("pushed")), nullptr);
    QMetaObject::invokeMethod(scene.item(QStringLiteral("stack")), "popDraft");
    scene.scope.window().renderFrame();
    // Beside the sheet there is no editor session in the environment, so this draft has nothing to
    // register with.
    EXPECT_EQ(scene.scope.envOf(QStringLiteral("outside"))->editorSession(), nullptr);

    scene.click(kDone);

    // The popped draft has left the session and the outside one never joined it, while the first
    // draft, covered for a while and shown again, is still confirmed.
    EXPECT_EQ(scene.log(), QStringList{QStringLiteral("first=appeared")});
}

TEST(TaskDetailEditorSheetFrameTest, TheBarNamesTheSheetWithAnAlwaysEnabledCheckmarkDone) {
    EditorSheetScene scene;
    QQuickItem* done = scene.item(kDone);
    ASSERT_NE(done, nullptr);
    // Nothing has been edited at this point: done does not wait for a change.
    EXPECT_TRUE(done->isEnabled());
    EXPECT_EQ(done->property("symbol").toString(), QStringLiteral("checkmark"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(done)->text(QAccessible::Name),
              QStringLiteral("Done"));
    auto* toolbar = qobject_cast<WindowToolbar*>(scene.item(QStringLiteral("frame")));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->titleLabel()->isVisible()) << "the sheet's bar names the sheet";
    // The title moves from the toolbar's own label to an item in the principal placement, so it is
    // drawn once.
    const QList<QQuickItem*> principal = toolbar->items(WindowToolbar::Placement::Principal);
    ASSERT_EQ(principal.size(), 1);
    EXPECT_EQ(principal.front()->property("text").toString(), QStringLiteral("Assignees"));
    // The window is larger, 900 by 1000, so a frame of 680 by 783 shows the sheet setting the
    // size.
    EXPECT_EQ(scene.item(QStringLiteral("frame"))->size(), QSizeF(680, 800 - 17))
        << "the form sheet's size, below the sheet's drag bar";
    // Read at the draft, the innermost item, to show that the theme's default accent arrives
    // through sheet, frame and stack as the tint.
    const Env* env = scene.scope.envOf(QStringLiteral("first"));
    EXPECT_EQ(env->tint(), env->theme().accent().value(QStringLiteral("default")).value<QColor>());

    scene.scope.snapshotEachLook(QStringLiteral("editor-sheet"));
}

}  // namespace task_detail_editor_sheet_test
}  // namespace quorla::ui
