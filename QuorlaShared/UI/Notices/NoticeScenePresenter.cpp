#include "UI/Notices/NoticeScenePresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantMap>
#include <QtDebug>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "UI/Environment/Env.h"
#include "UI/Navigation/WindowToolbar.h"
#include "UI/Notices/NoticeState.h"
#include "UI/Notices/NoticeStore.h"
#include "UIKitText/FontFaceValue.h"

namespace quorla::ui {
namespace {

// The window's content area in scene coordinates: below the bar of the window's toolbar, or the
// whole window without one.
QRectF contentAreaOf(QQuickWindow& window) {
    QQuickItem* content = window.contentItem();
    if (WindowToolbar* toolbar = WindowToolbar::nearest(content)) {
        const qreal bar = toolbar->barHeight();
        return toolbar->mapRectToScene(
            QRectF(0, bar, toolbar->width(), std::max<qreal>(toolbar->height() - bar, 0)));
    }
    return QRectF(0, 0, content->width(), content->height());
}

QString toneName(NoticeTone tone) {
    switch (tone) {
        case NoticeTone::normal:
            return QStringLiteral("normal");
        case NoticeTone::error:
            return QStringLiteral("error");
        case NoticeTone::success:
            return QStringLiteral("success");
    }
    return QStringLiteral("normal");
}

QVariantMap panelContent(const AppNotice& notice, const NoticeEnvironment& environment) {
    return {
        {QStringLiteral("id"), QVariant::fromValue<quint64>(notice.id)},
        {QStringLiteral("message"), QString::fromStdString(notice.message)},
        {QStringLiteral("dismissLabel"), QString::fromStdString(notice.dismissLabel)},
        {QStringLiteral("tone"), toneName(notice.tone)},
        {QStringLiteral("identifier"), QString::fromStdString(notice.accessibilityIdentifier)},
        {QStringLiteral("theme"), QVariant::fromValue(environment.theme)},
        {QStringLiteral("face"), QVariant::fromValue(uikit_text::FontFaceValue(
                                     environment.theme.theme().typography.fontFace))},
        {QStringLiteral("dynamicTypeSize"), QVariant::fromValue(environment.dynamicTypeSize)},
        {QStringLiteral("mirrored"), environment.layoutDirection == Qt::RightToLeft},
        {QStringLiteral("colorScheme"), QVariant::fromValue(environment.colorScheme)},
    };
}

}  // namespace

NoticeScenePresenter::NoticeScenePresenter(QQuickWindow& owner, std::shared_ptr<NoticeSlot> slot,
                                           std::shared_ptr<app_logic::AppLifecycleSource> activity,
                                           QQmlEngine& engine)
    : slot_(std::move(slot)), owner_(&owner), activity_(std::move(activity)) {
    // The panel inherits the window's environment (its reduce-motion setting) through its
    // parent, which it must have before its bindings first run.
    static_cast<void>(Env::of(owner.contentItem()));
    QQmlComponent component(&engine);
    component.setData("import Quorla.UI\nMacNoticePanel {}\n", QUrl());
    QObject* panel = component.beginCreate(engine.rootContext());
    if (panel == nullptr) {
        qWarning() << "the notice panel cannot be made:" << component.errorString();
    } else {
        panel->setParent(owner.contentItem());
        panel->setProperty("parent", QVariant::fromValue(owner.contentItem()));
        component.setInitialProperties(panel,
                                       {{QStringLiteral("presenter"), QVariant::fromValue(this)}});
        component.completeCreate();
        panel_ = panel;
    }
    connect(slot_.get(), &NoticeSlot::stateChanged, this,
            &NoticeScenePresenter::scheduleVisibility);
    connect(this, &NoticeScenePresenter::sourcesChanged, this,
            &NoticeScenePresenter::scheduleVisibility);
    layoutPanel();
    updateVisibility();
}

NoticeScenePresenter::~NoticeScenePresenter() {
    delete panel_;
}

void NoticeScenePresenter::registerStore(NoticeStore& store, const NoticeEnvironment& environment) {
    const std::set<QUuid> active = sourceIDs(slot_->state());
    std::erase_if(sources_, [&active](const auto& entry) {
        return entry.second.store.isNull() && !active.contains(entry.first);
    });
    sources_[store.sourceID()] =
        Source{.store = &store, .environment = environment, .announce = store.onAnnouncement()};
    store.moveToSlot(slot_);
    Q_EMIT sourcesChanged();
    updateVisibility();
}

void NoticeScenePresenter::updateHeight(double height) {
    if (!(height > 0) || std::abs(height - height_) <= 0.5) {
        return;
    }
    height_ = height;
    if (owner_) {
        layoutPanel();
    }
}

void NoticeScenePresenter::layoutPanel() {
    if (!owner_) {
        return;
    }
    const QRectF content = contentAreaOf(*owner_);
    const double width = std::min<double>(content.width(), kMaximumWidth);
    const QRectF geometry(content.center().x() - width / 2, content.top(), width, height_);
    if (geometry != geometry_) {
        geometry_ = geometry;
        Q_EMIT panelGeometryChanged();
    }
    updateVisibility();
}

void NoticeScenePresenter::updateVisibility() {
    updateCurrent();
    const NoticeState& state = slot_->state();
    if (std::holds_alternative<NoticeIdle>(state) || !owner_ || !owner_->isVisible() ||
        activity_->currentPhase() != app_logic::AppLifecyclePhase::active) {
        setShown(false);
        return;
    }
    setShown(true);
    if (const auto* displaying = std::get_if<NoticeDisplaying>(&state)) {
        announce(displaying->current);
    }
}

std::optional<NoticeEnvironment> NoticeScenePresenter::environment(const QUuid& sourceID) const {
    const auto found = sources_.find(sourceID);
    if (found == sources_.end()) {
        return std::nullopt;
    }
    return found->second.environment;
}

void NoticeScenePresenter::detach() {
    slot_->dismiss(std::nullopt, std::nullopt);
    delete panel_;
    setShown(false);
}

void NoticeScenePresenter::dismissNotice(quint64 id) {
    slot_->dismiss(id, std::nullopt);
}

void NoticeScenePresenter::scheduleVisibility() {
    // The context object stands for a weak reference: a presenter gone by then runs nothing.
    QTimer::singleShot(0, this, &NoticeScenePresenter::updateVisibility);
}

void NoticeScenePresenter::setShown(bool shown) {
    if (shown != shown_) {
        shown_ = shown;
        Q_EMIT shownChanged();
    }
}

void NoticeScenePresenter::updateCurrent() {
    std::optional<Shown> next;
    QVariant content;
    if (const auto* displaying = std::get_if<NoticeDisplaying>(&slot_->state())) {
        if (auto found = environment(displaying->current.sourceID)) {
            content = panelContent(displaying->current.notice, *found);
            next = Shown{.id = displaying->current.notice.id, .environment = std::move(*found)};
        }
    }
    if (next != shownNotice_) {
        shownNotice_ = std::move(next);
        current_ = std::move(content);
        Q_EMIT currentChanged();
    }
}

void NoticeScenePresenter::announce(const ScheduledNotice& displayed) {
    if (announcedNoticeID_ == displayed.notice.id) {
        return;
    }
    const auto found = sources_.find(displayed.sourceID);
    if (found == sources_.end()) {
        return;
    }
    announcedNoticeID_ = displayed.notice.id;
    if (found->second.announce) {
        found->second.announce(displayed.notice.message);
    }
}

}  // namespace quorla::ui
