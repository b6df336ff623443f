/*
 * Checks the two decoders that turn a stored display value into typed settings, one for a user and
 * one for a workspace. The value is first written as JSON text and then decoded from that text, so
 * a failure can arise in either step. Both kinds of failure reach the caller inside one error
 * type, with the message unchanged.
 */
#include "FirestoreContract/UserConfig/DisplayConfigDecoding.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorla::firestore {
namespace {

TEST(DisplayConfigDecodingTest, DecodesTheValueThroughItsJsonText) {
    // The extra member can be written as JSON but belongs to neither config, so both results must
    // come out as if it were absent.
    const FirestoreValue display{FirestoreMap{
        {"accent", UserConfigAccent::ink().firestoreValue()},
        {"surfacePalette", FirestoreValue{"cool"}},
        {"extra", FirestoreValue{FirestoreArray{FirestoreValue{1.5}}}},
    }};

    EXPECT_EQ(decodeUserDisplayConfig(display),
              (UserDisplayConfig{.surfacePalette = "cool", .accent = UserConfigAccent::ink()}));
    EXPECT_EQ(
        decodeWorkspaceDisplayConfig(display),
        (WorkspaceDisplayConfig{.surfacePalette = "cool", .accent = UserConfigAccent::ink()}));
}

TEST(DisplayConfigDecodingTest, PassesTheWriterAndDecoderErrorsOnAsTheyCame) {
    // Infinity has no JSON form, so this value already fails while the text is written, before any
    // key is looked up.
    const FirestoreValue infinite{
        FirestoreMap{{"surfacePalette", FirestoreValue{std::numeric_limits<double>::infinity()}}}};
    const FirestoreValue badAccent{
        FirestoreMap{{"surfacePalette", FirestoreValue{"cool"}},
                     {"accent", FirestoreValue{FirestoreMap{{"kind", FirestoreValue{"preset"}},
                                                            {"name", FirestoreValue{"sage"}}}}}}};
    // A user display without an accent is refused on this path instead of being given a default
    // accent.
    const FirestoreValue noAccent{FirestoreMap{{"surfacePalette", FirestoreValue{"cool"}}}};
    using Error = UserConfigValueError;

    EXPECT_EQ(decodeWorkspaceDisplayConfig(infinite).error(),
              Error{FirestoreJSONError{"JSON numbers must be finite."}});
    EXPECT_EQ(
        decodeWorkspaceDisplayConfig(badAccent).error(),
        Error(UserConfigJsonDecodingError{
            .id = 501, .message = "[json.exception.other_error.501] Invalid Accent preset."}));
    EXPECT_EQ(
        decodeUserDisplayConfig(noAccent).error(),
        Error(UserConfigJsonDecodingError{
            .id = 403, .message = "[json.exception.out_of_range.403] key 'accent' not found"}));
    // A bare string is valid JSON text, so the failure only comes at the first key lookup.
    EXPECT_EQ(
        decodeUserDisplayConfig(FirestoreValue{"cool"}).error(),
        Error(UserConfigJsonDecodingError{
            .id = 304, .message = "[json.exception.type_error.304] cannot use at() with string"}));
}

}  // namespace
}  // namespace quorla::firestore
