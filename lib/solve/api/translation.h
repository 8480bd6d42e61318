#pragma once

// What other features use of the answer translation: the language picker (ivraPickTranslation)
// and the call to the translating function (processAcademicText, ivraTranslate).
#include "pick_translation.h"
#include "translate.h"
