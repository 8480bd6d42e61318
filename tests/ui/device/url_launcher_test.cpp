/*
 * Sends a table of links through DesktopUrlLauncher while a recording object stands in as the
 * handler for each listed scheme, so a link that opens is noted down instead of starting a browser
 * or mail program. For each link the answer of canLaunch, the answer of launch and the number of
 * URLs recorded must agree. Handlers are registered for the whole process, so they are set before
 * the loop and taken away after it.
 */
#include <ui/device/desktop_url_launcher.h>

#include <core/log.h>

#include <QDesktopServices>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::ui;

namespace {

// Catches what QDesktopServices would hand to the system, for every scheme in the table.
class Catcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // setUrlHandler finds this slot by the string "open", so a rename here compiles and then
    // catches nothing.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

TEST(UrlLauncherTest, OpensOnlyWebMailAndLocalFiles)
{
    struct Case {
        const char *url;
        bool opens;
    };
    const Case cases[] = {
        { "https://apps.example.com/app/id1", true },
        { "http://example.com/a?b=c", true },
        { "HTTPS://EXAMPLE.COM", true },
        { "mailto:help@example.com", true },
        { "file:///tmp/lecture.pdf", true },
        { "javascript:alert(1)", false },
        { "JavaScript:alert(document.cookie)", false },
        { "data:text/html,<script>alert(1)</script>", false },
        { "ivraai://w?action=tutor", false },
        { "intent://scan#Intent;end", false },
        { "https://", false },
        { "mailto:", false },
        { "file://server/share/x", false },
        { "example.com", false },
        { "", false },
    };
    Catcher catcher;
    const QStringList schemes { "http", "https", "mailto", "file", "javascript", "data", "ivraai", "intent" };
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");

    DesktopUrlLauncher launcher;
    LogCapture logs;
    for (const Case &c : cases) {
        catcher.opened.clear();
        const QUrl url(QString::fromUtf8(c.url));
        EXPECT_EQ(launcher.canLaunch(url), c.opens) << c.url;
        EXPECT_EQ(launcher.launch(url), c.opens) << c.url;
        EXPECT_EQ(catcher.opened.size(), c.opens ? 1 : 0) << c.url;
    }
    EXPECT_TRUE(logs.contains(QStringLiteral("refused a javascript link")));
    EXPECT_FALSE(logs.contains(QStringLiteral("alert"))); // never the link itself

    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

#include "url_launcher_test.moc"
