// A virtual X server for the tests that use the program as a person does on a desktop without a
// window manager: nothing gives a window the keyboard unless the test asks.
#pragma once

#include <optional>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace quorla::app::testing {

// One pixel of a window as the X server holds it, 8 bits a channel.
struct ScreenPixel {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const ScreenPixel&) const = default;
};

// Xvfb on a free display number (1280x900, 24 bits, no TCP), ended with the object.
// Throws std::runtime_error when it does not start. xdotool and xmessage run against it.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":<number>", for DISPLAY.
    [[nodiscard]] const QString& name() const { return name_; }

    // xdotool's standard output, trimmed; none when it failed or did not end within a minute.
    [[nodiscard]] std::optional<QString> xdotool(const QStringList& arguments) const;
    // The window that has the keyboard: none while nobody has it (the pointer's root, as with no
    // window manager nothing gives focus).
    [[nodiscard]] std::optional<QString> focusedWindow() const;
    // The shown windows whose name is exactly `name`.
    [[nodiscard]] std::vector<QString> shownWindowsNamed(const QString& name) const;
    // The pixel at (`x`, `y`) of `window` as its dump (xwd) shows it; none when the window is gone
    // or the point lies outside it.
    [[nodiscard]] std::optional<ScreenPixel> windowPixel(const QString& window, int x, int y) const;
    // A window of another program (xmessage), shown until the display ends; its id, none when the
    // program ended or its window was not shown within a minute.
    [[nodiscard]] std::optional<QString> openOtherWindow(const QString& name);

private:
    // Starts Xvfb on `display`; false when another server holds that number.
    [[nodiscard]] bool startedOn(int display);

    QProcess server_;
    QString name_;
    std::vector<std::unique_ptr<QProcess>> others_;
};

}  // namespace quorla::app::testing
