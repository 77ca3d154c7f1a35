/*
 * Pins down how sequences, the coroutines a behaviour starts, run on the world's frame loop and
 * what ends them early. A stepper behaviour notes a name and the game time at its steps; the tests
 * start its sequences, let frames pass and compare the notes with the expected order. The fixture
 * puts that behaviour on an object in the open scene, because a run ends when its object is
 * deactivated or destroyed. The last test turns to scene loading itself: when the swap happens and
 * what outlives it.
 */
#include <gtest/gtest.h>

#include "engine/main_thread_queue.h"
#include "tests/engine/probe.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::StepSequence;
using engine::Wait;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

// A behaviour whose sequences write the game time of each step.
struct Stepper : engine::Behaviour {
    std::vector<std::pair<std::string, double>> steps;
    void Mark(const std::string& what) { steps.emplace_back(what, Time()); }

    // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait.
    StepSequence WaitThenMark(std::string tag, float seconds) {
        Mark(tag + " start");
        co_await Wait(seconds);
        Mark(tag + " after");
    }
    StepSequence Twice(std::string tag) {
        Mark(tag + " 1");
        co_await Wait(0.1f);
        Mark(tag + " 2");
        co_await Wait(0.1f);
        Mark(tag + " 3");
    }
    // Yields an int and then a string, so a test can tell which of the two reaches the awaiting
    // sequence.
    StepSequence Yields() {
        co_yield 1;
        co_yield std::string("last");
    }
    StepSequence AwaitsOther() {
        std::any value = co_await Yields();
        // The cast throws if the value is not a string, so this mark can only appear when the last
        // yield was the one handed over.
        Mark("got " + std::any_cast<std::string>(value));
    }
    StepSequence Throws() {
        Mark("before throw");
        co_await Wait(0.1f);
        // Thrown after a wait, so it comes up while the frame loop resumes the run and not inside
        // StartSequence.
        throw std::runtime_error("burnt cake");
    }
    StepSequence AtEndOfFrame() {
        Mark("before end");
        co_await engine::EndOfFrame();
        Mark("at end");
    }
    StepSequence AwaitsAnswer(engine::AsyncPtr<int> answer) {
        int v = co_await answer;
        Mark("answer " + std::to_string(v));
    }
};

struct Fixture {
    SceneTest t{"Alpha", kAssets};
    // Owns nothing: it points at the behaviour held by the object and must not be used once the
    // last shared pointer to that behaviour is gone.
    Stepper* s = nullptr;
    engine::ObjectHandle obj;
    Fixture() {
        auto o = t.World().NewObject("Stepper");
        auto b = std::make_shared<Stepper>();
        s = b.get();
        o->AddBehaviour(b);
        obj = t.World().AddToScene(o);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [n, t] : s->steps) out.push_back(n);
        return out;
    }
    // Gives the time of the first step with that name, or -1 when there is none, which no real
    // game time matches.
    double TimeOf(const std::string& name) const {
        for (auto& [n, t] : s->steps)
            if (n == name) return t;
        return -1;
    }
};
}  // namespace

TEST(StepSequence, RunsEagerlyAndResumesInTheFirstFrameAtOrAfterTheDueTime) {
    Fixture f;
    f.t.Advance(0.5f);  // start at a time that is not a multiple of the wait
    const double t0 = f.t.Time();
    f.s->StartSequence(f.s->WaitThenMark("a", 0.1f));
    EXPECT_EQ(f.Names(), std::vector<std::string>{"a start"}) << "runs at once up to its first wait";
    while (f.s->steps.size() < 2) f.t.Frame();
    const double resumed = f.TimeOf("a after");
    // The run must resume in the first frame at or after its due time. If frames were 0.04 s long,
    // a wait of 0.1 s begun at 0.52 would be due at 0.62 and resume at 0.64: not before 0.62,
    // while the frame before, at 0.60, was still too early. The 1e-6 allows for rounding.
    EXPECT_GE(resumed + 1e-6, t0 + 0.1);
    EXPECT_LT(resumed - SceneTest::kFrame, t0 + 0.1) << "not a frame later than needed";
}

TEST(StepSequence, TwoRunsOfOneSequenceInterleave) {
    Fixture f;
    f.s->StartSequence(f.s->Twice("x"));
    // Starts the second run half a wait later. Counted from the start of x, x is due at 0.1 and
    // 0.2 s and y at 0.15 and 0.25 s, so their marks alternate as long as each run keeps its own
    // place.
    f.t.Advance(0.05f);
    f.s->StartSequence(f.s->Twice("y"));
    f.t.Advance(0.4f);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"x 1", "y 1", "x 2", "y 2", "x 3", "y 3"}));
}

TEST(StepSequence, AwaitingAnotherSequenceGivesItsLastYieldedValue) {
    Fixture f;
    f.s->StartSequence(f.s->AwaitsOther());
    f.t.Advance(0.1f);
    EXPECT_EQ(f.Names(), std::vector<std::string>{"got last"});
}

