/*
 * Maps each path status to a constant string, with "Unknown" for values outside the enum.
 */
#include "engine/nav/NavPathStatus.h"

namespace engine {

const char* ToString(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete: return "Complete";
        case NavPathStatus::Partial: return "Partial";
        case NavPathStatus::Invalid: return "Invalid";
    }
    return "Unknown";
}

}  // namespace engine
