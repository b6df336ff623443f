#include "UIKitText/DynamicFont.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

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

}  // namespace
}  // namespace quorla::uikit_text
