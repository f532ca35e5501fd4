#pragma once

#include "core/batch/BatchSchedule.h"
#include "core/batch/SendController.h"

// How Send's questions are answered when a batch starts or goes on by
// itself. Only what the user already decided is answered for them; what
// needs them is asked as at Send; and what would mail anyone the user
// did not choose (a new batch in place of the held one, everyone again)
// gives up.
class AutomaticAnswers
{
public:
    enum class Action { Yes, Continue, Ask, GiveUp };
    static Action forQuestion(const BatchSchedule& schedule, const SendController::Question& question);
    // Whether the plan is what the schedule is for: a held batch goes on
    // only as itself, never as a new one.
    static bool fits(const BatchSchedule& schedule, const SendController::Plan& plan);
};
