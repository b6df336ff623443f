// What was shared into the share tool, as the share-input loader makes it, and what the share flow
// derives from it: the task draft, the attachments and whether AI extraction may read it.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/ShareExtraction/ShareTaskFile.h"

namespace quorla::app_logic {

struct ShareTaskInput {
    struct Text {
        std::string text;

        bool operator==(const Text&) const = default;
    };
    // One link and nothing else; a URL is held as its absolute string.
    struct Url {
        std::string absoluteString;
        // The page title, when one could be fetched.
        std::optional<std::string> title;

        bool operator==(const Url&) const = default;
    };
    struct Files {
        std::vector<ShareTaskFile> files;

        bool operator==(const Files&) const = default;
    };
    // A mixture: the shared texts joined with "\n", the links, a page title when known, the files.
    struct Combined {
        std::string text;
        std::vector<std::string> urls;
        std::optional<std::string> title;
        std::vector<ShareTaskFile> files;

        bool operator==(const Combined&) const = default;
    };

    std::variant<Text, Url, Files, Combined> content;

    // Text always; files when all are images ("image/" prefix) or all exactly "application/pdf",
    // no files included; a link or a mixture never.
    [[nodiscard]] bool supportsAI() const;

    // The draft the task mode starts from: id 0, selected, no due, assignees or subtasks. A text
    // gives its first line (untrimmed) and itself; a link its page title or "" and its address; a
    // mixture its page title when present, else the first line of its trimmed text, and the
    // trimmed text followed by each address not yet among its words.
    [[nodiscard]] AIExtractionDraft draft() const;

    // The files of Files and Combined, in order; none for Text and Url.
    [[nodiscard]] std::vector<ShareTaskFile> attachments() const;

    bool operator==(const ShareTaskInput&) const = default;
};

}  // namespace quorla::app_logic
