/*
 * Turns a fixed list of recipes into clips, each slot going from Queued through Making to Done.
 * The worker thread in Run and callers of Take both claim slots under _mutex and build them
 * through MakeSlot, which drops the lock while the recipe runs. Waiters sleep on _made until their
 * slot is Done. The slot list and the recipe names do not change after construction, so Has and
 * Names read them without the lock, and Slot references stay valid while it is released.
 */
#include "engine/audio/SynthWorker.h"

namespace engine {

SynthWorker::SynthWorker(std::vector<SoundSynth::Entry> recipes, Start start) {
    _slots.reserve(recipes.size());
    for (auto& recipe : recipes)
        _slots.push_back(Slot{.Recipe = std::move(recipe), .State = Step::Queued, .Clip = nullptr, .Error = {}});
    // Started last, once all slots are in place, since Run walks them at once.
    if (start == Start::Background) _thread = std::thread([this] { Run(); });
}

SynthWorker::~SynthWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    // The lock is released before joining, because the worker needs it to finish its slot and see
    // _stop. OnDemand has no thread to join.
    if (_thread.joinable()) _thread.join();
}

const SynthWorker::Slot* SynthWorker::Find(const std::string& name) const {
    for (const Slot& slot : _slots)
        if (slot.Recipe.Name == name) return &slot;
    return nullptr;
}

SynthWorker::Slot* SynthWorker::Find(const std::string& name) {
    return const_cast<Slot*>(static_cast<const SynthWorker&>(*this).Find(name));
}

bool SynthWorker::Has(const std::string& name) const { return Find(name) != nullptr; }

bool SynthWorker::Ready(const std::string& name) const {
    std::lock_guard lock(_mutex);
    const Slot* slot = Find(name);
    return slot && slot->State == Step::Done;
}

bool SynthWorker::Finished() const {
    std::lock_guard lock(_mutex);
    return _done == _slots.size();
}

std::vector<std::string> SynthWorker::Names() const {
    std::vector<std::string> names;
    for (const Slot& slot : _slots) names.push_back(slot.Recipe.Name);
    return names;
}

void SynthWorker::MakeSlot(Slot& slot, std::unique_lock<std::mutex>& lock) {
    // Marked before unlocking, so no other thread finds the slot Queued and makes the clip a
    // second time.
    slot.State = Step::Making;
    lock.unlock();
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    try {
        clip = std::make_shared<const AudioClip>(SoundSynth::Make(slot.Recipe));
    } catch (const std::exception& e) {
        // An exception leaving the worker thread would end the program. It is kept as text
        // instead, and the slot still becomes Done, so waiters wake up.
        error = e.what();
    } catch (...) {
        error = "an unknown error";
    }
    lock.lock();
    slot.Clip = std::move(clip);
    slot.Error = std::move(error);
    slot.State = Step::Done;
    ++_done;
    // Callers waiting for different clips share this condition, so all are woken and each rechecks
    // its own slot.
    _made.notify_all();
}

void SynthWorker::Run() {
    std::unique_lock lock(_mutex);
    for (Slot& slot : _slots) {
        // MakeSlot returns with the lock held again, so _stop and State are read under it on every
        // pass.
        if (_stop) return;
        if (slot.State == Step::Queued) MakeSlot(slot, lock);
    }
}

std::shared_ptr<const AudioClip> SynthWorker::Take(const std::string& name, std::string* error) {
    std::unique_lock lock(_mutex);
    Slot* slot = Find(name);
    if (!slot) {
        if (error) *error = "no sound recipe named '" + name + "'";
        return nullptr;
    }
    if (slot->State == Step::Queued) MakeSlot(*slot, lock);
    // Returns at once if this call just made the clip; otherwise it sleeps while the other thread
    // does.
    _made.wait(lock, [slot] { return slot->State == Step::Done; });
    if (error) *error = slot->Error;
    return slot->Clip;
}

}  // namespace engine
