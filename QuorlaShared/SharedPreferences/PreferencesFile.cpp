/*
 * Wraps one QSettings object so that each operation takes the mutex, syncs with the file and then
 * answers or returns. The typed getters share one private read and differ in how they convert the
 * variant it returns. Keys are escaped in the same way for reading, writing and removing, which
 * keeps a stored entry reachable. Conversions accept both typed variants and text, since a value
 * loaded from an INI file has lost its number type.
 */
#include "SharedPreferences/PreferencesFile.h"

#include <cmath>
#include <string>

#include <QSettings>
#include <QString>

namespace quorla::shared_preferences {
namespace {

// QSettings reads "/" and "\" in a key as group separators and collapses their repeats, so "a/b"
// and "a//b" would share one entry. Both, and "%" itself, are written in percent form first; no key
// in use holds them, so files written before read the same.
QString settingsKey(std::string_view key) {
    std::string escaped;
    escaped.reserve(key.size());
    for (const char character : key) {
        switch (character) {
            // Escaping "%" keeps the mapping one-to-one: "a/b" becomes "a%2Fb", while a key
            // already spelled "a%2Fb" becomes "a%252Fb".
            case '%':
                escaped += "%25";
                break;
            case '/':
                escaped += "%2F";
                break;
            case '\\':
                escaped += "%5C";
                break;
            default:
                escaped += character;
        }
    }
    return QString::fromStdString(escaped);
}

// INI files give every number back as text, and truth values as "true" or "false".
std::optional<double> realNumberOf(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Bool:
            return value.toBool() ? 1.0 : 0.0;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        case QMetaType::QString: {
            const QString text = value.toString();
            // Tested before the number parse, which would reject both words.
            if (text == QLatin1String("true")) {
                return 1.0;
            }
            if (text == QLatin1String("false")) {
                return 0.0;
            }
            bool ok = false;
            const double number = text.toDouble(&ok);
            // The whole text has to parse: "12" gives 12, while "12a" gives no number.
            return ok ? std::optional(number) : std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Whole numbers are taken directly as 64-bit values first, because a detour through double would
// turn 9007199254740993 into 9007199254740992. What is left, such as "3.75" or "true", goes
// through realNumberOf and is truncated.
std::int64_t integerOf(const QVariant& value) {
    if (value.metaType().id() == QMetaType::LongLong || value.metaType().id() == QMetaType::Int) {
        return value.toLongLong();
    }
    if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const qlonglong number = value.toString().toLongLong(&ok);
        if (ok) {
            return number;
        }
    }
    const auto real = realNumberOf(value);
    // 2^63 is exact as a double; anything at or beyond it (or not finite) has no integer.
    constexpr double kInt64Bound = 9223372036854775808.0;
    // The bounds are uneven because -2^63 is itself a valid 64-bit integer and 2^63 is not.
    // Casting a double outside this range is undefined behaviour, so the check has to come before
    // the cast.
    if (!real || !std::isfinite(*real) || *real >= kInt64Bound || *real < -kInt64Bound) {
        return 0;
    }
    return static_cast<std::int64_t>(std::trunc(*real));
}

}  // namespace

PreferencesFile::PreferencesFile(const std::filesystem::path& file)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(file.string()),
                                            QSettings::IniFormat)) {}

// Defined here because destroying the unique_ptr needs the complete QSettings type, which the
// header only forward-declares.
PreferencesFile::~PreferencesFile() = default;

bool PreferencesFile::isReadable() const {
    const std::scoped_lock lock(mutex_);
    // Syncing first makes QSettings load the file, so the status reflects its present content. A
    // file that does not exist yet still counts as readable.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

// Locks the mutex itself, and that mutex is not recursive, so callers must not already hold it.
QVariant PreferencesFile::read(std::string_view key) const {
    const std::scoped_lock lock(mutex_);
    settings_->sync();
    return settings_->value(settingsKey(key));
}

std::optional<std::string> PreferencesFile::string(std::string_view key) const {
    const QVariant value = read(key);
    // A missing key yields an invalid variant, whose type is not QString either, so this one check
    // covers both cases.
    if (value.metaType().id() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

std::optional<QByteArray> PreferencesFile::data(std::string_view key) const {
    const QVariant value = read(key);
    if (value.metaType().id() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return value.toByteArray();
}

std::int64_t PreferencesFile::integer(std::string_view key) const {
    return integerOf(read(key));
}

double PreferencesFile::doubleValue(std::string_view key) const {
    return realNumberOf(read(key)).value_or(0);
}

void PreferencesFile::set(const std::optional<QVariant>& value, std::string_view key) {
    const std::scoped_lock lock(mutex_);
    if (value) {
        settings_->setValue(settingsKey(key), *value);
    } else {
        settings_->remove(settingsKey(key));
    }
    // Flushed under the same lock as the change, so no other thread using this object can come
    // between the two.
    settings_->sync();
}

// Lets a caller learn of a failed write, since set drops the status.
bool PreferencesFile::synchronize() {
    const std::scoped_lock lock(mutex_);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace quorla::shared_preferences