TEST(StepSequence, DiesWhenItsObjectIsDeactivatedOrDestroyedOrStopped) {
    struct Case {
        const char* how;
        std::function<void(Fixture&)> kill;
    };
    const Case cases[] = {
        {"deactivated", [](Fixture& f) { f.obj->SetActive(false); }},
        {"destroyed", [](Fixture& f) { f.t.World().Destroy(f.obj); }},
        {"stopped", [](Fixture& f) { f.s->StopAllSequences(); }},
        {"scene load", [](Fixture& f) { f.t.World().LoadScene("Beta Scene"); }},
    };
    for (const auto& c : cases) {
        Fixture f;
        std::vector<std::string>* steps = nullptr;
        f.s->StartSequence(f.s->WaitThenMark("a", 0.2f));
        auto keep = f.obj->Behaviours().front();  // read the marks even after destruction
        // The run has made its first mark and now sits in its wait, which is where each case cuts
        // it off.
        c.kill(f);
        // Well past the wait of 0.2 s, so a run that had survived would have made its second mark.
        // It also gives the scene load the frame it needs to take effect.
        f.t.Advance(0.5f);
        (void)steps;
        // The cast relies on the stepper being the first behaviour on the object, as the fixture
        // sets it up.
        EXPECT_EQ(static_cast<Stepper&>(*keep).steps.size(), 1u) << c.how;
        EXPECT_EQ(f.t.World().Sequences().Count(), 0) << c.how;
    }
}

TEST(StepSequence, AHandleTellsWhenItsRunIsDoneAndStopsThatRunAlone) {
    Fixture f;
    auto first = f.s->StartSequence(f.s->WaitThenMark("a", 0.2f), "First");
    auto second = f.s->StartSequence(f.s->WaitThenMark("b", 0.2f));
    EXPECT_EQ(first.Name(), "First");
    EXPECT_EQ(second.Name(), "sequence") << "the name logs give an unnamed one";
    EXPECT_FALSE(first.Done());
    first.Stop();
    EXPECT_TRUE(first.Done());
    EXPECT_FALSE(second.Done()) << "the other run goes on";
    // Long enough for both waits, so the missing "a after" is due to Stop and not to time.
    f.t.Advance(0.3f);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"a start", "b start", "b after"}));
    EXPECT_TRUE(second.Done()) << "done at its end";
    second.Stop();  // a finished run: nothing happens
    first.Stop();
    EXPECT_EQ(f.t.World().Sequences().Count(), 0);
}

TEST(StepSequence, AHandleIsDoneWhenItsRunEndsOtherwise) {
    struct Case {
        const char* how;
        std::function<void(Fixture&)> end;
    };
    const Case cases[] = {
        {"owner stops all", [](Fixture& f) { f.s->StopAllSequences(); }},
        {"object deactivated", [](Fixture& f) { f.obj->SetActive(false); }},
        {"scene load", [](Fixture& f) {
             f.t.World().LoadScene("Beta Scene");
             // LoadScene swaps scenes at the end of a frame, so the run is only over once one has
             // passed.
             f.t.Frame();
         }},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto handle = f.s->StartSequence(f.s->WaitThenMark("a", 0.2f));
        c.end(f);
        EXPECT_TRUE(handle.Done()) << c.how;
        handle.Stop();  // safe after the run, its owner and its object are gone
    }
    Fixture f;
    f.obj->SetActive(false);
    f.t.log.Clear();
    auto refused = f.s->StartSequence(f.s->WaitThenMark("a", 0.2f), "Late");
    EXPECT_TRUE(refused.Done()) << "nothing starts on an inactive object";
    EXPECT_EQ(refused.Name(), "Late");
    // WaitThenMark was called before StartSequence could refuse it, and still left no mark:
    // calling the coroutine only creates it, and its body does not run until it is started.
    EXPECT_TRUE(f.s->steps.empty());
}

TEST(StepSequence, ASequenceThatStopsItselfEndsAtItsNextWait) {
    struct SelfStopper : engine::Behaviour {
        engine::SequenceHandle self;
        std::vector<std::string> marks;
        StepSequence Run() {
            marks.push_back("one");
            co_await Wait(0.1f);
            // Called from inside the run's own step, so the coroutine cannot be torn down here.
            // The step goes on to its next co_await and the run ends there.
            self.Stop();
            marks.push_back("two, still in the same step");
            co_await Wait(0.1f);
            marks.push_back("never");
        }
    };
    SceneTest t{nullptr, kAssets};
    auto o = t.World().NewObject("Self");
    auto b = std::make_shared<SelfStopper>();
    o->AddBehaviour(b);
    t.World().AddToScene(o);
    // The first step runs inside StartSequence, before its handle is assigned, so Run may only use
    // self after its first wait.
    b->self = b->StartSequence(b->Run(), "Self");
    t.Advance(0.5f);
    EXPECT_EQ(b->marks, (std::vector<std::string>{"one", "two, still in the same step"}));
    EXPECT_TRUE(b->self.Done());
    EXPECT_EQ(t.World().Sequences().Count(), 0);
}

