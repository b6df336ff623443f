// The first pages of a PDF file prepared for extraction, and how many pages the file has.
#pragma once

#include <string>
#include <vector>

namespace quorla::ui {

struct AIExtractionPDFImages {
    // One JPEG per rendered page, from the first page on.
    std::vector<std::string> images;
    // Pages of the whole document; more than `images` holds when the limit cut the rest.
    int pageCount = 0;

    bool operator==(const AIExtractionPDFImages&) const = default;
};

}  // namespace quorla::ui
