// The image item's encoded bytes: decoded off the main thread once per change, behind a handed-in
// picture and ahead of a source.
#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSignalSpy>
#include <QUrl>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/SharedImage.h"
#include "UI/Components/UIImageItem.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace ui_image_item_test {

// The fill matters: a new QImage has uninitialised pixels, and the test of unchanged bytes needs
// two calls with one size to give equal data.
QByteArray pngOf(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Shows one image item whose encoded bytes and source are bound to properties of the root. The
// source names no existing picture, so a Ready status can only come from the bytes.
class EncodedFixture {
public:
    EncodedFixture() {
        scope.show(QStringLiteral("UIImageItem { objectName: \"picture\"; width: 40; height: 40;"
                                  " encoded: root.bytes; source: root.url }"),
                   {{QStringLiteral("bytes"), pngOf({30, 20})},
                    {QStringLiteral("url"), QUrl(QStringLiteral("qrc:/no/such/picture.png"))}});
        item = qobject_cast<UIImageItem*>(scope.item(QStringLiteral("picture")));
    }
    ~EncodedFixture() {
        // The destructor body runs before the members go, so queued events and offloaded decoding
        // finish while the window and its item still exist.
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // Writes the root's property, and the binding on encoded carries the new value to the item.
    void setBytes(const QByteArray& bytes) const {
        scope.window().root()->setProperty("bytes", bytes);
    }
    // Ready and Error both count as settled, so callers still have to check which one was reached.
    [[nodiscard]] bool settled() const {
        return runtime::runUntil([this] { return item->status() != UIImageItem::Status::Loading; });
    }

    testing::DisplayScopeWindow scope;
    UIImageItem* item = nullptr;
};

TEST(UIImageItemTest, EncodedBytesDecodeOncePerChangeAndWinOverTheSource) {
    EncodedFixture fixture;
    ASSERT_NE(fixture.item, nullptr);
    ASSERT_TRUE(fixture.settled());
    // Attached after the first decode has settled, so the counts below cover only later changes.
    QSignalSpy decodedChanges(fixture.item, &UIImageItem::decodedChanged);
    EXPECT_EQ(fixture.item->status(), UIImageItem::Status::Ready) << "not the missing source";
    ASSERT_FALSE(fixture.item->decoded().isNull());
    EXPECT_EQ(fixture.item->decoded().image()->size(), QSize(30, 20));
    const SharedImage first = fixture.item->decoded();

    // A newly built array with equal content, so the item has to compare the bytes themselves to
    // see that nothing changed.
    fixture.setBytes(pngOf({30, 20}));
    // No signal marks a decode that never starts, so both the event loop and the offloaded work
    // are drained to let a wrongly started one show up.
    runtime::runUntilIdle();
    runtime::finishOffloadedWork();
    EXPECT_EQ(fixture.item->decoded(), first) << "the same bytes decode no second time";
    EXPECT_EQ(decodedChanges.count(), 0);

    fixture.setBytes(pngOf({8, 12}));
    ASSERT_TRUE(fixture.settled());
    EXPECT_EQ(fixture.item->decoded().image()->size(), QSize(8, 12));
    // One change clears the 30 x 20 picture and the next delivers the 8 x 12 one.
    EXPECT_EQ(decodedChanges.count(), 2) << "none while decoding, then the new picture";
}

TEST(UIImageItemTest, BytesThatDoNotDecodeEndInErrorAndAHandedInPictureStillShows) {
    EncodedFixture fixture;
    ASSERT_TRUE(fixture.settled());

    fixture.setBytes("not a picture");
    ASSERT_TRUE(fixture.settled());

    EXPECT_EQ(fixture.item->status(), UIImageItem::Status::Error);
    EXPECT_TRUE(fixture.item->decoded().isNull());
    QImage handed(4, 4, QImage::Format_RGB32);
    handed.fill(Qt::red);
    // The undecodable bytes are still set at this point, so Ready shows that the handed-in picture
    // overrides their error.
    fixture.item->setImage(SharedImage(std::make_shared<const QImage>(handed)));
    EXPECT_EQ(fixture.item->status(), UIImageItem::Status::Ready) << "the picture handed in wins";
}

}  // namespace ui_image_item_test
}  // namespace quorla::ui
