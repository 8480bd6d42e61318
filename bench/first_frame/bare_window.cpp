// The reference for first_frame_bench: an empty Qt window that says when it first painted, in
// the same words as the app's screenshot mode.
#include <core/loaded_objects.h>
#include <core/peak_memory.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow final : public QWidget {
public:
    explicit BareWindow(QElapsedTimer started)
        : m_started(started)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (m_painted)
            return;
        m_painted = true;
        std::fprintf(stderr, "First frame painted after %lld ms (peak memory %.1f MB, %d shared objects)\n",
            m_started.elapsed(), double(ivra::peakResidentBytes()) / 1e6, ivra::loadedSharedObjects());
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QElapsedTimer m_started;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    BareWindow window(started);
    window.resize(1280, 900);
    window.show();
    return app.exec();
}
