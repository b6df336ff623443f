/*
 * Hashes a text style from its size, weight, line height and digit setting, the fields that ==
 * compares.
 */
#include "DesignTokens/TypographyToken.h"

#include "Domain/Core/Hashing.h"

std::size_t std::hash<quorla::design_tokens::TypographyToken>::operator()(
    const quorla::design_tokens::TypographyToken& token) const noexcept {
    return quorla::domain::hashFields(token.size, token.weight, token.lineHeight,
                                      token.tabularNumbers);
}
