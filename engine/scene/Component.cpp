/*
 * Forwards a component's requests to its world: named calls go to the scheduler, routines to the
 * routine runner, and enabling to the scene refresh. Calls and routines are registered with the
 * component pointer as their key and its life token beside it. Everything here but TypeName
 * reaches the world through the owner, so the component must be attached first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

const std::string& Component::TypeName() const { return ComponentRegistry::Instance().NameOf(*this); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The change is reported even while the world is building; only the refresh is left out then.
    GetWorld().StructureChanged(_owner);
    if (!GetWorld().Building()) GetWorld().Refresh(*_owner);
}

void Component::Invoke(std::string_view name, double delay, std::function<void()> fn) {
    // Delays are relative to the world's clock, and the interval 0.0 marks a call that does not
    // repeat.
    GetWorld().Calls().Schedule(this, LifeToken(), name, GetWorld().Now() + delay, 0.0, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, double delay, double interval, std::function<void()> fn) {
    // A non-positive interval would never advance; the scheduler runs it once a frame instead.
    const double step = interval > 0.0 ? interval : 1e-9;
    GetWorld().Calls().Schedule(this, LifeToken(), name, GetWorld().Now() + delay, step, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { GetWorld().Calls().Cancel(this, name); }
void Component::CancelInvoke() { GetWorld().Calls().CancelAll(this); }
bool Component::IsInvoking(std::string_view name) const { return GetWorld().Calls().IsPending(this, name); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive object cannot start routines: they would stop at once anyway.
    if (!_owner->ActiveInHierarchy() || _destroyPending) return {};
    return GetWorld().Routines().Start(this, LifeToken(), std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { GetWorld().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetWorld().Routines().StopAll(this); }

}  // namespace engine
