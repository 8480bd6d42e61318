/*
 * Chooses the wording of each onboarding step from the answers held by the flow. stepTexts reads
 * the flow and changes nothing in it, so a heading that depends on an answer, the typed name or
 * the countdown is right only when it is called again after that state changes. The texts come
 * through _tr in the interface language, with names filled in as placeholders.
 */
#include "step_texts.h"

#include "onboarding_texts.h"
#include "pick_lists.h"

namespace ivra::onboarding {

namespace {

QString t(const char *key, const Placeholders &values = {})
{
    return _tr(QString::fromLatin1(key), values);
}

Placeholders named(const OnboardingFlow &flow)
{
    return { { QStringLiteral("name"), flow.displayName() } };
}

// The chosen country's flag and a space before a heading.
QString flagged(const OnboardingFlow &flow, const QString &title)
{
    return flow.country() ? _flag(*flow.country()) + QLatin1Char(' ') + title : title;
}

} // namespace

StepTexts stepTexts(const OnboardingFlow &flow, Step step)
{
    // Looked up before the switch because most steps share this label.
    const QString cont = t("cont");
    switch (step) {
    case Step::welcome:
        return { t("hero_t"), t("hero_s"), t("start"), t("have_acc") };
    case Step::name: {
        // A name of spaces alone counts as not typed and keeps the neutral subtitle; otherwise the
        // greeting uses the trimmed text.
        const QString typed = flow.name().trimmed();
        return { t("name_t"), typed.isEmpty() ? t("name_s") : t("name_hi", { { QStringLiteral("name"), typed } }), cont,
            {} };
    }
    case Step::hookQ:
        return { t("hook_q", named(flow)), {}, cont, {} };
    case Step::hookA:
        return { t("mem_t"), t("mem_s"), cont, {} };
    case Step::country:
        return { flagged(flow, t("country_t")), t("country_s"), cont, {} };
    case Step::level:
        return { t("level_t", named(flow)), {}, cont, {} };
    case Step::uni:
        return { flagged(flow, t("uni_t")), t("uni_s"), cont, {} };
    case Step::major:
        return { t("major_t"), t("major_s"), cont, {} };
    case Step::familiar:
        return flow.famDone() ? StepTexts { t("fam_done", named(flow)), {}, cont, {} }
                              : StepTexts { t("fam_ask"), t("fam_s"), cont, {} };
    case Step::tutor: {
        QString next = t("next");
        // While the wait lasts the label carries the number left, such as "  ·  3" after the word;
        // at 0 the plain label returns.
        if (flow.wait() > 0)
            next += QStringLiteral("  ·  ") + QString::number(flow.wait());
        return { t("tutor_t"), t("tutor_s"), next, {} };
    }
    case Step::snap:
        return { t("snap_t"), t("snap_s"), t("next"), {} };
    case Step::record:
        return { t("rec_t"), t("rec_s"), t("next"), {} };
    case Step::study:
        return { t("cards_t"), t("cards_s"), t("build_plan"), {} };
    case Step::plan:
        // Only the heading changes when the plan is ready; subtitle and button stay the same.
        return { flow.planReady() ? t("plan_done", named(flow)) : t("plan_t"), t("plan_s"), cont, {} };
    case Step::reviews:
        return { t("rev_t"), t("rev_s"), cont, {} };
    case Step::notify:
        return { t("notif_t"), t("notif_s"), t("notif_on"), t("notif_skip") };
    }
    // Reached only by a value outside the enum; it gives four empty texts.
    return {};
}

} // namespace ivra::onboarding
