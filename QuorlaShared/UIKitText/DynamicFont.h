// The downloadable font face a scope of the view tree draws its text in.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "UIKitText/FontFaceValue.h"
#include "UIKitText/PropagatingAttached.h"

namespace quorla::uikit_text {

// `DynamicFont.face`: set on a scope (the display settings at a window's root), read by every item
// below it; an item that sets its own passes that on instead. The system font until a scope sets a
// face. `faceChanged` fires only on a real change.
class DynamicFont : public PropagatingAttached {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DynamicFont is an attached property.")
    QML_ATTACHED(DynamicFont)
    Q_PROPERTY(quorla::uikit_text::FontFaceValue face READ face WRITE setFace RESET resetFace NOTIFY
                   faceChanged)

public:
    explicit DynamicFont(QObject* attachee);

    static DynamicFont* qmlAttachedProperties(QObject* object);

    [[nodiscard]] const FontFaceValue& face() const { return face_; }
    void setFace(const FontFaceValue& face);
    // Inherits again from the scope above.
    void resetFace();

Q_SIGNALS:
    void faceChanged();

protected:
    void attachedParentChanged() override;

private:
    void update(const FontFaceValue& face);

    FontFaceValue face_;
    bool isExplicit_ = false;
};

}  // namespace quorla::uikit_text
