/*
 * Tests how ShareTaskInputLoader turns shared items into one input: text, a link, files, or a
 * mixture of them. Providers with scripted answers stand for most sources, and the real link,
 * text, file and drop providers are used where their own behaviour matters. Each load goes through
 * the fixture, which supplies a title loader that records the links it is asked about, so tests
 * can check both the result and whether a title was looked up.
 */
#include "Files/ShareTaskInputLoader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QMimeData>
#include <QTemporaryDir>

#include "Files/LinkShareItemProvider.h"
#include "Files/LocalFileShareItemProvider.h"
#include "Files/MimeDataShareItemProvider.h"
#include "Files/ShareTaskInputError.h"
#include "Files/ShareTypes.h"
#include "Files/TextShareItemProvider.h"
#include "Files/testing/ScriptedShareItemProvider.h"
#include "Files/testing/TestImages.h"
#include "FilesTestSupport.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::files {
namespace {

using app_logic::ShareTaskFile;
using app_logic::ShareTaskInput;
using testing::ScriptedShareItemAnswers;
using testing::ScriptedShareItemProvider;

ShareTaskInput shareInputText(std::string text) {
    return {ShareTaskInput::Text{std::move(text)}};
}

ShareTaskInput shareInputUrl(std::string link, std::optional<std::string> title) {
    return {ShareTaskInput::Url{std::move(link), std::move(title)}};
}

ShareTaskInput shareInputFiles(std::vector<ShareTaskFile> files) {
    return {ShareTaskInput::Files{std::move(files)}};
}

ShareTaskInput shareInputCombined(std::string text, std::vector<std::string> urls,
                                  std::optional<std::string> title,
                                  std::vector<ShareTaskFile> files) {
    return {ShareTaskInput::Combined{std::move(text), std::move(urls), std::move(title),
                                     std::move(files)}};
}

// The page title every link gets, and the links it was asked for.
class ShareInputTitles {
public:
    // Every link gets the same title, and nullopt makes a loader that finds none. The coroutine
    // reads `title` and this object through the lambda's captures, so both the returned loader and
    // this object must outlive the task.
    ShareTaskInputLoader::TitleLoader loader(std::optional<std::string> title = "Page") {
        return [this, title](std::string link) -> QCoro::Task<std::optional<std::string>> {
            asked.push_back(std::move(link));
            co_return title;
        };
    }

