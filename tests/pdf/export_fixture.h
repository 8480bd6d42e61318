#pragma once

#include "pdf_reader.h"

#include <pdf/api/pdf_sharing.h>

#include <ui/device/fake_device.h>

#include <media/fake_media.h>

#include <core/temp_folder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace ivra::pdf::test {

// Exports run against fake pickers and launchers; the save dialog answers with a file in a
// temporary folder, and each file written is held to a real PDF checker and renderer.
class ExportFixture : public ::testing::Test {
protected:
    // Exports render into the temporary folder first; that is one of this test's own.
    ExportFixture()
        : m_savedTmpDir(qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt)
    {
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    }
    ~ExportFixture() override
    {
        if (m_savedTmpDir)
            qputenv("TMPDIR", *m_savedTmpDir);
        else
            qunsetenv("TMPDIR");
    }

    // The next save dialog answers with this file of the temporary folder.
    QString saveAs(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        m_media->fakeFilePicker().enqueueSave(std::optional<QString>(path));
        return path;
    }

    // Where exports render: the program's own temporary folder, inside the test's.
    [[nodiscard]] static QString renderFolder() { return ownTempFolder().value(); }

    static Result<void> run(QCoro::Task<Result<void>> task) { return QCoro::waitFor(std::move(task)); }
    // The fake save dialog and launcher, as an export is handed them.
    [[nodiscard]] PdfSharing sharing() { return sharingFrom(*m_media, *m_device); }

    // The file's bytes, after qpdf found no fault in it and pdftoppm drew its first page as the
    // file's own first bitmap (up to the renderer's sub-pixel resampling).
    QByteArray checkedPdf(const QString &path, int pageCount)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        QString output;
        EXPECT_EQ(runTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), path }, &output), 0)
            << output.toStdString();
        const QList<QImage> pages = pdfPageImages(bytes);
        EXPECT_EQ(pages.size(), pageCount);
        const QString rendered = m_dir.filePath(QStringLiteral("first"));
        EXPECT_EQ(runTool(QStringLiteral("pdftoppm"),
                      { QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-f"), QStringLiteral("1"),
                          QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                          QStringLiteral("-png"), path, rendered },
                      &output),
            0)
            << output.toStdString();
        const QImage drawn(rendered + QStringLiteral(".png"));
        EXPECT_EQ(drawn.size(), QSize(1190, 1684));
        if (!pages.isEmpty()) {
            EXPECT_EQ(unexplainedPixels(drawn, pages.first(), 2), 0);
        }
        return bytes;
    }

    ui::ScopedFakeDevice m_device;
    media::ScopedFakeMedia m_media;
    QTemporaryDir m_dir;
    QTemporaryDir m_temp;
    std::optional<QByteArray> m_savedTmpDir;
};

} // namespace ivra::pdf::test
