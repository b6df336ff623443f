/*
 * Checks how parseShareCommandLine turns arguments, or standard input when there are none, into
 * share items, and which command lines give an error text or ask for help or the version instead.
 * CommandLineFolder supplies real files under the working folder, because file names are resolved
 * there and types are read from the content. Parses that have to succeed go through
 * commandLineParsed. The last test carries the parsed items on through shareExtensionItems and the
 * loader, to the input that the rest of the share works with.
 */
#include "QuorlaShare/Session/ShareCommandLine.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "AppLogic/ShareExtraction/ShareTaskInput.h"
#include "Files/ShareTaskInputError.h"
#include "Files/ShareTaskInputLoader.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::share {
namespace {

using Kind = ShareCommandLineItem::Kind;

// A folder that is the working folder while it lives, with a small PNG "a.png", a PDF "b.pdf"
// and the same PNG named "c.pdf".
class CommandLineFolder {
public:
    // The old working folder is read in the initializer, before the body switches away from it.
    // The relative names below then land in folder_.
    CommandLineFolder() : previous_(QDir::currentPath()) {
        QDir::setCurrent(folder_.path());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save("a.png", "PNG");
        image.save("c.pdf", "PNG");
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before anything parses the file.
        std::ofstream("b.pdf") << "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer\n%%EOF\n";
    }
    // The destructor's body runs before the members go, so the process has left folder_ by the
    // time its directory is removed. The working folder belongs to the whole process, so two of
    // these objects must not overlap in time unless they nest.
    ~CommandLineFolder() { QDir::setCurrent(previous_); }
    CommandLineFolder(const CommandLineFolder&) = delete;
    CommandLineFolder& operator=(const CommandLineFolder&) = delete;

