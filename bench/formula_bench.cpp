// The figure engine's readers beside node libraries, in one run:
// - expressions: five typical functions parsed once and evaluated at 1 000 000 points each,
//   beside mathjs (compile().evaluate) and expr-eval on the same functions, the fastest of five
//   rounds in CPU time on each side;
// - formulas: every $…$ formula of the answer corpus parsed and laid out at size 40 (measured
//   text and hand-drawn strokes, no ink emitted), beside KaTeX renderToString on the same list.
//   The work differs: KaTeX writes HTML, ours measures text and places wobbled strokes.
#include "node_reference.h"

#include <whiteboard/engine/figures/expr.h>
#include <whiteboard/engine/figures/math_layout.h>
#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/wb_fonts.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

using namespace ivra;
using namespace ivra::whiteboard;

namespace {

const QString kNodeDir = QStringLiteral(IVRA_BENCH_NODE_DIR);
constexpr int kPoints = 1'000'000;

const char *const kFunctions[]
    = { "sin(x) + x^2 / 4", "2x^3 - 3x + 1", "sqrt(abs(x)) * cos(2x)", "exp(-x^2 / 2)", "ln(x^2 + 1) - 1 / (x + 3)" };

double expressionsPerSecond()
{
    std::vector<ParsedExpr> parsed;
    for (const char *f : kFunctions) {
        std::optional<ParsedExpr> expr = parseExpr(QString::fromUtf8(f));
        if (!expr)
            qFatal("the benchmark's function does not parse: %s", f);
        parsed.push_back(std::move(*expr));
    }
    // The fastest of five rounds in CPU time, as on the node side: on a busy machine wall time
    // counts the waits for a core.
    const auto cpuSeconds = [] {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };
    double sum = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 5; ++round) {
        const double start = cpuSeconds();
        for (const ParsedExpr &p : parsed)
            for (int i = 0; i < kPoints; ++i)
                sum += p.eval(-10 + 20.0 * i / kPoints);
        best = std::min(best, cpuSeconds() - start);
    }
    std::printf("expressions: checksum %.6g\n", sum / 5);
    return double(parsed.size()) * kPoints / best;
}

QStringList corpusFormulas()
{
    static const QRegularExpression inline_(QStringLiteral("\\$([^$]+)\\$"));
    QStringList out;
    const QDir dir(QStringLiteral(IVRA_ANSWER_CORPUS));
    for (const QString &name : dir.entryList({ QStringLiteral("answer_*.txt") }, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = inline_.globalMatch(text); it.hasNext();)
            out << it.next().captured(1);
    }
    return out;
}

double formulasPerSecond(const QStringList &formulas)
{
    BoardLayout board(1000, false, WbPalette::fromBrand(QColor(0x1A, 0x23, 0x7E)));
    Fig fig { board, 0 };
    int rounds = 0;
    double width = 0;
    QElapsedTimer timer;
    timer.start();
    // Each formula gets its own layout, as on the board, so the width cache starts empty.
    while (timer.elapsed() < 1000 || rounds < 3) {
        for (const QString &f : formulas) {
            MathLayout math(fig);
            width += math.layout(fgMathParse(f), 40).w;
        }
        ++rounds;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("formulas: %lld laid out, total width %.0f\n", static_cast<long long>(formulas.size()), width / rounds);
    return rounds * double(formulas.size()) / seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    WbFonts::preload();

    const double ours = expressionsPerSecond();
    const bench::NodeRun expr
        = bench::runNodeReference(kNodeDir, QStringLiteral("mathjs"), QStringLiteral("formula_reference.mjs"),
            { QStringLiteral("expressions"), QString::number(kPoints) }, "formula_bench");
    std::printf("expressions: ours %.3g evaluations/s\n", ours);
    if (!expr.skipped.isEmpty()) {
        std::printf("expressions: reference skipped: %s\n", qPrintable(expr.skipped));
    } else {
        const QJsonObject mathjs = expr.out.value("mathjs").toObject();
        const QJsonObject exprEval = expr.out.value("exprEval").toObject();
        const double m = mathjs.value("perSecond").toDouble();
        const double e = exprEval.value("perSecond").toDouble();
        std::printf("expressions: mathjs %s %.3g/s, expr-eval %s %.3g/s (node %s)\n",
            qPrintable(mathjs.value("version").toString()), m, qPrintable(exprEval.value("version").toString()), e,
            qPrintable(expr.out.value("node").toString()));
        std::printf("expressions: ratio %.1f beside the faster of the two (goal 10)\n", ours / std::max(m, e));
    }

    const QStringList formulas = corpusFormulas();
    const double laid = formulasPerSecond(formulas);
    std::printf("formulas: ours %.3g formulas/s\n", laid);
    QTemporaryDir tmp;
    const QString list = tmp.filePath(QStringLiteral("formulas.json"));
    QFile out(list);
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(QJsonArray::fromStringList(formulas)).toJson(QJsonDocument::Compact));
    out.close();
    const bench::NodeRun tex = bench::runNodeReference(kNodeDir, QStringLiteral("katex"),
        QStringLiteral("formula_reference.mjs"), { QStringLiteral("formulas"), list }, "formula_bench");
    if (!tex.skipped.isEmpty()) {
        std::printf("formulas: reference skipped: %s\n", qPrintable(tex.skipped));
    } else {
        const QJsonObject katex = tex.out.value("katex").toObject();
        const double k = katex.value("perSecond").toDouble();
        std::printf("formulas: KaTeX %s renderToString %.3g/s; ratio %.1f (goal 3)\n",
            qPrintable(katex.value("version").toString()), k, laid / k);
    }
    return 0;
}
