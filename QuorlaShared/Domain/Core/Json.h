// The JSON library as every source that links Domain includes it, instead of <nlohmann/json.hpp>:
// the parser, lexer, serializer and the JSON types' members are compiled once, in Json.cpp, rather
// than again in every translation unit that reads or writes JSON.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace quorla::domain {

// What parse() reads from: a std::string, or characters (a C string, a literal, a std::string_view,
// a string's data()).
using JsonStringInput = nlohmann::detail::iterator_input_adapter<std::string::const_iterator>;
using JsonCharsInput = nlohmann::detail::iterator_input_adapter<const char*>;

}  // namespace quorla::domain

// The explicit instantiations of one JSON type, basic_json<ObjectType> (std::map: nlohmann::json,
// nlohmann::ordered_map: nlohmann::ordered_json): declared (`extern template`) here, defined
// (`template`) in Json.cpp.
#define QUORLA_JSON_INSTANTIATIONS(instantiation, ObjectType)                                    \
    instantiation class nlohmann::basic_json<ObjectType>;                                        \
    instantiation class nlohmann::detail::lexer<nlohmann::basic_json<ObjectType>,                \
                                                quorla::domain::JsonStringInput>;                \
    instantiation class nlohmann::detail::parser<nlohmann::basic_json<ObjectType>,               \
                                                 quorla::domain::JsonStringInput>;               \
    instantiation class nlohmann::detail::lexer<nlohmann::basic_json<ObjectType>,                \
                                                quorla::domain::JsonCharsInput>;                 \
    instantiation class nlohmann::detail::parser<nlohmann::basic_json<ObjectType>,               \
                                                 quorla::domain::JsonCharsInput>;                \
    instantiation class nlohmann::detail::serializer<nlohmann::basic_json<ObjectType>>;          \
    instantiation class nlohmann::detail::json_sax_dom_parser<nlohmann::basic_json<ObjectType>>; \
    instantiation class nlohmann::detail::json_sax_dom_callback_parser<                          \
        nlohmann::basic_json<ObjectType>>

QUORLA_JSON_INSTANTIATIONS(extern template, std::map);
QUORLA_JSON_INSTANTIATIONS(extern template, nlohmann::ordered_map);
