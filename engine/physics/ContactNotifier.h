#pragma once

namespace engine {

class Collider;
class Object;

// Tells every component of an object about a contact with `other`. Components destroyed
// meanwhile, or never created (their object has not been active yet), are skipped; disabled
// ones hear it, so that they can react by enabling themselves.
class ContactNotifier {
public:
    static void Notify(Object& object, Collider& other, bool begin);
};

}  // namespace engine
