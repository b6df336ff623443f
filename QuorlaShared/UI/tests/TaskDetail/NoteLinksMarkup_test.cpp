/*
 * Checks the markup made from a note by loading it into a Qt text document and reading back what a
 * reader would get: the plain text, the link addresses and the link formatting. Notes are first
 * split into segments, which the markup function then turns into HTML.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "AppLogic/TaskDetail/TaskNoteLinkLogic.h"
#include "UI/TaskDetail/NoteLinksMarkup.h"

namespace quorla::ui {
namespace {

struct Shown {
    QString text;
    std::vector<std::string> links;
};

// What a rich text view shows of the markup: its plain text and the addresses its links open.
Shown shownBy(const std::string& markup) {
    QTextDocument document;
    document.setHtml(QString::fromStdString(markup));
    Shown shown{.text = document.toPlainText(), .links = {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QString href = fragment.fragment().charFormat().anchorHref();
            if (!href.isEmpty()) {
                shown.links.push_back(href.toStdString());
            }
        }
    }
    return shown;
}

TEST(NoteLinksMarkupTest, ShowsTheNoteVerbatimAndOpensEachLinkAsWritten) {
    struct Case {
        const char* name;
        std::string note;
        std::vector<std::string> links;
    };
    // The rows hold what HTML would otherwise change: tags and ampersands need escaping, and runs
    // of spaces and line breaks would collapse into one space.
    const Case cases[] = {
        {"markup in the note stays text",
         "a <b>x</b> & https://example.com/?q=1&r=2",
         {"https://example.com/?q=1&r=2"}},
        {"quotes and spaces", "say \"hi\"  'now'   https://example.com", {"https://example.com"}},
        {"line breaks", "one\ntwo\r\nthree https://a.example/x\nend", {"https://a.example/x"}},
        {"only a link", "https://example.com/path", {"https://example.com/path"}},
        {"two links",
         "https://a.example and http://b.example",
         {"https://a.example", "http://b.example"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto segments = app_logic::TaskNoteLinkLogic::segments(row.note);

        const Shown shown = shownBy(noteLinksMarkup(segments, "#FF6600"));

        QString expected = QString::fromStdString(row.note);
        // A CRLF pair is shown as one line break, so the expected text has it as a single newline.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(shown.text.toStdString(), expected.toStdString());
        EXPECT_EQ(shown.links, row.links);
    }
}

TEST(NoteLinksMarkupTest, LinksAreUnderlinedInTheAccentAndTheRestIsPlain) {
    QTextDocument document;
    document.setHtml(QString::fromStdString(noteLinksMarkup(
        app_logic::TaskNoteLinkLogic::segments("see https://example.com now"), "#123456")));
    bool sawLink = false;
    // Reading the first block is enough, because this note has no line break.
    for (auto fragment = document.begin().begin(); !fragment.atEnd(); ++fragment) {
        const QTextCharFormat format = fragment.fragment().charFormat();
        const bool link = !format.anchorHref().isEmpty();
        SCOPED_TRACE(fragment.fragment().text().toStdString());
        EXPECT_EQ(format.fontUnderline(), link);
        if (link) {
            sawLink = true;
            EXPECT_EQ(format.foreground().color(), QColor(QStringLiteral("#123456")));
        }
    }
    // Without this the test would also pass if no fragment were a link.
    EXPECT_TRUE(sawLink);
}

}  // namespace
}  // namespace quorla::ui
