#pragma once
// A creation operation for a product from a spawn context (bots from BotSpawnContext, missiles from
// MissileSpawnContext). Products are usually scene objects owned by the World, so Create returns a
// plain pointer: nullptr when the product could not be made (the reason is in the log).
#include <functional>
#include <utility>

namespace engine::di {

template <class TProduct, class TContext>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual TProduct* Create(const TContext& context) = 0;
};

// The factory behind Scope::BindFactory(lambda).
template <class TProduct, class TContext>
class FunctionFactory final : public IFactory<TProduct, TContext> {
public:
    using Function = std::function<TProduct*(const TContext&)>;
    explicit FunctionFactory(Function f) : _f(std::move(f)) {}
    TProduct* Create(const TContext& context) override { return _f ? _f(context) : nullptr; }

private:
    Function _f;
};

} // namespace engine::di
