#pragma once
// Lifecycle interfaces the container calls on objects registered with interfaces (see Scope.h).
namespace engine::di {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0; // once, after its scope is built
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0; // every frame, FramePhase::Tick
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0; // every frame, FramePhase::LateTick
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0; // once, when its scope ends
};

} // namespace engine::di
