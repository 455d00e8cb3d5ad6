#pragma once
// A source of raw input events. `Poll` runs at the start of every input phase, before the frame's state is
// built; backends that receive events from elsewhere (SDL's event pump) queue them into Input directly.
namespace engine::input {

class Input;

class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    virtual void Poll(Input& input) = 0;
};

} // namespace engine::input
