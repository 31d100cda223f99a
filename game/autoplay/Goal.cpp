/*
 * Maps each goal kind to a fixed phrase; the strings are literals, so callers never free them.
 */
#include "game/autoplay/Goal.h"

namespace game {

const char* ToString(GoalKind kind) {
    switch (kind) {
        case GoalKind::None: return "none";
        case GoalKind::TapStart: return "tap start";
        case GoalKind::CollectTutorial: return "collect tutorial money";
        case GoalKind::Buy: return "buy";
        case GoalKind::BuyMenuUpgrade: return "buy menu upgrade";
        case GoalKind::CollectPile: return "collect money";
        case GoalKind::Serve: return "serve";
        case GoalKind::Fetch: return "fetch";
        case GoalKind::Deliver: return "deliver";
        case GoalKind::Trash: return "trash";
        case GoalKind::StepAway: return "step away";
        case GoalKind::Wait: return "wait";
    }
    // Only a value outside the enumerators gets here; with no default case, compilers can warn
    // when a new kind lacks its phrase.
    return "?";
}

}  // namespace game
