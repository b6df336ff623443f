#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

#include "Runtime/testing/DrainAfterEachTest.h"
#include "Runtime/testing/TestExit.h"
#include "Runtime/testing/TestHangWatch.h"

namespace {

constexpr char kEmojiFontFile[] = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Frees what Qt Quick still holds of the last test's windows once every test has ended, so the
// leak check sees none of it. The software scene graph has one render context for all windows;
// the textures of a window's images (a QPixmap sharing the image's pixels, the tinted images of
// UI/Components/TintedImageProvider among them) are queued there when their item or engine goes
// and freed only at the end of the next frame's sync (QSGRenderContext::endSync), of any window.
// After the last test no window renders again, so Qt keeps them to the process's end and never
// frees them: one frame of a window of our own frees them, and its destruction purges Qt Quick's
// cache of unused images.
// False when the window never showed, so nothing was freed.
bool releaseSceneGraphLeftovers() {
    QQuickWindow window;
    window.resize(1, 1);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!window.isExposed() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!window.isExposed()) {
        std::fputs("releaseSceneGraphLeftovers: the window was never shown\n", stderr);
        return false;
    }
    // A grab renders a frame at once, its sync included.
    static_cast<void>(window.grabWindow());
    window.hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

}  // namespace

// Tests of fonts, colours and views run inside a GUI application whose platform, renderer, DPI
// and fonts are pinned, so every machine measures and draws the same.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_FONT_DPI", "96");
    QGuiApplication application(argc, argv);
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(kEmojiFontFile)) < 0) {
        std::fprintf(stderr, "cannot load %s (scripts/install-deps installs it)\n", kEmojiFontFile);
        return 1;
    }
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    testing::InitGoogleTest(&argc, argv);
    quorla::runtime::watchForHangs();
    testing::UnitTest::GetInstance()->listeners().Append(new quorla::runtime::DrainAfterEachTest);
    const int testsResult = RUN_ALL_TESTS();
    const bool released = releaseSceneGraphLeftovers();
    return quorla::runtime::testExitCode(released ? testsResult : 1);
}
