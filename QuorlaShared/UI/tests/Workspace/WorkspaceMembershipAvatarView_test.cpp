/*
 * Shows WorkspaceMembershipAvatarView in a real window and checks what comes out: which of its
 * picture, text and icon parts is visible, what colours a grabbed frame has and how often draft
 * bytes are decoded. AvatarScene binds the view's inputs to root properties, so a test can change
 * one at a time and find the parts by the identifier "a" plus a suffix. Pictures come from
 * temporary files or a stub HTTP server. They load asynchronously, so a test first waits for the
 * image item's status or for the request to reach the server.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIImageItem.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/Workspace/AvatarSizeNames.h"
#include "UI/Workspace/WorkspaceAvatarDraftImageCache.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::shownCount;

// The emoji and picture helpers both go through here, so the root's avatar property holds a
// TaskListAvatarValue in either case.
QVariant avatar(TaskListAvatarData data) {
    return QVariant::fromValue(TaskListAvatarValue(std::move(data)));
}

// The default index differs from the one in picture(), so the two have different disc colours: 1
// gives status.successSurface and 2 gives status.infoSurface.
QVariant emoji(std::string value, std::int64_t paletteIndex = 1) {
    return avatar({TaskListAvatarData::Emoji{std::move(value), paletteIndex}});
}

// Without a url this is a picture avatar that has no address, which the view shows as the person
// symbol.
QVariant picture(std::optional<std::string> url, std::int64_t paletteIndex = 2) {
    return avatar({TaskListAvatarData::Image{std::move(url), paletteIndex}});
}

// One flat colour, so a sampled pixel does not depend on how the square is scaled into the avatar.
QImage squareImage(QColor color, int side = 40) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The buffer writes into `bytes`, which must outlive it. The format is named because a device has
// no file extension to take it from.
QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Leaves room for rounding in rendering: a channel of 100 matches 103 but not 104. Alpha is not
// compared.
bool nearColor(QColor actual, QColor expected) {
    return std::abs(actual.red() - expected.red()) <= 3 &&
           std::abs(actual.green() - expected.green()) <= 3 &&
           std::abs(actual.blue() - expected.blue()) <= 3;
}

// One avatar "a" in the scope, its inputs the root's properties "avatar", "size" and "draft".
class AvatarScene {
public:
    // The window has room for the largest avatar: offset 8 plus side 64 is 72, within the height
    // of 90.
    explicit AvatarScene(QVariant data, int size = AvatarSizeNames::XSmall,
                         QVariant draft = QVariant()) {
        scope.show(QStringLiteral("WorkspaceMembershipAvatarView { x: 8; y: 8\n"
                                  "  accessibilityIdentifier: \"a\"; avatar: root.avatar\n"
                                  "  size: root.size; draftImageData: root.draft }"),
                   {{QStringLiteral("avatar"), data},
                    {QStringLiteral("size"), size},
                    {QStringLiteral("draft"), draft}},
                   160, 90);
    }

    // Does not run the event loop. Bindings follow the write at once, and several tests check the
    // content straight after it.
    void set(const char* name, const QVariant& value) {
        scope.window().root()->setProperty(name, value);
    }
    // An empty suffix finds the avatar itself, "-image" its picture part.
    [[nodiscard]] QQuickItem* part(const char* suffix) const {
        return scope.item(QStringLiteral("a") + QLatin1String(suffix));
    }
    [[nodiscard]] int shown(const char* suffix) const {
        return shownCount(scope.window(), QStringLiteral("a") + QLatin1String(suffix));
    }
    // What shows: "image", "text" or "icon", or "" when not exactly one does.
    [[nodiscard]] QString content() const {
        // The loop goes on after a match, so that two parts showing together give "" and not the
        // first one's name. `suffix + 1` skips the hyphen: "-icon" becomes "icon".
        QString found;
        for (const char* suffix : {"-image", "-text", "-icon"}) {
            if (shown(suffix) == 1) {
                if (!found.isEmpty()) {
                    return {};
                }
                found = QLatin1String(suffix + 1);
            }
        }
        return found;
    }
    // The cache is found as a child object of the view. Without one the result is -1, so that a
    // missing cache cannot pass for zero decodes.
    [[nodiscard]] int decodeCount() const {
        auto* cache = part("")->findChild<WorkspaceAvatarDraftImageCache*>();
        return cache != nullptr ? cache->decodeCount() : -1;
    }
    // Renders first, so that the grab has the latest property values. The grabbed image is in
    // device pixels, hence the ratio: the avatar's point (32, 32) is (40, 40) in the scene because
    // of the offset of 8, and at a ratio of 2 that is pixel (80, 80).
    [[nodiscard]] QColor pixel(QPointF inAvatar) {
        scope.window().renderFrame();
        const QImage frame = scope.window().window().grabWindow();
        const qreal ratio = scope.window().window().effectiveDevicePixelRatio();
        const QPointF scene = part("")->mapToScene(inAvatar) * ratio;
        return frame.pixelColor(scene.toPoint());
    }

    testing::DisplayScopeWindow scope;
};

TEST(WorkspaceMembershipAvatarViewTest, AnEmojiShowsTrimmedAndABlankOneShowsThePersonSymbol) {
    AvatarScene scene(emoji(" 🦊\n"));
    ASSERT_EQ(scene.content(), QStringLiteral("text"));
    EXPECT_EQ(scene.part("-text")->property("text").toString(), QStringLiteral("🦊"));

    scene.set("avatar", emoji("  "));
    EXPECT_EQ(scene.content(), QStringLiteral("icon"));

    scene.set("avatar", picture(std::nullopt));
    EXPECT_EQ(scene.content(), QStringLiteral("icon"));
}

TEST(WorkspaceMembershipAvatarViewTest, EachSizeIsItsSideSquareWithItsFixedEmojiSize) {
    struct Case {
        int size;
        double side;
        int emojiPixels;
        double symbol;
    };
    // The emoji is half the side at each size. So is the symbol, except at XSmall, where it is 12
    // in a side of 20.
    const Case cases[] = {
        {AvatarSizeNames::XSmall, 20, 10, 12},     {AvatarSizeNames::Small, 32, 16, 16},
        {AvatarSizeNames::Medium, 40, 20, 20},     {AvatarSizeNames::Large, 48, 24, 24},
        {AvatarSizeNames::ExtraLarge, 64, 32, 32},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.size);
        AvatarScene scene(emoji("🦊"), each.size);
        EXPECT_EQ(scene.part("")->width(), each.side);
        EXPECT_EQ(scene.part("")->height(), each.side);
        EXPECT_EQ(scene.part("-text")->property("font").value<QFont>().pixelSize(),
                  each.emojiPixels);
        // The icon has its size even while the emoji is what shows, so one scene is enough for
        // both measurements.
        EXPECT_EQ(scene.part("-icon")->width(), each.symbol);
    }
}

TEST(WorkspaceMembershipAvatarViewTest, TheDiscTakesThePaletteColourAndTheAvatarIsHidden) {
    struct Case {
        std::int64_t index;
        const char* path;
    };
    // The colour goes by the remainder after division by 4: 7 leaves 3, the warning surface. -3
    // keeps its sign and gets accent.subtle, the colour of index 0.
    const Case cases[] = {
        {1, "status.successSurface"},
        {2, "status.infoSurface"},
        {-3, "accent.subtle"},
        {7, "status.warningSurface"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.index);
        // At this size the symbol is 32 wide in a side of 64, so it spans 16 to 48 and the sample
        // at x 8 misses it.
        AvatarScene scene(picture(std::nullopt, each.index), AvatarSizeNames::ExtraLarge);
        // Between the ring and the centred symbol.
        EXPECT_TRUE(
            nearColor(scene.pixel({8, 32}), testing::themeColor(scene.part(""), each.path)));
        // At the horizontal middle the circle touches the top of its box, so y 0.25 falls on the
        // outermost part of the disc.
        const QColor ring = scene.pixel({32, 0.25});
        EXPECT_TRUE(nearColor(ring, testing::themeColor(scene.part(""), "border.default")))
            << "the ring lies inside the disc's edge: " << ring.name().toStdString() << " "
            << testing::themeColor(scene.part(""), "border.default").name().toStdString();
    }
    // The avatar is the only thing in this scene, so an empty list means that it exposes no
    // accessible control, although it carries an identifier.
    AvatarScene scene(emoji("🦊"));
    EXPECT_TRUE(testing::accessibleControls(scene.scope.window().window()).empty());
}

TEST(WorkspaceMembershipAvatarViewTest, AFilePictureShowsOnTheDiscAndAMissingFileThePlaceholder) {
    // Declared before the scene and so destroyed after it: the files are there for as long as the
    // view may read them.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(squareImage(Qt::red).save(path));

    // The data holds an address, not a path, so the file goes in as a file URL.
    AvatarScene scene(picture(QUrl::fromLocalFile(path).toString().toStdString()),
                      AvatarSizeNames::ExtraLarge);
    auto* item = qobject_cast<UIImageItem*>(scene.part("-image"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(runtime::runUntil([&] { return item->status() == UIImageItem::Status::Ready; }));
    EXPECT_EQ(scene.content(), QStringLiteral("image"));
    EXPECT_TRUE(nearColor(scene.pixel({32, 32}), Qt::red));
    // The point is 30.5 from the centre in both directions, about 43 away and outside the radius
    // of 32, so the canvas must show there.
    EXPECT_TRUE(
        nearColor(scene.pixel({1.5, 1.5}), testing::themeColor(scene.part(""), "surface.canvas")))
        << "the picture is clipped to the circle";

    const QString missing = QDir(folder.path()).filePath(QStringLiteral("missing.png"));
    // The same image item gets the new address, so its status has to move from Ready to Error and
    // the earlier picture must not stay up.
    scene.set("avatar", picture(QUrl::fromLocalFile(missing).toString().toStdString()));
    ASSERT_TRUE(runtime::runUntil([&] { return item->status() == UIImageItem::Status::Error; }));
    EXPECT_EQ(scene.content(), QStringLiteral("icon"));
    // Lets background work end before the scene and the folder are destroyed.
    runtime::finishOffloadedWork();
}

TEST(WorkspaceMembershipAvatarViewTest, ARemotePictureShowsTheDiscWhileItLoads) {
    rpc::StubHttpServer server;
    // The reply never comes, which holds the item in its loading state while the checks run.
    server.respondTo("/held.png", {.hang = true});
    const std::string url = server.origin() + "/held.png";
    AvatarScene scene(picture(url, 1), AvatarSizeNames::ExtraLarge);
    auto* item = qobject_cast<UIImageItem*>(scene.part("-image"));
    ASSERT_NE(item, nullptr);
    // Once the server has the request, the load is known to be under way, so the checks below see
    // the middle of it.
    ASSERT_TRUE(runtime::runUntil([&] { return !server.requests().empty(); }));

    EXPECT_EQ(item->status(), UIImageItem::Status::Loading);
    // The image part already counts as shown while it loads, and no icon appears in the meantime;
    // the disc's colour is still what is seen at its centre.
    EXPECT_EQ(scene.content(), QStringLiteral("image"));
    EXPECT_TRUE(nearColor(scene.pixel({32, 32}),
                          testing::themeColor(scene.part(""), "status.successSurface")));
}

TEST(WorkspaceMembershipAvatarViewTest, ARemotePictureIsTakenOnlyFromItsOwnAddressAndWithinBounds) {
    const QByteArray png = pngBytes(squareImage(Qt::blue));
    rpc::StubHttpServer server;
    server.respondTo("/blue.png",
                     {.headers = {{"content-type", "image/png"}}, .body = png.toStdString()});
    // The target is the picture that loads in the first case, so an error here comes from the
    // redirect and not from the image.
    server.respondTo("/moved.png",
                     {.status = 302, .headers = {{"location", server.origin() + "/blue.png"}}});
    // The body is a valid PNG, so it is the status 404 that has to fail it.
    server.respondTo("/missing.png", {.status = 404, .body = png.toStdString()});
    // Announces one byte more than the limit and then sends no body, so the refusal has to come
    // from the header alone.
    server.respondTo(
        "/announced-huge.png",
        {.headers = {{"content-length", std::to_string(UIImageItem::kMaximumImageBytes + 1)}},
         .hangAfterHeaders = true});
    // The PNG and the zero bytes together pass the limit by the PNG's own size. With no length
    // announced, this can be found only by counting the bytes as they arrive.
    server.respondTo("/streamed-huge.png", {.body = png.toStdString(),
                                            .streamedZeroBytes = UIImageItem::kMaximumImageBytes,
                                            .withoutLength = true});
    // Within the size limit, but three bytes of text do not decode as an image.
    server.respondTo("/not-a-picture.png", {.body = "abc"});
    struct Case {
        const char* path;
        UIImageItem::Status status;
        const char* content;
    };
    const Case cases[] = {
        {"/blue.png", UIImageItem::Status::Ready, "image"},
        {"/moved.png", UIImageItem::Status::Error, "icon"},
        {"/missing.png", UIImageItem::Status::Error, "icon"},
        {"/announced-huge.png", UIImageItem::Status::Error, "icon"},
        {"/streamed-huge.png", UIImageItem::Status::Error, "icon"},
        {"/not-a-picture.png", UIImageItem::Status::Error, "icon"},
    };
    // Each case gets a new scene; an Error left from the case before would end the wait for the
    // next one at once.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        AvatarScene scene(picture(server.origin() + each.path), AvatarSizeNames::Large);
        auto* item = qobject_cast<UIImageItem*>(scene.part("-image"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(runtime::runUntil([&] { return item->status() == each.status; }));
        runtime::finishOffloadedWork();
        EXPECT_EQ(scene.content(), QLatin1String(each.content));
    }
    // The first case asks for /blue.png once. Following the redirect from /moved.png would make
    // that two.
    std::vector<std::string> paths;
    for (const rpc::StubHttpRequest& request : server.requests()) {
        paths.push_back(request.path);
    }
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/blue.png"), 1)
        << "the redirect was not followed";
}

TEST(WorkspaceMembershipAvatarViewTest,
     ADraftThatDecodesShowsWhateverTheDataAndDecodesOncePerBytes) {
    const QByteArray draft = pngBytes(squareImage(Qt::green));
    AvatarScene scene(emoji("🦊"), AvatarSizeNames::ExtraLarge, draft);
    ASSERT_EQ(scene.content(), QStringLiteral("image"));
    EXPECT_TRUE(nearColor(scene.pixel({32, 32}), Qt::green));
    EXPECT_EQ(scene.decodeCount(), 1);

    // Equal bytes in a new array, and the avatar changing under the draft.
    scene.set("draft", QByteArray(draft.constData(), draft.size()));
    scene.set("avatar", picture(std::nullopt));
    EXPECT_EQ(scene.content(), QStringLiteral("image"));
    // The new array holds its own copy of the bytes, so the count of 1 shows that equal contents
    // are recognised, not just the same buffer. The changed avatar costs no decode either.
    EXPECT_EQ(scene.decodeCount(), 1);

    scene.set("avatar", emoji("🦊"));
    // Bytes that do not decode let the emoji through again, and the attempt itself is counted: 1 +
    // 1 = 2.
    scene.set("draft", QByteArray("abc"));
    EXPECT_EQ(scene.content(), QStringLiteral("text"));
    EXPECT_EQ(scene.decodeCount(), 2);
    scene.set("draft", QByteArray("abc"));
    EXPECT_EQ(scene.decodeCount(), 2) << "bytes that did not decode are not tried again";

    // A failed draft does not block a later good one, which covers the data again.
    scene.set("draft", draft);
    ASSERT_EQ(scene.content(), QStringLiteral("image"));
    scene.set("draft", QVariant());
    EXPECT_EQ(scene.content(), QStringLiteral("text")) << "no draft shows the data at once";
}

TEST(WorkspaceMembershipAvatarViewTest, EverySizeAndContentInEachLook) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("photo.png"));
    // Wider than tall and with a second colour from row 30 of 60 down, so the snapshot shows how
    // the picture is fitted into the circle and which way up it is.
    QImage photo(80, 60, QImage::Format_ARGB32);
    photo.fill(QColor(0x3B, 0x82, 0xC4));
    for (int y = 30; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            photo.setPixelColor(x, y, QColor(0xE8, 0xA3, 0x3D));
        }
    }
    ASSERT_TRUE(photo.save(path));
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral(
                   "Column { x: 12; y: 12; spacing: 8\n"
                   "  Repeater { model: 5\n"
                   "    Row { id: sizeRow; required property int index; spacing: 8\n"
                   "      WorkspaceMembershipAvatarView { size: sizeRow.index\n"
                   "        accessibilityIdentifier: \"emoji-\" + sizeRow.index\n"
                   "        avatar: root.emojiAvatar }\n"
                   "      WorkspaceMembershipAvatarView { size: sizeRow.index\n"
                   "        accessibilityIdentifier: \"image-\" + sizeRow.index\n"
                   "        avatar: root.imageAvatar }\n"
                   "      WorkspaceMembershipAvatarView { size: sizeRow.index\n"
                   "        accessibilityIdentifier: \"placeholder-\" + sizeRow.index\n"
                   "        avatar: root.placeholderAvatar }\n"
                   "      WorkspaceMembershipAvatarView { size: sizeRow.index\n"
                   "        accessibilityIdentifier: \"draft-\" + sizeRow.index\n"
                   "        avatar: root.placeholderAvatar; draftImageData: root.draft } } } }"),
               {{QStringLiteral("emojiAvatar"), emoji("🦊", 1)},
                {QStringLiteral("imageAvatar"),
                 picture(QUrl::fromLocalFile(path).toString().toStdString(), 2)},
                {QStringLiteral("placeholderAvatar"), picture(std::nullopt, 3)},
                {QStringLiteral("draft"), pngBytes(squareImage(QColor(0x6A, 0xB0, 0x4C)))}},
               320, 260);
    // The Repeater's indexes 0 to 4 are used directly as sizes, so the AvatarSizeNames values have
    // to run over the same numbers without a gap.
    for (int size = AvatarSizeNames::XSmall; size <= AvatarSizeNames::ExtraLarge; ++size) {
        // The view's own identifier followed by the suffix of its picture part: size 3 gives
        // "image-3-image".
        auto* image =
            qobject_cast<UIImageItem*>(scope.item(QStringLiteral("image-%1-image").arg(size)));
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(
            runtime::runUntil([&] { return image->status() == UIImageItem::Status::Ready; }));
    }
    runtime::finishOffloadedWork();
    scope.snapshotEachLook(QStringLiteral("sizes"));
}

}  // namespace
}  // namespace quorla::ui
