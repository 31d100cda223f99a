#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/CastCache.h"
#include "engine/scene/Lifetime.h"

namespace engine {

class Component;
class MoveWatch;
class World;

// A scene object: a name, a transform in its parent's space, an active flag and its
// components. Objects are made and destroyed by the World, never by hand.
class Object : public Lifetime {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    std::uint64_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    World& GetWorld() const { return *_world; }
    // Path from the scene root, names joined by '/'.
    std::string Path() const;

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    // Activity.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool DestroyPending() const { return _destroyPending; }
    bool KeptAcrossLoads() const { return _keepAcrossLoads; }

    // Hierarchy.
    Object* Parent() const { return _parent; }
    void SetParent(Object* parent, bool keepWorldPose = true);
    const std::vector<Object*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Object* Child(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    // This object and every object under it, depth first: a parent before its children,
    // children in their order. A copy, safe to keep while steps change the hierarchy.
    std::vector<Object*> Subtree();
    // Finds a descendant by a '/'-separated path of names ("Shelf/Slot 2").
    Object* Find(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Object* Root();
    bool IsDescendantOf(const Object& ancestor) const;

    // Transform in the parent's space.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // Transform in world space.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    // Both at once: the same values as SetPosition then SetRotation, the subtree told once.
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorldMatrix() const;
    const glm::mat4& WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});
    // Bumped whenever this object's transform is set; lets systems notice moves.
    std::uint64_t TransformVersion() const { return _transformVersion; }
    // The world's structure version (World::StructureVersion) as it was at the last change
    // of this object's subtree: an object made, destroyed, moved in or out, reordered or
    // switched on or off, a component added, removed, enabled or disabled at or below it.
    // A value that stays the same means the subtree's shape is as it was.
    std::uint64_t SubtreeVersion() const { return _subtreeVersion; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        SetFrameSteps(ref, T::template FrameStepsOf<T>());
        Attach(std::move(component));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = CastCache::Cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = CastCache::Cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive children only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class ComponentIndex;
    friend class MoveLog;
    Object(World& world, std::uint64_t id, std::string name);
    void Attach(std::unique_ptr<Component> component);
    static void SetFrameSteps(Component& component, unsigned char steps);
    void MarkTransformChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components)
            if (auto* t = CastCache::Cast<T>(c.get())) out.push_back(t);
        for (auto* child : _children) child->CollectInChildren(out, includeInactive);
    }

    World* _world;
    std::uint64_t _id;
    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _keepAcrossLoads = false;
    int _scene = 0;
    Object* _parent = nullptr;
    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    std::uint64_t _transformVersion = 0;
    std::uint64_t _subtreeVersion = 0;
    MoveWatch* _watches = nullptr;  // hooked by move logs (MoveLog), told of every move
    // World values worked out from the chain of local transforms, kept until this object or
    // an ancestor moves (each bit says which one is up to date). An object whose values are
    // kept has every ancestor's kept too, so a move clears the bits of the whole subtree.
    enum WorldCache : unsigned char {
        MatrixKept = 1,
        InverseKept = 2,
        RotationKept = 4,
        ScaleKept = 8,
        PositionKept = 16
    };
    mutable unsigned char _kept = 0;
    mutable glm::mat4 _worldMatrix{1.0f};
    mutable glm::mat4 _worldInverse{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    mutable glm::vec3 _worldPosition{0.0f};
};

}  // namespace engine
