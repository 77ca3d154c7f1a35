/*
 * Checks that an exception written to the log becomes one mail with its text, stack and device
 * block, and that a report which cannot be sent ends as one error line. GeneralScript, listening
 * to the log, hands the mail to whichever mailer the scene's services name; the answer comes back
 * while frames are stepped and shows in t.log. Waiting therefore means stepping frames, not just
 * sleeping. Reports uses the recording mailer inside SceneTest, and MailedReports swaps in a real
 * one that talks to a loopback server. The listener slot and GeneralScript::_instance are static,
 * so both outlive a test's scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/registry.h"
#include "platform/net/curl_mailer.h"
#include "shell/device_block.h"
#include "shell/general_script.h"
#include "tests/support/scene_test.h"
#include "tests/support/smtp_test_server.h"

namespace {

using namespace std::chrono_literals;
using cake_test::SceneTest;
using cake_test::SmtpMessage;
using cake_test::SmtpTestServer;
using engine::LogLevel;
using Clock = std::chrono::steady_clock;

// Mails the mailer says were sent; the log's other info lines name what each report is for.
int Successes(const cake_test::LogCapture& log) {
    const auto infos = log.Texts(LogLevel::Info);
    return static_cast<int>(std::count(infos.begin(), infos.end(), "success"));
}

platform::DeviceInfo KitchenTablet() {
    platform::DeviceInfo d;
    d.model = "Pixel Tab";
    d.name = "Kitchen Tablet";
    d.kind = "Handheld";
    d.uniqueIdentifier = "5f2c-91ab";
    d.operatingSystem = "Android OS 14 / API-34";
    d.systemMemoryMB = 7680;
    d.processorCount = 8;
    d.processorType = "ARM64 FP ASIMD AES";
    d.screenWidth = 2560;
    d.screenHeight = 1600;
    // 276.5 has an exact float value, so the expected text needs no allowance for rounding.
    d.screenDpi = 276.5f;
    d.fullScreen = true;
    d.graphicsDeviceName = "Mali-G710";
    d.graphicsDeviceVendor = "ARM";
    // Filled in although kTabletBlock has no line for it: a block that printed the version would
    // fail the comparison.
    d.graphicsDeviceVersion = "OpenGL ES 3.2";
    d.graphicsMemoryMB = 2048;
    d.maxTextureSize = 8192;
    return d;
}

// The block as the receiving side expects it for KitchenTablet(), written out by hand.
const std::string kTabletBlock =
    "Pixel Tab: deviceModel\n"
    "Kitchen Tablet : deviceName\n"
    "Handheld: deviceType\n"
    "5f2c-91ab\n"
    "Android OS 14 / API-34: operatingSystem\n"
    "7680 : systemMemorySize\n"
    "8 : processorCount\n"
    "ARM64 FP ASIMD AES: processorType\n"
    "2560 : currentResolution.width\n"
    "1600 : currentResolution.height\n"
    "276.5\n"
    "True\n"
    "Mali-G710 : graphicsDeviceName\n"
    "ARM : graphicsDeviceVendor\n"
    "2048 : graphicsMemorySize\n"
    "8192";

// Mail lines end in CR LF, while the expected texts use a bare line feed; every CR goes, wherever
// it stands.
std::string WithoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Counts every mail handed to the real mailer behind it.
class CountingMailer : public platform::Mailer {
public:
    // The inner mailer is borrowed, not owned, and must outlive this object.
    explicit CountingMailer(platform::Mailer& inner) : inner_(inner) {}
    void Send(platform::Mail mail, std::function<void(bool)> done) override {
        // Counted before the outcome is known, so a send that fails later still counts.
        // FailedReports relies on this to tell one failed attempt from two.
        ++sends;
        inner_.Send(std::move(mail), std::move(done));
    }
    int sends = 0;

private:
    platform::Mailer& inner_;
};

// Counts its frames, to show the game kept going.
class Ticker : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo&) {}
    void Update() override { ++updates; }
    int updates = 0;
};
// Makes the class available to the registry under the name that the Reports constructor asks for.
CAKE_REGISTER_BEHAVIOUR(Ticker);

// Creates the script but steps no frame, so it has not started when this returns; the caller steps
// one when it needs the listener set up. The reference points into the world and is good only
// until the object is destroyed.
GeneralScript& AddReporter(SceneTest& t, const std::string& name = "Reports") {
    auto object = t.World().NewObject(name);
    auto& b = object->AddBehaviour(engine::BehaviourRegistry::Instance().Make("GeneralScript"));
    t.World().AddToScene(object);
    return static_cast<GeneralScript&>(b);
}

// Real I/O: frames are stepped against a real-time deadline.
bool StepUntil(SceneTest& t, const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto deadline = Clock::now() + limit;
    // The condition is tested before the deadline and before the first frame, so one that already
    // holds returns true without stepping, and one met during the last frame still counts.
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        t.Frame();
        // Gives the threads doing the real I/O time to run between frames.
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Keeps stepping frames for a stretch of real time.
void StepFor(SceneTest& t, std::chrono::milliseconds span) {
    // The condition never holds, so the whole span is used up and the false result means nothing.
    // Tests call this after the expected mail or error, to give an unwanted second one time to
    // appear.
    StepUntil(t, [] { return false; }, span);
}

// Searches text and stack of the captured lines at whatever level they were logged. The secret
// must not be empty, since an empty string is found in any line.
bool Mentions(const SceneTest& t, const std::string& secret) {
    for (const auto& line : t.log.Lines()) {
        if (line.text.find(secret) != std::string::npos || line.stack.find(secret) != std::string::npos)
            return true;
    }
    return false;
}

// A scene with a started GeneralScript, a frame counter and the fakes of SceneTest.
class Reports : public ::testing::Test {
protected:
    Reports() {
        // Set before the first frame, so the script sees the tablet from its start.
        t.device.info = KitchenTablet();
        reporter = &AddReporter(t);
        auto ticker = t.World().NewObject("Ticker");
        ticks = static_cast<Ticker*>(&ticker->AddBehaviour(engine::BehaviourRegistry::Instance().Make("Ticker")));
        t.World().AddToScene(ticker);
        // Starts both behaviours; from here on the reporter holds the log's listener slot.
        t.Frame();
    }
    // Runs before t is destroyed, so the static log drops its listener while the scene behind it
    // still exists.
    ~Reports() override { engine::Log::SetListener({}); }

    SceneTest t{nullptr};
    // Both pointers are borrowed from the world inside t; a test that destroys the object must not
    // use them afterwards.
    GeneralScript* reporter = nullptr;
    Ticker* ticks = nullptr;
};

// The same, with a real mailer talking to a loopback mail server.
class MailedReports : public Reports {
protected:
    // Call this before logging anything, or the report goes to SceneTest's recording mailer. A
    // port of 0 and an empty password stand for the server's own values, so a test passes only
    // what it wants to be wrong.
    void Connect(SmtpTestServer::Options serverOptions = {}, int port = 0, std::string password = {}) {
        server = std::make_unique<SmtpTestServer>(serverOptions);
        platform::CurlMailer::Options options;
        options.host = "localhost";
        options.port = port ? port : server->Port();
        options.account = server->Settings().user;
        options.password = password.empty() ? server->Settings().password : password;
        // Lets the mailer verify the test server's certificate, which no system store would vouch
        // for.
        options.extraCaFile = server->CaFile();
        options.connectTimeout = 5s;
        options.totalTimeout = 20s;
        mailer = std::make_unique<platform::CurlMailer>(options);
        counting = std::make_unique<CountingMailer>(*mailer);
        // The services keep a plain pointer, which the destructor points back at t.mailer.
        t.Services().mailer = counting.get();
    }
    ~MailedReports() override {
        // The order matters: the services let go of the counting mailer first, then it goes before
        // the real mailer it refers to. The server is still up while the real mailer shuts down,
        // and t belongs to the base class, so it outlives them all.
        t.Services().mailer = &t.mailer;
        counting.reset();
        mailer.reset();
    }

    bool WaitForMails(size_t n) {
        // Both halves are needed: the server can hold a message before the mailer's answer has
        // come through a frame, and a test reading the log then would miss the "success" line.
        return StepUntil(t, [&] { return server->Messages().size() >= n && Successes(t.log) >= int(n); });
    }
    // The bodies as received. SMTP ends every line of the data, the last one too, so each
    // arrives with one line break after the texture size that the report itself lacks.
    std::vector<std::string> Bodies() {
        std::vector<std::string> out;
        for (const auto& m : server->Messages()) {
            std::string body = WithoutCr(m.decodedBody);
            // Takes off exactly one line break: "8192\n" becomes "8192", but "8192" and "8192\n\n"
            // get the marker, so a report with a wrong ending fails the comparison instead of
            // being tidied into a match.
            if (body.ends_with("\n") && !body.ends_with("\n\n")) body.pop_back();
            else body += "<not one closing line break>";
            out.push_back(body);
        }
        return out;
    }

    std::unique_ptr<SmtpTestServer> server;
    std::unique_ptr<platform::CurlMailer> mailer;
    std::unique_ptr<CountingMailer> counting;
};

TEST(DeviceBlock, LabelsSpacingAndOrderWithTheLastValueUnterminated) {
    EXPECT_EQ(DeviceBlock(KitchenTablet()), kTabletBlock);

    platform::DeviceInfo desktop;
    desktop.kind = "Desktop";
    desktop.screenDpi = 96;
    desktop.fullScreen = false;
    desktop.maxTextureSize = 16384;
    const std::string block = DeviceBlock(desktop);
    EXPECT_NE(block.find("\n96\nFalse\n"), std::string::npos) << "a whole density has no decimals:\n" << block;
    // The model and name are empty here, leaving only their labels: 14 characters for the first
    // line, 14 for the second with its extra space before the colon, and 6 of "Desktop" make 34.
    EXPECT_EQ(block.substr(0, 34), ": deviceModel\n : deviceName\nDeskto");
    EXPECT_TRUE(block.ends_with(" : graphicsMemorySize\n16384")) << block;
}

TEST_F(MailedReports, LoggedExceptionSendsOneMailWithTextStackAndDeviceBlock) {
    Connect();
    engine::Log::Exception("NullReferenceException: Plate_Center", "at Butter_Plate.Drop()\nat World.Step()");
    ASSERT_TRUE(WaitForMails(1)) << "no mail arrived";
    // Leaves time for a second mail, which the size check below would catch.
    StepFor(t, 200ms);

    const auto messages = server->Messages();
    ASSERT_EQ(messages.size(), 1u);
    const SmtpMessage& m = messages[0];
    EXPECT_EQ(Bodies().at(0),
              "NullReferenceException: Plate_Center\nat Butter_Plate.Drop()\nat World.Step()\n" + kTabletBlock);
    EXPECT_EQ(m.subject, "Cake Maker Kids");
    EXPECT_EQ(m.mailFrom, server->Settings().user);
    // The account mails itself: sender and recipient are the same address.
    EXPECT_EQ(m.rcptTo, std::vector<std::string>{server->Settings().user});
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(t.log.Texts(LogLevel::Info),
              (std::vector<std::string>{"crash report for \"NullReferenceException: Plate_Center\"", "success"}));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(reporter->RunningSequences(), 0) << "the sending sequence ends a frame after the answer";

    const std::string& password = server->Settings().password;
    EXPECT_FALSE(Mentions(t, password));
    EXPECT_EQ(m.raw.find(password), std::string::npos);
}

TEST_F(MailedReports, OnlyExceptionsAreReported) {
    Connect();
    engine::Log::Info("loading Main");
    engine::Log::Warning("sprite missing: glow");
    engine::Log::Error("web request failed: 404");
    // The mailer keeps order, so anything the lines above sent would arrive before this one.
    engine::Log::Exception("the marker", "at Test()");
    ASSERT_TRUE(WaitForMails(1));
    StepFor(t, 200ms);
    EXPECT_EQ(Bodies(), std::vector<std::string>{"the marker\nat Test()\n" + kTabletBlock});
    // The server sees only what arrived; the count also covers sends that were started and went
    // astray.
    EXPECT_EQ(counting->sends, 1);
}

TEST_F(MailedReports, TwoExceptionsSendTwoMails) {
    Connect();
    engine::Log::Exception("IndexOutOfRange: 13", "at SoundManager.PlayObjectsSounds()");
    engine::Log::Exception("IndexOutOfRange: 14", "at SoundManager.PlayObjectsSounds()");
    ASSERT_TRUE(WaitForMails(2));
    StepFor(t, 200ms);
    EXPECT_EQ(Bodies(), (std::vector<std::string>{
                            "IndexOutOfRange: 13\nat SoundManager.PlayObjectsSounds()\n" + kTabletBlock,
                            "IndexOutOfRange: 14\nat SoundManager.PlayObjectsSounds()\n" + kTabletBlock}));
    // No frame runs between the two log calls, so both reports are announced before either answer
    // can come in.
    EXPECT_EQ(t.log.Texts(LogLevel::Info), (std::vector<std::string>{"crash report for \"IndexOutOfRange: 13\"",
                                                                  "crash report for \"IndexOutOfRange: 14\"",
                                                                  "success", "success"}));
}

TEST_F(MailedReports, CatchAllReportBeginsWithFunctionNotSet) {
    Connect();
    GeneralScript::ReportCaught("ad network not ready");
    // The second argument leads the body and the first follows it, which gives the same shape as
    // ReportCaught.
    GeneralScript::_instance->SendExceptionEmail("rewarded video failed", "function not set");
    ASSERT_TRUE(WaitForMails(2));
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"function not set\nad network not ready\n" + kTabletBlock,
                                                  "function not set\nrewarded video failed\n" + kTabletBlock}));
}

// Every way a send can fail: one error line, no mail, no second report, and the game goes on.
struct Failure {
    const char* name;
    // The defaults describe a send that would work, so each case sets only the fault it is about.
    SmtpTestServer::Certificate certificate = SmtpTestServer::Certificate::Trusted;
    bool wrongPassword = false;
    bool noServer = false;
};

class FailedReports : public MailedReports, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedReports, AreOneErrorLineAndNoSecondReport) {
    const Failure f = GetParam();
    SmtpTestServer::Options serverOptions;
    serverOptions.certificate = f.certificate;
    // With noServer the test server still runs, but the mailer is pointed at an unused port; the
    // checks on messages and login attempts below therefore have a server to ask.
    Connect(serverOptions, f.noServer ? cake_test::UnusedLoopbackPort() : 0,
            f.wrongPassword ? "Not-The-Password-77" : "");

    engine::Log::Exception("TimeoutException: oven", "at Baking_Scene.Oven_Btn()");
    ASSERT_TRUE(StepUntil(t, [&] { return t.log.Count(LogLevel::Error) >= 1; })) << "the failure was never logged";
    const int ticksAtFailure = ticks->updates;
    // Time for a second report to show itself. The failure is logged as an error, not an
    // exception, which keeps a failed report from setting off another.
    StepFor(t, 300ms);

    EXPECT_GT(ticks->updates, ticksAtFailure) << "frames stopped after the failed send";
    EXPECT_EQ(counting->sends, 1) << "a failed send started another report";
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1);
    EXPECT_EQ(t.log.Count(LogLevel::Exception), 1);
    EXPECT_EQ(Successes(t.log), 0) << "no success for a failed send";
    EXPECT_TRUE(server->Messages().empty());
    const auto attempts = server->AuthAttempts();
    if (f.wrongPassword) {
        // One attempt means the refused password was not tried again.
        ASSERT_EQ(attempts.size(), 1u);
        EXPECT_TRUE(attempts[0].ends_with("refused")) << attempts[0];
    } else {
        // A rejected certificate ends the connection before the login, and with no server there is
        // nothing to log in to.
        EXPECT_TRUE(attempts.empty()) << "credentials went to a server that was not verified";
    }
    EXPECT_FALSE(Mentions(t, server->Settings().password));
    EXPECT_FALSE(Mentions(t, "Not-The-Password-77"));
    EXPECT_EQ(reporter->RunningSequences(), 0);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The two trailing flags are wrongPassword and noServer, in that order.
INSTANTIATE_TEST_SUITE_P(Sends, FailedReports,
                         ::testing::Values(Failure{"UntrustedCertificate", SmtpTestServer::Certificate::UntrustedCa},
                                           Failure{"WrongHostCertificate", SmtpTestServer::Certificate::WrongHost},
                                           Failure{"WrongPassword", SmtpTestServer::Certificate::Trusted, true},
                                           Failure{"NoServer", SmtpTestServer::Certificate::Trusted, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailedReports, FramesKeepComingWhileASlowServerTakesItsTime) {
    SmtpTestServer::Options serverOptions;
    serverOptions.slowMs = 1500;
    Connect(serverOptions);

    const auto before = Clock::now();
    engine::Log::Exception("slow one", "at Test()");
    // The bound lies well under the server's 1,500 ms, so a log call that waited for the mail
    // would fail.
    EXPECT_LT(Clock::now() - before, 500ms) << "logging the exception waited for the mail";

    int framesWhilePending = 0;
    auto longestFrame = Clock::duration::zero();
    const auto deadline = Clock::now() + 20s;
    // Written out instead of using StepUntil because each frame is timed; the sleep is left out of
    // the measured time. If the deadline passes first, the log comparison below fails.
    while (Successes(t.log) == 0 && Clock::now() < deadline) {
        const auto start = Clock::now();
        t.Frame();
        longestFrame = std::max(longestFrame, Clock::now() - start);
        ++framesWhilePending;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(t.log.Texts(LogLevel::Info), (std::vector<std::string>{"crash report for \"slow one\"", "success"}));
    EXPECT_GT(framesWhilePending, 100) << "the game stood still during the send";
    EXPECT_LT(longestFrame, 250ms);
    EXPECT_EQ(server->Messages().size(), 1u);
}

// ---- life cycle and threads, on the recording mailer -----------------------------------

TEST_F(Reports, RegistersTheFirstInstanceAndSetsUpWhenItStarts) {
    EXPECT_EQ(GeneralScript::_instance.Raw(), reporter);
    EXPECT_TRUE(reporter->IsExceptionHandlingSetup());

    GeneralScript& second = AddReporter(t, "Reports 2");
    EXPECT_EQ(GeneralScript::_instance.Raw(), reporter) << "a second one in the scene stays unregistered";
    EXPECT_FALSE(second.IsExceptionHandlingSetup()) << "set up when it starts, not when it is created";
    t.Frame();
    EXPECT_TRUE(second.IsExceptionHandlingSetup());

    t.World().Destroy(reporter->Handle());
    t.Frame();
    GeneralScript& third = AddReporter(t, "Reports 3");
    // No frame was stepped since the third was added: registering happens on creation, unlike the
    // set-up above, which waits for the start.
    EXPECT_EQ(GeneralScript::_instance.Raw(), &third) << "a destroyed instance is replaced";
}

TEST_F(Reports, TheLastOneStartedHoldsTheOneListenerSlot) {
    auto& second = AddReporter(t, "Reports 2");
    t.Frame();
    // The first can no longer start sequences; the second is the listener now.
    t.Get("Reports").SetActive(false);
    engine::Log::Exception("after the second started", "at Test()");
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_TRUE(t.mailer.sent[0].body.starts_with("after the second started\n"));
    // The mail has been handed over, but without a frame its answer has not arrived, so the
    // sequence is still waiting.
    EXPECT_EQ(second.RunningSequences(), 1);

    t.World().Destroy(second.Handle());
    t.Frame();
    engine::Log::Exception("listener gone", "at Test()");
    EXPECT_EQ(t.mailer.sent.size(), 1u) << "a destroyed listener reports nothing";
}

TEST_F(Reports, TheMailIsOutBeforeTheLoggingCallReturns) {
    engine::Log::Exception("at once", "at Test()");
    ASSERT_EQ(t.mailer.sent.size(), 1u) << "handed to the mailer inside the log call";
    EXPECT_EQ(t.mailer.sent[0].subject, "Cake Maker Kids");
    EXPECT_EQ(t.mailer.sent[0].body, "at once\nat Test()\n" + kTabletBlock) << "no line break after the last value";
    EXPECT_EQ(Successes(t.log), 0);
    t.Frame();  // the mailer's answer arrives through the queue
    t.Frame();
    EXPECT_EQ(t.log.Texts(LogLevel::Info), (std::vector<std::string>{"crash report for \"at once\"", "success"}));
}

TEST_F(Reports, ExceptionsLoggedOnOtherThreadsAreReportedOnTheFrameLoop) {
    std::atomic<bool> reportedOnWorker = false;
    std::thread worker([&] {
        engine::Log::Exception("worker exception", "at Worker()");
        reportedOnWorker = !t.mailer.sent.empty();
    });
    // After the join only this thread touches the recording mailer, so reading it here needs no
    // lock.
    worker.join();
    EXPECT_FALSE(reportedOnWorker);
    EXPECT_TRUE(t.mailer.sent.empty());
    t.Frame();
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_EQ(t.mailer.sent[0].body, "worker exception\nat Worker()\n" + kTabletBlock);
}

TEST_F(Reports, AReportThatCannotStartIsOneErrorLineNotAnotherReport) {
    // Taken away after the script has started, which works because the mailer is looked up when a
    // report is sent.
    t.Services().mailer = nullptr;
    engine::Log::Exception("no mailer", "at Test()");
    t.Advance(0.5f);
    EXPECT_EQ(t.log.Count(LogLevel::Exception), 1);
    ASSERT_EQ(t.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(t.log.Contains("crash report not sent"));

    // The same when the device cannot be asked: the report is dropped, the caller unharmed.
    t.Services().mailer = &t.mailer;
    t.Services().device = nullptr;
    EXPECT_NO_THROW(GeneralScript::ReportCaught("no device"));
    EXPECT_TRUE(t.mailer.sent.empty());
    // The log is not cleared in between, so this is one error for each of the two reports.
    EXPECT_EQ(t.log.Count(LogLevel::Error), 2);
}

TEST(ReportsWithoutInstance, AreLost) {
    SceneTest t{nullptr};
    // The static may still hold an instance from an earlier test. The Reports fixture is not used
    // here because it would add a new one.
    GeneralScript::_instance = {};
    EXPECT_NO_THROW(GeneralScript::ReportCaught("nobody listens"));
    EXPECT_TRUE(t.mailer.sent.empty());
}

}  // namespace
