/*
 * Keeps the questionnaire as a constant table and holds the rule for what a tap does to a page's
 * flags. Rows refer to each other by route string, so the path through the pages is data: a page
 * is looked up by its route, and next and backTo name the pages around it. The table is built once
 * and then only read, which lets callers hold pointers and references to its rows.
 */
#include "questionnaire_table.h"

#include <ui/text/icons.h>

namespace ivra::legacy {

namespace {

// Fields left out of a row take the defaults in QuestionnairePage: ext6 names no back, so it pops.
// Designated initialisers must keep the order in which the struct declares its fields. Following
// next from extr2 gives ext3, ext5, ext6, extr7, extr8, extr9 and then extra10, which has no row
// here; q1 gives q2, q3 and then notificaiton.
std::vector<QuestionnairePage> makePages()
{
    // Some fields must be set together. BackKind::Push needs backTo, since that is the route
    // pushed. An option marked others needs ChoiceKind::Single and a hintKey, because that pair
    // creates the text field read when Continue is pressed; q2 is the one row that does this. In
    // its last option the nullptr fills stored so that true lands on others.
    return {
        { .route = "extr2",
            .choice = ChoiceKind::Name,
            .titleKey = "0mf9myry",
            .subtitleKey = "ilaozwwe",
            .hintKey = "x1ofwbr4",
            .buttonKey = "ths5xk4x",
            .next = "ext3",
            .back = BackKind::Push,
            .backTo = "extra1",
            .backHaptic = false,
            .languageHaptic = false },
        { .route = "extr2Copy",
            .choice = ChoiceKind::Name,
            .titleKey = "2r3nv6wz",
            .subtitleKey = "sy39vag9",
            .hintKey = "64kl29a1",
            .buttonKey = "qhznsk7g",
            .next = "introVID",
            .back = BackKind::Push,
            .backTo = "welcomepage1Copy",
            .backHaptic = false,
            .languageHaptic = false,
            .passesSelected = true },
        { .route = "ext3",
            .choice = ChoiceKind::Multi,
            .titleKey = "qlbzz9te",
            .options = { { "y2629rao", icons::solid::kPuzzlePiece }, { "ns3ejyol", icons::solid::kLightbulb },
                { "qbgf2t1r", icons::solid::kPen }, { "09yuiimf", icons::solid::kCalendarDays },
                { "cgm28chc", icons::solid::kCompass } },
            .buttonKey = "xmcdxv91",
            .next = "ext5",
            .greets = true },
        { .route = "ext4",
            .choice = ChoiceKind::Inert,
            .titleKey = "ww0irg3i",
            .options = { { "fxhiwrar", icons::solid::kPuzzlePiece }, { "y2a3zn1t", icons::solid::kLightbulb },
                { "ddmevahg", icons::solid::kPen }, { "ihpmvrs2", icons::solid::kCalendarDays },
                { "v2hg55gy", icons::solid::kCompass } },
            .buttonKey = "77z7gpkj",
            .next = "ext5",
            .fade = false,
            .continueHaptic = false,
            .back = BackKind::Push,
            .backTo = "q2",
            .backHaptic = false,
            .languageHaptic = false },
        { .route = "ext5",
            .choice = ChoiceKind::Single,
            .titleKey = "kq9sws0w",
            .subtitleKey = "7irbb655",
            .options = { { "jojtrxfi", icons::solid::kHourglassEnd }, { "1p00p9ad", icons::solid::kHourglassHalf },
                { "zjpk3a0c", icons::solid::kHourglassStart }, { "8bvldhrb", icons::solid::kBolt } },
            .buttonKey = "9ft5v9ok",
            .next = "ext6" },
        { .route = "ext6",
            .choice = ChoiceKind::Single,
            .titleKey = "usv1xb5m",
            .subtitleKey = "vyag226x",
            .options = { { "eb9heaom", icons::solid::kFaceTired }, { "ztv96zx2", icons::solid::kFaceFrown },
                { "po7zzoy0", icons::solid::kFaceMeh }, { "kj8o009q", icons::solid::kFaceSmile } },
            .buttonKey = "abga4lvu",
            .next = "extr7" },
        { .route = "extr7",
            .choice = ChoiceKind::Multi,
            .titleKey = "nv1mgls3",
            .subtitleKey = "yc0ots3e",
            .options = { { "pu78t9qy", icons::solid::kBrain }, { "g913xwnj", icons::regular::kClock },
                { "odp7rhve", icons::solid::kCalendarCheck }, { "qfenbg5p", icons::solid::kStopwatch },
                { "ungv7r02", icons::solid::kBook } },
            .buttonKey = "6fjcj6qn",
            .next = "extr8" },
        { .route = "extr8",
            .choice = ChoiceKind::Single,
            .titleKey = "p3zke2x0",
            .subtitleKey = "g8n6weve",
            .options = { { "4w64tqt1", icons::solid::kArrowsRotate }, { "4urqbjup", icons::solid::kRotateRight },
                { "xpse7dr9", icons::solid::kTriangleExclamation }, { "4gi0elj5", icons::solid::kCheck } },
            .buttonKey = "fmzwbsot",
            .next = "extr9" },
        { .route = "extr9",
            .choice = ChoiceKind::Single,
            .titleKey = "gsel1fd6",
            .subtitleKey = "3desmpyi",
            .options
            = { { "b6n5cjw8", icons::solid::kTriangleExclamation }, { "4ewvrb0u", icons::solid::kHourglassHalf },
                { "11j2suea", icons::regular::kClock }, { "d6r452m2", icons::solid::kCheck } },
            .buttonKey = "dd4xsa0d",
            .next = "extra10" },
        { .route = "q1",
            .choice = ChoiceKind::Single,
            .titleKey = "b3187rkv",
            .subtitleKey = "h4zlv3rl",
            .options = { { "8zmug6pq", icons::solid::kSchool }, { "5cnol2r0", icons::solid::kGraduationCap },
                { "szf058tq", icons::solid::kUserGraduate }, { "nyar7yvb", icons::solid::kBriefcase } },
            .buttonKey = "2dgpo334",
            .next = "q2",
            .back = BackKind::Push,
            .backTo = "extra1" },
        { .route = "q1Copy",
            .choice = ChoiceKind::University,
            .titleKey = "vwbrlt5m",
            .hintKey = "y6utpb6u",
            .buttonKey = "rhs56arf",
            .next = "q2",
            .back = BackKind::Push,
            .backTo = "extra10" },
        { .route = "q2",
            .choice = ChoiceKind::Single,
            .titleKey = "06qz4773",
            .subtitleKey = "fvq12tt0",
            .hintKey = "yl9zi3i5",
            .options = { { "80k7hfzd", icons::solid::kGears, "Engineering" },
                { "dwx99owq", icons::solid::kBriefcase, "Business" },
                { "5ew7mt5r", icons::solid::kHeartPulse, "Healthcare" },
                { "zzrupgyc", icons::solid::kFlask, "Science" }, { "phoknapi", icons::solid::kBook, "Humanities" },
                { "ipvcmq6a", icons::solid::kLaptopCode, "computer science" },
                { "op5ueqzm", icons::solid::kEllipsis, nullptr, true } },
            .buttonKey = "eiw4jwbv",
            .next = "q3",
            .back = BackKind::Push,
            .backTo = "q1" },
        { .route = "q3",
            .choice = ChoiceKind::Single,
            .titleKey = "vugo4usz",
            .subtitleKey = "p9znyuhh",
            .options = { { "k8fg2y7k", icons::solid::kListOl }, { "r14qdiky", icons::solid::kPen },
                { "7u3z5v7f", icons::solid::kUsers }, { "p5pdpmwf", icons::solid::kVideo },
                { "sqakn39j", icons::solid::kCircleQuestion } },
            .buttonKey = "qnklt3h7",
            .next = "notificaiton",
            .back = BackKind::Push,
            .backTo = "q2" },
    };
}

} // namespace

const std::vector<QuestionnairePage> &questionnairePages()
{
    // Built on the first call, so it does not depend on the order in which files set up their
    // globals, and the language guarantees a single build even with several threads. Being const,
    // the vector never moves its rows, so their addresses hold until the program ends.
    static const std::vector<QuestionnairePage> pages = makePages();
    return pages;
}

const QuestionnairePage *questionnairePage(const QString &route)
{
    for (const QuestionnairePage &page : questionnairePages()) {
        // The whole route is compared, case included, so q1 does not match q1Copy.
        if (route == QLatin1String(page.route))
            return &page;
    }
    // Reached for extra10 and introVID too: rows point to them, but they have none of their own.
    return nullptr;
}

// Works on flags whose number the page has set beforehand. From false, true, false, false, a tap
// on 2 gives false, false, true, false on a Single page and false, true, true, false on a Multi
// page; a second tap on 2 changes nothing on either.
void QuestionAnswers::tap(int index, ChoiceKind kind)
{
    // Leaves before answered is set, so an ignored tap cannot open Continue. With no flags at all,
    // every index is out of range.
    if (kind == ChoiceKind::Inert || index < 0 || index >= selected.size())
        return;
    if (kind != ChoiceKind::Multi)
        selected.fill(false);
    selected[index] = true;
    // Nothing here sets this back to false, so a page once answered stays answered.
    answered = true;
}

} // namespace ivra::legacy
