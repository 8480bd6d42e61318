#pragma once

#include "solution_translation.h"

#include <backend/app_handle.h>
#include <base/solution_parts.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace ivra::base {
class FFAppState;
}

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// Lets the student pick a language (kept in state) and translates the solution's question, final answer and
// detailed answer at the same time, through app's functions. The empty translation when the untranslated answer was
// chosen, the filled one on success, absent when nothing changes (dismissed, or a part failed:
// then the toast "translate_err" shows). busy(true) and busy(false) bracket the three calls;
// the caller's busy must cope with the caller being gone by then.
[[nodiscard]] QCoro::Task<std::optional<IvraSolutionTranslation>> ivraRunTranslation(QWidget *context,
    base::FFAppState *state, backend::AppHandle app, ui::Haptics *haptics, base::IvraSolutionParts parts,
    std::function<void(bool)> busy, bool offerOriginal);

} // namespace ivra::solve
