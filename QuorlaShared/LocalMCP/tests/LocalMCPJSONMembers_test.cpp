/*
 * Checks two rules of topLevelMembers. It lists an object's outer members in text order, each with
 * its decoded name and the untouched bytes of name and value. It also accepts a text exactly when
 * nlohmann reads it as an object, which is tested by asking both about the same texts.
 */
#include "LocalMCP/LocalMCPJSONMembers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"

namespace quorla::local_mcp {
namespace {

bool parsesAsAnObject(const std::string& text) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    return !parsed.is_discarded() && parsed.is_object();
}

TEST(LocalMCPJSONMembersTest, ReadsTheTopLevelMembersWithTheirBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<LocalMCPJSONMember> members;
    };
    const Case cases[] = {
        {"compact",
         R"({"id":"q-1","jsonrpc":"2.0","result":{"a":[1,{"id":2}],"b":"}"}})",
         {{.name = "id", .rawName = "id", .value = R"("q-1")"},
          {.name = "jsonrpc", .rawName = "jsonrpc", .value = R"("2.0")"},
          {.name = "result", .rawName = "result", .value = R"({"a":[1,{"id":2}],"b":"}"})"}}},
        {"spaced, after a byte-order mark",
         "\xEF\xBB\xBF \n{ \"a\" :\t[ 1 , 2 ] , \"b\" : { } , \"c\" : -0.5e+3 }\r\n",
         {{.name = "a", .rawName = "a", .value = "[ 1 , 2 ]"},
          {.name = "b", .rawName = "b", .value = "{ }"},
          {.name = "c", .rawName = "c", .value = "-0.5e+3"}}},
        {"escaped name and scalars",
         R"({"i\u0064":true,"\"":null,"s":"\\\"\/\b\f\n\r\t\ud83d\ude00"})",
         {{.name = "id", .rawName = R"(i\u0064)", .value = "true"},
          {.name = "\"", .rawName = R"(\")", .value = "null"},
          {.name = "s", .rawName = "s", .value = R"("\\\"\/\b\f\n\r\t\ud83d\ude00")"}}},
        {"empty", "{}", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For {} the answer is a present but empty list, not a missing one.
        EXPECT_EQ(topLevelMembers(c.text), c.members);
    }
}

// Whatever nlohmann parses as an object is read, and nothing else.
TEST(LocalMCPJSONMembersTest, AcceptsExactlyTheObjectsTheJSONParserAccepts) {
    // Nests 100000 arrays, which a reader that recurses once per level might not survive. It is
    // used twice, the second time with one closing bracket too many.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // No verdict is written beside a text, because the parser gives it at run time. Explicit
    // lengths keep NUL bytes that a plain C string would end at. Near 1.7976931348623157e308, the
    // largest double, the same size is spelled in several ways, since a number that overflows is
    // refused while 1e-400 just becomes zero.
    const std::string texts[] = {
        // Structure.
        R"({"a":1,})",
        R"({"a":1,,"b":2})",
        R"({"a" 1})",
        R"({"a":})",
        R"({a:1})",
        R"({"a":[1,]})",
        R"({"a":[1 2]})",
        R"({"a":[1}})",
        R"({"a":{"b":1]})",
        R"({"a":1}})",
        R"({"a":1} x)",
        std::string("{\"a\":1}\0", 8),
        std::string("{\"a\":1} \0x", 10),
        std::string("{\"a\":\0 1}", 9),
        std::string("{\"a\":\"\0\"}", 8),
        "{",
        "",
        " ",
        "[]",
        "[{}]",
        R"("x")",
        "1",
        "null",
        "{}{}",
        "\xEF\xBB{}",
        "\xEF\xBB\xBF",
        "{\"a\":" + deep + "}",
        "{\"a\":" + deep + "]}",
        // Literals and numbers.
        R"({"a":tru})",
        R"({"a":nul})",
        R"({"a":True})",
        R"({"a":01})",
        R"({"a":1.})",
        R"({"a":.5})",
        R"({"a":-})",
        R"({"a":1e})",
        R"({"a":1e+})",
        R"({"a":+1})",
        R"({"a":-0})",
        R"({"a":1E-7})",
        R"({"a":123456789012345678901234567890})",
        R"({"a":1.7976931348623157e308})",
        R"({"a":1.7976931348623159e308})",
        R"({"a":17976931348623157e292})",
        R"({"a":0.17976931348623159e309})",
        R"({"a":1e309})",
        R"({"a":-1e400})",
        R"({"a":1e-400})",
        R"({"a":0e999999999999})",
        R"({"a":0.000e400})",
        // Strings.
        R"({"a":"\x"})",
        R"({"a":"\u12"})",
        R"({"a":"\u12G4"})",
        R"({"a":"\ud800"})",
        R"({"a":"\ud800\u0041"})",
        R"({"a":"\udc00"})",
        R"({"a":"\ud800\udc00"})",
        R"({"a":"\uDBFF\uDFFF"})",
        R"({"a":"unterminated})",
        "{\"a\":\"tab\there\"}",
        "{\"a\":\"nul\x01\"}",
        "{\"a\":\"del\x7F\"}",
        "{\"a\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"}",
        "{\"a\":\"\xC0\x80\"}",
        "{\"a\":\"\xC1\xBF\"}",
        "{\"a\":\"\xE0\x9F\xBF\"}",
        "{\"a\":\"\xED\xA0\x80\"}",
        "{\"a\":\"\xF0\x8F\xBF\xBF\"}",
        "{\"a\":\"\xF4\x90\x80\x80\"}",
        "{\"a\":\"\xF5\x80\x80\x80\"}",
        "{\"a\":\"\x80\"}",
        "{\"a\":\"\xE2\x82\"}",
        "{\"\xC3\xA9\":1}",
        "{\"a\":1}\xC3\xA9",
    };
    for (const auto& text : texts) {
        // Keeps the trace short for the two deep texts, which are over 200000 bytes long.
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_EQ(topLevelMembers(text).has_value(), parsesAsAnObject(text));
    }
}

}  // namespace
}  // namespace quorla::local_mcp
