#pragma once
// Observable value: a new subscriber gets the current value at once, later values only when they change
// (compared with ==). SetValueAndForceNotify delivers even an equal value.
#include "engine/rx/Disposable.h"
#include "engine/rx/SubscriberList.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine::rx {

template <class T>
class ReactiveProperty {
public:
    using Handler = std::function<void(const T&)>;

    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : _value(std::move(initial)), _list(std::make_shared<detail::SubscriberList<const T&>>()) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return _value; }

    void SetValue(const T& value) {
        if (_value == value)
            return;
        _value = value;
        Notify();
    }
    void SetValueAndForceNotify(const T& value) {
        _value = value;
        Notify();
    }

    [[nodiscard]] Disposable Subscribe(Handler handler) {
        uint64_t id = _list->Add(std::move(handler));
        Disposable d = _list->MakeDisposable(id);
        T current = _value; // a copy: the handler may change the value while it runs
        _list->EmitTo(id, current);
        return d;
    }
    size_t SubscriberCount() const { return _list->Count(); }

private:
    void Notify() {
        T current = _value;
        _list->Emit(current);
    }

    T _value;
    std::shared_ptr<detail::SubscriberList<const T&>> _list;
};

} // namespace engine::rx
