// UTF-8, UTF-16 and Unicode-scalar helpers shared by every module. Strings hold UTF-8; where
// a rule counts or orders text it goes through these, never through std::string::size().
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorla::domain {

// Decodes the scalar starting at `offset` and moves `offset` past it. An ill-formed sequence
// decodes as U+FFFD and is skipped by its maximal subpart, as Unicode recommends.
// Precondition: offset < utf8.size().
char32_t nextScalar(std::string_view utf8, std::size_t& offset);

// The scalars of `utf8`, decoded as nextScalar does.
std::u32string toScalars(std::string_view utf8);

// Appends the UTF-8 encoding of `scalar`; a surrogate or a value above U+10FFFF becomes U+FFFD.
void appendScalar(std::string& utf8, char32_t scalar);

std::string fromScalars(std::u32string_view scalars);

// The first `count` scalars of `utf8` (all of them when it has fewer), re-encoded: ill-formed
// sequences become U+FFFD, so the result is always well-formed UTF-8.
std::string firstScalars(std::string_view utf8, std::size_t count);

// Number of Unicode scalars.
std::size_t scalarCount(std::string_view utf8);

// True when `bytes` are well-formed UTF-8: no stray or missing trail byte, over-long form,
// surrogate or value above U+10FFFF.
bool isWellFormedUtf8(std::string_view bytes);

std::u16string toUtf16(std::string_view utf8);

// Replaces `utf16` with what toUtf16 gives, reusing its storage.
void toUtf16(std::string_view utf8, std::u16string& utf16);

// Unpaired surrogates become U+FFFD.
std::string fromUtf16(std::u16string_view utf16);

// Number of UTF-16 code units the text needs (scalars above U+FFFF count 2).
std::size_t utf16Length(std::string_view utf8);

// True when `a` orders strictly before `b` compared as UTF-16 code units: the first differing unit
// decides, a proper prefix orders first, equal texts give false. This differs from UTF-8 byte order
// for scalars above U+FFFF against U+E000..U+FFFF.
bool utf16CodeUnitsPrecede(std::string_view a, std::string_view b);

// Unicode normalisation form C (canonical composition).
std::string toNfc(std::string_view utf8);

// True when toNfc would give back `utf8` unchanged byte for byte: well-formed UTF-8 already in
// NFC. False for ill-formed UTF-8, which toNfc rewrites.
bool isNfc(std::string_view utf8);

// Canonical equivalence: equal NFC forms, so "\u00E9" and "e\u0301" match. Use it only where a rule
// says text compares like that; identifiers compare exactly.
bool canonicallyEquivalent(std::string_view a, std::string_view b);

// Hash consistent with canonicallyEquivalent: the hash of the NFC form.
std::size_t hashCanonicalText(std::string_view utf8);

}  // namespace quorla::domain
