/*
 * Keeps one process-wide list of named recipes behind a mutex and runs them on request. Register,
 * Knows and Recipes hold the lock only while they touch the list. Generate and GenerateAll walk
 * the copy that Recipes returns, so a recipe runs unlocked and a long one blocks nobody.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

struct Book {
    std::mutex Mutex;
    std::vector<SoundSynth::Entry> Entries;
};

// Built on first use, so a registration made during static initialization of another source file
// still finds a constructed book.
Book& TheBook() {
    static Book book;
    return book;
}

}  // namespace

void SoundSynth::Register(const std::string& name, Recipe recipe) {
    // An empty std::function would only throw once it is called, perhaps on a worker thread, so it
    // is refused here.
    if (name.empty() || !recipe) throw std::invalid_argument("sound recipe: needs a name and a recipe");
    Book& book = TheBook();
    std::lock_guard lock(book.Mutex);
    auto found = std::find_if(book.Entries.begin(), book.Entries.end(), [&](const Entry& e) { return e.Name == name; });
    if (found != book.Entries.end())
        found->Make = std::move(recipe);
    else
        book.Entries.push_back({name, std::move(recipe)});
}

bool SoundSynth::Knows(const std::string& name) {
    Book& book = TheBook();
    std::lock_guard lock(book.Mutex);
    return std::any_of(book.Entries.begin(), book.Entries.end(), [&](const Entry& e) { return e.Name == name; });
}

std::vector<SoundSynth::Entry> SoundSynth::Recipes() {
    Book& book = TheBook();
    std::lock_guard lock(book.Mutex);
    return book.Entries;
}

AudioClip SoundSynth::Make(const Entry& entry) {
    AudioClip clip = entry.Make(entry.Name);
    // Clips are looked up by name, so a recipe that ignores its argument is caught here.
    if (clip.Name() != entry.Name)
        throw std::logic_error("sound recipe '" + entry.Name + "' made a clip named '" + clip.Name() + "'");
    return clip;
}

AudioClip SoundSynth::Generate(const std::string& name) {
    for (const Entry& entry : Recipes())
        if (entry.Name == name) return Make(entry);
    throw std::invalid_argument("no sound recipe named '" + name + "'");
}

std::vector<std::shared_ptr<const AudioClip>> SoundSynth::GenerateAll() {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const Entry& entry : Recipes()) clips.push_back(std::make_shared<const AudioClip>(Make(entry)));
    return clips;
}

}  // namespace engine
