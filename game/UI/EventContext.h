#pragma once
// What a ReactiveButton's click carries: who reports it and the value the button stands for.
#include <utility>

namespace game::UI {

template <class TSender, class TValue>
class EventContext {
public:
    EventContext(TSender sender, TValue value) : _sender(std::move(sender)), _value(std::move(value)) {}

    const TSender& Sender() const { return _sender; }
    const TValue& Value() const { return _value; }

private:
    TSender _sender;
    TValue _value;
};

} // namespace game::UI
