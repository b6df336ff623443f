// Why a cloud document's value has no document value of ours.
#pragma once

namespace quorla::firebase_adapters {

// Thrown as a value by the conversion; one such value fails the whole document. The wire carries
// no unsigned integers, so integerOutOfRange never arises from it; the case stays for readers
// that match on every case.
enum class FirestoreValueConversionError {
    unsupportedValue,
    nonFiniteNumber,
    integerOutOfRange,
    invalidTimestamp
};

}  // namespace quorla::firebase_adapters
