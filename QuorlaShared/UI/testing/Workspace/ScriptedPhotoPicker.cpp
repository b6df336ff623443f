/*
 * Stands in for the file dialog in a QML scene and feeds it photos whose load outcome is fixed
 * when they are made. The declared QML item reports choices and closings through signals, and the
 * C++ side finds that item by name on every call and invokes its functions. A chosen photo travels
 * through QML as a variant, and its outcome shows once something awaits its bytes.
 */
#include "UI/testing/Workspace/ScriptedPhotoPicker.h"

#include <stdexcept>
#include <utility>

#include <QMetaObject>
#include <QVariant>

#include <gtest/gtest.h>

namespace quorla::ui::testing {

std::shared_ptr<ScriptedPhoto> ScriptedPhoto::given(QByteArray bytes) {
    return std::make_shared<ScriptedPhoto>(Kind::given, std::move(bytes));
}

std::shared_ptr<ScriptedPhoto> ScriptedPhoto::held() {
    return std::make_shared<ScriptedPhoto>(Kind::held, QByteArray());
}

std::shared_ptr<ScriptedPhoto> ScriptedPhoto::failing() {
    return std::make_shared<ScriptedPhoto>(Kind::failing, QByteArray());
}

std::shared_ptr<ScriptedPhoto> ScriptedPhoto::empty() {
    return std::make_shared<ScriptedPhoto>(Kind::empty, QByteArray());
}

// Counts the call before anything else, so loads that fail, hold or answer nothing are counted
// too.
QCoro::Task<std::optional<QByteArray>> ScriptedPhoto::loadBytes() {
    ++loads_;
    switch (kind_) {
        case Kind::given:
            co_return bytes_;
        case Kind::held:
            // Suspends until `release` resolves the promise, which lets a test look at the screen
            // in mid-load.
            co_return co_await held_.wait();
        case Kind::failing:
            throw std::runtime_error("the scripted photo cannot be read");
        case Kind::empty:
            break;
    }
    co_return std::nullopt;
}

// `presented` is written by the scene, never by this item: choosing or closing emits
// `presentedWritten(false)` and leaves the property to the handler.
QString ScriptedPhotoPicker::declaration(const QString& id) {
    return QStringLiteral(
               "Component { id: %1\n"
               "  Item { objectName: \"scripted-photo-picker\"; property bool presented: false\n"
               "    signal presentedWritten(bool presented)\n"
               "    signal selectedPhotoWritten(var item)\n"
               "    function choose(item) { selectedPhotoWritten(item); presentedWritten(false) "
               "}\n"
               "    function close() { presentedWritten(false) } } }\n")
        .arg(id);
}

QQuickItem* ScriptedPhotoPicker::item() const {
    return window_.findByIdentifier(QStringLiteral("scripted-photo-picker"));
}

// A picker that is not in the scene reads as not presented.
bool ScriptedPhotoPicker::presented() const {
    QQuickItem* picker = item();
    return picker != nullptr && picker->property("presented").toBool();
}

void ScriptedPhotoPicker::choose(const std::shared_ptr<ScriptedPhoto>& photo) const {
    QQuickItem* picker = item();
    ASSERT_NE(picker, nullptr) << "no scripted photo picker";
    QMetaObject::invokeMethod(picker, "choose",
                              Q_ARG(QVariant, QVariant::fromValue(PhotoPickerItem(photo))));
}

void ScriptedPhotoPicker::close() const {
    QQuickItem* picker = item();
    ASSERT_NE(picker, nullptr) << "no scripted photo picker";
    QMetaObject::invokeMethod(picker, "close");
}

}  // namespace quorla::ui::testing
