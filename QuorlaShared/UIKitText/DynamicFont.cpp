/*
 * Hands a font face down a tree of attached objects: a scope with a face of its own keeps it, and
 * the others copy their parent's.
 */
#include "UIKitText/DynamicFont.h"

namespace quorla::uikit_text {

DynamicFont::DynamicFont(QObject* attachee) : PropagatingAttached(attachee) {
    attach();
}

DynamicFont* DynamicFont::qmlAttachedProperties(QObject* object) {
    return new DynamicFont(object);
}

void DynamicFont::setFace(const FontFaceValue& face) {
    isExplicit_ = true;
    update(face);
}

void DynamicFont::resetFace() {
    isExplicit_ = false;
    // Takes the parent's face at once instead of waiting for its next change.
    attachedParentChanged();
}

void DynamicFont::attachedParentChanged() {
    if (isExplicit_) {
        return;
    }
    const auto* parent = static_cast<DynamicFont*>(attachedParent());
    update(parent != nullptr ? parent->face_ : FontFaceValue());
}

void DynamicFont::update(const FontFaceValue& face) {
    // An unchanged face ends the walk here, so the scopes below are not visited.
    if (face_ == face) {
        return;
    }
    face_ = face;
    Q_EMIT faceChanged();
    // Children with an explicit face return early, which shields their own subtrees too.
    for (PropagatingAttached* child : attachedChildren()) {
        static_cast<DynamicFont*>(child)->attachedParentChanged();
    }
}

}  // namespace quorla::uikit_text
