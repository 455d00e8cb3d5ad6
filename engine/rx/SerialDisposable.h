#pragma once
// Holds at most one disposable: Set() disposes the previous one. After Dispose() a handle set later is
// disposed at once.
#include "engine/rx/Disposable.h"

namespace engine::rx {

class SerialDisposable {
public:
    SerialDisposable() = default;
    ~SerialDisposable() { Dispose(); }
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;

    void Set(Disposable disposable) {
        if (_disposed) {
            disposable.Dispose();
            return;
        }
        Disposable previous = std::move(_current);
        _current = std::move(disposable);
        previous.Dispose();
    }
    void Dispose() {
        _disposed = true;
        Disposable current = std::move(_current);
        current.Dispose();
    }
    bool IsDisposed() const { return _disposed; }

private:
    Disposable _current;
    bool _disposed = false;
};

} // namespace engine::rx
