#pragma once
// Ties a bot to its own container scope: the bot ends the scope when it is destroyed, and a guard inside
// the scope marks the link dead when the scope ends first (at shutdown), so nothing reaches a freed scope.
#include "engine/di/Lifecycle.h"

#include <memory>

namespace engine::di {
class Scope;
}

namespace game::Bots {

struct BotScopeLink {
    engine::di::Scope* parent = nullptr;
    engine::di::Scope* scope = nullptr;
    bool alive = true;
};

class BotScopeGuard : public engine::di::IDisposable {
public:
    explicit BotScopeGuard(std::shared_ptr<BotScopeLink> link) : _link(std::move(link)) {}
    void Dispose() override { _link->alive = false; }

private:
    std::shared_ptr<BotScopeLink> _link;
};

} // namespace game::Bots