    // Only builds the absolute name that a parsed item is expected to carry; the file need not
    // exist.
    [[nodiscard]] std::string path(const std::string& name) const {
        return QDir(folder_.path()).absoluteFilePath(QString::fromStdString(name)).toStdString();
    }

private:
    QTemporaryDir folder_;
    QString previous_;
};

ShareCommandLine commandLineParsed(const std::vector<std::string>& arguments,
                                   ShareStandardInput input = {}) {
    // The error is read only when the expectation fails, since a streamed message is not evaluated
    // otherwise. After a failure the caller goes on with an empty command line.
    const auto parsed = parseShareCommandLine(arguments, input);
    EXPECT_TRUE(parsed.has_value()) << parsed.error();
    return parsed.value_or(ShareCommandLine{});
}

TEST(ShareCommandLineTest, ArgumentsBecomeItemsInTheirOrder) {
    const CommandLineFolder folder;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<ShareCommandLineItem> expected;
    };
    // c.pdf holds PNG bytes and so comes out as image/png, whatever its name says. A bare web link
    // and a --url value give the same kind of item. The mailto and ftp arguments leave no trace,
    // not even an unreadable item, whereas a missing file stays in its place under the name as
    // typed, not as an absolute path.
    const std::vector<Case> cases = {
        {"a text and two files",
         {"--text", "Buy milk", "a.png", "b.pdf"},
         {{Kind::text, "Buy milk", ""},
          {Kind::file, folder.path("a.png"), "image/png"},
          {Kind::file, folder.path("b.pdf"), "application/pdf"}}},
        {"the content decides the type",
         {"c.pdf"},
         {{Kind::file, folder.path("c.pdf"), "image/png"}}},
        {"file URIs and links",
         {"file://" + folder.path("a.png"), "https://example.com/a?b=1", "--url", "http://x.test/"},
         {{Kind::file, folder.path("a.png"), "image/png"},
          {Kind::url, "https://example.com/a?b=1", ""},
          {Kind::url, "http://x.test/", ""}}},
        {"other schemes are dropped",
         {"mailto:someone@example.com", "ftp://x.test/f", "a.png"},
         {{Kind::file, folder.path("a.png"), "image/png"}}},
        {"a missing file is unreadable",
         {"gone.png", "--text", "t"},
         {{Kind::unreadable, "gone.png", ""}, {Kind::text, "t", ""}}},
        {"after -- an option is a file", {"--", "--text"}, {{Kind::unreadable, "--text", ""}}},
        {"repeated options",
         {"--text", "one", "--text", "two"},
         {{Kind::text, "one", ""}, {Kind::text, "two", ""}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(commandLineParsed(row.arguments).items, row.expected);
    }
}

TEST(ShareCommandLineTest, StandardInputIsOneTextOnlyWithoutArgumentsAndFromNoTerminal) {
    std::istringstream shortText("Call the bank\nand the school\n");
    EXPECT_EQ(
        commandLineParsed({}, {.terminal = false, .stream = &shortText}).items,
        (std::vector<ShareCommandLineItem>{{Kind::text, "Call the bank\nand the school\n", ""}}));

    // One stream serves both calls: with a terminal it is ignored and no item results, and with
    // any argument the arguments alone count.
    std::istringstream unread("never read");
    EXPECT_TRUE(commandLineParsed({}, {.terminal = true, .stream = &unread}).items.empty());
    EXPECT_EQ(commandLineParsed({"--text", "x"}, {.terminal = false, .stream = &unread}).items,
              (std::vector<ShareCommandLineItem>{{Kind::text, "x", ""}}));

    // The limit itself is still accepted. One character more gives a single unreadable item
    // without text, not a text cut off at the limit.
    std::istringstream exactly(std::string(kShareStandardInputLimit, 'a'));
    EXPECT_EQ(commandLineParsed({}, {.terminal = false, .stream = &exactly}).items.at(0).kind,
              Kind::text);
    std::istringstream tooLong(std::string(kShareStandardInputLimit + 1, 'a'));
    EXPECT_EQ(commandLineParsed({}, {.terminal = false, .stream = &tooLong}).items,
              (std::vector<ShareCommandLineItem>{{Kind::unreadable, "", ""}}));
}

TEST(ShareCommandLineTest, HelpAndCommandLinesThatDoNotRead) {
    EXPECT_TRUE(commandLineParsed({"--help"}).help);
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // One bad option fails the whole line: with "--text x -v" the text already read is not
    // returned. The messages carry no line break of their own.
    const std::vector<Case> cases = {
        {{"--bogus"}, "quorla-share: unknown option --bogus"},
        {{"--text", "x", "-v"}, "quorla-share: unknown option -v"},
        {{"--url"}, "quorla-share: --url needs a value"},
    };
    for (const Case& row : cases) {
        const auto parsed = parseShareCommandLine(row.arguments, {});
        // Reading error() from a successful parse is undefined, so the test stops here if the line
        // was accepted.
        ASSERT_FALSE(parsed.has_value());
        EXPECT_EQ(parsed.error(), row.error);
    }
}

TEST(ShareCommandLineTest, TheVersionIsAskedAmongTheOptionsOnly) {
    const ShareCommandLine asked = commandLineParsed({"--text", "x", "--version"});
    EXPECT_TRUE(asked.version);
    EXPECT_FALSE(asked.help);

    // After "--" the same word is a file name, and as no such file exists it becomes an unreadable
    // item.
    const ShareCommandLine afterTheOptions = commandLineParsed({"--", "--version"});

    EXPECT_FALSE(afterTheOptions.version);
    EXPECT_EQ(afterTheOptions.items,
              (std::vector<ShareCommandLineItem>{{Kind::unreadable, "--version", ""}}));
}

TEST(ShareCommandLineTest, TheLoaderReadsTheItemsAsShared) {
    const CommandLineFolder folder;
    // Parses, converts and loads in one go. An error thrown inside the loader's task comes out of
    // runToCompletion, which the catch further down relies on.
    const auto loaded = [](const std::vector<std::string>& arguments) {
        return runtime::runToCompletion(files::ShareTaskInputLoader::load(
            shareExtensionItems(commandLineParsed(arguments).items),
            [](std::string) -> QCoro::Task<std::optional<std::string>> {
                co_return std::nullopt;
            }));
    };

    EXPECT_EQ(loaded({"--text", "Buy milk"}),
              app_logic::ShareTaskInput{app_logic::ShareTaskInput::Text{"Buy milk"}});
    const app_logic::ShareTaskInput files = loaded({"a.png", "c.pdf"});
    const auto* shared = std::get_if<app_logic::ShareTaskInput::Files>(&files.content);
    // get_if gives null when the content is not files, so this guards the accesses below.
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared->files.size(), 2U);
    // The type found by the parser reaches the loaded input unchanged, although this file is named
    // c.pdf.
    EXPECT_EQ(shared->files[1].mimeType, "image/png");
    EXPECT_TRUE(files.supportsAI());

    for (const auto& unreadable : std::vector<std::vector<std::string>>{{"gone.png"}}) {
        try {
            (void)loaded(unreadable);
            // Reached only when load returned a value instead of throwing.
            ADD_FAILURE() << "a missing file was read";
        } catch (const files::ShareTaskInputError& error) {
            EXPECT_EQ(error, files::ShareTaskInputError::unreadable);
        }
    }
}

}  // namespace
}  // namespace quorla::share
