/*
 * Hashes the two shadow types and the timing curve by passing their fields to hashFields. The
 * fields listed must stay among those the defaulted == compares, or equal values could hash
 * differently.
 */
#include "DesignTokens/DesignTokens.h"

#include "Domain/Core/Hashing.h"

std::size_t std::hash<quorla::design_tokens::Elevation::Notice>::operator()(
    const quorla::design_tokens::Elevation::Notice& shadow) const noexcept {
    return quorla::domain::hashFields(shadow.blurRadius, shadow.offsetY);
}

std::size_t std::hash<quorla::design_tokens::Elevation::Floating>::operator()(
    const quorla::design_tokens::Elevation::Floating& shadow) const noexcept {
    return quorla::domain::hashFields(shadow.blurRadius, shadow.offsetY);
}

// Field order matters: a test expects another hash when x2 and y2 trade values.
std::size_t std::hash<quorla::design_tokens::Motion::NoticeCurve>::operator()(
    const quorla::design_tokens::Motion::NoticeCurve& curve) const noexcept {
    return quorla::domain::hashFields(curve.x1, curve.y1, curve.x2, curve.y2);
}
