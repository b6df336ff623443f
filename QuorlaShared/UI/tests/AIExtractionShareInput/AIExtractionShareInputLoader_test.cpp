/*
 * Drives the share-input loader from end to end: scripted providers stand in for the attachments
 * another app shares, and the tests check the kind of input built, its mode, its source count or
 * the error. Small builders make real PDF, JPEG and PNG bytes in memory, wrap them in providers
 * keyed by type, and put those into items. Loads then go through one helper that returns the
 * result and another that turns a thrown loader error into a value. Tests keep their own pointer
 * to a provider where its load count matters, because which attachments are left untouched is part
 * of the behaviour checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QUrl>

#include "Files/testing/ScriptedShareItemProvider.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/AIExtractionShareInput/AIExtractionShareInputLoader.h"

namespace quorla::ui {
namespace {

using files::ShareExtensionItem;
using files::testing::ScriptedShareItemAnswers;
using files::testing::ScriptedShareItemProvider;
using Error = AIExtractionShareInputError;

QByteArray shareInputPdf(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter first and the writer second, and the PDF is complete
        // only after that. Returning from inside the scope would copy out a document without its
        // closing parts.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            // A fresh writer already stands on its first page, so a new one is started only before
            // the second and later pages; `pages` = 3 calls newPage twice.
            if (page > 0) {
                writer.newPage();
            }
            // The remainder keeps the red part within the 0 to 255 that QColor accepts: page 12
            // gives 240, page 13 gives 260 % 256 = 4.
            painter.fillRect(QRect(100, 100, 800, 400), QColor(20 * page % 256, 90, 160));
        }
    }
    return bytes;
}

// A picture of `width` x `height` as `format`, with the EXIF orientation of `transformation`.
QByteArray shareInputPicture(
    int width, int height, const char* format,
    QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Must be set before write. The pixels stay `width` x `height`, and only the stored
    // orientation tells a reader to turn them.
    writer.setTransformation(transformation);
    writer.write(image);
    return bytes;
}

// Reads the stored pixel size, which QImageReader reports without applying any orientation. A
// portrait result therefore shows that the pixels themselves were turned, not just tagged.
QSize shareInputJPEGSize(const std::string& jpeg) {
    QBuffer buffer;
    buffer.setData(QByteArray::fromStdString(jpeg));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return reader.size();
}

std::shared_ptr<ScriptedShareItemProvider> shareInputProvider(ScriptedShareItemAnswers answers) {
    return std::make_shared<ScriptedShareItemProvider>(std::move(answers));
}

std::shared_ptr<ScriptedShareItemProvider> sharedPdf(const QByteArray& bytes) {
    return shareInputProvider(
        {.registeredTypes = {"application/pdf"}, .data = {{"application/pdf", bytes}}});
}

std::shared_ptr<ScriptedShareItemProvider> sharedJpeg(const QByteArray& bytes) {
    return shareInputProvider({.registeredTypes = {"image/jpeg"}, .data = {{"image/jpeg", bytes}}});
}

// The type serves both as the registered type and as the key of the data, so a test picks the
// decoding rule through `type` alone.
std::shared_ptr<ScriptedShareItemProvider> sharedText(const QString& type,
                                                      const QByteArray& bytes) {
    return shareInputProvider({.registeredTypes = {type}, .data = {{type, bytes}}});
}

// An absent `contentText` stands for an item that carries no text at all. The attachments share
// ownership with the caller, so a test can still ask a provider for its load count after the item
// has been consumed.
ShareExtensionItem shareInputItem(std::vector<std::shared_ptr<ScriptedShareItemProvider>> providers,
                                  std::optional<QString> contentText = std::nullopt) {
    ShareExtensionItem item{.contentText = std::move(contentText), .attachments = {}};
    for (auto& provider : providers) {
        item.attachments.push_back(provider);
    }
    return item;
}

// Waits for the asynchronous load and hands back its value. An error thrown by the load comes out
// of this call, which shareInputFailure relies on.
AIExtractionSharedInput shareInputLoaded(std::vector<ShareExtensionItem> items) {
    return runtime::runToCompletion(AIExtractionShareInputLoader::load(std::move(items)));
}

// The error the load ends with; none when it succeeds.
std::optional<Error> shareInputFailure(std::vector<ShareExtensionItem> items) {
    // Only the loader's own error type is turned into a value. Any other exception escapes and
    // fails the test instead of passing for an expected refusal.
    try {
        shareInputLoaded(std::move(items));
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// The reference points into `shared`, so pass a named result that outlives it, not a temporary. If
// the input holds text instead of images, std::get throws and the test fails.
const rpc_contract::AIExtractionImages& shareInputImages(const AIExtractionSharedInput& shared) {
    return std::get<rpc_contract::AIExtractionImages>(shared.input);
}

// The middle item has no text and adds no empty line: the result is "a\nb", not "a\n\nb". Two
// contributing texts still count as one source.
TEST(AIExtractionShareInputLoaderTest, ContentTextsWithoutAttachmentsAreJoinedByLineFeeds) {
    const AIExtractionSharedInput shared =
        shareInputLoaded({shareInputItem({}, "a"), shareInputItem({}), shareInputItem({}, "b")});
    EXPECT_EQ(shared, (AIExtractionSharedInput{.input = rpc_contract::AIExtractionText{"a\nb"},
                                               .mode = app_logic::AIExtractionMode::text,
                                               .sourceCount = 1}));
}

// Covers no items, items with nothing in them, and mixed kinds, both inside one item and spread
// over two. Each attachment in the mixed cases would be acceptable by itself; it is the
// combination that is refused.
TEST(AIExtractionShareInputLoaderTest, ASharedKindThatNoRuleCoversIsUnsupported) {
    const QByteArray jpeg = shareInputPicture(40, 30, "jpeg");
    EXPECT_EQ(shareInputFailure({}), Error::unsupported);
    EXPECT_EQ(shareInputFailure({shareInputItem({}), shareInputItem({})}), Error::unsupported);
    EXPECT_EQ(shareInputFailure({shareInputItem(
                  {sharedJpeg(jpeg), sharedText("text/plain;charset=utf-8", "note")})}),
              Error::unsupported);
    EXPECT_EQ(shareInputFailure({shareInputItem({sharedPdf(shareInputPdf(1))}),
                                 shareInputItem({sharedJpeg(jpeg)})}),
              Error::unsupported);
    const auto link = shareInputProvider(
        {.registeredTypes = {"text/uri-list"},
         .items = {{"text/uri-list", QUrl(QStringLiteral("https://example.com/a"))}}});
    // The content text does not rescue an item whose attachment is of an unsupported kind. The
    // zero load count below shows that the refusal is made from the registered types, before
    // anything is fetched.
    EXPECT_EQ(shareInputFailure({shareInputItem({link}, "a page")}), Error::unsupported);
    EXPECT_EQ(link->loads(), 0);
}

// The limit applies to what is loaded, while the source count covers everything shared. Three
// special pictures plus the nine from the loop (3 to 11) make twelve, so the pictures at 10 and 11
// must never be loaded.
TEST(AIExtractionShareInputLoaderTest, TwelvePicturesGiveTheFirstTenReducedAndCountTwelve) {
    std::vector<std::shared_ptr<ScriptedShareItemProvider>> pictures;
    pictures.push_back(sharedJpeg(shareInputPicture(4000, 3000, "jpeg")));
    // Turned by the stored orientation before it is fitted.
    pictures.push_back(
        sharedJpeg(shareInputPicture(4000, 3000, "jpeg", QImageIOHandler::TransformationRotate90)));
    pictures.push_back(
        shareInputProvider({.registeredTypes = {"image/png"},
                            .data = {{"image/png", shareInputPicture(800, 601, "png")}}}));
    for (int index = 3; index < 12; ++index) {
        pictures.push_back(sharedJpeg(shareInputPicture(120, 90, "jpeg")));
    }
    const AIExtractionSharedInput shared = shareInputLoaded({shareInputItem(pictures)});
    EXPECT_EQ(shared.mode, app_logic::AIExtractionMode::photo);
    EXPECT_EQ(shared.sourceCount, 12);
    const auto& images = shareInputImages(shared);
    EXPECT_EQ(images.source, rpc_contract::AIExtractionImageSource::photo);
    ASSERT_EQ(images.jpegImages.size(), 10U);
    // The longer side is brought to 1568 and the ratio is kept: 4000 x 3000 times 0.392 gives 1568
    // x 1176. The rotated picture is 3000 x 4000 once turned, so it ends as 1176 x 1568.
    EXPECT_EQ(shareInputJPEGSize(images.jpegImages[0]), QSize(1568, 1176));
    EXPECT_EQ(shareInputJPEGSize(images.jpegImages[1]), QSize(1176, 1568));
    EXPECT_EQ(shareInputJPEGSize(images.jpegImages[2]), QSize(800, 601)) << "never enlarged";
    EXPECT_EQ(pictures[10]->loads(), 0);
    EXPECT_EQ(pictures[11]->loads(), 0);
}

TEST(AIExtractionShareInputLoaderTest, PicturesTakeTheFirstDecodableTypeThenTheItemForms) {
    const QByteArray png = shareInputPicture(64, 48, "png");
    // The first decodable registered type holds corrupt bytes: unreadable, nothing else tried.
    const auto corrupt = shareInputProvider(
        {.registeredTypes = {"application/x-unknown-kind", "image/jpeg", "image/png", "image/*"},
         .items = {{"image/*", QImage(8, 8, QImage::Format_RGB32)}},
         .data = {{"image/jpeg", QByteArray("\xFF\xD8 not a picture")}, {"image/png", png}}});
    EXPECT_EQ(shareInputFailure({shareInputItem({corrupt})}), Error::unreadable);
    EXPECT_EQ(corrupt->loads(), 1);

    // Only the image type itself: its item, as a picture, bytes or a file.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("shared.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    // Closing flushes the bytes to disk before the loader opens the file by its URL. The temporary
    // folder must also stay in scope until the load is done, since its destructor deletes the
    // file.
    file.close();
    // 30 x 20 differs from the 64 x 48 of the PNG, so the sizes checked below also show that the
    // pictures keep the order of their attachments.
    QImage drawn(30, 20, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    const AIExtractionSharedInput shared = shareInputLoaded({shareInputItem(
        {shareInputProvider({.registeredTypes = {"image/*"}, .items = {{"image/*", drawn}}}),
         shareInputProvider({.registeredTypes = {"image/*"}, .items = {{"image/*", png}}}),
         shareInputProvider({.registeredTypes = {"image/*"},
                             .items = {{"image/*", QUrl::fromLocalFile(file.fileName())}}})})});
    const auto& images = shareInputImages(shared);
    ASSERT_EQ(images.jpegImages.size(), 3U);
    EXPECT_EQ(shareInputJPEGSize(images.jpegImages[0]), QSize(30, 20));
    EXPECT_EQ(shareInputJPEGSize(images.jpegImages[1]), QSize(64, 48));
    EXPECT_EQ(shareInputJPEGSize(images.jpegImages[2]), QSize(64, 48));

    // Registered as an image, this passes the kind check, unlike the shared link that is
    // unsupported. It fails later, on reading, because the URL does not name a local file.
    const auto remote = shareInputProvider(
        {.registeredTypes = {"image/*"},
         .items = {{"image/*", QUrl(QStringLiteral("https://example.com/a.png"))}}});
    EXPECT_EQ(shareInputFailure({shareInputItem({remote})}), Error::unreadable);
}

// Pages are taken in order across items: four from the first document and six of the second's
// eight fill the ten. The third adds no image, yet its five pages bring the count to 4 + 8 + 5 =
// 17, so it still has to be opened.
TEST(AIExtractionShareInputLoaderTest, PdfPagesStopAtTenInAllButEveryPageCounts) {
    const auto first = sharedPdf(shareInputPdf(4));
    const auto second = sharedPdf(shareInputPdf(8));
    const auto third = sharedPdf(shareInputPdf(5));
    const AIExtractionSharedInput shared =
        shareInputLoaded({shareInputItem({first, second}), shareInputItem({third})});
    EXPECT_EQ(shared.mode, app_logic::AIExtractionMode::file);
    EXPECT_EQ(shared.sourceCount, 17);
    EXPECT_EQ(shareInputImages(shared).jpegImages.size(), 10U);
    EXPECT_EQ(shareInputImages(shared).source, rpc_contract::AIExtractionImageSource::file);
    EXPECT_EQ(third->loads(), 1) << "opened once, for its page count";

    // The same limit holds inside a single long document, with all 25 pages counted.
    const AIExtractionSharedInput long_ =
        shareInputLoaded({shareInputItem({sharedPdf(shareInputPdf(25))})});
    EXPECT_EQ(long_.sourceCount, 25);
    EXPECT_EQ(shareInputImages(long_).jpegImages.size(), 10U);

    // The registered type alone makes this count as a PDF, so the failure comes on opening it. The
    // two good pages before it are not returned as a partial result, and loading stops there,
    // leaving `after` untouched.
    const auto broken = sharedPdf("%PDF-1.4 broken");
    const auto after = sharedPdf(shareInputPdf(1));
    EXPECT_EQ(shareInputFailure({shareInputItem({sharedPdf(shareInputPdf(2)), broken, after})}),
              Error::unreadable);
    EXPECT_EQ(after->loads(), 0);
}

TEST(AIExtractionShareInputLoaderTest, TextsDecodeByTheirRegisteredEncoding) {
    struct Case {
        const char* name;
        QString type;
        QByteArray bytes;
        // No value means the bytes must be refused as unreadable.
        std::optional<std::string> text;
    };
    // UTF-16 rows pass an explicit length because their bytes contain zeros, at which a plain C
    // string would end. A byte order mark outranks the registered encoding and is not part of the
    // text: FE FF 00 68 00 69 reads as "hi" even under "utf-16". The bytes 00 D8 form the
    // little-endian unit D800, a high surrogate with no partner. Malformed input is refused, not
    // patched with replacement characters.
    const std::vector<Case> cases = {
        {"utf-8", "text/plain;charset=utf-8", "caf\xC3\xA9", "café"},
        {"invalid utf-8", "text/plain;charset=utf-8", "caf\xC3", std::nullopt},
        {"utf-16 without a mark is little-endian", "text/plain;charset=utf-16",
         QByteArray("h\0i\0", 4), "hi"},
        {"utf-16 with a big-endian mark", "text/plain;charset=utf-16",
         QByteArray("\xFE\xFF\0h\0i", 6), "hi"},
        {"utf-16be without a mark", "text/plain;charset=utf-16be", QByteArray("\0h\0i", 4), "hi"},
        {"utf-16be with a little-endian mark", "text/plain;charset=utf-16be",
         QByteArray("\xFF\xFEh\0i\0", 6), "hi"},
        {"unpaired surrogate", "text/plain;charset=utf-16", QByteArray("\0\xD8", 2), std::nullopt},
        {"odd length", "text/plain;charset=utf-16", QByteArray("h\0i", 3), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.text) {
            EXPECT_EQ(shareInputLoaded({shareInputItem({sharedText(row.type, row.bytes)})}).input,
                      rpc_contract::AIExtractionInput(rpc_contract::AIExtractionText{*row.text}));
        } else {
            EXPECT_EQ(shareInputFailure({shareInputItem({sharedText(row.type, row.bytes)})}),
                      Error::unreadable);
        }
    }
}

// All three item forms give text, joined by line feeds in attachment order. The file's own final
// line feed is kept, so a blank line appears between "From the file" and "typed".
TEST(AIExtractionShareInputLoaderTest, APlainTextItemIsTakenAsAStringBytesOrAFilesText) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("note.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("From the file\n");
    file.close();
    const auto fromFile =
        shareInputProvider({.registeredTypes = {"text/plain"},
                            .items = {{"text/plain", QUrl::fromLocalFile(file.fileName())}}});
    const auto fromString = shareInputProvider(
        {.registeredTypes = {"text/plain"}, .items = {{"text/plain", QStringLiteral("typed")}}});
    const auto fromBytes = shareInputProvider(
        {.registeredTypes = {"text/plain"}, .items = {{"text/plain", QByteArray("bytes")}}});
    const AIExtractionSharedInput shared =
        shareInputLoaded({shareInputItem({fromFile, fromString, fromBytes})});
    EXPECT_EQ(shared, (AIExtractionSharedInput{
                          .input = rpc_contract::AIExtractionText{"From the file\n\ntyped\nbytes"},
                          .mode = app_logic::AIExtractionMode::text,
                          .sourceCount = 1}));

    const AIExtractionSharedInput empty = shareInputLoaded({shareInputItem(
        {sharedText("text/plain;charset=utf-8", ""), sharedText("text/plain;charset=utf-8", "")})});
    EXPECT_EQ(empty.input, rpc_contract::AIExtractionInput(rpc_contract::AIExtractionText{"\n"}));

    // The folder exists and only the file is absent, so a failed read ends the whole load with an
    // error instead of giving an empty text.
    const auto missing = shareInputProvider(
        {.registeredTypes = {"text/plain"},
         .items = {{"text/plain", QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone")))}}});
    EXPECT_EQ(shareInputFailure({shareInputItem({missing})}), Error::unreadable);
}

}  // namespace
}  // namespace quorla::ui
