/*
 * Checks the state machine base class through a small subclass that journals what its handlers do.
 * Setup installs handlers for each state and usually initialises the machine in Start; the tests
 * then add allowed transitions and request changes. A change runs the exit handler of the old
 * state and then the enter handler of the new one. Refusals are checked by their return value and
 * their exact log text, which names the class rather than the game object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/states/FiniteStateMachine.h"

using namespace engine;

namespace fsmtest {

// The enum and its name list sit in a named namespace, and the expected log lines contain the
// qualified name fsmtest::Machine.
enum class Phase { Start, Walk, Run, Die };
// "Stroll" names Walk a second time.
ZS_JSON_ENUM(Phase, {Phase::Start, "Start"}, {Phase::Walk, "Walk"}, {Phase::Walk, "Stroll"}, {Phase::Run, "Run"},
             {Phase::Die, "Die"})

using Journal = std::vector<std::string>;

// Gives the tests access to the base class members they call, through the using declarations at
// its end, and records handler calls in order.
class Machine : public ZorvStudio::FiniteStateMachine<Phase> {
public:
    Journal journal;
    std::function<void(Phase)> onExit;  // runs inside the exit handler of any state

    // Handlers are set before initialising because that call already runs the enter handler of
    // Start. With initialize false the handlers are in place but the machine has not started.
    void Setup(bool debug, bool initialize = true) {
        for (Phase p : {Phase::Start, Phase::Walk, Phase::Run, Phase::Die}) {
            // The lambdas below copy this string, since it is gone after each turn of the loop.
            std::string n = Name(p);
            SetStateHandlers(p,
                             {.frameStep = [this, n] { journal.push_back("step " + n); },
                              .physicsStep = {},
                              .lateStep = {},
                              .enter = [this, n](Phase from) { journal.push_back("enter " + n + "<-" + Name(from)); },
                              .exit =
                                  [this, n](Phase to) {
                                      journal.push_back("exit " + n + "->" + Name(to));
                                      // Runs after the journal entry, so the exit is recorded even
                                      // when onExit throws.
                                      if (onExit) onExit(to);
                                  }});
        }
        if (initialize) InitializeFiniteStateMachine(Phase::Start, debug);
    }
    // The lookup result is dereferenced unchecked, which holds because each Phase value has a
    // listed name. Walk gives "Walk", its first name, not "Stroll".
    static std::string Name(Phase p) { return std::string(*ZsEnumNames(Phase{}).Name(p)); }

    using FiniteStateMachine::AddTransitionsToState;
    using FiniteStateMachine::ChangeCurrentState;
    using FiniteStateMachine::InitializeFiniteStateMachine;
    using FiniteStateMachine::IsLegalTransition;
};

}  // namespace fsmtest

namespace {

using fsmtest::Journal;
using fsmtest::Machine;
using fsmtest::Phase;

// The log capture is declared before the engine, so it is already listening when the engine starts
// and is still there when it shuts down.
struct FsmTest : ::testing::Test {
    LogCapture log;
    Engine engine;
    Machine* machine = nullptr;
    void SetUp() override { machine = GameObject::Create("Bob")->AddComponent<Machine>(); }
};

TEST_F(FsmTest, InitialEnterSeesItsOwnStateAsThePreviousOne) {
    machine->Setup(true);
    EXPECT_EQ(machine->journal, (Journal{"enter Start<-Start"}));
    EXPECT_EQ(machine->CurrentState(), Phase::Start);
    EXPECT_EQ(log.Count("FiniteStateMachine : fsmtest::Machine initialized with Start state.", LogLevel::Info), 1);
    // A second initialisation is refused with an error. It asks for Run, so the unchanged Start
    // below proves that it had no effect.
    machine->InitializeFiniteStateMachine(Phase::Run, false);
    EXPECT_EQ(
        log.Count("The FiniteStateMachine component on fsmtest::Machine is already initialized.", LogLevel::Error), 1);
    EXPECT_EQ(machine->CurrentState(), Phase::Start);
}

TEST_F(FsmTest, AValueWithTwoNamesIsRegisteredOnceAndTheRestStillAre) {
    machine->Setup(false);
    // Registration goes through the list of names and meets Walk twice; the second name is only
    // noted at Info level.
    EXPECT_EQ(log.Count("State Stroll is already registered in fsmtest::Machine.", LogLevel::Info), 1);
    machine->AddTransitionsToState(Phase::Start, {Phase::Die}, false);
    EXPECT_TRUE(machine->IsLegalTransition(Phase::Start, Phase::Die));  // Die, after the alias, exists
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Die));
}

TEST_F(FsmTest, TransitionsFollowTheWhitelist) {
    machine->Setup(true);
    machine->AddTransitionsToState(Phase::Start, {Phase::Walk}, false);
    machine->journal.clear();
    EXPECT_FALSE(machine->ChangeCurrentState(Phase::Run));
    EXPECT_EQ(
        log.Count("fsmtest::Machine requests transition: Start -> Run is not a defined transition.", LogLevel::Error),
        1);
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Walk));
    // The journal holds just the accepted change, so the refused request for Run ran no handlers.
    EXPECT_EQ(machine->journal, (Journal{"exit Start->Walk", "enter Walk<-Start"}));
    EXPECT_EQ(log.Count("fsmtest::Machine transition: Start -> Walk.", LogLevel::Info), 1);
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Run, true));  // forced past the whitelist
    EXPECT_EQ(machine->CurrentState(), Phase::Run);
}

TEST_F(FsmTest, ARequestFromInsideATransitionIsRefusedAndTheOuterOneCompletes) {
    machine->Setup(true);
    machine->AddTransitionsToState(Phase::Start, {Phase::Walk}, false);
    // Starts as true, so the false expected below can only come from a nested call that really
    // ran.
    bool inner = true;
    // The nested request is forced, yet still refused: force bypasses the whitelist, not the check
    // for a transition in progress.
    machine->onExit = [&](Phase) { inner = machine->ChangeCurrentState(Phase::Run, true); };
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Walk));
    EXPECT_FALSE(inner);
    EXPECT_EQ(machine->CurrentState(), Phase::Walk);
    EXPECT_EQ(
        log.Count("fsmtest::Machine requests transition to state Run when still transitioning.", LogLevel::Warning), 1);
}

TEST_F(FsmTest, ForceTransitionOnAStateMakesEveryTargetLegal) {
    machine->Setup(false);
    // An empty target list with the force flag opens Walk to every state, itself included. Start
    // is not affected.
    machine->AddTransitionsToState(Phase::Walk, {}, true);
    EXPECT_FALSE(machine->IsLegalTransition(Phase::Start, Phase::Run));
    for (Phase to : {Phase::Start, Phase::Walk, Phase::Run, Phase::Die})
        EXPECT_TRUE(machine->IsLegalTransition(Phase::Walk, to));
}

TEST_F(FsmTest, DuplicateTargetsAreLoggedAndTheOthersAdded) {
    machine->Setup(false);
    EXPECT_TRUE(machine->AddTransitionsToState(Phase::Start, {Phase::Walk}, false));
    // Returns true although Walk is a duplicate; that one is logged as an error and Run is still
    // added.
    EXPECT_TRUE(machine->AddTransitionsToState(Phase::Start, {Phase::Walk, Phase::Run}, false));
    EXPECT_EQ(log.Count("State: Start already contains a transition for Walk in fsmtest::Machine.", LogLevel::Error),
              1);
    EXPECT_TRUE(machine->IsLegalTransition(Phase::Start, Phase::Run));
}

TEST_F(FsmTest, AListedSelfTransitionRunsExitThenEnter) {
    machine->Setup(false);
    machine->AddTransitionsToState(Phase::Start, {Phase::Start}, false);
    machine->journal.clear();
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Start));
    // A self transition is not skipped: both handlers run, with the same state on each side.
    EXPECT_EQ(machine->journal, (Journal{"exit Start->Start", "enter Start<-Start"}));
}

TEST_F(FsmTest, NothingRunsBeforeInitialisationAndStepsFollowTheCurrentState) {
    machine->Setup(false, false);
    // Even a forced change is refused before initialisation. This call and the next log the same
    // error, hence the count of 2.
    EXPECT_FALSE(machine->ChangeCurrentState(Phase::Walk, true));
    EXPECT_FALSE(machine->AddTransitionsToState(Phase::Start, {Phase::Walk}, false));
    EXPECT_EQ(log.Count("fsmtest::Machine: FiniteStateMachine is not initialized. You need to call "
                        "InitializeFiniteStateMachine().",
                        LogLevel::Error),
              2);
    engine.Step(1 / 60.f);
    // Handlers are installed, but with no current state a frame calls none of them.
    EXPECT_TRUE(machine->journal.empty());

    machine->InitializeFiniteStateMachine(Phase::Start, false);
    // Forced because no transitions were added; Run would otherwise be refused.
    machine->ChangeCurrentState(Phase::Run, true);
    machine->journal.clear();
    engine.Step(1 / 60.f);
    EXPECT_EQ(machine->journal, (Journal{"step Run"}));
}

TEST_F(FsmTest, AThrowingHandlerDoesNotLeaveTheMachineStuck) {
    machine->Setup(false);
    // Throws in the middle of a transition. If the machine still counted as transitioning
    // afterwards, the second request would be refused like a nested one.
    machine->onExit = [](Phase) { throw std::runtime_error("boom"); };
    EXPECT_THROW(machine->ChangeCurrentState(Phase::Walk, true), std::runtime_error);
    machine->onExit = nullptr;
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Walk, true));
}

}  // namespace
