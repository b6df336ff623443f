/*
 * Checks the ordered map behind Firestore values: enumeration order, replacement and removal,
 * appending in key order, and equality. Helpers fill a map with numbered values, so a test can see
 * from a value when its key was inserted. Two orders matter throughout: keys() puts array index
 * keys first and then follows insertion, while sortedEntries() goes by bytes.
 */
#include "FirestoreContract/FirestoreMap.h"

#include <gtest/gtest.h>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {
namespace {

using Keys = std::vector<std::string>;

FirestoreMap mapWithKeys(const Keys& keys) {
    FirestoreMap map;
    std::int64_t n = 0;
    for (const auto& key : keys) {
        // Each value is the position of its key in the list, so the third key holds 2.
        map.set(key, FirestoreValue{n++});
    }
    return map;
}

Keys sortedKeys(const FirestoreMap& map) {
    Keys keys;
    for (const auto& [key, value] : map.sortedEntries()) {
        keys.push_back(key);
    }
    return keys;
}

TEST(FirestoreMapTest, EnumeratesArrayIndexKeysNumericallyThenInsertionOrder) {
    const auto map = mapWithKeys({"b", "10", "a", "2", "01", "4294967295", "0"});

    // "01" is not canonical and 4294967295 is one past the largest array index, so both stay among
    // the inserted keys. In byte order below, "10" comes before "2".
    EXPECT_EQ(map.keys(), (Keys{"0", "2", "10", "b", "a", "01", "4294967295"}));
    EXPECT_EQ(sortedKeys(map), (Keys{"0", "01", "10", "2", "4294967295", "a", "b"}));
    const auto entries = map.entries();
    // "0" was inserted seventh and so holds 6, yet it comes first. entries[3] is "b", inserted
    // first with 0.
    EXPECT_EQ(entries[0].second, FirestoreValue{std::int64_t{6}});
    EXPECT_EQ(entries[3].second, FirestoreValue{std::int64_t{0}});
    std::vector<std::int64_t> values;
    for (const FirestoreValue& value : map.values()) {
        values.push_back(*value.getIf<std::int64_t>());
    }
    EXPECT_EQ(values, (std::vector<std::int64_t>{6, 3, 1, 0, 2, 4, 5}));
}

TEST(FirestoreMapTest, OnlyCanonicalDecimalsUpTo4294967294AreArrayIndexKeys) {
    const auto map = mapWithKeys({"4294967294", "10", "4294967296", "+5", "-0", "007", "", " 1",
                                  "4294967295", "99999999999"});

    // Only "10" and "4294967294" move to the front. A sign, a leading zero, a space, empty text or
    // a larger number leaves a key in its inserted place.
    EXPECT_EQ(map.keys(), (Keys{"10", "4294967294", "4294967296", "+5", "-0", "007", "", " 1",
                                "4294967295", "99999999999"}));
}

TEST(FirestoreMapTest, ReplacingKeepsPlaceAndReinsertingMovesToTheEnd) {
    auto map = mapWithKeys({"a", "b", "c"});

    map.set("a", FirestoreValue{"new"});
    EXPECT_EQ(map.keys(), (Keys{"a", "b", "c"}));
    EXPECT_EQ(*map.find("a"), FirestoreValue{"new"});

    map.remove("a");
    map.remove("absent");
    EXPECT_EQ(map.find("a"), nullptr);
    EXPECT_EQ(map.count(), 2U);
    // Removing "a" shifts the later entries, so looking up "c" must still find its own value and
    // not that of a neighbour.
    EXPECT_EQ(*map.find("c"), FirestoreValue{std::int64_t{2}});

    map.set("a", FirestoreValue{true});
    EXPECT_EQ(map.keys(), (Keys{"b", "c", "a"}));
    EXPECT_EQ(*map.find("c"), FirestoreValue{std::int64_t{2}});
}

TEST(FirestoreMapTest, RepeatedEntryKeepsFirstPlaceAndLastValue) {
    const FirestoreMap map{{"a", FirestoreValue{std::int64_t{1}}},
                           {"b", FirestoreValue{std::int64_t{2}}},
                           {"a", FirestoreValue{std::int64_t{3}}}};

    EXPECT_EQ(map.count(), 2U);
    EXPECT_EQ(map.keys(), (Keys{"a", "b"}));
    EXPECT_EQ(*map.find("a"), FirestoreValue{std::int64_t{3}});
    // Building from a vector follows the same rule for repeated keys as the braced list.
    EXPECT_EQ(FirestoreMap(std::vector<std::pair<std::string, FirestoreValue>>{
                  {"a", FirestoreValue{std::int64_t{1}}}, {"a", FirestoreValue{}}}),
              (FirestoreMap{{"a", FirestoreValue{}}}));
}

// Past kIndexedFrom keys the map also keeps an index, which the appends must keep up to date.
TEST(FirestoreMapTest, AppendsOnlyAKeyAfterTheLastInByteOrder) {
    FirestoreMap map;
    Keys keys;
    for (std::size_t index = 0; index < FirestoreMap::kIndexedFrom + 8; ++index) {
        // The last byte rises by one per key, so each key sorts after the one before it, even once
        // the bytes run past '9'.
        keys.push_back("k" + std::string(1, static_cast<char>('0' + index)));
    }
    for (const auto& key : keys) {
        // Returns a slot for the new value, or null when the key is refused. The slot is filled
        // before the next append.
        FirestoreValue* value = map.appendInKeyOrder(key);
        ASSERT_NE(value, nullptr) << key;
        *value = FirestoreValue{key};
    }

    // Refused are the first key again, one that sorts before it, a prefix of it, and the last key
    // itself: a key must be strictly greater than the last.
    for (const char* refused : {"k0", "a", "k", keys.back().c_str()}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(map.appendInKeyOrder(refused), nullptr);
    }
    EXPECT_EQ(map.keys(), keys);
    for (const auto& key : keys) {
        ASSERT_NE(map.find(key), nullptr) << key;
        EXPECT_EQ(*map.find(key), FirestoreValue{key});
    }
    // Unsigned bytes: "\xC3\xA9" sorts after every ASCII key.
    EXPECT_NE(map.appendInKeyOrder("\xC3\xA9"), nullptr);
    // A slot that nobody fills holds the null value.
    EXPECT_EQ(*map.find("\xC3\xA9"), FirestoreValue{});
}

TEST(FirestoreMapTest, KeysAreTheirExactBytes) {
    // Both keys display as the same letter, but one is a single code point and the other a letter
    // with a combining accent. No normalisation joins them.
    const FirestoreMap map{{"\u00E9", FirestoreValue{}}, {"e\u0301", FirestoreValue{}}};

    EXPECT_EQ(map.count(), 2U);
    EXPECT_TRUE(FirestoreMap{}.isEmpty());
    EXPECT_FALSE(map.isEmpty());
}

TEST(FirestoreMapTest, EqualityAndHashIgnoreInsertionOrder) {
    const FirestoreMap ab{{"a", FirestoreValue{std::int64_t{1}}}, {"b", FirestoreValue{"x"}}};
    const FirestoreMap ba{{"b", FirestoreValue{"x"}}, {"a", FirestoreValue{std::int64_t{1}}}};
    const FirestoreMap other{{"a", FirestoreValue{std::int64_t{1}}}, {"b", FirestoreValue{"y"}}};
    const FirestoreMap fewer{{"a", FirestoreValue{std::int64_t{1}}}};

    EXPECT_EQ(ab, ba);
    EXPECT_NE(ab.keys(), ba.keys());
    EXPECT_EQ(std::hash<FirestoreMap>{}(ab), std::hash<FirestoreMap>{}(ba));
    EXPECT_NE(ab, other);
    // Checked in both directions, so a map whose entries all occur in a larger one does not pass
    // as equal to it.
    EXPECT_NE(ab, fewer);
    EXPECT_NE(fewer, ab);
    // Equal hashes would be legal for unequal maps, so this only shows that values enter the hash
    // for this pair.
    EXPECT_NE(std::hash<FirestoreMap>{}(ab), std::hash<FirestoreMap>{}(other));
}

}  // namespace
}  // namespace quorla::firestore
