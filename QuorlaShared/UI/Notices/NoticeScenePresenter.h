// One window's notices: the shared slot of its stores, the panel over its content area that shows
// the slot's notice in its poster's look, and the announcement of each newly displayed notice.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUuid>
#include <QVariant>

#include "UI/Notices/NoticeEnvironment.h"
#include "UI/Notices/NoticeSlot.h"

class QQmlEngine;
class QQuickWindow;

namespace quorla::app_logic {
class AppLifecycleSource;
}

namespace quorla::ui {

class NoticeStore;

// Main thread only; made by the registry when the first store attaches to a window. The panel is
// a non-modal popup in the owner's overlay that never takes the focus, centred at the top of the
// content area (below the window's toolbar), at most 680 wide and `height` high. It shows while
// the slot displays or exits a notice, the owner is visible and the application active. Every
// change of the slot's state or of the sources updates the visibility one loop turn later.
class NoticeScenePresenter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the notice scene registry.")
    Q_PROPERTY(QRectF panelGeometry READ panelGeometry NOTIFY panelGeometryChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(QVariant current READ current NOTIFY currentChanged)

public:
    static constexpr double kMaximumWidth = 680;
    static constexpr double kInitialHeight = 120;

    // Creates the panel from `engine` in `owner`'s overlay, lays it out and updates visibility.
    NoticeScenePresenter(QQuickWindow& owner, std::shared_ptr<NoticeSlot> slot,
                         std::shared_ptr<app_logic::AppLifecycleSource> activity,
                         QQmlEngine& engine);
    ~NoticeScenePresenter() override;

    [[nodiscard]] const std::shared_ptr<NoticeSlot>& slot() const { return slot_; }
    [[nodiscard]] QQuickWindow* owner() const { return owner_; }
    [[nodiscard]] double height() const { return height_; }
    [[nodiscard]] std::optional<std::uint64_t> announcedNoticeID() const {
        return announcedNoticeID_;
    }
    // The panel popup; null once detached.
    [[nodiscard]] QObject* panel() const { return panel_; }

    // Replaces the store's source (released stores whose notices left the slot are dropped) and
    // moves the store onto this window's slot.
    void registerStore(NoticeStore& store, const NoticeEnvironment& environment);

    // The measured height of the padded card; ignored unless positive and more than 0.5 from the
    // current height.
    Q_INVOKABLE void updateHeight(double height);
    // Places the panel over the owner's content area, then updates visibility.
    void layoutPanel();
    // Shows or hides the panel and announces a newly displayed notice.
    void updateVisibility();
    [[nodiscard]] std::optional<NoticeEnvironment> environment(const QUuid& sourceID) const;
    // Dismisses the slot's notice and takes the panel down for good.
    void detach();

    // The card's dismissal: ends that notice, whichever store posted it.
    Q_INVOKABLE void dismissNotice(quint64 id);

    [[nodiscard]] QRectF panelGeometry() const { return geometry_; }
    [[nodiscard]] bool isShown() const { return shown_; }
    // The displayed notice whose source is registered, with that source's look ("id", "message",
    // "dismissLabel", "tone", "identifier", "theme", "face", "dynamicTypeSize", "mirrored",
    // "colorScheme"); undefined otherwise, also while a notice exits.
    [[nodiscard]] const QVariant& current() const { return current_; }

Q_SIGNALS:
    void panelGeometryChanged();
    void shownChanged();
    void currentChanged();
    void sourcesChanged();

private:
    struct Source {
        QPointer<NoticeStore> store;
        NoticeEnvironment environment;
        std::function<void(const std::string&)> announce;
    };
    struct Shown {
        std::uint64_t id;
        NoticeEnvironment environment;
        bool operator==(const Shown&) const = default;
    };

    void scheduleVisibility();
    void setShown(bool shown);
    void updateCurrent();
    void announce(const ScheduledNotice& displayed);

    std::shared_ptr<NoticeSlot> slot_;
    QPointer<QQuickWindow> owner_;
    std::shared_ptr<app_logic::AppLifecycleSource> activity_;
    QPointer<QObject> panel_;
    double height_ = kInitialHeight;
    std::optional<std::uint64_t> announcedNoticeID_;
    std::map<QUuid, Source> sources_;
    QRectF geometry_;
    bool shown_ = false;
    std::optional<Shown> shownNotice_;
    QVariant current_;
};

}  // namespace quorla::ui
