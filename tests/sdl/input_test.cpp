// SDL events into the engine's one pointer and back key.
#include <SDL2/SDL.h>

#include "engine/input.h"
#include "platform/sdl/sdl_input.h"
#include "tests/sdl/screen_fixture.h"

namespace {
using namespace sdl_test;
using Kind = engine::Input::EventKind;

// Feeds hand-made SDL events to the input pump and checks what reaches the engine's Input. Feed
// passes one event to Handle, and Take flushes the pump and then drains the engine's queue, so a
// test sees events in the order the game would. The Screen is a real one because positions are
// converted through its camera and F11 acts on its window. The result is shared by all Feed calls
// of a test, so its flags are checked before and after the event that should raise them.
class InputPumpTest : public ::testing::Test {
protected:
    // 400 x 200: the view is 300 x 200 with bars of 50 on either side.
    Screen screen{{"gpu", false, false}, 400, 200};
    platform::sdl::InputPump pump;
    platform::sdl::InputPump::Result result;
    // Refers into screen, which must stay declared above it, since members are initialised in
    // declaration order.
    engine::Input& input = screen.World().GetInput();

    void Feed(const SDL_Event& e) { pump.Handle(e, input, &screen.Window(), result); }
    std::vector<engine::Input::Event> Take() {
        // The pump may still be holding back the latest move, so without the flush a move with
        // nothing after it would be missing.
        pump.Flush(input);
        return input.TakeEvents();
    }
    // SDL_Event is a union, so the position goes into the member that matches the type. The which
    // value tells a real mouse from the one SDL imitates for touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Finger positions are fractions of the window, not pixels: 0.625 across a window 400 wide is
    // pixel 250.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode sym, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
};

// The view shows 15 units over 300 pixels, or 20 pixels a unit, so the tolerance of 0.06 is
// slightly more than one pixel (0.05).
void ExpectAt(const engine::Input::Event& e, Kind kind, engine::Vec2 at) {
    EXPECT_EQ(e.kind, kind);
    EXPECT_NEAR(e.world.x, at.x, 0.06f);
    EXPECT_NEAR(e.world.y, at.y, 0.06f);
}

TEST_F(InputPumpTest, MouseGoesThroughTheLetterboxedCamera) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 100));  // the view's centre
    // x is (50 - 200) / 20 = -7.5 and y is (100 - 0) / 20 = 5: world y grows upwards while window
    // y grows downwards.
    Feed(Mouse(SDL_MOUSEMOTION, 50, 0));         // its top left corner
    Feed(Mouse(SDL_MOUSEBUTTONUP, 350, 200));    // its bottom right corner
    const auto events = Take();
    ASSERT_EQ(events.size(), 3u);
    ExpectAt(events[0], Kind::Down, {0, 0});
    ExpectAt(events[1], Kind::Move, {-7.5f, 5});
    ExpectAt(events[2], Kind::Up, {7.5f, -5});
}

TEST_F(InputPumpTest, MovesBetweenPressAndReleaseAreCoalescedToTheLastOne) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 100));
    // Six moves, of which only the last survives: (260 - 200) / 20 = 3.
    for (int x = 210; x <= 260; x += 10) Feed(Mouse(SDL_MOUSEMOTION, x, 100));
    auto events = Take();
    ASSERT_EQ(events.size(), 2u);
    ExpectAt(events[1], Kind::Move, {3, 0});
    Feed(Mouse(SDL_MOUSEMOTION, 270, 100));
    // The waiting move at 3.5 has to be sent ahead of this release at 4, or the drag would lose
    // its last position before the end.
    Feed(Mouse(SDL_MOUSEBUTTONUP, 280, 100));
    events = Take();
    ASSERT_EQ(events.size(), 2u) << "the move before a release is kept, in order";
    ExpectAt(events[0], Kind::Move, {3.5f, 0});
    ExpectAt(events[1], Kind::Up, {4, 0});
}

TEST_F(InputPumpTest, ATapCountsOnceThoughSdlAlsoMakesMouseEventsFromIt) {
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    // Marked as made from a touch, so the pump drops it; otherwise the tap would arrive twice.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 100, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERMOTION, 0.625f, 0.5f));
    Feed(Mouse(SDL_MOUSEMOTION, 250, 100, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERUP, 0.625f, 0.5f));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 250, 100, SDL_TOUCH_MOUSEID));
    const auto events = Take();
    ASSERT_EQ(events.size(), 3u);
    ExpectAt(events[0], Kind::Down, {0, 0});
    ExpectAt(events[1], Kind::Move, {2.5f, 0});
    ExpectAt(events[2], Kind::Up, {2.5f, 0});
}

TEST_F(InputPumpTest, OnlyTheFirstFingerIsThePointer) {
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1));
    // The second finger is ignored from its press to its release, so its release must not end the
    // first finger's hold.
    Feed(Finger(SDL_FINGERDOWN, 0.25f, 0.5f, 2));
    Feed(Finger(SDL_FINGERMOTION, 0.3f, 0.5f, 2));
    Feed(Finger(SDL_FINGERUP, 0.3f, 0.5f, 2));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));  // a mouse while a finger is down
    EXPECT_TRUE(pump.Held());
    Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1));
    const auto events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_EQ(events[1].kind, Kind::Up);
    EXPECT_FALSE(pump.Held());
}

TEST_F(InputPumpTest, FocusLostWhileHeldReleasesThePointer) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 100));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The button's real release may go to another window, so the pump sends an Up itself;
    // otherwise the pointer would stay held.
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(e);
    const auto events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, Kind::Up);
}

TEST_F(InputPumpTest, BackKeysWheelCloseAndResets) {
    Feed(Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    Feed(Key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    Feed(Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true));  // a held key's repeats do not count
    Feed(Key(SDLK_a, SDL_SCANCODE_A));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    Feed(wheel);
    // A flipped wheel reports the opposite sign, so 0.5 counts as -0.5 and the sum is 1.5 - 0.5 =
    // 1.0.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = 0.5f;
    Feed(wheel);
    const auto events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Back);
    EXPECT_EQ(events[1].kind, Kind::Back);
    EXPECT_FLOAT_EQ(input.WheelDelta(), 1.0f);
    EXPECT_FALSE(result.quit);
    EXPECT_FALSE(result.renderReset);
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    // Handle only raises a flag for a reset or a close; acting on it is left to whoever reads the
    // result.
    Feed(reset);
    EXPECT_TRUE(result.renderReset);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Feed(close);
    EXPECT_TRUE(result.quit);
}

TEST_F(InputPumpTest, F11TogglesFullScreen) {
    ASSERT_FALSE(screen.Window().Fullscreen());
    Feed(Key(SDLK_F11, SDL_SCANCODE_F11));
    EXPECT_TRUE(screen.Window().Fullscreen());
    Feed(Key(SDLK_F11, SDL_SCANCODE_F11));
    EXPECT_FALSE(screen.Window().Fullscreen());
    // The key is used up by the pump, so nothing reaches the engine's queue.
    EXPECT_TRUE(Take().empty());
}

}  // namespace
