/*
 * Tests order-key text against two sets of allowed characters. Both checks pass a predicate for
 * forbidden scalars to one shared walk, which stops at the first match.
 */
#include "Domain/List/OrderKeyText.h"

#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

namespace {

template <class Predicate>
bool anyScalar(std::string_view text, Predicate predicate) {
    for (std::size_t offset = 0; offset < text.size();) {
        // nextScalar moves `offset` forward, which is why the loop has no step of its own.
        if (predicate(nextScalar(text, offset))) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool hasInvalidOrderCharacter(std::string_view text) {
    return anyScalar(text, [](char32_t scalar) { return scalar < U'!' || scalar > U'~'; });
}

bool hasInvalidOrderKeySuffixCharacter(std::string_view text) {
    return anyScalar(text, [](char32_t scalar) {
        // "~" is refused here, although a bound may hold it.
        const bool valid = (scalar >= U'0' && scalar <= U'9') ||
                           (scalar >= U'A' && scalar <= U'Z') ||
                           (scalar >= U'a' && scalar <= U'z') || scalar == U'-';
        return !valid;
    });
}

}  // namespace quorla::domain
