/*
 * Runs the four forms of a shared input (text, link, files and a combination) through tables that
 * fix whether AI is supported, what draft results and which attachments come along. The last test
 * builds on the first: the opening mode depends on both the saved choice and whether the input
 * suits AI. Each table row carries a name for `SCOPED_TRACE`, so a failure tells which row broke.
 */
#include "AppLogic/ShareExtraction/ShareTaskInput.h"

#include <gtest/gtest.h>

#include "AppLogic/ShareExtraction/ShareTaskMode.h"

namespace quorla::app_logic {
namespace {

// The name matters only where files have to be told apart, as in the attachments test; the other
// tests vary just the MIME type.
ShareTaskFile sharedFile(std::string mimeType, std::string name = "f") {
    return {.data = "bytes", .fileName = std::move(name), .mimeType = std::move(mimeType)};
}

ShareTaskInput sharedFiles(std::vector<ShareTaskFile> files) {
    return {ShareTaskInput::Files{std::move(files)}};
}

// Leaves the files empty; the attachments test builds its own combination when it needs some.
ShareTaskInput combined(std::string text, std::vector<std::string> urls,
                        std::optional<std::string> title = std::nullopt) {
    return {ShareTaskInput::Combined{std::move(text), std::move(urls), std::move(title), {}}};
}

TEST(ShareTaskInputTest, SupportsAIForTextAndForFilesOfOneKind) {
    struct SupportCase {
        const char* name;
        ShareTaskInput input;
        bool supports;
    };
    // Files qualify when all are images or all are PDF files, so an image next to a PDF fails
    // although each would pass alone. An empty file list passes too. MIME types are matched as
    // written: `IMAGE/PNG` and a PDF type with a parameter are both refused. A combination is
    // refused even if it holds nothing but text.
    const SupportCase cases[] = {
        {"empty text", {ShareTaskInput::Text{""}}, true},
        {"a link", {ShareTaskInput::Url{"https://a.example", "A"}}, false},
        {"a mixture", combined("text", {}), false},
        {"no files", sharedFiles({}), true},
        {"images", sharedFiles({sharedFile("image/png"), sharedFile("image/jpeg")}), true},
        {"two PDF files",
         sharedFiles({sharedFile("application/pdf"), sharedFile("application/pdf")}), true},
        {"an image and a PDF file",
         sharedFiles({sharedFile("image/png"), sharedFile("application/pdf")}), false},
        {"an upper-case image type", sharedFiles({sharedFile("IMAGE/PNG")}), false},
        {"a PDF type with parameters", sharedFiles({sharedFile("application/pdf;charset=x")}),
         false},
    };
    for (const SupportCase& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(each.input.supportsAI(), each.supports);
    }
}

TEST(ShareTaskInputTest, DraftTitleAndMemoFollowTheCase) {
    struct DraftCase {
        const char* name;
        ShareTaskInput input;
        std::string title;
        std::string memo;
    };
    const DraftCase cases[] = {
        {"text", {ShareTaskInput::Text{" first \nsecond"}}, " first ", " first \nsecond"},
        {"text beginning with a line break", {ShareTaskInput::Text{"\nrest"}}, "", "\nrest"},
        {"text whose first line ends with CR LF",
         {ShareTaskInput::Text{"first\r\nsecond"}},
         "first",
         "first\r\nsecond"},
        {"text ending a line at U+2028", {ShareTaskInput::Text{"a\u2028b"}}, "a", "a\u2028b"},
        {"a link with a title",
         {ShareTaskInput::Url{"https://a.example/x", "Page"}},
         "Page",
         "https://a.example/x"},
        {"a link without a title",
         {ShareTaskInput::Url{"https://a.example/x", std::nullopt}},
         "",
         "https://a.example/x"},
        {"files", sharedFiles({sharedFile("image/png")}), "", ""},
        {"a mixture with surrounding blanks", combined(" \n first\nsecond \n", {}), "first",
         "first\nsecond"},
        {"a mixture with an empty page title", combined("text", {}, ""), "", "text"},
        {"a mixture with a page title", combined("text", {}, "Page"), "Page", "text"},
        {"a mixture naming a URL already in its text",
         combined("see https://a.example/x", {"https://a.example/x", "https://b.example"}),
         "see https://a.example/x", "see https://a.example/x\nhttps://b.example"},
        {"a mixture naming a URL twice", combined("", {"https://a.example", "https://a.example"}),
         "", "https://a.example"},
        {"a URL standing after CR LF in the text",
         combined("see\r\nhttps://a.example", {"https://a.example"}), "see",
         "see\r\nhttps://a.example"},
        {"a URL only inside a longer word is added",
         combined("(https://a.example)", {"https://a.example"}), "(https://a.example)",
         "(https://a.example)\nhttps://a.example"},
    };
    for (const DraftCase& each : cases) {
        SCOPED_TRACE(each.name);

        const AIExtractionDraft draft = each.input.draft();

        EXPECT_EQ(draft.title, each.title);
        EXPECT_EQ(draft.memo, each.memo);
        // From here on the expected values don't depend on the case: the input decides only title
        // and memo, and the draft starts out selected with everything else empty.
        EXPECT_EQ(draft.id, 0);
        EXPECT_TRUE(draft.selected);
        EXPECT_EQ(draft.due, domain::Due{});
        EXPECT_FALSE(draft.dueText.has_value());
        EXPECT_TRUE(draft.assigneeUserIds.empty());
        EXPECT_TRUE(draft.subtasks.empty());
    }
}

TEST(ShareTaskInputTest, AttachmentsAreTheSharedFilesInOrder) {
    // The names run b, a, so sorting by name would show up as a wrong order.
    const std::vector files{sharedFile("image/png", "b"), sharedFile("application/pdf", "a")};

    EXPECT_EQ(sharedFiles(files).attachments(), files);
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_EQ(
        (ShareTaskInput{ShareTaskInput::Combined{"t", {}, std::nullopt, files}}.attachments()),
        files);
    // Text and links carry no files, and the result is an empty list.
    EXPECT_TRUE((ShareTaskInput{ShareTaskInput::Text{"t"}}.attachments().empty()));
    EXPECT_TRUE((ShareTaskInput{ShareTaskInput::Url{"https://a.example", std::nullopt}}
                     .attachments()
                     .empty()));
}

TEST(ShareTaskModeTest, OpensInAIOnlyForAnAIInputSavedAsAI) {
    const ShareTaskInput text{ShareTaskInput::Text{"milk"}};
    const ShareTaskInput link{ShareTaskInput::Url{"https://a.example", std::nullopt}};
    struct ModeCase {
        const char* name;
        // Refers to `text` or `link` above, which therefore have to outlive the table.
        const ShareTaskInput& input;
        std::optional<std::string> saved;
        ShareTaskMode mode;
    };
    // Only the exact string "ai" selects AI; "AI" and a missing value fall back to the task mode.
    // For a link the saved "ai" is overruled, since links don't support AI.
    const ModeCase cases[] = {
        {"text saved as ai", text, "ai", ShareTaskMode::ai},
        {"text saved as task", text, "task", ShareTaskMode::task},
        {"text saved as AI", text, "AI", ShareTaskMode::task},
        {"text with nothing saved", text, std::nullopt, ShareTaskMode::task},
        {"a link saved as ai", link, "ai", ShareTaskMode::task},
    };
    for (const ModeCase& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(initialShareTaskMode(each.input, each.saved), each.mode);
    }
}

}  // namespace
}  // namespace quorla::app_logic
