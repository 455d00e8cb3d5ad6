/*
 * Exercises the dependency container: how long objects live, how constructor arguments are found,
 * and how lifecycle calls travel through a tree of scopes. Services write each construction and
 * lifecycle call into a shared list, so a test can compare the complete sequence. Typically a test
 * binds types, calls Build or Initialize, and then resolves objects or drives Tick, LateTick and
 * Dispose by hand. Error cases read the log through a CaptureSink, which has to exist before the
 * failing call.
 */
#include "engine/di/Scope.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine;
using namespace engine::di;
using Strings = std::vector<std::string>;

namespace ditest {
Strings calls;

struct IListener {
    virtual ~IListener() = default;
    virtual std::string Id() const = 0;
};

// A service that records its lifecycle calls under its name.
struct Service : IInitializable, ITickable, ILateTickable, IDisposable, IListener {
    explicit Service(std::string n) : name(std::move(n)) { calls.push_back("new " + name); }
    void Initialize() override { calls.push_back("init " + name); }
    void Tick() override { calls.push_back("tick " + name); }
    void LateTick() override { calls.push_back("late " + name); }
    void Dispose() override { calls.push_back("dispose " + name); }
    std::string Id() const override { return name; }
    std::string name;
};
template <int N>
struct S : Service {
    S() : Service("s" + std::to_string(N)) {}
};

struct Settings {
    int speed = 3;
};
// Covers three kinds of constructor argument: a required reference, a list of all implementations,
// and a pointer for a dependency that may be absent.
struct Needs {
    Needs(Settings& s, std::vector<IListener*> l, S<1>* optional)
        : settings(s), listeners(std::move(l)), opt(optional) {}
    Settings& settings;
    std::vector<IListener*> listeners;
    S<1>* opt;
};
struct Missing {};
struct NeedsMissing {
    explicit NeedsMissing(Missing&) {}
};
// Declared early because A and B each need the other in their constructor, which forms the cycle
// tested below.
struct A;
struct B {
    explicit B(A&) {}
};
struct A {
    explicit A(B&) {}
};

struct ScopeTest : ::testing::Test {
    void SetUp() override { calls.clear(); }
};
} // namespace ditest
using namespace ditest;

TEST_F(ScopeTest, SingleIsLazyEagerIsBuiltWithTheScopeTransientIsFresh) {
    Scope scope;
    scope.Bind<S<1>>();
    scope.Bind<S<2>>().AsEager();
    scope.Bind<S<3>>().AsTransient();
    scope.Build();
    // Build constructs the eager object alone; s1 and s3 wait until something resolves them.
    EXPECT_EQ(calls, (Strings{"new s2"}));
    auto& a = scope.Resolve<S<1>>();
    EXPECT_EQ(&a, &scope.Resolve<S<1>>());
    EXPECT_NE(&scope.Resolve<S<3>>(), &scope.Resolve<S<3>>());
    // Two resolves of S<1> gave one construction, while two of S<3> gave two.
    EXPECT_EQ(calls, (Strings{"new s2", "new s1", "new s3", "new s3"}));
}

TEST_F(ScopeTest, ArgumentsByTypeListenerArraysAndOptionals) {
    Settings settings;
    Scope project;
    project.BindInstance(settings);
    project.Bind<S<1>>().WithInterfaces<IListener>();
    Scope& scene = project.CreateChild("Scene");
    scene.Bind<S<2>>().WithInterfaces<IListener>();
    scene.Bind<S<3>>(); // own class only: not a listener
    scene.Bind<IListener, S<4>>();
    // The types are listed in the order of the constructor's parameters, with All standing for the
    // vector and Optional for the pointer.
    scene.Bind<Needs>().WithArgs<Settings, All<IListener>, Optional<S<1>>>();

    Needs& needs = scene.Resolve<Needs>();
    EXPECT_EQ(&needs.settings, &settings); // given instance, not copied
    std::string ids;
    for (auto* l : needs.listeners)
        ids += l->Id() + " ";
    EXPECT_EQ(ids, "s2 s4 s1 "); // own scope first, then the parent, each in registration order
    EXPECT_EQ(needs.opt, &project.Resolve<S<1>>());

    struct MakesScopes {
        explicit MakesScopes(Scope& s) : scope(s) {}
        Scope& scope;
    };
    project.Bind<MakesScopes>().WithArgs<Scope>();
    EXPECT_EQ(&scene.Resolve<MakesScopes>().scope, &project); // the scope that registered it
}

