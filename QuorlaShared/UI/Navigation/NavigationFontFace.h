// The fonts a screen and its window title take from the chosen font face.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "UIKitText/FontFaceValue.h"

namespace quorla::ui {

class NavigationTitleObserver;
class WindowToolbar;

// An invisible item placed in the content it serves (its parent item): sets that content's
// `Env.defaultFont` to the body font in `face` (the system font without one). With a face it
// observes the window's title and, while it owns the title and the title is not empty, puts one
// principal item in the nearest toolbar: the title, verbatim, in the title font of the face.
class NavigationFontFace : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::uikit_text::FontFaceValue face READ face WRITE setFace NOTIFY faceChanged)

public:
    explicit NavigationFontFace(QQuickItem* parent = nullptr);
    ~NavigationFontFace() override;

    [[nodiscard]] const uikit_text::FontFaceValue& face() const { return face_; }
    void setFace(const uikit_text::FontFaceValue& face);

    // The principal title item while it is shown, else null.
    [[nodiscard]] QQuickItem* principalItem() const;

Q_SIGNALS:
    void faceChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void apply();
    void updatePrincipal();

    uikit_text::FontFaceValue face_;
    NavigationTitleObserver* observer_ = nullptr;
    QPointer<QQuickItem> principal_;
    WindowToolbar* toolbar_ = nullptr;
    // Null once the toolbar's destruction began.
    QPointer<QObject> toolbarPresence_;
};

}  // namespace quorla::ui
