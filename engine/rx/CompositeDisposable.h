#pragma once
// Holds many disposables and disposes them together. After Dispose() the holder stays disposed: a
// handle added later is disposed at once. Clear() disposes the current ones but keeps the holder usable.
#include "engine/rx/Disposable.h"

#include <vector>

namespace engine::rx {

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() { Dispose(); }
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Disposable disposable);
    void Dispose();
    void Clear();
    bool IsDisposed() const { return _disposed; }
    size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

} // namespace engine::rx
