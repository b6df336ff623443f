/*
 * Claims a depth in the header of the sheet around it by registering a layer without items, which
 * keeps the items of shallower screens out of the row. Changes of depth or of the surrounding host
 * both end in declare, which moves the layer from the old host to the new one.
 */
#include "UI/Navigation/SheetPushedScreen.h"

#include "UI/Environment/Env.h"
#include "UI/Navigation/SheetHeaderHost.h"

namespace quorla::ui {

SheetPushedScreen::SheetPushedScreen(QQuickItem* parent) : QQuickItem(parent) {}

SheetPushedScreen::~SheetPushedScreen() {
    Env::disconnectFromOwn(this);
    if (hostPresence_) {
        host_->removeLayer(this);
    }
}

void SheetPushedScreen::setDepth(int depth) {
    if (depth != depth_) {
        depth_ = depth;
        Q_EMIT depthChanged();
        declare();
    }
}

void SheetPushedScreen::componentComplete() {
    QQuickItem::componentComplete();
    connect(Env::of(this), &Env::sheetHeaderHostChanged, this, &SheetPushedScreen::declare);
    declare();
}

void SheetPushedScreen::declare() {
    // A depth set while the component is still being created is only stored; componentComplete
    // declares it.
    if (!isComponentComplete()) {
        return;
    }
    Env* env = Env::of(this);
    env->setSheetHeaderDepth(depth_);
    auto* host = qobject_cast<SheetHeaderHost*>(env->sheetHeaderHost());
    if (host != nullptr && host->presence() == nullptr) {
        host = nullptr;
    }
    // host_ is a raw pointer, so the earlier host is called only while its presence object still
    // exists.
    if (hostPresence_ && host_ != host) {
        host_->removeLayer(this);
    }
    host_ = host;
    hostPresence_ = host != nullptr ? host->presence() : nullptr;
    if (host_ != nullptr) {
        host_->setLayer(this, depth_, {});
    }
}

}  // namespace quorla::ui
