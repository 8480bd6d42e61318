#include "snapshot_fixture.h"

#include <QFileInfo>

using namespace ivra::widgets;
using namespace ivra::widgets::test;

namespace {

QString referenceDir()
{
    return QStringLiteral(IVRA_WIDGETS_SNAPSHOT_DIR);
}

// How far the picture is from the reference: the share of pixels off by more than 48 in any
// channel, so font rendering may differ a little between machines but a moved or missing part
// does not pass.
double differingShare(const QImage &actual, const QImage &reference)
{
    if (actual.size() != reference.size())
        return 1;
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            const int worst = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
            if (worst > 48)
                ++differing;
        }
    }
    return double(differing) / double(a.width() * a.height());
}

using WidgetSnapshotTest = SnapshotTest;

} // namespace

TEST_F(WidgetSnapshotTest, EveryKindAndFamilyMatchesItsReference)
{
    const bool update = qEnvironmentVariableIsSet("IVRA_UPDATE_SNAPSHOTS");
    // In the build tree: the process's temporary folder goes when it ends.
    const QString failures = QStringLiteral(IVRA_SCREENSHOT_DIR "/widget-snapshot-failures");
    for (const QString &lang : { QStringLiteral("en"), QStringLiteral("ar") }) {
        // The signed-out payload carries no texts: they come from the device's language.
        QLocale::setDefault(QLocale(lang));
        for (const bool signedIn : { true, false }) {
            const IvraPayload payload = signedIn ? signedInPayload(lang) : signedOutPayload();
            for (const IvraWidgetKind &kind : ivraWidgetKinds()) {
                for (const IvraFamily family : kind.families) {
                    const QString name = QStringLiteral("%1_%2_%3_%4.png")
                                             .arg(kind.word, ivraFamilyName(family),
                                                 signedIn ? QStringLiteral("in") : QStringLiteral("out"), lang);
                    const QImage image = render(kind.id, family, payload).image;
                    const QString path = referenceDir() + u'/' + name;
                    if (update) {
                        ASSERT_TRUE(image.save(path)) << path.toStdString();
                        continue;
                    }
                    const QImage reference(path);
                    ASSERT_FALSE(reference.isNull()) << "no reference " << path.toStdString();
                    const double share = differingShare(image, reference);
                    if (share > 0.01) {
                        QDir().mkpath(failures);
                        image.save(failures + u'/' + name);
                    }
                    EXPECT_LE(share, 0.01)
                        << name.toStdString() << " differs; the picture is in " << failures.toStdString();
                }
            }
        }
    }
}
