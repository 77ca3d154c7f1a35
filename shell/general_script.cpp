#include "shell/general_script.h"

#include <exception>

#include "engine/async_value.h"
#include "engine/error.h"
#include "engine/main_thread_queue.h"
#include "engine/quoted_text.h"
#include "engine/registry.h"
#include "platform/build_settings.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/share.h"
#include "shell/device_block.h"

engine::Ref<GeneralScript> GeneralScript::_instance;
std::function<std::string()> GeneralScript::textToShareSource;
std::function<std::chrono::system_clock::time_point()> GeneralScript::clock = [] {
    return std::chrono::system_clock::now();
};

namespace {
constexpr const char* kNotSent = "crash report not sent: ";
// Whatever becomes of a report, the log names what was caught, in short.
constexpr const char* kReportFor = "crash report for ";
constexpr std::size_t kQuotedChars = 160;
constexpr const char* kFolder = "Kestrelworks";
constexpr const char* kPicturePrefix = "TempImages";

// Set while a report is being put together and handed to the mailer: whatever goes wrong
// in there is logged, and must not come back as another report.
int g_reporting = 0;
}  // namespace

void GeneralScript::Describe(engine::BehaviourInfo& info) {
    // The name is overloaded, so the cast selects the form without arguments; a bare member
    // pointer would be ambiguous.
    info.Operation("TakeScreenShot", static_cast<void (GeneralScript::*)()>(&GeneralScript::TakeScreenShot));
    info.Operation("ShareImage", &GeneralScript::ShareImage);
    info.Operation("SetupExceptionHandling", &GeneralScript::SetupExceptionHandling);
}

void GeneralScript::Awake() {
    try {
        // A second instance does not displace a live one, but it takes over once the registered
        // one is gone.
        if (!_instance.Alive() || _instance.Raw() == this) _instance = this;
    } catch (...) {
        // A failed registration leaves this instance unregistered; nothing else to do.
    }
}

void GeneralScript::Start() {
    nativeShare = std::make_shared<ShareRequest>();
    // Cleared first so that the call below installs the listener even if the operation of the same
    // name already ran before Start.
    isExceptionHandlingSetup = false;
    SetupExceptionHandling();
}

void GeneralScript::SetupExceptionHandling() {
    if (isExceptionHandlingSetup) return;
    isExceptionHandlingSetup = true;
    // The log calls its listener on whatever thread logged; only the frame loop may touch
    // the scene, so entries from elsewhere are handed over to it.
    const std::thread::id mainThread = std::this_thread::get_id();
    // The listener can outlive this object, so it holds a Ref and looks the script up for each
    // exception; an entry that finds it gone is dropped.
    engine::Ref<GeneralScript> self(this);
    engine::Log::SetListener([self, mainThread](engine::LogLevel level, const std::string& text,
                                                const std::string& stack) {
        if (level != engine::LogLevel::Exception) return;
        if (std::this_thread::get_id() == mainThread) {
            if (GeneralScript* script = self.Raw()) script->HandleException(text, stack, level);
            return;
        }
        // The text and the stack are captured by value, because the references may no longer be
        // valid when the frame loop runs the task. The script is looked up again there, as it can
        // disappear in between.
        engine::MainThreadQueue::Main().Post([self, text, stack, level] {
            if (GeneralScript* script = self.Raw()) script->HandleException(text, stack, level);
        });
    });
}

void GeneralScript::HandleException(const std::string& condition, const std::string& stackTrace,
                                    engine::LogLevel type) {
    if (type != engine::LogLevel::Exception) return;
    if (g_reporting > 0) return;
    engine::Log::Info(kReportFor + engine::Quoted(condition, kQuotedChars));
    SendEmail(condition + "\n" + stackTrace);
}

void GeneralScript::SendExceptionEmail(const std::string& exception, const std::string& function) {
    engine::Log::Info(kReportFor + engine::Quoted(exception, kQuotedChars));
    SendEmail(function + "\n" + exception);
}

void GeneralScript::ReportCaught(const std::string& message) {
    if (GeneralScript* script = _instance.Raw()) script->SendExceptionEmail(message, "function not set");
    else engine::Log::Info("crash report not made, no reporter in this scene, for " + engine::Quoted(message, kQuotedChars));
}

void GeneralScript::SendEmail(const std::string& Exception) {
    // A counter instead of a flag lets calls nest: it goes 1, 2, 1, 0, so an inner call that ends
    // does not unmark the outer one. Both handlers below swallow the failure so that the decrement
    // is reached.
    ++g_reporting;
    try {
        platform::Mail mail;
        mail.subject = platform::Build().Text("mail.subject");
        mail.body = Exception + "\n" + DeviceBlock(platform::ThisDevice().Info());
        StartSequence(SendMail(std::move(mail)), "SendMail");
    } catch (const std::exception& e) {
        engine::Log::Error(kNotSent + std::string(e.what()));
    } catch (...) {
        engine::Log::Error(kNotSent + std::string("unknown failure"));
    }
    --g_reporting;
}