TEST_F(ScopeTest, LifecycleOrderAcrossScopesAndOnlyForInterfaceRegistrations) {
    // Without a frame loop nothing ticks on its own, so the test drives each pass itself.
    FrameLoop* noLoop = nullptr;
    auto project = std::make_unique<Scope>("Project", noLoop);
    // Only IListener is named, yet s1 is initialized, ticked and disposed below: registering with
    // interfaces is what brings in the lifecycle calls.
    project->Bind<S<1>>().WithInterfaces<IListener>();
    project->Bind<S<2>>().AsEager(); // own class only: no lifecycle calls at all
    project->Bind<S<3>>().WithInterfaces<IListener>();
    project->Initialize();
    Scope& scene = project->CreateChild("Scene");
    // Although transient, it is built once by Initialize because of its interfaces, and that
    // instance then receives the later calls.
    scene.Bind<S<4>>().AsTransient().WithInterfaces<IListener>();
    scene.Initialize();
    // Within project the eager s2 comes first, then s1 and s3 are both built before either is
    // initialized. The scene follows with s4.
    EXPECT_EQ(calls, (Strings{"new s2", "new s1", "new s3", "init s1", "init s3", "new s4", "init s4"}));

    calls.clear();
    project->Tick();
    project->LateTick();
    // One call on the root reaches the child scope too, after the root's own objects.
    EXPECT_EQ(calls, (Strings{"tick s1", "tick s3", "tick s4", "late s1", "late s3", "late s4"}));

    calls.clear();
    log::CaptureSink sink;
    Scope& bot = project->CreateChild("Bot");
    project->DestroyChild(bot);
    project->Dispose();
    // children first, then reverse registration order
    EXPECT_EQ(calls, (Strings{"dispose s4", "dispose s3", "dispose s1"}));
    EXPECT_EQ(project->TryResolve<S<1>>(), nullptr); // nothing is rebuilt in a disposed scope
    EXPECT_TRUE(sink.ContainsError("Cannot build ditest::S<1>: scope Project is disposed"));
}

TEST_F(ScopeTest, ChildInitializeRunsTheParentsFirst) {
    Scope project;
    project.Bind<S<1>>().WithInterfaces<IListener>();
    Scope& scene = project.CreateChild("Scene");
    scene.Bind<S<2>>().WithInterfaces<IListener>();
    scene.Initialize();
    project.Initialize(); // already done: no second call
    // Initializing the scene first completed its parent, so s1 is ready before s2 is even built,
    // and the direct call on project adds nothing.
    EXPECT_EQ(calls, (Strings{"new s1", "init s1", "new s2", "init s2"}));
}

TEST_F(ScopeTest, RootScopeTicksInTheFramePhases) {
    Time time;
    FrameLoop loop(time);
    Scope scope("Project", &loop);
    scope.Bind<S<1>>().WithInterfaces<IListener>();
    scope.Initialize();
    calls.clear();
    loop.RunFrame(1.0 / 60);
    EXPECT_EQ(calls, (Strings{"tick s1", "late s1"}));
    // Disposing must also end the scope's part in the frame phases, since the loop lives on and
    // runs another frame below.
    scope.Dispose();
    calls.clear();
    loop.RunFrame(1.0 / 60);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ScopeTest, UnregisteredResolveLogsAndFailsSafely) {
    log::CaptureSink sink;
    Scope scope("Scene");
    // Missing is never registered, so building this object has to fail on its argument.
    scope.Bind<NeedsMissing>().AsEager().WithArgs<Missing>();
    scope.Bind<S<1>>().AsEager();
    scope.Build(); // the failing eager object is skipped, the next one is still built
    EXPECT_TRUE(
        sink.ContainsError("Cannot resolve ditest::Missing: no registration in scope Scene or its parents"));
    EXPECT_EQ(calls, (Strings{"new s1"}));
    // The three lookups differ on failure: Resolve throws, TryResolve returns null and ResolveAll
    // gives an empty list.
    EXPECT_THROW(scope.Resolve<Missing>(), ResolveError);
    EXPECT_EQ(scope.TryResolve<Missing>(), nullptr);
    EXPECT_EQ(scope.TryResolve<NeedsMissing>(), nullptr);
    EXPECT_TRUE(scope.ResolveAll<Missing>().empty());
}

TEST_F(ScopeTest, CircularDependencyIsReportedNotRecursedForever) {
    log::CaptureSink sink;
    Scope scope;
    scope.Bind<A>().WithArgs<B>();
    scope.Bind<B>().WithArgs<A>();
    // Building A asks for B, which asks for A again while A is still under construction. The
    // second request is reported and the whole resolve fails.
    EXPECT_EQ(scope.TryResolve<A>(), nullptr);
    EXPECT_TRUE(sink.ContainsError("Circular dependency while building ditest::A in scope Project"));
}

