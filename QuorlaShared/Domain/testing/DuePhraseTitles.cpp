/*
 * Supplies the paths of two title files, taken from preprocessor macros, and parses such a file
 * into records, one per line. A line that is refused ends the reading with an exception, so a
 * caller gets the records of the whole file or none.
 */
#include "Domain/testing/DuePhraseTitles.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace quorla::domain {

std::filesystem::path duePhraseTitlesPath() {
    return QUORLA_DUE_PHRASE_TITLES;
}

std::filesystem::path duePhraseVariedTitlesPath() {
    return QUORLA_DUE_PHRASE_VARIED_TITLES;
}

std::vector<DuePhraseTitle> readDuePhraseTitles(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read due-phrase titles from " + path.string());
    }
    std::vector<DuePhraseTitle> titles;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        const std::string_view text(line);
        const std::size_t tab = text.find('\t');
        const auto locale = fromRawValue<DuePhraseLocale>(text.substr(0, tab));
        const std::size_t titleEnd = tab == std::string_view::npos ? tab : text.find('\t', tab + 1);
        if (!locale || tab == std::string_view::npos || titleEnd == tab + 1) {
            throw std::runtime_error(path.string() + ":" + std::to_string(number) +
                                     ": not a locale, a tab and a title");
        }
        // Without a second tab `titleEnd` is npos, and substr cuts the oversized count at the end
        // of the line. With a two-character locale and "Buy milk" before a second tab, `tab` is 2,
        // `titleEnd` 11 and the count 8.
        const std::string_view title = text.substr(tab + 1, titleEnd - tab - 1);
        const std::string_view readings =
            titleEnd == std::string_view::npos ? std::string_view{} : text.substr(titleEnd + 1);
        titles.push_back(
            {.locale = *locale, .title = std::string(title), .readings = std::string(readings)});
    }
    return titles;
}

}  // namespace quorla::domain