    // Grows over all loads of a test, so a later check of its size also shows that the loads in
    // between asked for nothing.
    std::vector<std::string> asked;
};

class ShareTaskInputLoaderTest : public ::testing::Test {
protected:
    // Finishes work handed to other threads first and then runs the loop, so that whatever the
    // work passes back is handled before the temporary folder is removed.
    void TearDown() override {
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    ShareTaskInput load(std::vector<ShareExtensionItem> items) {
        return runtime::runToCompletion(
            ShareTaskInputLoader::load(std::move(items), titles.loader()));
    }

    std::optional<ShareTaskInputError> loadError(std::vector<ShareExtensionItem> items) {
        return testing::thrownError<ShareTaskInputError>([&] { (void)load(std::move(items)); });
    }

    static ShareExtensionItem text(const QString& contentText) {
        return {.contentText = contentText, .attachments = {}};
    }

    // Gives the item a content text as well. If the loader used that text alongside attachments,
    // it would turn up in the result and break the comparison.
    static ShareExtensionItem attached(std::vector<std::shared_ptr<ShareItemProvider>> providers) {
        return {.contentText = QStringLiteral("ignored once anything is attached"),
                .attachments = std::move(providers)};
    }

    static std::shared_ptr<ScriptedShareItemProvider> scripted(ScriptedShareItemAnswers answers) {
        return std::make_shared<ScriptedShareItemProvider>(std::move(answers));
    }

    static std::shared_ptr<ScriptedShareItemProvider> link(const char* url) {
        return scripted({.registeredTypes = {kShareURLType}, .url = QUrl(url)});
    }

    // A provider of encoded PNG bytes, in contrast to one whose item is a decoded image. The name
    // is optional so that default naming can be tested.
    static std::shared_ptr<ScriptedShareItemProvider> pngBytes(std::optional<QString> name) {
        return scripted({.registeredTypes = {kSharePNGType},
                         .suggestedName = std::move(name),
                         .data = {{kSharePNGType, pngData()}}});
    }

    // Encodes the picture anew at each call. Tests compare file contents with a second call, so
    // the encoding has to give the same bytes each time.
    static QByteArray pngData() {
        return QByteArray::fromStdString(testing::encodedImage(testing::cornerImage(8, 6), "png"));
    }

    std::filesystem::path writeShared(const char* name, const std::string& bytes) {
        const auto path = std::filesystem::path(folder.path().toStdString()) / name;
        testing::writeFile(path, bytes);
        return path;
    }

    static QUrl fileURL(const std::filesystem::path& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    }

    ShareInputTitles titles;
    QTemporaryDir folder;
};

TEST_F(ShareTaskInputLoaderTest, ContentTextsAloneAreJoinedUnlessNoneWasShared) {
    EXPECT_EQ(load({text("a"), text("b")}), shareInputText("a\nb"));
    // Having no items and having one item with neither text nor attachment are treated alike:
    // nothing usable was shared.
    EXPECT_EQ(loadError({}), ShareTaskInputError::unsupported);
    EXPECT_EQ(loadError({ShareExtensionItem{}}), ShareTaskInputError::unsupported);
    EXPECT_TRUE(titles.asked.empty());
}

TEST_F(ShareTaskInputLoaderTest, ATextThatIsOneWebLinkOnceTrimmedIsThatLinkWithItsTitle) {
    // The surrounding white space is dropped only to recognise the link, and the trimmed form is
    // both returned and used for the title lookup.
    EXPECT_EQ(load({text("  https://example.com/p \n")}),
              shareInputUrl("https://example.com/p", "Page"));
    EXPECT_EQ(titles.asked, std::vector<std::string>{"https://example.com/p"});

    // A link followed by another word, or one with a scheme that is not a web scheme, stays plain
    // text and gets no lookup, so the number of links asked for remains one.
    EXPECT_EQ(load({text("https://example.com x")}), shareInputText("https://example.com x"));
    EXPECT_EQ(load({text("mailto:a@example.com")}), shareInputText("mailto:a@example.com"));
    EXPECT_EQ(titles.asked.size(), 1U);
}

TEST_F(ShareTaskInputLoaderTest, LinksAreCountedByTheirExactTextAndOnlyOneGetsATitle) {
    // Two identical links count as one, so the result is a single link with a title. The two
    // different links below make a mixture with empty text and no title, since one title could not
    // belong to both.
    EXPECT_EQ(load({attached({link("https://example.com/a"), link("https://example.com/a")})}),
              shareInputUrl("https://example.com/a", "Page"));
    EXPECT_EQ(titles.asked.size(), 1U);

    EXPECT_EQ(load({attached({link("https://example.com/a"), link("https://example.com/b")})}),
              shareInputCombined("", {"https://example.com/a", "https://example.com/b"},
                                 std::nullopt, {}));
    EXPECT_EQ(titles.asked.size(), 1U);

    // A link that is no web link is text.
    EXPECT_EQ(load({attached({link("mailto:a@example.com")})}),
              shareInputText("mailto:a@example.com"));
}

TEST_F(ShareTaskInputLoaderTest, ImageBytesAreNamedByTheSuggestedNameAndTheirFormat) {
    struct Case {
        std::optional<QString> suggestedName;
        std::string fileName;
    };
    // A missing and an empty name both fall back to "attachment" plus the extension of the format.
    // "docs/scan" keeps only its last part and gains ".png", while "photo.jpeg" already has an
    // extension and keeps it, although the type reported is still image/png.
    const Case cases[] = {
        {std::nullopt, "attachment.png"},
        {QString(), "attachment.png"},
        {"docs/scan", "scan.png"},
        {"photo.jpeg", "photo.jpeg"},
    };
    for (const auto& [name, fileName] : cases) {
        SCOPED_TRACE(fileName);
        const auto input = load({attached({pngBytes(name)})});
        EXPECT_EQ(input,
                  shareInputFiles({ShareTaskFile{pngData().toStdString(), fileName, "image/png"}}));
    }
}

// The provider hands over a decoded image rather than bytes, so the loader has to encode it
// itself. The extension is added to the suggested name.
TEST_F(ShareTaskInputLoaderTest, AnImageItemIsEncodedAsPNG) {
    const auto screenshot = scripted({.registeredTypes = {kShareImageType},
                                      .suggestedName = QStringLiteral("Screenshot"),
                                      .items = {{kShareImageType, testing::cornerImage(8, 6)}}});

    const auto input = load({attached({screenshot})});

    ASSERT_TRUE(std::holds_alternative<ShareTaskInput::Files>(input.content));
    const auto& file = std::get<ShareTaskInput::Files>(input.content).files.at(0);
    EXPECT_EQ(file.fileName, "Screenshot.png");
    EXPECT_EQ(file.mimeType, "image/png");
    // Decodes strictly as PNG, which fails if the data is in another format whatever the reported
    // type says.
    const QImage decoded = QImage::fromData(QByteArray::fromStdString(file.data), "png");
    EXPECT_EQ(decoded.size(), QSize(8, 6));
    // A colour near one corner shows that the picture itself survived, not just its dimensions.
    EXPECT_TRUE(
        testing::isNear(testing::colourNear(decoded, true, true, 1), testing::kBottomRight));
}

TEST_F(ShareTaskInputLoaderTest, TheFormatOfTheBytesWinsOverTheTypeTheyCameAs) {
    // PNG bytes offered as image/jpeg. Both the extension and the type must follow the bytes,
    // giving scan.png and image/png.
    const auto jpegLabelled = scripted({.registeredTypes = {"image/jpeg"},
                                        .suggestedName = QStringLiteral("scan"),
                                        .data = {{"image/jpeg", pngData()}}});

    const auto input = load({attached({jpegLabelled})});

    ASSERT_TRUE(std::holds_alternative<ShareTaskInput::Files>(input.content));
    const auto& file = std::get<ShareTaskInput::Files>(input.content).files.at(0);
    EXPECT_EQ(file.fileName, "scan.png");
    EXPECT_EQ(file.mimeType, "image/png");
}

// Separates two errors: unsupported for a type that is not taken at all, and unreadable for an
// accepted type whose content is missing or broken. Neither leads to a partial result.
TEST_F(ShareTaskInputLoaderTest, WhatCannotBeTakenOrReadFailsTheWholeLoad) {
    const auto vCard = scripted(
        {.registeredTypes = {"text/vcard"}, .data = {{"text/vcard", QByteArray("BEGIN:VCARD")}}});
    // The PNG beside the vCard is fine by itself, yet the whole load fails instead of quietly
    // leaving the vCard out.
    EXPECT_EQ(loadError({attached({pngBytes(std::nullopt), vCard})}),
              ShareTaskInputError::unsupported);

    const auto empty =
        scripted({.registeredTypes = {kSharePNGType}, .data = {{kSharePNGType, QByteArray()}}});
    EXPECT_EQ(loadError({attached({empty})}), ShareTaskInputError::unreadable);

    // The type is registered but no data comes for it, which counts as unreadable just as empty
    // data does.
    const auto noData =
        scripted({.registeredTypes = {kSharePNGType}, .data = {{kSharePNGType, std::nullopt}}});
    EXPECT_EQ(loadError({attached({noData})}), ShareTaskInputError::unreadable);

    // Offered as an image item, but it holds bytes that are no picture.
    const auto notAnImage = scripted({.registeredTypes = {kShareImageType},
                                      .items = {{kShareImageType, QByteArray("plain words")}}});
    EXPECT_EQ(loadError({attached({notAnImage})}), ShareTaskInputError::unreadable);

    // C3 opens a two-byte UTF-8 sequence and 28 cannot continue it. The text must be refused, not
    // returned with a replacement character.
    const auto badText = scripted({.registeredTypes = {kShareUTF8TextType},
                                   .data = {{kShareUTF8TextType, QByteArray("\xC3\x28")}}});
    EXPECT_EQ(loadError({attached({badText})}), ShareTaskInputError::unreadable);
}

TEST_F(ShareTaskInputLoaderTest, SharedFilesAreReadWhenImagesOrPDFsAndRefusedOtherwise) {
    const std::string png = pngData().toStdString();
    // The bytes above 7F make this no valid UTF-8, so it comes back equal only if the file is
    // treated as bytes throughout.
    const std::string pdf =
        "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n";
    const auto picture = writeShared("Holiday.png", png);
    const auto document = writeShared("Offer.pdf", pdf);
    const auto notes = writeShared("notes.txt", "to do");

    // Files keep their own names and contents, and their order is that of the attachments.
    EXPECT_EQ(load({attached({std::make_shared<LocalFileShareItemProvider>(fileURL(picture)),
                              std::make_shared<LocalFileShareItemProvider>(fileURL(document))})}),
              shareInputFiles({ShareTaskFile{png, "Holiday.png", "image/png"},
                               ShareTaskFile{pdf, "Offer.pdf", "application/pdf"}}));
    EXPECT_EQ(loadError({attached({std::make_shared<LocalFileShareItemProvider>(fileURL(notes))})}),
              ShareTaskInputError::unsupported);
    // A link to a local file is that file.
    EXPECT_EQ(load({attached({std::make_shared<LinkShareItemProvider>(fileURL(document))})}),
              shareInputFiles({ShareTaskFile{pdf, "Offer.pdf", "application/pdf"}}));
    // A file that is not there is unreadable, whereas notes.txt exists but is of a kind that is
    // not taken, and is therefore unsupported.
    const auto missing = std::filesystem::path(folder.path().toStdString()) / "missing.png";
    EXPECT_EQ(
        loadError({attached({std::make_shared<LocalFileShareItemProvider>(fileURL(missing))})}),
        ShareTaskInputError::unreadable);
}

TEST_F(ShareTaskInputLoaderTest, FilesTextsAndLinksTogetherAreAMixture) {
    // Makes a new provider for each load, so that no state is carried from one load to the next.
    const auto image = [] { return pngBytes(std::nullopt); };
    const ShareTaskFile picture{pngData().toStdString(), "attachment.png", "image/png"};

    // The text is a link once trimmed, so it moves to the links and leaves the text empty. It is
    // the only link, so it gets a title even beside a file.
    EXPECT_EQ(load({attached({image(), std::make_shared<TextShareItemProvider>(
                                           QStringLiteral(" https://example.com/a "))})}),
              shareInputCombined("", {"https://example.com/a"}, "Page", {picture}));
    // "word" is no link and remains the text. With two different links there is again no title.
    EXPECT_EQ(
        load({attached({image(), std::make_shared<TextShareItemProvider>(QStringLiteral("word")),
                        link("https://example.com/b"), link("https://example.com/c")})}),
        shareInputCombined("word", {"https://example.com/b", "https://example.com/c"}, std::nullopt,
                           {picture}));
    // Checked after both loads: only the first one, with its single link, asked for a title.
    EXPECT_EQ(titles.asked, std::vector<std::string>{"https://example.com/a"});
}

TEST_F(ShareTaskInputLoaderTest, TextIsDecodedByTheFirstTextTypeItIsRegisteredAs) {
    // "Grüße" in UTF-16, little-endian behind its byte-order mark and big-endian without one.
    const QByteArray littleEndian("\xFF\xFEG\0r\0\xFC\0\xDF\0e\0", 12);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // Five letters of two bytes make 10; the other array has two more for the mark, hence 12.
    const QByteArray bigEndian("\0G\0r\0\xFC\0\xDF\0e", 10);
    for (const auto& bytes : {littleEndian, bigEndian}) {
        // Data exists only for the first registered type. A loader that preferred the UTF-8 type
        // would find none and fail.
        const auto utf16 =
            scripted({.registeredTypes = {"text/plain; charset=UTF-16", kShareUTF8TextType},
                      .data = {{"text/plain; charset=UTF-16", bytes}}});
        EXPECT_EQ(load({attached({utf16})}), shareInputText("Grüße"));
    }

    // The plain text item is a file URL here, so the file's content becomes the text, including
    // its final newline. The same kind of file shared as a file attachment is refused.
    const auto document =
        scripted({.registeredTypes = {kSharePlainTextType},
                  .items = {{kSharePlainTextType, fileURL(writeShared("notes.txt", "to do\n"))}}});
    EXPECT_EQ(load({attached({document})}), shareInputText("to do\n"));

    // The trailing space stays: trimming serves only to recognise a link and does not alter
    // ordinary text.
    const auto plain = scripted({.registeredTypes = {kSharePlainTextType},
                                 .items = {{kSharePlainTextType, QString("as it is ")}}});
    EXPECT_EQ(load({attached({plain})}), shareInputText("as it is "));
}

// Two drops in one item, one with an image and one with a link, so the result is a mixture. The
// image has no name of its own and gets the default one.
TEST_F(ShareTaskInputLoaderTest, ADropGivesItsImageAsAPNGAndItsLinks) {
    QMimeData imageDrop;
    imageDrop.setImageData(testing::cornerImage(8, 6));
    QMimeData linkDrop;
    linkDrop.setUrls({QUrl("https://example.com/dropped")});

    const auto input = load({attached({std::make_shared<MimeDataShareItemProvider>(imageDrop),
                                       std::make_shared<MimeDataShareItemProvider>(linkDrop)})});

    ASSERT_TRUE(std::holds_alternative<ShareTaskInput::Combined>(input.content));
    const auto& combined = std::get<ShareTaskInput::Combined>(input.content);
    EXPECT_EQ(combined.urls, std::vector<std::string>{"https://example.com/dropped"});
    ASSERT_EQ(combined.files.size(), 1U);
    EXPECT_EQ(combined.files[0].fileName, "attachment.png");
    EXPECT_EQ(combined.files[0].mimeType, "image/png");
    // Looks at the bytes themselves, so a wrong encoding behind a correct name and type would be
    // noticed.
    EXPECT_EQ(shareImageFormatType(combined.files[0].data), QString("image/png"));
}

}  // namespace
}  // namespace quorla::files
