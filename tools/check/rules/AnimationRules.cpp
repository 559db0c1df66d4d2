// Every animator controller reads, those that only the code plays too: a mistake in one shows only when it plays.

#include "check/ContentCheck.h"
#include "core/ContentError.h"
#include "engine/animation/AnimatorController.h"

CONTENT_RULE(AnimationsRead) {
    for (const std::string& address : AnimatorController::Addresses()) {
        try {
            AnimatorController::Get(address);
        } catch (const ContentError& error) {
            problems.push_back(error.what());
        }
    }
}
