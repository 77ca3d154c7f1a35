// The desktop device, toasts, share sheet and the snapshot tool's script.
#include <SDL2/SDL.h>

#include <filesystem>
#include <regex>

#include "platform/build_settings.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_share.h"
#include "platform/sdl/sdl_toasts.h"
#include "tests/sdl/screen_fixture.h"
#include "tests/support/fake_platform.h"
#include "tests/support/log_capture.h"
#include "tools/snap/snap_script.h"

namespace {
using platform::sdl::SdlDevice;

// Exercises the desktop device, the toast queue, sharing and the snap script parser one at a time,
// without building a game. Devices are constructed over in-memory settings, with the build
// settings and renderer passed as null where a test does not need them. Results are read from
// return values, the captured log, the clipboard or SDL's event queue. Tests that touch the
// clipboard or the renderer create a Screen first, because those depend on SDL's video system.
platform::BuildSettings Build() {
    return platform::BuildSettings::Load(sdl_test::kAssets + "/settings.json");
}

TEST(Device, OpensOnlyWebAndStoreAddresses) {
    cake_test::MemorySettings settings;
    // Kept in a local because the device is given its address; it has to live as long as the
    // device does.
    const auto build = Build();
    SdlDevice device(settings, &build, nullptr, nullptr);
    const std::string store = build.Text("store.details_prefix");
    // An empty second value means the address is refused. Schemes match in any letter case and the
    // address is passed on as written. A market details link becomes the store prefix plus the
    // package, so id=com.other.game ends in com.other.game, while a market search is left alone. A
    // bare scheme, an empty id, or a space or newline anywhere is refused.
    const struct {
        const char* url;
        std::string opened;
    } cases[] = {
        {"https://apps.sweetkitchen.example/privacy-policy.html", "https://apps.sweetkitchen.example/privacy-policy.html"},
        {"HTTP://example.org/a?b=c%20d", "HTTP://example.org/a?b=c%20d"},
        {"market://details?id=com.other.game", store + "com.other.game"},
        {"market://search?q=cake", "market://search?q=cake"},
        {"market://details?id=", ""},
        {"https://", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"xdg-open", ""},
        {"https://example.org/a b", ""},
        {"https://example.org/\n--help", ""},
        {"", ""},
    };
    // ResolveUrl only decides what would be opened, so the whole table runs without starting a
    // browser.
    for (const auto& c : cases) EXPECT_EQ(device.ResolveUrl(c.url), c.opened) << c.url;
    cake_test::LogCapture log;
    device.OpenUrl("file:///etc/passwd");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(Device, UniqueIdentifierIsMadeOnceAndKept) {
    cake_test::MemorySettings settings;
    std::string first;
    {
        SdlDevice device(settings, nullptr, nullptr, nullptr);
        first = device.Info().uniqueIdentifier;
        EXPECT_EQ(device.Info().uniqueIdentifier, first);
    }
    // The form of a random UUID: the third group starts with the version digit 4, and the fourth
    // with 8, 9, a or b, which carry the variant bits.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first;
    EXPECT_EQ(settings.GetString(SdlDevice::kUniqueIdKey, ""), first);
    // A new device over the same settings stands for a second run: the identifier must come from
    // storage, not from the object.
    SdlDevice again(settings, nullptr, nullptr, nullptr);
    EXPECT_EQ(again.Info().uniqueIdentifier, first) << "the same on the next run";
    // Empty settings on the same machine give another identifier, so it is not derived from the
    // hardware.
    cake_test::MemorySettings other;
    SdlDevice elsewhere(other, nullptr, nullptr, nullptr);
    EXPECT_NE(elsewhere.Info().uniqueIdentifier, first);
}

TEST(Device, InfoDescribesThisMachineAndItsRenderer) {
    sdl_test::Screen screen;
    cake_test::MemorySettings settings;
    const auto build = Build();
    SdlDevice device(settings, &build, screen.Window().Renderer(), nullptr);
    const platform::DeviceInfo info = device.Info();
    EXPECT_EQ(info.kind, "Desktop");
    EXPECT_EQ(device.Kind(), platform::PlatformKind::Desktop);
    EXPECT_NE(info.operatingSystem.find("Linux"), std::string::npos) << info.operatingSystem;
    // Compared with SDL's own answers instead of fixed numbers, so the test holds on machines of
    // different sizes.
    EXPECT_EQ(info.processorCount, SDL_GetCPUCount());
    EXPECT_EQ(info.systemMemoryMB, SDL_GetSystemRAM());
    EXPECT_FALSE(info.processorType.empty());
    EXPECT_FALSE(info.model.empty());
    EXPECT_FALSE(info.name.empty());
    EXPECT_GT(info.screenWidth, 0);
    EXPECT_GT(info.screenHeight, 0);
    EXPECT_FALSE(info.graphicsDeviceName.empty());
    EXPECT_GT(info.maxTextureSize, 0);
    EXPECT_EQ(device.PackageIdentifier(), build.Text("app.package"));
}

TEST(Device, QuitAsksTheFrameLoopToEnd) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // Clears whatever earlier tests left in the queue, so a quit event found below was put there
    // by Quit.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    cake_test::MemorySettings settings;
    SdlDevice device(settings, nullptr, nullptr, nullptr);
    device.Quit();
    SDL_Event e;
    // Stays true once set, so unrelated events before or after the quit do not hide it.
    bool quit = false;
    while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
    EXPECT_TRUE(quit);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(Toasts, OneAtATimeEachForThreeAndAHalfSeconds) {
    // Time moves only through Advance, so the test never waits.
    platform::sdl::SdlToasts toasts;
    std::string text;
    float opacity = 0;
    EXPECT_FALSE(toasts.Current(text, opacity));
    toasts.ShowLong("first");
    toasts.ShowLong("second");
    toasts.Advance(0.1f);
    ASSERT_TRUE(toasts.Current(text, opacity));
    EXPECT_EQ(text, "first");
    EXPECT_LT(opacity, 1.0f) << "fading in";
    // 1.6 s in all, well inside the first toast's 3.5 s and away from both ends, where it is fully
    // opaque.
    toasts.Advance(1.5f);
    toasts.Current(text, opacity);
    EXPECT_FLOAT_EQ(opacity, 1.0f);
    toasts.Advance(1.85f);  // 3.45 s
    ASSERT_TRUE(toasts.Current(text, opacity));
    EXPECT_EQ(text, "first");
    toasts.Advance(0.1f);  // 3.55 s: the second has begun
    ASSERT_TRUE(toasts.Current(text, opacity));
    EXPECT_EQ(text, "second");
    // 7.05 s in all, just past the 7.0 s that two toasts take one after the other.
    toasts.Advance(3.5f);
    EXPECT_FALSE(toasts.Current(text, opacity));
}

TEST(Share, TextGoesOnTheClipboardAndAMissingPictureIsAnError) {
    sdl_test::Screen screen;  // the clipboard needs the video system
    platform::sdl::SdlShare share;
    cake_test::LogCapture log;
    // An empty path means there is no picture to share, which is not an error; a path to a file
    // that does not exist is.
    share.ShareTextAndFile("I made a cake!", "");
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "I made a cake!");
    // SDL allocates the clipboard text for the caller, who has to release it with SDL_free.
    SDL_free(clip);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    share.ShareTextAndFile("again", "/nonexistent/TempImages1.png");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(Share, PictureAddressesArePercentEncoded) {
    using platform::sdl::SdlShare;
    EXPECT_EQ(SdlShare::FileUrl("/home/kid/Kestrelworks/TempImages2024_95.png"),
              "file:///home/kid/Kestrelworks/TempImages2024_95.png");
    // Slashes stay as separators while the space, #, ?, = and % are encoded. Left as they are, #
    // and ? would start a fragment and a query and cut the path short.
    EXPECT_EQ(SdlShare::FileUrl("/tmp/a b/#1?x=%.png"), "file:///tmp/a%20b/%231%3Fx%3D%25.png");
    // Encoding works on bytes: the two UTF-8 bytes of the one letter, C3 and A4, become %C3%A4.
    EXPECT_EQ(SdlShare::FileUrl("/tmp/k\xC3\xA4se.png"), "file:///tmp/k%C3%A4se.png");
    // A file address needs an absolute path, so a relative one gives an empty string.
    EXPECT_EQ(SdlShare::FileUrl("relative.png"), "");
}

TEST(SnapScript, ActionsBecomeTimedPointerEvents) {
    using snap::PointerEvent;
    std::vector<PointerEvent> events;
    std::string error;
    // The back action is written last but timed first, so the parser has to order events by time,
    // not by position in the script.
    ASSERT_TRUE(snap::ParseScript({"at", "2", "tap", "1.5", "-2", "drag", "0", "0", "3", "0", "for", "0.1", "at", "0.5",
                                   "back"},
                                  events, error))
        << error;
    // back at 0.5; tap at 2 (down, up); drag from its end: down, 6 moves, up.
    ASSERT_EQ(events.size(), 1u + 2u + 1u + 6u + 1u);
    EXPECT_EQ(events[0].kind, PointerEvent::Back);
    EXPECT_DOUBLE_EQ(events[0].time, 0.5);
    EXPECT_EQ(events[1].kind, PointerEvent::Down);
    EXPECT_DOUBLE_EQ(events[1].time, 2.0);
    EXPECT_FLOAT_EQ(events[1].x, 1.5f);
    EXPECT_FLOAT_EQ(events[1].y, -2.0f);
    EXPECT_EQ(events[2].kind, PointerEvent::Up);
    EXPECT_GT(events[2].time, events[1].time);
    EXPECT_EQ(events[3].kind, PointerEvent::Down);
    EXPECT_DOUBLE_EQ(events[3].time, events[2].time) << "an action without a time follows the one before";
    // The drag's down is event 3 and its six moves are 4 to 9, one per sixtieth of a second over
    // 0.1 s. The last move lands exactly on the end point.
    EXPECT_EQ(events[9].kind, PointerEvent::Move);
    EXPECT_FLOAT_EQ(events[9].x, 3.0f);
    EXPECT_EQ(events[10].kind, PointerEvent::Up);
    // Equal times are allowed: the tap's up and the drag's down share one, and must stay in script
    // order.
    for (size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].time, events[i].time);
}

TEST(SnapScript, MistakesNameTheWord) {
    // A message names the action, how many numbers it takes in total and the first word that does
    // not fit, so "tap 1 x" still says 2 although the 1 was good. The -1 after "at" does parse as
    // a number and is turned down for its sign instead.
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"tap", "1"}, "tap: expected 2 numbers, found the end"},
        {{"tap", "1", "x"}, "tap: expected 2 numbers, found \"x\""},
        {{"at", "-1", "tap", "0", "0"}, "at: a time cannot be negative"},
        {{"at", "1"}, "at: an action must follow the time"},
        {{"poke", "1", "2"}, "unknown action \"poke\" (tap, drag, press, move, release, back)"},
        {{"drag", "0", "0", "1", "1", "for", "soon"}, "for: expected 1 numbers, found \"soon\""},
    };
    for (const auto& c : cases) {
        std::vector<snap::PointerEvent> events;
        std::string error;
        EXPECT_FALSE(snap::ParseScript(c.words, events, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