engine::StepSequence GeneralScript::SendMail(platform::Mail mail) {
    // Shared with the mailer's callback, so the value still exists if the answer comes after this
    // sequence has ended.
    auto result = std::make_shared<engine::AsyncValue<bool>>();
    bool handedOver = false;
    try {
        // The mailer answers on the frame loop; a send that fails there has already been
        // logged by the mailer as an error.
        platform::MailService().Send(std::move(mail), [result](bool sent) { result->Set(sent); });
        handedOver = true;
    } catch (const std::exception& e) {
        engine::Log::Error(kNotSent + std::string(e.what()));
    }
    // After a failed hand-over no answer can be expected, and waiting for `result` could go on
    // forever.
    if (!handedOver) co_return;
    const bool sent = co_await result;
    if (sent) engine::Log::Info("success");
    co_await engine::NextFrame();
}

// ---- screenshots and sharing ------------------------------------------------------------

std::string GeneralScript::TimeStamp(const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 become 2024 and 5. Without padding,
    // 11 January and 1 November both put "111" after the year.
    return std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) + std::to_string(t.tm_mday) + "_" +
           std::to_string(t.tm_hour) + std::to_string(t.tm_min) + std::to_string(t.tm_sec);
}

void GeneralScript::TakeScreenShot(engine::ObjectHandle objectToTempHide, engine::ObjectHandle objectToShowOnScreenShot) {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock());
    // Converts to the device's local time, so names follow its time zone and daylight saving.
    localtime_r(&now, &currentDateTime);
    // Set before the sequence starts, because ScreenShot reads this member when it names the
    // picture.
    fileNameByDate = TimeStamp(currentDateTime);
    StartSequence(ScreenShot(std::move(objectToTempHide), std::move(objectToShowOnScreenShot)), "ScreenShot");
}

engine::StepSequence GeneralScript::ScreenShot(engine::ObjectHandle objectToTempHide,
                                               engine::ObjectHandle objectToShowOnScreenShot) {
    if (objectToTempHide) objectToTempHide->SetActive(false);
    if (objectToShowOnScreenShot) objectToShowOnScreenShot->SetActive(true);
    // Read at the end of the frame, once everything this frame changed (the switched
    // objects too) is in place.
    co_await engine::EndOfFrame();
    textureToSave = platform::Capture().CaptureScreen();
    // Both objects are switched back before saving, since saving can throw and would leave the
    // screen arranged for the picture. The states are fixed, not remembered: pass one object that
    // is normally active and one that is normally inactive. Either handle may be empty.
    if (objectToTempHide) objectToTempHide->SetActive(true);
    if (objectToShowOnScreenShot) objectToShowOnScreenShot->SetActive(false);
    SaveImageForSharing(textureToSave, kFolder, kPicturePrefix + fileNameByDate);
}

void GeneralScript::SaveImageForSharing(const platform::RgbImage& texture, const std::string& directoryName,
                                        const std::string& pictureName) {
    platform::Files& files = platform::DataFiles();
    // The folder is created only when it is missing, and only a failed creation throws.
    if (!files.Exists(directoryName) && !files.CreateFolder(directoryName))
        throw engine::EngineError("screenshot not saved: cannot make the folder \"" + directoryName + "\"");
    const std::string name = directoryName + "/" + pictureName + ".png";
    const std::string path = files.PathOf(name);
    if (path.empty()) throw engine::EngineError("screenshot not saved: \"" + pictureName + "\" is not a usable name");
    if (texture.width <= 0 || texture.height <= 0)
        throw engine::EngineError("screenshot not saved: the screen gave no picture");
    // Encoded in memory and written whole, so a full disk leaves no cut-off file to share.
    const auto png = platform::Capture().EncodePng(texture);
    if (!png) throw engine::EngineError("screenshot not saved: the picture could not be encoded");
    // A failure comes back as text, with an empty string meaning success, so the exception can
    // name both the path and the cause.
    const std::string error = files.WriteBytesQuietly(name, *png);
    if (!error.empty()) throw engine::EngineError("screenshot not saved: cannot write " + path + ": " + error);
    // Assigned last, so each throw above leaves the path of the previous picture in place.
    imageFinalPath = path;
}

void GeneralScript::ShareImage() {
    if (!nativeShare) throw engine::EngineError("GeneralScript on " + Object().Describe() + " has not started yet");
    // An unset std::function tests false, and calling it would throw, hence the test before the
    // call.
    nativeShare->SetText(textToShareSource ? textToShareSource() : platform::Build().Text("share.text"));
    nativeShare->AddFile(imageFinalPath);
    nativeShare->Share();
}

void GeneralScript::ShareRequest::Share() {
    // One sheet per request: the files go with this sheet only.
    const std::string file = files_.empty() ? std::string() : files_.back();
    // The path is copied out before this clears the list; the same request object serves later
    // shares, and only the last path added is passed on.
    files_.clear();
    platform::ShareSheet().ShareTextAndFile(text_, file);
}

CAKE_REGISTER_BEHAVIOUR(GeneralScript);