TEST_F(ScopeTest, FactoryFromAFunctionAndFromAClass) {
    struct Context {
        int n;
    };
    struct Product {
        int n;
    };
    struct MadeByClass : IFactory<Product, std::string> {
        explicit MadeByClass(Settings& s) : settings(s) {}
        // The returned pointer refers to a member, so the factory keeps ownership and must outlive
        // its callers' use of it.
        Product* Create(const std::string&) override { return &product; }
        Settings& settings;
        Product product{7};
    };
    Settings settings;
    Scope scope;
    scope.BindInstance(settings);
    // Owns the products while the factory hands out raw pointers. Each product sits in its own
    // allocation, so growth of the vector does not move it.
    std::vector<std::unique_ptr<Product>> made;
    scope.BindFactory<Product, Context>([&](Resolver& r, const Context& c) {
        made.push_back(std::make_unique<Product>(Product{c.n + r.Resolve<Settings>().speed}));
        return made.back().get();
    });
    scope.Bind<IFactory<Product, std::string>, MadeByClass>().WithArgs<Settings>();
    using ByContext = IFactory<Product, Context>;
    using ByName = IFactory<Product, std::string>;
    // The context's 2 plus the default speed of 3 makes 5.
    EXPECT_EQ(scope.Resolve<ByContext>().Create({2})->n, 5);
    EXPECT_EQ(scope.Resolve<ByName>().Create("x")->n, 7);

    log::CaptureSink sink;
    Scope bare;
    // Product has no registration, so the resolve inside the function fails. Create turns that
    // into a null result and a single log line.
    bare.BindFactory<Product, Context>([](Resolver& r, const Context&) { return &r.Resolve<Product>(); });
    EXPECT_EQ(bare.Resolve<ByContext>().Create({1}), nullptr);
    EXPECT_EQ(sink.Lines().size(), 1u);
}

TEST_F(ScopeTest, ChildScopeDestroyedFromItsOwnTickIsFreedAfterThePass) {
    struct Despawner : ITickable {
        Scope* parent = nullptr;
        Scope* self = nullptr;
        // The counter lives in the test, so it can still be read after the Despawner is gone.
        int* ticks = nullptr;
        void Tick() override {
            ++*ticks;
            parent->DestroyChild(*self);
            // Touches a member after its own scope was told to go; if DestroyChild freed the scope
            // at once, this would read freed memory.
            ++*ticks; // still alive here
        }
    };
    Scope scene("Scene");
    Scope& bot = scene.CreateChild("Bot");
    bot.Bind<Despawner>().WithInterfaces<ITickable>();
    bot.Initialize();
    auto& d = bot.Resolve<Despawner>();
    int ticks = 0;
    // Tick dereferences all three pointers, so they must be set before the first pass.
    d.parent = &scene;
    d.self = &bot;
    d.ticks = &ticks;
    scene.Tick();
    EXPECT_EQ(ticks, 2); // the bot scope is freed only after the pass
    scene.Tick();        // nothing left to tick
}

// The pass runs from the outermost scope: a grandchild ended from a tick in the middle scope is freed
// (its objects destroyed) once the whole pass is over, not left behind disposed with its objects alive.
TEST_F(ScopeTest, GrandchildEndedDuringAnOuterPassIsFreedAfterIt) {
    // Counts live instances through an outside integer, which shows whether the destructor ran and
    // not merely whether the scope was disposed.
    struct Owned {
        explicit Owned(int* alive) : count(alive) { ++*count; }
        ~Owned() { --*count; }
        int* count;
    };
    struct Clearer : ITickable {
        Scope* scene = nullptr;
        Scope* bot = nullptr;
        void Tick() override {
            // The pointer is cleared as it is read, so the second pass does not destroy the same
            // scope again.
            if (bot)
                scene->DestroyChild(*std::exchange(bot, nullptr));
        }
    };
    // Declared before project so that it outlives the scopes, whose objects decrement it when
    // destroyed.
    int alive = 0;
    Scope project("Project");
    Scope& scene = project.CreateChild("Scene");
    scene.Bind<Clearer>().WithInterfaces<ITickable>();
    Scope& bot = scene.CreateChild("Bot");
    // The constructor wants a plain int pointer, which the test supplies through the factory
    // function.
    bot.Bind<Owned>().FromFactory([&](Resolver&) { return std::make_unique<Owned>(&alive); });
    scene.Initialize();
    // Single objects are built on first use; without this call there would be nothing to free and
    // alive would stay 0.
    bot.Resolve<Owned>();
    ASSERT_EQ(alive, 1);
    auto& clearer = scene.Resolve<Clearer>();
    clearer.scene = &scene;
    clearer.bot = &bot;
    // Starts two levels above the bot scope, so the pass still running when it is ended belongs to
    // project.
    project.Tick();
    EXPECT_EQ(alive, 0) << "the bot scope's objects end with the pass";
    project.Tick();
}
