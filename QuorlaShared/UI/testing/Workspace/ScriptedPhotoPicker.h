// A photo picker a test drives in place of the file dialog, and photos whose bytes it scripts.
#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QString>

#include "Runtime/Promise.h"
#include "UI/Components/PhotoPickerItem.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui::testing {

// A chosen photo whose load answers as scripted: the given bytes, bytes held until `release`,
// a read error, or nothing (an empty file). Counts its loads.
class ScriptedPhoto final : public PhotoPickerItemSource {
public:
    enum class Kind { given, held, failing, empty };

    [[nodiscard]] static std::shared_ptr<ScriptedPhoto> given(QByteArray bytes);
    [[nodiscard]] static std::shared_ptr<ScriptedPhoto> held();
    [[nodiscard]] static std::shared_ptr<ScriptedPhoto> failing();
    [[nodiscard]] static std::shared_ptr<ScriptedPhoto> empty();

    ScriptedPhoto(Kind kind, QByteArray bytes) : kind_(kind), bytes_(std::move(bytes)) {}

    QCoro::Task<std::optional<QByteArray>> loadBytes() override;

    // Ends a held load with `bytes`.
    void release(QByteArray bytes) const { held_.resolve(std::optional<QByteArray>(bytes)); }
    [[nodiscard]] int loads() const { return loads_; }

private:
    Kind kind_;
    QByteArray bytes_;
    runtime::Promise<std::optional<QByteArray>> held_;
    int loads_ = 0;
};

// The picker a screen's `photoPicker` Component makes: declare `declaration(id)` in the scene's
// QML and pass the id. It records whether it is presented and chooses or closes as the test says,
// the way the dialog writes back.
class ScriptedPhotoPicker {
public:
    // "Component { id: <id>; Item { objectName: "scripted-photo-picker" ... } }".
    [[nodiscard]] static QString declaration(const QString& id);

    explicit ScriptedPhotoPicker(const uikit_text::testing::QmlTestWindow& window)
        : window_(window) {}

    [[nodiscard]] bool presented() const;
    // The choice of `photo`, then the picker closing.
    void choose(const std::shared_ptr<ScriptedPhoto>& photo) const;
    // The picker closing without a choice.
    void close() const;

private:
    [[nodiscard]] QQuickItem* item() const;

    const uikit_text::testing::QmlTestWindow& window_;
};

}  // namespace quorla::ui::testing
