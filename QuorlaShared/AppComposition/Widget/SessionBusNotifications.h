// The carrier of the notifications that the application's processes post to one another: a
// broadcast signal on the user's session bus whose one argument is the notification's name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QString>

class QDBusMessage;

namespace quorla::app_composition {

// Where the signal is sent from. D-Bus member names cannot hold "." or "-", so the notification's
// name travels as the argument of one member.
inline constexpr char kSessionBusNotificationPath[] = "/app/quorla/Notifications";
inline constexpr char kSessionBusNotificationInterface[] = "app.quorla.Notifications";
inline constexpr char kSessionBusNotificationMember[] = "Posted";

// Whether a post returns once the signal has left this process (one blocking round trip to the
// bus), for a process that may exit right after posting, or as soon as it is queued.
enum class SessionBusDelivery { queued, flushed };

// Broadcasts `name` on the session bus. Without a session bus nothing is sent, and the first such
// post of the process warns. Any thread.
void postOnSessionBus(const std::string& name, SessionBusDelivery delivery);

// Whose posts a receiver hears: a process that already acts on its own changes directly hears only
// the other processes, so it does not act twice on one change.
enum class SessionBusSenders { anyProcess, otherProcesses };

// Hears the posts of one name on the session bus from `listen` until destroyed. The bus filters
// by the argument and the receiver compares it again, so another name never reaches `onPosted`.
// Lives on the main thread, where `onPosted` runs.
class SessionBusNotificationReceiver final : public QObject {
    Q_OBJECT

public:
    // None, with nothing registered, without a session bus.
    [[nodiscard]] static std::unique_ptr<SessionBusNotificationReceiver> listen(
        const std::string& name, std::function<void()> onPosted,
        SessionBusSenders senders = SessionBusSenders::anyProcess);
    ~SessionBusNotificationReceiver() override;

private Q_SLOTS:
    void receive(const QString& name, const QDBusMessage& message);

private:
    SessionBusNotificationReceiver(QString name, std::function<void()> onPosted,
                                   SessionBusSenders senders);

    QString name_;
    SessionBusSenders senders_;
    std::function<void()> onPosted_;
};

}  // namespace quorla::app_composition
