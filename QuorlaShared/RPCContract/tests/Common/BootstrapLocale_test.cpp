/*
 * Checks the mapping between the app's language tags and the wire enumeration in both directions.
 * Each listed locale is turned into its tag, the tag is resolved back to the locale, and the wire
 * number is looked up in the protobuf descriptor to compare names.
 */
#include "RPCContract/Common/BootstrapLocale.h"

#include <gtest/gtest.h>

#include "taskapp/v1/app.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

TEST(BootstrapLocaleTest, SendsEachLanguageAsTheWireValueOfTheSameTag) {
    const auto& wire = *v1::BootstrapLocale_descriptor();
    // The fixed count makes a change to the list fail here until the test is looked at again.
    ASSERT_EQ(kAllBootstrapLocales.size(), 16u);
    for (const auto locale : kAllBootstrapLocales) {
        const auto tag = domain::toRawValue(locale);
        SCOPED_TRACE(std::string(tag));
        const auto number = static_cast<int>(rpcValue(locale));
        // "zh-Hans" is BOOTSTRAP_LOCALE_ZH_HANS, "pt-BR" BOOTSTRAP_LOCALE_PT_BR.
        std::string name = "BOOTSTRAP_LOCALE_";
        for (char c : tag) {
            // The cast to unsigned char is needed because std::toupper is undefined for negative
            // char values.
            name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }

        EXPECT_EQ(resolveBootstrapLocale(tag), locale);
        // Must stop the test on null, since the next line dereferences the same lookup.
        ASSERT_NE(wire.FindValueByNumber(number), nullptr);
        EXPECT_EQ(wire.FindValueByNumber(number)->name(), name);
    }
    EXPECT_EQ(rpcValue(BootstrapLocale::ja), v1::BOOTSTRAP_LOCALE_JA);
    EXPECT_EQ(rpcValue(BootstrapLocale::th), v1::BOOTSTRAP_LOCALE_TH);
}

TEST(BootstrapLocaleTest, ResolvesThePseudoLanguageAndNothingElseOutsideTheList) {
    EXPECT_EQ(resolveBootstrapLocale("en-XA"), BootstrapLocale::en);
    // Matching is exact: other case, a region added to a listed language or a bare "pt" gives no
    // locale instead of the nearest one.
    for (const char* tag : {"en-US", "EN", "zh-hant", "pt", "", "en-xa"}) {
        SCOPED_TRACE(tag);

        EXPECT_EQ(resolveBootstrapLocale(tag), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
