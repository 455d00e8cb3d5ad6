#pragma once
// A subscription or any other undoable registration, as a move-only RAII handle. Disposing runs the
// release action once; destruction disposes. A default-constructed handle is empty (already disposed).
#include <functional>
#include <utility>

namespace engine::rx {

class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    ~Disposable() { Dispose(); }

    Disposable(Disposable&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            _dispose = std::exchange(other._dispose, nullptr);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;

    // Runs the release action once. Safe to call again, and from inside the released callback itself.
    void Dispose() {
        if (_dispose) {
            auto action = std::exchange(_dispose, nullptr);
            action();
        }
    }
    bool IsDisposed() const { return !_dispose; }

private:
    std::function<void()> _dispose;
};

} // namespace engine::rx
