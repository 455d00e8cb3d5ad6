#include "engine/rx/CompositeDisposable.h"

namespace engine::rx {

void CompositeDisposable::Add(Disposable disposable) {
    if (_disposed) {
        disposable.Dispose();
        return;
    }
    _items.push_back(std::move(disposable));
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

void CompositeDisposable::Clear() {
    // Move the list out first: a release action may add to or clear this holder again.
    while (!_items.empty()) {
        auto items = std::move(_items);
        _items.clear();
        for (auto& d : items)
            d.Dispose();
    }
}

} // namespace engine::rx
