// The desktop's settings portal for tests: org.freedesktop.portal.Settings on its own connection
// to a test bus, answering Read from the settings it holds and sending SettingChanged on demand.
#pragma once

#include <memory>
#include <string>

#include <QVariant>

namespace quorla::desktop_portal::testing {

class FakeSettingsPortal {
public:
    // Connects to the bus at `address` and owns the portal's name there. Throws
    // `std::runtime_error` when it cannot.
    explicit FakeSettingsPortal(const std::string& address);
    ~FakeSettingsPortal();
    FakeSettingsPortal(const FakeSettingsPortal&) = delete;
    FakeSettingsPortal& operator=(const FakeSettingsPortal&) = delete;

    // What Read answers for the key from now on (an unknown key is the portal's NotFound error).
    void set(const QString& settingsNamespace, const QString& key, const QVariant& value);
    // Sets the value and sends SettingChanged.
    void change(const QString& settingsNamespace, const QString& key, const QVariant& value);
    // Reads from now on are answered only by `answerHeldReads`, with the value they found; the
    // held ones fail when the portal goes.
    void holdReads();
    void answerHeldReads();
    [[nodiscard]] int reads() const;

private:
    struct Served;
    std::unique_ptr<Served> served_;
};

}  // namespace quorla::desktop_portal::testing
