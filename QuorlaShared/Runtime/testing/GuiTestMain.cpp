#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

#include "Runtime/testing/DrainAfterEachTest.h"

namespace {

constexpr char kEmojiFontFile[] = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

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
    testing::UnitTest::GetInstance()->listeners().Append(new quorla::runtime::DrainAfterEachTest);
    return RUN_ALL_TESTS();
}
