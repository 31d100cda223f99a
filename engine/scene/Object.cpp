/*
 * Keeps a tree of objects whose local transforms are the stored truth and whose world values are
 * worked out on demand. Setters write local values and end in MarkTransformChanged, which drops
 * the kept world values of the subtree and tells the move watches; the const getters fill them
 * again through the parent chain. Changes to the tree's shape or activity go to the World through
 * StructureChanged, then Refresh unless it is still building.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/MathUtil.h"
#include "engine/scene/MoveLog.h"
#include "engine/scene/World.h"

namespace engine {

Object::Object(World& world, std::uint64_t id, std::string name) : _world(&world), _id(id), _name(std::move(name)) {}

Object::~Object() {
    // Watches belong to their watchers and may outlive the object, so each is taken out of its log
    // and cleared. Its own destructor then finds no log and does nothing.
    while (MoveWatch* w = _watches) {
        if (w->_log) w->_log->Drop(*w);
        _watches = w->_next;
        w->_object = nullptr;
        w->_log = nullptr;
        w->_next = nullptr;
    }
}

std::string Object::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _world->StructureChanged(this);
    if (!_world->Building()) _world->Refresh(*this);
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which the upward
    // loops and the recursive walks rely on to end.
    if (parent == _parent || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    // The world pose has to be read before the parent changes, because the getters go through
    // _parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    // Told while the old parent is still linked, so that its side of the tree counts as changed
    // too.
    _world->StructureChanged(this);
    auto& oldList = _parent ? _parent->_children : _world->_roots;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        _scene = parent->Root()->_scene;
    } else {
        _world->_roots.push_back(this);
    }
    _world->StructureChanged(this);  // the new ancestors' subtrees changed too

    if (keepWorldPose) {
        // The setters convert through _parent, which is already the new one here.
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = worldScale;
        // Scale is divided axis by axis: a world scale of 6 under a parent scale of 2 becomes 3. A
        // zero parent axis gives 0 instead of a division by zero.
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
        SetLocalScale(local);
    }
    // Needed even when the local values were left alone, since the same local transform under
    // another parent gives another world pose.
    MarkTransformChanged();
    if (!_world->Building()) _world->Refresh(*this);
}

std::vector<Object*> Object::Subtree() {
    std::vector<Object*> out;
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        // Children are pushed last to first, so the first one is popped next and the order stays
        // parent, then children in sequence.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

// Takes the first child with a matching name at each level and doesn't turn back, so a later
// sibling of the same name is not searched. "Shelf/Slot 2" looks for "Shelf" here, then "Slot 2"
// beneath it. An empty part, as from an empty path or a trailing slash, matches only a child with
// an empty name.
Object* Object::Find(const std::string& path) const {
    const Object* current = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        for (Object* c : current->_children)
            if (c->_name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(current);
}

int Object::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _world->_roots;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::SetSiblingIndex(int index) {
    _world->StructureChanged(this);
    auto& list = _parent ? _parent->_children : _world->_roots;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The object is already out of the list, so the size is the last valid place: with four
    // siblings, index 9 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

Object* Object::Root() {
    Object* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

// Every change to a local transform or parent must end here, or this object and those below it
// keep serving old world values. The whole subtree is visited, so setting several values at once
// is cheaper through one call.
void Object::MarkTransformChanged() {
    ++_transformVersion;
    _kept = 0;
    for (MoveWatch* w = _watches; w; w = w->_next) w->Moved();
    for (Object* c : _children) c->MarkTransformChanged();
}

void Object::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkTransformChanged();
}
void Object::SetLocalRotation(const glm::quat& q) {
    // Normalized on the way in because the matrix and inverse built from it expect a unit
    // quaternion.
    _localRotation = glm::normalize(q);
    MarkTransformChanged();
}
void Object::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkTransformChanged();
}
glm::vec3 Object::LocalEulerAngles() const { return QuatToEuler(_localRotation); }
void Object::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::mat4 Object::LocalMatrix() const {
    // Applied to a point, this scales first, then rotates, then translates.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

// Asking the parent fills the matrices of the ancestors on the way. The returned reference is to
// the kept matrix, so its contents change when it is next rebuilt after a move; copy it to hold on
// to a pose.
const glm::mat4& Object::LocalToWorldMatrix() const {
    if (!(_kept & MatrixKept)) {
        _worldMatrix = _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _kept |= MatrixKept;
    }
    return _worldMatrix;
}
const glm::mat4& Object::WorldToLocalMatrix() const {
    if (!(_kept & InverseKept)) {
        _worldInverse = glm::inverse(LocalToWorldMatrix());
        _kept |= InverseKept;
    }
    return _worldInverse;
}

glm::vec3 Object::Position() const {
    // A root's local values are its world values, so nothing is kept for it here.
    if (!_parent) return _localPosition;
    if (!(_kept & PositionKept)) {
        _worldPosition = glm::vec3(_parent->LocalToWorldMatrix() * glm::vec4(_localPosition, 1.0f));
        _kept |= PositionKept;
    }
    return _worldPosition;
}
glm::quat Object::Rotation() const {
    if (!_parent) return _localRotation;
    if (!(_kept & RotationKept)) {
        // Normalizing at each level stops rounding errors from growing down a long chain.
        _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
        _kept |= RotationKept;
    }
    return _worldRotation;
}
glm::vec3 Object::LossyScale() const {
    if (!_parent) return _localScale;
    if (!(_kept & ScaleKept)) {
        // Multiplies per axis and ignores rotation, so under a rotated parent with uneven scale it
        // only approximates what the matrix does.
        _worldScale = _parent->LossyScale() * _localScale;
        _kept |= ScaleKept;
    }
    return _worldScale;
}

void Object::SetPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
// World rotation is parent times local, so the parent's inverse goes on the left to get the local
// one back.
void Object::SetRotation(const glm::quat& q) { SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q); }
void Object::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Both conversions depend only on the parent, so writing the position first doesn't disturb
    // the rotation.
    _localPosition = _parent ? glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * q : q);
    MarkTransformChanged();
}
glm::vec3 Object::EulerAngles() const { return QuatToEuler(Rotation()); }
void Object::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Object::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Object::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Object::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Object::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Object::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Object::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    // A target at the object's own position gives a zero direction, for which LookRotation returns
    // the identity rotation.
    SetRotation(LookRotation(worldTarget - Position(), up));
}

// AddComponent calls this before Attach, so the steps are already set when the World hears of the
// component.
void Object::SetFrameSteps(Component& component, unsigned char steps) { component._frameSteps = steps; }

void Object::Attach(std::unique_ptr<Component> component) {
    // The reference stays good after the pointer moves into the list, as the component itself
    // doesn't move. Owner and type slot are filled in before OnAttached, so the World gets a
    // component that already knows its object.
    Component& c = *component;
    c._owner = this;
    c._typeSlot = CastCache::TypeSlot(typeid(c));
    _components.push_back(std::move(component));
    _world->OnAttached(c);
}

}  // namespace engine
