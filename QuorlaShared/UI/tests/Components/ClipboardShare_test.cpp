/*
 * Shares texts and links through ClipboardShare and reads the result back from the application's
 * real clipboard. That clipboard is shared by all the tests here, so the first three put a known
 * earlier content on it before the call they check. The last test makes the same calls from QML.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include "UI/Components/ClipboardShare.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

const QString kClipboardUriList = QStringLiteral("text/uri-list");

// The clipboard owns the returned data, so fetch it again after each share instead of keeping the
// reference. Null data fails the test but yields an empty object, so the caller can carry on
// without dereferencing null.
const QMimeData& clipboardShareData() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_NE(data, nullptr);
    static const QMimeData empty;
    return data != nullptr ? *data : empty;
}

TEST(ClipboardShareTest, ATextIsPutOnTheClipboardExactlyAndAloneAsPlainText) {
    // Leaves a link behind, so that a text share which failed to clear it would be caught by the
    // URL check below.
    ClipboardShare::shareURL(QUrl(QStringLiteral("https://example.com/earlier")));
    const QString text =
        QStringLiteral("I moved our group to “Team” on Quorla.\n1. Install Quorla:\n\nhttps://x\n");

    ClipboardShare::shareText(text);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_FALSE(clipboardShareData().hasUrls()) << "the earlier link is gone";
}

TEST(ClipboardShareTest, ALinkIsPutOnTheClipboardAsTextAndAsTheOneURLOfAList) {
    struct Case {
        const char* name;
        QUrl url;
        QString text;
    };
    // The second row shows the encoding: in the text the space becomes %20 and é becomes its UTF-8
    // bytes, %C3%A9, while the URL list must still equal the original QUrl.
    const Case cases[] = {
        {"plain", QUrl(QStringLiteral("https://example.com/i/abc")),
         QStringLiteral("https://example.com/i/abc")},
        {"encoded", QUrl(QStringLiteral("https://example.com/i/a b?x=é")),
         QStringLiteral("https://example.com/i/a%20b?x=%C3%A9")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ClipboardShare::shareText(QStringLiteral("earlier"));

        ClipboardShare::shareURL(each.url);

        const QMimeData& data = clipboardShareData();
        EXPECT_EQ(data.text(), each.text);
        EXPECT_EQ(data.urls(), QList<QUrl>{each.url});
        EXPECT_TRUE(data.formats().contains(kClipboardUriList));
    }
}

TEST(ClipboardShareTest, AnEmptyOrInvalidLinkLeavesTheClipboardAsItWas) {
    // The first URL is empty; the second is invalid because its IPv6 bracket is never closed.
    for (const QUrl& url : {QUrl(), QUrl(QStringLiteral("http://[::1"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        ClipboardShare::shareText(QStringLiteral("kept"));

        ClipboardShare::shareURL(url);

        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        EXPECT_FALSE(clipboardShareData().hasUrls());
    }
}

TEST(ClipboardShareTest, QmlReachesBothThroughTheSingleton) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Item { objectName: \"caller\"\n"
                       "  function text() { ClipboardShare.shareText(\"Join us\") }\n"
                       "  function link() {\n"
                       "    ClipboardShare.shareURL(\"https://example.com/i/abc\") } }"));
    QQuickItem* caller = scope.item(QStringLiteral("caller"));
    ASSERT_NE(caller, nullptr);

    // The function exists only in QML, so it is called by name. It runs before invokeMethod
    // returns, so the clipboard can be read at once.
    QMetaObject::invokeMethod(caller, "text");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Join us"));

    QMetaObject::invokeMethod(caller, "link");
    EXPECT_EQ(clipboardShareData().urls(),
              QList<QUrl>{QUrl(QStringLiteral("https://example.com/i/abc"))});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.com/i/abc"));
}

}  // namespace
}  // namespace quorla::ui