TEST(StepSequence, AnExceptionEndsOnlyThatSequenceAndIsLogged) {
    Fixture f;
    f.s->StartSequence(f.s->Throws(), "Throws");
    f.s->StartSequence(f.s->WaitThenMark("b", 0.3f));
    // The throw comes after 0.1 s and b is due at 0.3 s, so b's last mark shows that the frame
    // loop carried on past the exception.
    f.t.Advance(0.4f);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"before throw", "b start", "b after"}));
    const auto lines = f.t.log.Lines();
    // Must stop the test when it fails, since the loop below would check nothing if no exception
    // had been logged.
    ASSERT_EQ(f.t.log.Count(engine::LogLevel::Exception), 1);
    for (auto& l : lines)
        if (l.level == engine::LogLevel::Exception) {
            EXPECT_EQ(l.text, "burnt cake");
            EXPECT_NE(l.stack.find("Throws"), std::string::npos) << l.stack;
        }
}

TEST(StepSequence, EndOfFrameWaitResumesInTheSameFrameAfterTriggers) {
    Fixture f;
    f.s->StartSequence(f.s->AtEndOfFrame());
    // The first mark is already made, outside any frame, so the end of frame it waits for is that
    // of the next frame stepped.
    const long frame = f.t.World().FrameCount();
    f.t.Frame();
    ASSERT_EQ(f.Names(), (std::vector<std::string>{"before end", "at end"}));
    EXPECT_EQ(f.t.World().FrameCount(), frame + 1);
}

TEST(StepSequence, AnAnswerFromAnotherThreadResumesTheSequenceOnTheFrameLoop) {
    Fixture f;
    auto answer = std::make_shared<engine::AsyncValue<int>>();
    f.s->StartSequence(f.s->AwaitsAnswer(answer));
    f.t.Advance(0.2f);
    EXPECT_TRUE(f.s->steps.empty());
    // The other thread only posts; the answer is set when the main queue runs, so the sequence
    // resumes on the frame loop. The join makes sure the post is queued before the next frame
    // starts.
    std::thread([answer] { engine::MainThreadQueue::Main().Post([answer] { answer->Set(42); }); }).join();
    f.t.Frame();
    EXPECT_EQ(f.Names(), std::vector<std::string>{"answer 42"});
}

// Pressed by a finger, a button takes no second press while the first one's steps run (a
// child's double tap, see engine/input_router.h); called by name, an operation starts anew.
TEST(StepSequence, ButtonOperationsStartSequencesAndCallingTwiceRunsTwo) {
    Probe::Journal().clear();
    SceneTest t{"Alpha", kAssets};
    auto& director = t.Director<Probe>();
    t.TapOn("Go");
    // The first tap's steps are still running, so this one is not counted.
    t.TapOn("Go");
    EXPECT_EQ(director.count, 1);
    t.Advance(0.6f);
    t.TapOn("Go");
    EXPECT_EQ(director.count, 2) << "once its steps are over";
    // Looks the operation up by name and calls it directly, so the button's guard against a second
    // press is not in the way and both calls start a run.
    const auto* op = engine::BehaviourRegistry::Instance().Find("Probe")->info.FindOperation("Steps");
    op->call(director, std::nullopt);
    op->call(director, std::nullopt);
    EXPECT_EQ(director.RunningSequences(), 2);
    t.Advance(0.6f);
    EXPECT_EQ(director.RunningSequences(), 0);
}

TEST(SceneLoad, TakesEffectAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    Fixture f;
    engine::ObjectHandle music = f.t.Find("Box");
    // Marks only the box; the lid is its child and is expected to stay with it.
    f.t.World().MarkPersistent(*music);
    f.t.World().LoadScene("Beta Scene");
    EXPECT_EQ(f.t.World().CurrentScene(), "Alpha");
    EXPECT_TRUE(f.t.Find("Director")) << "the old scene stays for the rest of the frame";
    f.t.Frame();
    EXPECT_EQ(f.t.World().CurrentScene(), "Beta Scene");
    EXPECT_FALSE(f.t.Find("Director"));
    EXPECT_TRUE(f.t.Find("Other"));
    EXPECT_TRUE(music.Alive()) << "persistent objects survive";
    EXPECT_TRUE(f.t.Find("Lid")) << "with their children";
    // An unknown scene is refused in the call itself, not at the end of the frame.
    EXPECT_THROW(f.t.World().LoadScene("Gamma"), engine::EngineError);
}
