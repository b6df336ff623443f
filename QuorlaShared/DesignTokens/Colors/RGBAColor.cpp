/*
 * Hashes a colour from all four components, the same fields that its equality compares.
 */
#include "DesignTokens/Colors/RGBAColor.h"

#include "Domain/Core/Hashing.h"

std::size_t std::hash<quorla::design_tokens::RGBAColor>::operator()(
    const quorla::design_tokens::RGBAColor& colour) const noexcept {
    return quorla::domain::hashFields(colour.red, colour.green, colour.blue, colour.alpha);
}
