/*
 * Checks the accent, which is a named preset, an sRGB colour or ink, through its JSON form and its
 * Firestore map. Both forms write the kind first and then the one text that belongs to it, if
 * there is one. They differ on bad input: JSON decoding throws with a specific message, while the
 * document reader returns an empty optional. Letter case counts throughout, in kinds as well as in
 * colours.
 */
#include "FirestoreContract/UserConfig/UserConfigAccent.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"
#include "UserConfigTestSupport.h"

namespace quorla::firestore {
namespace {

TEST(UserConfigAccentTest, CasesDifferByKindAndText) {
    EXPECT_EQ(UserConfigAccent::defaultValue(), UserConfigAccent::preset("orange"));
    // A preset may itself be named "ink", so the kind has to take part in the comparison; the text
    // alone can't tell the two apart.
    EXPECT_NE(UserConfigAccent::preset("ink"), UserConfigAccent::ink());
    // The hex text is compared as written, so two spellings of one colour are different accents.
    EXPECT_NE(UserConfigAccent::srgb("#AABBCC"), UserConfigAccent::srgb("#aabbcc"));
    EXPECT_NE(UserConfigAccent::preset("rose"), UserConfigAccent::preset("plum"));
}

TEST(UserConfigAccentTest, JsonFormWritesKindFirstAndReadsBackEqual) {
    struct CodingCase {
        UserConfigAccent accent;
        const char* json;
    };
    const CodingCase cases[] = {
        {UserConfigAccent::defaultValue(), R"({"kind":"preset","name":"orange"})"},
        {UserConfigAccent::preset("ink"), R"({"kind":"preset","name":"ink"})"},
        {UserConfigAccent::srgb("#aB09fE"), R"({"kind":"srgb","hex":"#aB09fE"})"},
        {UserConfigAccent::ink(), R"({"kind":"ink"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The dump goes through ordered_json to keep the kind first. With plain nlohmann::json the
        // keys would be sorted, and "hex" would come before "kind".
        EXPECT_EQ(nlohmann::ordered_json(c.accent).dump(), c.json);
        EXPECT_EQ(nlohmann::json::parse(c.json).get<UserConfigAccent>(), c.accent);
    }
    // Ink carries no text, so a name next to it is ignored and is not an error.
    EXPECT_EQ(nlohmann::json::parse(R"({"kind":"ink","name":"rose"})").get<UserConfigAccent>(),
              UserConfigAccent::ink());
}

TEST(UserConfigAccentTest, JsonDecodingRefusesUnknownKindsNamesAndColours) {
    struct RefusalCase {
        const char* json;
        const char* message;
    };
    // The first four cases are values of the right type that the accent refuses itself, with id
    // 501. The others fail inside the JSON library: 403 for a missing key, 302 for a member that
    // is no string. "#a1b2g3" has the right length but g is no hex digit. "Preset" fails on its
    // kind, so its name is never reported.
    const RefusalCase cases[] = {
        {R"({"kind":"preset","name":"sage"})",
         "[json.exception.other_error.501] Invalid Accent preset."},
        {R"({"kind":"srgb","hex":"#a1b2g3"})",
         "[json.exception.other_error.501] Invalid sRGB Accent."},
        {R"({"kind":"Preset","name":"rose"})",
         "[json.exception.other_error.501] Invalid Accent kind."},
        {R"({"kind":"SRGB","hex":"#a1b2c3"})",
         "[json.exception.other_error.501] Invalid Accent kind."},
        {R"({"name":"rose"})", "[json.exception.out_of_range.403] key 'kind' not found"},
        {R"({"kind":"preset"})", "[json.exception.out_of_range.403] key 'name' not found"},
        {R"({"kind":"srgb","hex":7})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {R"({"kind":null})", "[json.exception.type_error.302] type must be string, but is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(testing::decodingFailure<UserConfigAccent>(c.json), c.message);
    }
}

TEST(UserConfigAccentTest, DocumentMapNamesTheKindFirst) {
    const FirestoreMap preset{{"kind", FirestoreValue{"preset"}}, {"name", FirestoreValue{"teal"}}};
    const FirestoreMap srgb{{"kind", FirestoreValue{"srgb"}}, {"hex", FirestoreValue{"#0A0b0C"}}};

    EXPECT_EQ(UserConfigAccent::preset("teal").firestoreValue(), FirestoreValue{preset});
    EXPECT_EQ(UserConfigAccent::srgb("#0A0b0C").firestoreValue(), FirestoreValue{srgb});
    EXPECT_EQ(UserConfigAccent::ink().firestoreValue(),
              (FirestoreValue{FirestoreMap{{"kind", FirestoreValue{"ink"}}}}));
    // Pins the sequence of the keys, apart from the comparison of whole maps above.
    EXPECT_EQ(UserConfigAccent::srgb("#0A0b0C").firestoreValue().getIf<FirestoreMap>()->keys(),
              (std::vector<std::string>{"kind", "hex"}));
}

TEST(UserConfigAccentTest, ReaderTakesOnlyValidAccentMaps) {
    // Lets each case below be written as a plain list of members, which becomes the map parameter
    // and is then moved into the value.
    const auto accentMap = [](FirestoreMap map) { return FirestoreValue{std::move(map)}; };
    const FirestoreValue inkWithExtras = accentMap({{"kind", FirestoreValue{"ink"}},
                                                    {"name", FirestoreValue{"rose"}},
                                                    {"x", FirestoreValue{}}});
    const FirestoreValue presetInk =
        accentMap({{"kind", FirestoreValue{"preset"}}, {"name", FirestoreValue{"ink"}}});
    const FirestoreValue presetSage =
        accentMap({{"kind", FirestoreValue{"preset"}}, {"name", FirestoreValue{"sage"}}});
    const FirestoreValue srgbMixedCase =
        accentMap({{"kind", FirestoreValue{"srgb"}}, {"hex", FirestoreValue{"#aB09fE"}}});
    const FirestoreValue srgbWithoutHex = accentMap({{"kind", FirestoreValue{"srgb"}}});
    const FirestoreValue srgbShortHex =
        accentMap({{"kind", FirestoreValue{"srgb"}}, {"hex", FirestoreValue{"#abc"}}});
    const FirestoreValue kindNotText =
        accentMap({{"kind", testing::integerField(1)}, {"name", FirestoreValue{"rose"}}});
    // Differs from the accepted kind only in its capital letter, which is enough to be refused.
    const FirestoreValue otherKind = accentMap({{"kind", FirestoreValue{"Ink"}}});
    const FirestoreValue timestamp{testing::documentTime(1)};
    const FirestoreValue text{"ink"};
    // Points at the values declared above, so those must outlive the loop. Null stands for an
    // absent member.
    struct ReadCase {
        const char* name;
        const FirestoreValue* value;
        std::optional<UserConfigAccent> expected;
    };
    // Nothing is repaired here: a bad part makes the whole accent empty, and choosing a fallback
    // is left to the caller. A timestamp passes as a map but fails for lack of a kind, so it ends
    // like plain text does.
    const ReadCase cases[] = {
        {"absent", nullptr, std::nullopt},
        {"ink whatever else it holds", &inkWithExtras, UserConfigAccent::ink()},
        {"the preset named ink", &presetInk, UserConfigAccent::preset("ink")},
        {"a palette name as preset", &presetSage, std::nullopt},
        {"a colour kept as written", &srgbMixedCase, UserConfigAccent::srgb("#aB09fE")},
        {"a colour without hex", &srgbWithoutHex, std::nullopt},
        {"a three-digit colour", &srgbShortHex, std::nullopt},
        {"a kind that is no text", &kindNotText, std::nullopt},
        {"another kind", &otherKind, std::nullopt},
        {"a timestamp's map view has no kind", &timestamp, std::nullopt},
        {"text", &text, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readUserConfigAccent(c.value), c.expected);
    }
    for (const auto& accent : {UserConfigAccent::preset("plum"), UserConfigAccent::srgb("#FFFFFF"),
                               UserConfigAccent::ink()}) {
        // The value needs a name because the reader takes a pointer, and the address of a
        // temporary can't be taken.
        const FirestoreValue value = accent.firestoreValue();
        EXPECT_EQ(readUserConfigAccent(&value), accent);
    }
}

}  // namespace
}  // namespace quorla::firestore
