/*
 * Compiles a small QML document from a string, takes ownership of its root item and looks up the
 * two items nested in it by object name.
 */
#include "UIKitText/testing/ScopeTree.h"

#include <QQmlComponent>
#include <QUrl>

#include <gtest/gtest.h>

namespace quorla::uikit_text::testing {

ScopeTree::ScopeTree(const QString& module) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\n"
                                     "import %1\n"
                                     "Item { objectName: \"scope\"\n"
                                     "  Item { objectName: \"middle\"\n"
                                     "    Item { objectName: \"leaf\" } } }\n")
                          .arg(module)
                          .toUtf8(),
                      QUrl());
    // create() hands its object to the caller. A failed load gives null here, and the component
    // then holds the reason printed below.
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_NE(root, nullptr) << component.errorString().toStdString();
    // After a failed load middle and leaf stay null; otherwise both belong to root's tree.
    if (root) {
        middle = root->findChild<QQuickItem*>(QStringLiteral("middle"));
        leaf = root->findChild<QQuickItem*>(QStringLiteral("leaf"));
    }
}

}  // namespace quorla::uikit_text::testing
