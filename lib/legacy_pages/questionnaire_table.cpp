#include "questionnaire_table.h"

namespace ivra::legacy {

namespace {

// Font Awesome solid icons of the option cards.
constexpr uint kPuzzle = 0xF12E;
constexpr uint kBulb = 0xF0EB;
constexpr uint kPen = 0xF304;
constexpr uint kCalendar = 0xF073;
constexpr uint kCompass = 0xF14E;
constexpr uint kHourglassEnd = 0xF253;
constexpr uint kHourglassHalf = 0xF252;
constexpr uint kHourglassStart = 0xF251;
constexpr uint kBolt = 0xF0E7;
constexpr uint kTired = 0xF5C8;
constexpr uint kFrown = 0xF119;
constexpr uint kMeh = 0xF11A;
constexpr uint kSmile = 0xF118;
constexpr uint kBrain = 0xF5DC;
constexpr uint kClock = 0xF017;
constexpr uint kCalendarCheck = 0xF274;
constexpr uint kStopwatch = 0xF2F2;
constexpr uint kBook = 0xF02D;
constexpr uint kRepeat = 0xF021;
constexpr uint kRotate = 0xF2F9;
constexpr uint kWarning = 0xF071;
constexpr uint kCheck = 0xF00C;
constexpr uint kSchool = 0xF549;
constexpr uint kCap = 0xF19D;
constexpr uint kGraduate = 0xF501;
constexpr uint kBriefcase = 0xF0B1;
constexpr uint kGears = 0xF085;
constexpr uint kHeart = 0xF21E;
constexpr uint kFlask = 0xF0C3;
constexpr uint kLaptop = 0xF5FC;
constexpr uint kEllipsis = 0xF141;
constexpr uint kSteps = 0xF0CB;
constexpr uint kPeople = 0xF0C0;
constexpr uint kVideo = 0xF03D;
constexpr uint kQuestion = 0xF059;

std::vector<QuestionnairePage> makePages()
{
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
            .options = { { "y2629rao", kPuzzle }, { "ns3ejyol", kBulb }, { "qbgf2t1r", kPen },
                { "09yuiimf", kCalendar }, { "cgm28chc", kCompass } },
            .buttonKey = "xmcdxv91",
            .next = "ext5",
            .greets = true },
        { .route = "ext4",
            .choice = ChoiceKind::Inert,
            .titleKey = "ww0irg3i",
            .options = { { "fxhiwrar", kPuzzle }, { "y2a3zn1t", kBulb }, { "ddmevahg", kPen },
                { "ihpmvrs2", kCalendar }, { "v2hg55gy", kCompass } },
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
            .options = { { "jojtrxfi", kHourglassEnd }, { "1p00p9ad", kHourglassHalf }, { "zjpk3a0c", kHourglassStart },
                { "8bvldhrb", kBolt } },
            .buttonKey = "9ft5v9ok",
            .next = "ext6" },
        { .route = "ext6",
            .choice = ChoiceKind::Single,
            .titleKey = "usv1xb5m",
            .subtitleKey = "vyag226x",
            .options = { { "eb9heaom", kTired }, { "ztv96zx2", kFrown }, { "po7zzoy0", kMeh }, { "kj8o009q", kSmile } },
            .buttonKey = "abga4lvu",
            .next = "extr7" },
        { .route = "extr7",
            .choice = ChoiceKind::Multi,
            .titleKey = "nv1mgls3",
            .subtitleKey = "yc0ots3e",
            .options = { { "pu78t9qy", kBrain }, { "g913xwnj", kClock }, { "odp7rhve", kCalendarCheck },
                { "qfenbg5p", kStopwatch }, { "ungv7r02", kBook } },
            .buttonKey = "6fjcj6qn",
            .next = "extr8" },
        { .route = "extr8",
            .choice = ChoiceKind::Single,
            .titleKey = "p3zke2x0",
            .subtitleKey = "g8n6weve",
            .options
            = { { "4w64tqt1", kRepeat }, { "4urqbjup", kRotate }, { "xpse7dr9", kWarning }, { "4gi0elj5", kCheck } },
            .buttonKey = "fmzwbsot",
            .next = "extr9" },
        { .route = "extr9",
            .choice = ChoiceKind::Single,
            .titleKey = "gsel1fd6",
            .subtitleKey = "3desmpyi",
            .options = { { "b6n5cjw8", kWarning }, { "4ewvrb0u", kHourglassHalf }, { "11j2suea", kClock },
                { "d6r452m2", kCheck } },
            .buttonKey = "dd4xsa0d",
            .next = "extra10" },
        { .route = "q1",
            .choice = ChoiceKind::Single,
            .titleKey = "b3187rkv",
            .subtitleKey = "h4zlv3rl",
            .options
            = { { "8zmug6pq", kSchool }, { "5cnol2r0", kCap }, { "szf058tq", kGraduate }, { "nyar7yvb", kBriefcase } },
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
            .options = { { "80k7hfzd", kGears, "Engineering" }, { "dwx99owq", kBriefcase, "Business" },
                { "5ew7mt5r", kHeart, "Healthcare" }, { "zzrupgyc", kFlask, "Science" },
                { "phoknapi", kBook, "Humanities" }, { "ipvcmq6a", kLaptop, "computer science" },
                { "op5ueqzm", kEllipsis, nullptr, true } },
            .buttonKey = "eiw4jwbv",
            .next = "q3",
            .back = BackKind::Push,
            .backTo = "q1" },
        { .route = "q3",
            .choice = ChoiceKind::Single,
            .titleKey = "vugo4usz",
            .subtitleKey = "p9znyuhh",
            .options = { { "k8fg2y7k", kSteps }, { "r14qdiky", kPen }, { "7u3z5v7f", kPeople }, { "p5pdpmwf", kVideo },
                { "sqakn39j", kQuestion } },
            .buttonKey = "qnklt3h7",
            .next = "notificaiton",
            .back = BackKind::Push,
            .backTo = "q2" },
    };
}

} // namespace

const std::vector<QuestionnairePage> &questionnairePages()
{
    static const std::vector<QuestionnairePage> pages = makePages();
    return pages;
}

const QuestionnairePage *questionnairePage(const QString &route)
{
    for (const QuestionnairePage &page : questionnairePages()) {
        if (route == QLatin1String(page.route))
            return &page;
    }
    return nullptr;
}

void QuestionAnswers::tap(int index, ChoiceKind kind)
{
    if (kind == ChoiceKind::Inert || index < 0 || index >= selected.size())
        return;
    if (kind != ChoiceKind::Multi)
        selected.fill(false);
    selected[index] = true;
    answered = true;
}

} // namespace ivra::legacy
