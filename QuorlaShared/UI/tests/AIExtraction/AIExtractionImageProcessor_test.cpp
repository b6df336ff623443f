/*
 * Tests how pictures and PDF pages become JPEG bytes: their size, the white ground under them, and
 * which inputs give no result. The PDFs are built in memory by `pdfWith`, written to a temporary
 * folder and rendered from their path, so a test chooses the exact page sizes, turns and gaps. The
 * JPEGs that come back are decoded again and judged by size and by sampled pixels, within a
 * tolerance because JPEG is lossy. Pictures shrink to a longest edge of 1568 pixels but are not
 * enlarged, while PDF pages are scaled to that edge in both directions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include "UI/AIExtraction/AIExtractionImageProcessor.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace ai_extraction_image_processor_test {

namespace processor = AIExtractionImageProcessor;

// One page of a hand-written PDF: its media box, its /Rotate, or no object at all.
struct PdfPage {
    int width = 595;
    int height = 842;
    std::optional<int> rotate;
    bool missing = false;
};

// A small valid PDF: catalogue, page tree (whose /Count names every page, missing ones too) and
// one object per page, each page painting a black 100-point square at its lower left corner, with
// a cross-reference table of exact offsets in which a missing page's object is free.
QByteArray pdfWith(const std::vector<PdfPage>& pages) {
    const int pageCount = static_cast<int>(pages.size());
    // 1 catalogue, 2 page tree, 3 the shared content stream, then one object per page.
    const int objectCount = 3 + pageCount;
    // Indexed by object number, so slot 0 stays unused. A slot still empty at the end marks an
    // object that was not written and becomes a free entry in the table.
    std::vector<std::optional<qsizetype>> offsets(static_cast<std::size_t>(objectCount + 1));
    QByteArray file = "%PDF-1.4\n";
    auto object = [&](int number, const QByteArray& body) {
        // The offset is taken before the body is appended: it has to point at the first digit of
        // "N 0 obj".
        offsets[static_cast<std::size_t>(number)] = file.size();
        file += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int page = 0; page < pageCount; ++page) {
        // Page 0 is object 4, page 1 object 5 and so on. A missing page is listed here too, which
        // leaves a reference to an object that is not there.
        kids += QByteArray::number(4 + page) + " 0 R ";
    }
    object(2,
           "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount) + " >>");
    const QByteArray content = "0 0 0 rg 0 0 100 100 re f";
    object(3, "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                  "\nendstream");
    for (int page = 0; page < pageCount; ++page) {
        const PdfPage& shape = pages[static_cast<std::size_t>(page)];
        if (shape.missing) {
            continue;
        }
        QByteArray body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                          QByteArray::number(shape.width) + " " + QByteArray::number(shape.height) +
                          "] /Contents 3 0 R";
        if (shape.rotate) {
            body += " /Rotate " + QByteArray::number(*shape.rotate);
        }
        object(4 + page, body + " >>");
    }
    // Taken before the table is appended, since `startxref` has to name the byte where the word
    // "xref" begins.
    const qsizetype xref = file.size();
    file += "xref\n0 " + QByteArray::number(objectCount + 1) + "\n0000000000 65535 f \n";
    for (int number = 1; number <= objectCount; ++number) {
        const auto& offset = offsets[static_cast<std::size_t>(number)];
        // A table entry is exactly 20 bytes, so the offset is padded to ten digits and a space
        // stands before the newline. Offset 9 becomes "0000000009 00000 n ".
        file += offset ? QByteArray::number(*offset).rightJustified(10, '0') + " 00000 n \n"
                       : QByteArray("0000000000 65535 f \n");
    }
    file += "trailer\n<< /Size " + QByteArray::number(objectCount + 1) +
            " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return file;
}

std::vector<PdfPage> a4Pages(int count) {
    return std::vector<PdfPage>(static_cast<std::size_t>(count));
}

// Writes test files into a folder that is deleted together with this object, so the returned paths
// are good only while it lives.
class PdfFiles {
public:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes reach the disk when `file` is destroyed on return, before the caller opens the
        // path.
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir folder_;
};

QImage decoded(const std::string& jpeg) {
    // Bytes that do not decode give a null image of size 0 × 0, which then fails the caller's size
    // check.
    return QImage::fromData(QByteArray::fromStdString(jpeg), "JPEG");
}

bool isNearly(QColor colour, QColor expected) {
    // Allowed per channel, not in sum: against white, 243 in a channel passes and 242 does not.
    const int tolerance = 12;
    return std::abs(colour.red() - expected.red()) <= tolerance &&
           std::abs(colour.green() - expected.green()) <= tolerance &&
           std::abs(colour.blue() - expected.blue()) <= tolerance;
}

TEST(AIExtractionImageProcessorTest, JpegReducesToTheLongestEdgeAndNeverEnlarges) {
    struct SizeCase {
        QSize source;
        QSize expected;
    };
    // For 4000 × 3000 the factor is 1568 / 4000 = 0.392, and 3000 × 0.392 = 1176. Sizes at or
    // below 1568 come back unchanged.
    const std::vector<SizeCase> cases = {
        {{4000, 3000}, {1568, 1176}},
        {{1000, 700}, {1000, 700}},
        {{3000, 4000}, {1176, 1568}},
        {{1568, 1568}, {1568, 1568}},
        // 0.4998 rounds to 0 and is raised to 1; 0.9408 rounds to 1.
        {{3137, 1}, {1568, 1}},
        {{5000, 3}, {1568, 1}},
        {{1, 1}, {1, 1}},
    };
    for (const SizeCase& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.source.width() << " x " << row.source.height());
        QImage source(row.source, QImage::Format_ARGB32);
        source.fill(Qt::darkGreen);

        const std::optional<std::string> jpeg = processor::jpeg(source);

        ASSERT_TRUE(jpeg.has_value());
        // FF D8 are the two bytes that open a JPEG file.
        EXPECT_EQ(jpeg->substr(0, 2), std::string("\xFF\xD8"));
        EXPECT_EQ(decoded(*jpeg).size(), row.expected);
    }
}

TEST(AIExtractionImageProcessorTest, JpegDrawsThePictureOnWhiteWithoutItsMetadata) {
    QImage transparent(10, 10, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QImage halves(400, 200, QImage::Format_ARGB32);
    halves.fill(Qt::transparent);
    {
        // The block ends the painter before the image is used further.
        QPainter painter(&halves);
        painter.fillRect(0, 0, 200, 200, Qt::red);
    }
    // Text attached to a `QImage` can be written into the file with it, so the raw bytes are
    // searched for it below.
    halves.setText(QStringLiteral("Description"), QStringLiteral("private-note"));

    const QImage white = decoded(processor::jpeg(transparent).value());
    const std::string halvesJpeg = processor::jpeg(halves).value();
    const QImage drawn = decoded(halvesJpeg);

    for (int y = 0; y < white.height(); ++y) {
        for (int x = 0; x < white.width(); ++x) {
            ASSERT_TRUE(isNearly(white.pixelColor(x, y), Qt::white)) << x << ", " << y;
        }
    }
    // At 400 × 200 nothing is scaled, so the source coordinates still hold. Both samples lie 150
    // pixels from the seam at x = 200, clear of the blur JPEG leaves there.
    EXPECT_TRUE(isNearly(drawn.pixelColor(50, 100), Qt::red));
    EXPECT_TRUE(isNearly(drawn.pixelColor(350, 100), Qt::white)) << "transparent half";
    EXPECT_EQ(halvesJpeg.find("private-note"), std::string::npos);
    EXPECT_FALSE(drawn.hasAlphaChannel());
}

TEST(AIExtractionImageProcessorTest, JpegGivesNoneForAPictureWithNothingToDraw) {
    EXPECT_EQ(processor::jpeg(QImage()), std::nullopt);
    EXPECT_EQ(processor::jpeg(QImage(0, 10, QImage::Format_ARGB32)), std::nullopt);
}

TEST(AIExtractionImageProcessorTest, PdfRendersUpToTheLimitAndCountsEveryPage) {
    PdfFiles files;
    const QString twelve = files.write(QStringLiteral("twelve.pdf"), pdfWith(a4Pages(12)));
    struct LimitCase {
        // With `images` empty, the whole result is expected to be missing, not a result with no
        // images.
        std::int64_t limit;
        std::optional<std::size_t> images;
    };
    const std::vector<LimitCase> cases = {
        {10, 10}, {12, 12}, {20, 12}, {1, 1}, {0, std::nullopt}, {-1, std::nullopt},
    };
    for (const LimitCase& row : cases) {
        SCOPED_TRACE(row.limit);

        const std::optional<AIExtractionPDFImages> pages = processor::pdf(twelve, row.limit);

        ASSERT_EQ(pages.has_value(), row.images.has_value());
        if (pages) {
            EXPECT_EQ(pages->images.size(), *row.images);
            // The count is the document's, whatever the limit: with limit 1 there is one image and
            // still 12 pages.
            EXPECT_EQ(pages->pageCount, 12);
        }
    }
}

TEST(AIExtractionImageProcessorTest, PdfPagesTakeTheLongestEdgeInTheirShownOrientation) {
    PdfFiles files;
    struct PageCase {
        const char* name;
        PdfPage page;
        QSize expected;
    };
    // A4 is 595 × 842 points, and 595 × 1568 / 842 is about 1108. The small page grows by 1568 /
    // 200 = 7.84, so 100 points become 784 pixels.
    const std::vector<PageCase> cases = {
        {"A4", {}, {1108, 1568}},
        {"A4 turned by 90", {.rotate = 90}, {1568, 1108}},
        {"A4 turned by -270", {.rotate = -270}, {1568, 1108}},
        {"A4 turned by 180", {.rotate = 180}, {1108, 1568}},
        {"a small landscape page is enlarged",
         {.width = 200, .height = 100, .rotate = {}, .missing = false},
         {1568, 784}},
    };
    for (const PageCase& row : cases) {
        SCOPED_TRACE(row.name);
        const QString path =
            files.write(QString::fromLatin1(row.name) + ".pdf", pdfWith({row.page}));

        const std::optional<AIExtractionPDFImages> pages = processor::pdf(path, 10);

        ASSERT_TRUE(pages.has_value());
        ASSERT_EQ(pages->images.size(), 1U);
        EXPECT_EQ(pages->pageCount, 1);
        EXPECT_EQ(decoded(pages->images.front()).size(), row.expected);
    }
}

TEST(AIExtractionImageProcessorTest, PdfPageShowsItsContentOnWhite) {
    PdfFiles files;
    const QString path = files.write(QStringLiteral("a4.pdf"), pdfWith(a4Pages(1)));

    const QImage page = decoded(processor::pdf(path, 1).value().images.front());

    // The 100-point square at the lower left is 186 pixels at this scale.
    EXPECT_TRUE(isNearly(page.pixelColor(90, page.height() - 90), Qt::black));
    EXPECT_TRUE(isNearly(page.pixelColor(page.width() / 2, page.height() / 2), Qt::white));
    // PDF measures from the bottom and an image from the top, so a page drawn upside down would be
    // black here.
    EXPECT_TRUE(isNearly(page.pixelColor(90, 90), Qt::white));
}

TEST(AIExtractionImageProcessorTest, PdfGivesNoneForAnUnreadablePageOrFile) {
    PdfFiles files;
    std::vector<PdfPage> thirdMissing = a4Pages(4);
    // The third page is object 6: the page tree names it and counts it, but its table entry is
    // free.
    thirdMissing[2].missing = true;
    const QString missing = files.write(QStringLiteral("missing.pdf"), pdfWith(thirdMissing));
    const QString text = files.write(QStringLiteral("notes.pdf"), "These are no PDF bytes.\n");

    // The limit reaches the missing page, and the whole result is dropped, including the two pages
    // before it.
    EXPECT_EQ(processor::pdf(missing, 10), std::nullopt);
    EXPECT_EQ(processor::pdf(text, 10), std::nullopt);
    EXPECT_EQ(processor::pdf(files.write(QStringLiteral("empty.pdf"), {}), 10), std::nullopt);
    EXPECT_EQ(processor::pdf(QStringLiteral("/nonexistent/file.pdf"), 10), std::nullopt);
    const std::optional<AIExtractionPDFImages> firstTwo = processor::pdf(missing, 2);
    ASSERT_TRUE(firstTwo.has_value()) << "the pages before the missing one read";
    EXPECT_EQ(firstTwo->images.size(), 2U);
    EXPECT_EQ(firstTwo->pageCount, 4);
}

}  // namespace ai_extraction_image_processor_test
}  // namespace quorla::ui
