/*
 * Pins the locale codes: their order in the public list, their exact spelling when read, and the
 * same spelling in JSON. Parsing a bad code gives nullopt, while reading it from JSON throws.
 */
#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"

namespace quorla::domain {
namespace {

TEST(DuePhraseLocaleTest, ListsTheSixteenLocalesInTheirFixedOrder) {
    std::vector<std::string_view> rawValues;
    for (const auto locale : DuePhraseLogic::duePhraseLocales) {
        rawValues.push_back(toRawValue(locale));
    }

    // Compared as a sequence, so moving a locale fails as surely as dropping one.
    EXPECT_EQ(rawValues, (std::vector<std::string_view>{"ja", "en", "zh-Hans", "hi", "es", "ar",
                                                        "it", "zh-Hant", "fr", "pt-BR", "id", "de",
                                                        "vi", "tr", "ko", "th"}));
}

TEST(DuePhraseLocaleTest, RawValuesMatchExactlyAndCaseSensitively) {
    EXPECT_EQ(fromRawValue<DuePhraseLocale>("pt-BR"), DuePhraseLocale::ptBR);
    EXPECT_EQ(fromRawValue<DuePhraseLocale>("zh-Hans"), DuePhraseLocale::zhHans);
    EXPECT_EQ(fromRawValue<DuePhraseLocale>("zh-Hant"), DuePhraseLocale::zhHant);
    // No near miss is mapped to a locale: neither other case, nor a bare language, nor an added
    // region.
    for (const char* text : {"pt-br", "zh", "en-US", "EN", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fromRawValue<DuePhraseLocale>(text), std::nullopt);
    }
}

TEST(DuePhraseLocaleTest, CodesAsTheRawValueString) {
    EXPECT_EQ(nlohmann::json(DuePhraseLocale::ptBR), "pt-BR");
    EXPECT_EQ(nlohmann::json("zh-Hant").get<DuePhraseLocale>(), DuePhraseLocale::zhHant);
    // The JSON reader must reject what fromRawValue rejects and not fall back to some default
    // locale.
    EXPECT_THROW(nlohmann::json("pt-br").get<DuePhraseLocale>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
