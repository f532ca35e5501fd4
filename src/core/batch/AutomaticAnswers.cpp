#include "core/batch/AutomaticAnswers.h"

AutomaticAnswers::Action AutomaticAnswers::forQuestion(const BatchSchedule& schedule,
                                                       const SendController::Question& question)
{
    using Kind = SendController::Question::Kind;
    switch (question.kind) {
    case Kind::Password:
    case Kind::AccountSignIn:
        return Action::Ask; // the keyring or the account's tokens answer first
    case Kind::LargeBatch:
        return Action::Yes; // choosing the time was choosing to send to the list
    case Kind::CopyEach:
        return Action::Yes; // the copies the settings ask for: nobody is there to choose
    case Kind::MarkedRows:
    case Kind::LargeAttachments:
        // Answered when the held batch began; a new start asks.
        return schedule.kind == BatchSchedule::Kind::Continue ? Action::Yes : Action::Ask;
    case Kind::ContinueBatch:
        if (schedule.kind == BatchSchedule::Kind::Continue)
            return question.earlier.batch.id == schedule.batch ? Action::Continue : Action::GiveUp;
        return Action::Ask;
    case Kind::EarlierVersion:
    case Kind::AlreadyReceived:
    case Kind::WithoutRecord:
    case Kind::DoNotMailUnreadable:
    case Kind::UncheckedSender:
        return schedule.kind == BatchSchedule::Kind::Continue ? Action::GiveUp : Action::Ask;
    }
    return Action::Ask;
}

bool AutomaticAnswers::fits(const BatchSchedule& schedule, const SendController::Plan& plan)
{
    if (schedule.kind == BatchSchedule::Kind::Start)
        return true;
    return plan.run.continuing && plan.run.batch == schedule.batch;
}
