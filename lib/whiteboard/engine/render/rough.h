#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <span>
#include <vector>

namespace ivra::whiteboard {

// Hand-drawn strokes as plain points, made into a path once they are complete. Each run is one
// stroke: its samples are joined by quadratic pieces through their midpoints, or by straight
// pieces for a plain polyline. Clearing keeps the storage, so a buffer reused for stroke after
// stroke allocates nothing once it has grown.
class RoughPoints {
public:
    struct Run {
        int end = 0; // one past the run's last point
        bool smooth = true;
    };

    void clear()
    {
        m_size = 0;
        m_runs.clear();
    }
    [[nodiscard]] bool isEmpty() const { return m_runs.empty(); }
    [[nodiscard]] std::span<const QPointF> points() const { return { m_store.data(), size_t(m_size) }; }
    [[nodiscard]] const std::vector<Run> &runs() const { return m_runs; }

    // Room for a new run of at most `most` points, written from the pointer returned; end() then
    // takes the first `count` of them as the run (at least two).
    [[nodiscard]] QPointF *begin(int most)
    {
        if (m_store.size() < size_t(m_size) + size_t(most))
            grow(most);
        return m_store.data() + m_size;
    }
    void end(int count, bool smooth)
    {
        m_size += count;
        m_runs.push_back({ m_size, smooth });
    }
    // Room for `count` working values of the stroke being made, kept like the points.
    [[nodiscard]] double *scratch(int count)
    {
        if (m_scratch.size() < size_t(count))
            m_scratch.resize(std::max(size_t(count), 2 * m_scratch.size()));
        return m_scratch.data();
    }

    // Every run, in order, as one path (winding fill: overlapping outlines fill as a whole).
    [[nodiscard]] QPainterPath path() const;

private:
    void grow(int most);

    std::vector<QPointF> m_store; // its size is the capacity: it only grows
    int m_size = 0;
    std::vector<Run> m_runs;
    std::vector<double> m_scratch;
};

// Hand-drawn versions of exact shapes. Each result depends only on its arguments and the seed,
// so a board laid out twice is drawn the same. Lengths are board units. Every shape comes as a
// path and, for callers that make many, appended to a reused point buffer.
class Rough {
public:
    // Every contour walked at about `step` spacing and pushed sideways by two smooth waves and a
    // slant of up to amp; closed contours run on past their start by `overlap` of their length.
    [[nodiscard]] static QPainterPath wobble(
        const QPainterPath &source, double amp, int seed, double overlap = 0.06, double step = 9);
    [[nodiscard]] static QPainterPath line(QPointF a, QPointF b, int seed, double amp = 1.1);
    // Four separate strokes crossing at the corners.
    [[nodiscard]] static QPainterPath rect(const QRectF &rect, int seed);
    [[nodiscard]] static QPainterPath roundRect(const QRectF &rect, int seed, double radius = 14);
    // The ellipse's outline wobbled as wobble() does it, without making the exact path first.
    [[nodiscard]] static QPainterPath ellipse(
        const QRectF &rect, int seed, double amp = 1.2, double overlap = 0.06, double step = 9);
    [[nodiscard]] static QPainterPath wavyLine(
        double x0, double x1, double y, int seed, double amp = 3.2, double wave = 46);
    [[nodiscard]] static QPainterPath arrow(QPointF a, QPointF b, int seed);

    static void line(RoughPoints &out, QPointF a, QPointF b, int seed, double amp = 1.1);
    static void rect(RoughPoints &out, const QRectF &rect, int seed);
    static void roundRect(RoughPoints &out, const QRectF &rect, int seed, double radius = 14);
    static void ellipse(
        RoughPoints &out, const QRectF &rect, int seed, double amp = 1.2, double overlap = 0.06, double step = 9);
    static void wavyLine(
        RoughPoints &out, double x0, double x1, double y, int seed, double amp = 3.2, double wave = 46);
    static void arrow(RoughPoints &out, QPointF a, QPointF b, int seed);

    // The shapes are worked out eight doubles at a time where the processor has AVX-512, four
    // where it has AVX2 and two otherwise, with the same results to the bit; tests compare the
    // ways. widestVectors() is the most the processor takes; useVectors() picks up to that many.
    [[nodiscard]] static int widestVectors();
    static void useVectors(int doubles);
};

} // namespace ivra::whiteboard
