#include "UIKitText/DynamicFont.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

#include "UIKitText/testing/ScopeTree.h"

namespace quorla::uikit_text {
namespace {

DynamicFont* dynamicFontOf(QObject* item) {
    return qobject_cast<DynamicFont*>(qmlAttachedPropertiesObject<DynamicFont>(item, true));
}

FontFaceValue faceNamed(const char* name) {
    return FontFaceValue(FontFaceSelection({{400, name}}, false));
}

// scope > middle > leaf; the leaf reads its face before the scope sets one.
class DynamicFontFixture : public testing::ScopeTree {
public:
    DynamicFontFixture() : ScopeTree(QStringLiteral("Quorla.UIKitText")) {}
};

TEST(DynamicFontTest, AScopesFaceReachesItemsBelowAndNotifiesOnlyRealChanges) {
    DynamicFontFixture tree;
    DynamicFont* leaf = dynamicFontOf(tree.leaf);
    ASSERT_NE(leaf, nullptr);
    QSignalSpy leafChanges(leaf, &DynamicFont::faceChanged);
    ASSERT_TRUE(leaf->face().isSystemFont());

    dynamicFontOf(tree.root.get())->setFace(faceNamed("A"));
    dynamicFontOf(tree.root.get())->setFace(faceNamed("A"));

    EXPECT_EQ(leaf->face(), faceNamed("A"));
    EXPECT_EQ(leafChanges.count(), 1);
    EXPECT_EQ(dynamicFontOf(tree.middle)->face(), faceNamed("A"));
}

TEST(DynamicFontTest, AnInnerScopeOverridesUntilResetAndAMovedItemFollowsItsNewParent) {
    DynamicFontFixture tree;
    dynamicFontOf(tree.root.get())->setFace(faceNamed("A"));
    DynamicFont* leaf = dynamicFontOf(tree.leaf);

    dynamicFontOf(tree.middle)->setFace(faceNamed("B"));
    EXPECT_EQ(leaf->face(), faceNamed("B"));
    dynamicFontOf(tree.root.get())->setFace(faceNamed("C"));
    EXPECT_EQ(leaf->face(), faceNamed("B"));

    dynamicFontOf(tree.middle)->resetFace();
    EXPECT_EQ(leaf->face(), faceNamed("C"));

    QQuickItem elsewhere;
    tree.leaf->setParentItem(&elsewhere);
    EXPECT_TRUE(leaf->face().isSystemFont());
    tree.leaf->setParentItem(tree.root.get());
}

// The middle item has no DynamicFont of its own: only its move can tell the leaf where it is now.
TEST(DynamicFontTest, AnItemFollowsWhenAnAncestorWithoutAFaceOfItsOwnMoves) {
    DynamicFontFixture tree;
    dynamicFontOf(tree.root.get())->setFace(faceNamed("A"));
    QQuickItem elsewhere;
    tree.middle->setParentItem(&elsewhere);
    DynamicFont* leaf = dynamicFontOf(tree.leaf);
    ASSERT_TRUE(leaf->face().isSystemFont());
    QSignalSpy leafChanges(leaf, &DynamicFont::faceChanged);

    tree.middle->setParentItem(tree.root.get());
    EXPECT_EQ(leaf->face(), faceNamed("A"));
    EXPECT_EQ(leafChanges.count(), 1);

    dynamicFontOf(&elsewhere)->setFace(faceNamed("B"));
    tree.middle->setParentItem(&elsewhere);
    EXPECT_EQ(leaf->face(), faceNamed("B"));
    dynamicFontOf(tree.root.get())->setFace(faceNamed("C"));
    EXPECT_EQ(leaf->face(), faceNamed("B")) << "the old scope no longer reaches it";
    tree.middle->setParentItem(tree.root.get());
    EXPECT_EQ(leaf->face(), faceNamed("C"));
}

// What a Loader makes is built before it is placed below the Loader: a handler on the attached
// object makes one inside the content while the content has no parent yet, and the content's root
// has none of its own to notice the move.
TEST(DynamicFontTest, ContentALoaderMakesReadsTheFaceOfTheScopeItIsPlacedIn) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\n"
        "import Quorla.UIKitText\n"
        "Item {\n"
        "  property bool loaded: false\n"
        "  Loader { objectName: \"loader\"; active: parent.loaded\n"
        "    sourceComponent: Item { Item { DynamicFont.onFaceChanged: {}\n"
        "      Item { objectName: \"inner\"\n"
        "        property var face: DynamicFont.face } } } } }\n",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    dynamicFontOf(root.get())->setFace(faceNamed("A"));

    root->setProperty("loaded", true);

    auto* inner = root->findChild<QQuickItem*>(QStringLiteral("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(dynamicFontOf(inner)->face(), faceNamed("A"));
    dynamicFontOf(root.get())->setFace(faceNamed("B"));
    EXPECT_EQ(dynamicFontOf(inner)->face(), faceNamed("B"));
}

}  // namespace
}  // namespace quorla::uikit_text
