// The larger corpus of due-phrase titles, kept as data in DuePhraseTitles.tsv: per locale task
// titles of every length, with and without phrases, beside look-alikes, each line holding the
// title's readings as the recogniser gave them when the file was written. The benchmark times
// these titles and scripts/bench-due-phrases gives the same lines to the outside parser.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"

namespace quorla::domain {

struct DuePhraseTitle {
    DuePhraseLocale locale;
    std::string title;
    // describeDuePhraseReadings of the title; empty where the file records none.
    std::string readings;
};

// The committed DuePhraseTitles.tsv of the source tree.
std::filesystem::path duePhraseTitlesPath();

// The committed DuePhraseVariedTitles.tsv: about 160 titles per locale, each put together from the
// locale's own tasks, phrases and look-alikes (alone, a phrase before, after or between tasks, long
// titles of three tasks, two phrases), so that a locale is timed on more than one way of writing.
std::filesystem::path duePhraseVariedTitlesPath();

// The "locale<TAB>title[<TAB>readings]" lines of `path` in file order. Throws std::runtime_error,
// naming the line, for a file that cannot be read, an unknown locale or an empty title.
std::vector<DuePhraseTitle> readDuePhraseTitles(const std::filesystem::path& path);

}  // namespace quorla::domain
