// Stand-in for libFuzzer's main when the build is not a fuzzing build: a deterministic run of
// mutated inputs built from the chosen target's seed corpus, so crashes surface in every test run.
#include "smoke_targets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Files are read in name order so that the same folder gives the same run each time; a file that
// can't be opened is skipped.
std::vector<std::string> loadCorpus(const QString &dir)
{
    std::vector<std::string> seeds;
    const QDir folder(dir);
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            seeds.push_back(f.readAll().toStdString());
    }
    // One empty seed stands in for an empty corpus, because main and mutate both take a remainder
    // by the number of seeds.
    if (seeds.empty())
        seeds.emplace_back();
    return seeds;
}

std::string mutate(std::string input, const std::vector<std::string> &seeds, std::mt19937 &rng)
{
    // One to four edits, each applied to the result of the one before.
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        // May equal the size, so an insertion can also append; the cases that take a range from
        // pos must first check that something lies after it.
        const size_t pos = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (rng() % 6) {
        case 0: // flip a byte
            if (!input.empty())
                input[rng() % input.size()] = char(rng() % 256);
            break;
        case 1: // cut
            input.resize(pos);
            break;
        case 2: { // splice in part of another seed
            const std::string &other = seeds[rng() % seeds.size()];
            if (!other.empty()) {
                const size_t from = rng() % other.size();
                // The length runs from 1 to what is left of the other seed: with 10 bytes and from
                // at 7, it is 1 to 3.
                input.insert(pos, other.substr(from, 1 + rng() % (other.size() - from)));
            }
            break;
        }
        case 3: // drop a range
            if (pos < input.size())
                input.erase(pos, 1 + rng() % (input.size() - pos));
            break;
        case 4: { // insert a syntax character the parsers care about
            static const char syntax[] = "{}[]()$\\^_\"':,*#`\n\t -";
            // The array's closing zero is left out of the choice.
            input.insert(pos, 1, syntax[rng() % (sizeof syntax - 1)]);
            break;
        }
        default: // duplicate a slice
            // substr copies the slice before the insertion moves the text it came from.
            if (pos < input.size())
                input.insert(pos, input.substr(pos, 1 + rng() % (input.size() - pos)));
            break;
        }
    }
    return input;
}

// Gives null for an unknown name, which main treats like a missing --target.
const SmokeTarget *findTarget(const char *name)
{
    for (const SmokeTarget &target : smokeTargets()) {
        if (std::strcmp(target.name, name) == 0)
            return &target;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number after --runs= gives 0 through atoi, and then only the unchanged
    // seeds run.
    int runs = 3000;
    QString corpus;
    const SmokeTarget *target = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--target=", 9) == 0)
            target = findTarget(argv[i] + 9);
        else if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--corpus=", 9) == 0)
            corpus = QString::fromLocal8Bit(argv[i] + 9);
    }
    if (!target) {
        std::fprintf(stderr, "usage: %s --target=<name>_fuzz [--runs=N] [--corpus=DIR]; targets:\n", argv[0]);
        for (const SmokeTarget &known : smokeTargets())
            std::fprintf(stderr, "  %s\n", known.name);
        return 2;
    }
    const std::vector<std::string> seeds = loadCorpus(corpus);
    // The fixed seed makes a failure repeatable with the same corpus and run count. The standard
    // fixes this generator's sequence, and mutate uses plain remainders because library
    // distributions may differ between platforms.
    std::mt19937 rng(20261214);
    // Each seed runs unchanged first, so a failure here needs no mutation to explain it.
    for (const std::string &seed : seeds)
        target->run(reinterpret_cast<const uint8_t *>(seed.data()), seed.size());
    for (int i = 0; i < runs; ++i) {
        // Takes the seeds in turn: with 3 seeds, runs 0, 3 and 6 start from the first. mutate
        // works on its own copy, so edits don't build up between runs.
        const std::string input = mutate(seeds[size_t(i) % seeds.size()], seeds, rng);
        target->run(reinterpret_cast<const uint8_t *>(input.data()), input.size());
    }
    // Reached only when no input stopped the process; 3000 runs over 5 seeds report 3005.
    std::printf("%d inputs without a crash\n", runs + int(seeds.size()));
    return 0;
}
