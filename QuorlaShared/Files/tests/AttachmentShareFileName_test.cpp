/*
 * Checks how a display name becomes a single path segment of at most 255 UTF-8 bytes, with a
 * fallback name where nothing usable is left.
 */
#include "Files/AttachmentShareFileName.h"

#include <gtest/gtest.h>

namespace quorla::files {
namespace {

TEST(AttachmentShareFileNameTest, MakesOneSafeSegmentOfTheDisplayName) {
    struct Case {
        const char* label;
        QString displayName;
        QString expected;
    };
    // The NUL is joined in as a QChar because a C string would end there. The last row turns into
    // "._", an ordinary name, so it needs no fallback.
    const Case cases[] = {
        {"plain", "Report.pdf", "Report.pdf"},
        {"slash", "Report Q1/Q2.pdf", "Report Q1_Q2.pdf"},
        {"nul", QString("a") + QChar(u'\0') + "b.png", "a_b.png"},
        {"only slashes", "//", "__"},
        {"empty", "", "attachment"},
        {"dot", ".", "attachment"},
        {"dot dot", "..", "attachment"},
        {"dot dot made of a slash", "./", "._"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(attachmentShareFileName(row.displayName), row.expected);
    }
}

TEST(AttachmentShareFileNameTest, CutsALongNameAtAGraphemeKeepingItsExtension) {
    // "é" as e and a combining accent: three UTF-8 bytes that must stay together.
    const QString accented = QString("e") + QChar(0x0301);
    QString stem;
    // The stem has 200 UTF-16 units but 300 UTF-8 bytes, so only a limit counted in bytes cuts it.
    for (int i = 0; i < 100; ++i) {
        stem += accented;
    }

    const QString name = attachmentShareFileName(stem + ".pdf");

    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith(".pdf"));
    // 251 bytes are left for the stem: 83 whole graphemes of 3 bytes.
    EXPECT_EQ(name, stem.left(83 * 2) + ".pdf");
}

TEST(AttachmentShareFileNameTest, CutsALongNameWithoutAnExtensionOrWithAnOverlongOne) {
    const QString letters(300, u'a');

    EXPECT_EQ(attachmentShareFileName(letters), QString(255, u'a'));
    // An extension too long to keep is cut like any other text: 2 bytes for "x." and 253 letters
    // make 255.
    EXPECT_EQ(attachmentShareFileName("x." + letters), "x." + QString(253, u'a'));
}

}  // namespace
}  // namespace quorla::files
