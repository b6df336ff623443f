// Qt's own file dialog inside a display scope: it takes the app's look, and its texts read in
// every look, the folder bar above the list included.
#include <gtest/gtest.h>

#include <QFile>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <QWindow>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

// The shown item of the window's tree whose type is `className`, or none.
QQuickItem* shownOfType(QQuickItem* under, const char* className) {
    for (QQuickItem* child : under->childItems()) {
        if (child->isVisible() && child->inherits(className)) {
            return child;
        }
        if (QQuickItem* found = shownOfType(child, className)) {
            return found;
        }
    }
    return nullptr;
}

TEST(FileDialogLookTest, TheFolderBarAndTheRowsReadInEveryLook) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile note(folder.filePath(QStringLiteral("Receipt.pdf")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("%PDF");
    note.close();

    // The dialog's own module, which the scope's content does not import.
    QFile dialog(folder.filePath(QStringLiteral("OpenDialog.qml")));
    ASSERT_TRUE(dialog.open(QIODevice::WriteOnly));
    dialog.write(QStringLiteral("import QtQuick\nimport QtQuick.Dialogs\nFileDialog { "
                                "objectName: \"dialog\"; currentFolder: \"%1\" }\n")
                     .arg(QUrl::fromLocalFile(folder.path()).toString())
                     .toUtf8());
    dialog.close();

    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("Item { anchors.fill: parent; Loader { objectName: \"loader\"; "
                              "source: \"%1\" } }")
                   .arg(QUrl::fromLocalFile(dialog.fileName()).toString()),
               {}, 640, 480);
    QQuickWindow& window = scope.window().window();
    QObject* shown = nullptr;
    ASSERT_TRUE(runtime::runUntil([&] {
        QQuickItem* loader = scope.item(QStringLiteral("loader"));
        shown = loader != nullptr ? loader->property("item").value<QObject*>() : nullptr;
        return shown != nullptr;
    }));
    shown->setProperty("parentWindow", QVariant::fromValue<QWindow*>(&window));
    ASSERT_TRUE(QMetaObject::invokeMethod(shown, "open"));
    QQuickItem* content = window.contentItem();
    ASSERT_TRUE(runtime::runUntil([&] {
        scope.window().renderFrame();
        return shownOfType(content, "QQuickFolderBreadcrumbBar") != nullptr &&
               shownOfType(content, "QQuickFileDialogDelegate") != nullptr;
    })) << "the dialog shows its folder and its file";

    scope.snapshotEachLook(QStringLiteral("file-dialog"));
}

}  // namespace
}  // namespace quorla::ui
