/*
 * Hands each emitted value straight to a shared subscriber list, which runs the handlers in turn
 * before OnNext returns. Nothing is stored, so a late subscriber gets no earlier value.
 */
#pragma once
// Event stream owned by its emitter: Subject<T> carries a value, Subject<void> none.
// See SubscriberList.h for the delivery and re-entrancy rules.
#include "engine/rx/Disposable.h"
#include "engine/rx/SubscriberList.h"

#include <functional>
#include <memory>

namespace engine::rx {

template <class T>
class Subject {
public:
    using Handler = std::function<void(const T&)>;

    Subject() : _list(std::make_shared<detail::SubscriberList<const T&>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    [[nodiscard]] Disposable Subscribe(Handler handler) {
        return _list->MakeDisposable(_list->Add(std::move(handler)));
    }
    // Handlers see the caller's own object, not a copy, so changing it mid-emission shows in later
    // handlers.
    void OnNext(const T& value) { _list->Emit(value); }
    size_t SubscriberCount() const { return _list->Count(); }

private:
    // Must be a shared_ptr: the list's MakeDisposable and Emit call shared_from_this, which needs
    // one.
    std::shared_ptr<detail::SubscriberList<const T&>> _list;
};

// The general template cannot serve void, since const void& is ill-formed.
template <>
class Subject<void> {
public:
    using Handler = std::function<void()>;

    Subject() : _list(std::make_shared<detail::SubscriberList<>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    [[nodiscard]] Disposable Subscribe(Handler handler) {
        return _list->MakeDisposable(_list->Add(std::move(handler)));
    }
    void OnNext() { _list->Emit(); }
    size_t SubscriberCount() const { return _list->Count(); }

private:
    std::shared_ptr<detail::SubscriberList<>> _list;
};

} // namespace engine::rx
