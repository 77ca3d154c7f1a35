#pragma once
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "platform/mailer.h"
#include "platform/screen_capture.h"

// Crash reports by mail, screenshots and the share sheet.
//
// Reports: every exception that reaches the log, and every error a catch-all handler hands
// over, becomes one mail from the game's account to itself: the error text, a line feed and
// the device block. Sending runs on the mailer's worker; the sending sequence waits for the
// answer on the frame loop, so the game never stalls on a slow or absent server. A failed
// send is logged at error level (never as an exception), so it cannot start a report of its
// own. The mail password lives in the mailer alone; nothing here ever sees it.
class GeneralScript : public engine::Behaviour {
public:
    // The shared instance callers report through.
    static engine::Ref<GeneralScript> _instance;

    // Where the text attached to shared screenshots comes from: the ad configuration sets
    // this when it is created. Unset, the build's "share.text" is used.
    static std::function<std::string()> textToShareSource;
    // The wall clock of screenshot names; tests pin it.
    static std::function<std::chrono::system_clock::time_point()> clock;

    static void Describe(engine::BehaviourInfo& info);

    void Awake() override;
    void Start() override;

    // Reports an error a catch-all handler caught: `function` + "\n" + `exception`.
    void SendExceptionEmail(const std::string& exception, const std::string& function);
    // Body `Exception` + "\n" + device block; starts the sending sequence. Never throws:
    // a report that cannot even be started is logged at error level and dropped.
    void SendEmail(const std::string& Exception);
    // Makes this instance's HandleException the log's listener, once per instance.
    void SetupExceptionHandling();

    // What every catch-all handler does: reports through the shared instance with the
    // context "function not set"; without one the report is lost.
    static void ReportCaught(const std::string& message);

    // Screenshots and sharing, offered to buttons.
    void TakeScreenShot(engine::ObjectHandle objectToTempHide, engine::ObjectHandle objectToShowOnScreenShot);
    void TakeScreenShot() { TakeScreenShot({}, {}); }
    void ShareImage();

    // "202453_957" for 9:05:07 on 3 May 2024: no leading zeros, so moments can collide.
    static std::string TimeStamp(const std::tm& localTime);

    bool IsExceptionHandlingSetup() const { return isExceptionHandlingSetup; }
    const std::string& ImageFinalPath() const { return imageFinalPath; }
    const std::string& FileNameByDate() const { return fileNameByDate; }

private:
    // The share sheet request: collects a text and files, then opens the sheet.
    class ShareRequest {
    public:
        void SetText(std::string text) { text_ = std::move(text); }
        void AddFile(std::string path) { files_.push_back(std::move(path)); }
        void Share();

    private:
        std::string text_;
        std::vector<std::string> files_;
    };

    void HandleException(const std::string& condition, const std::string& stackTrace, engine::LogLevel type);
    engine::StepSequence SendMail(platform::Mail mail);
    engine::StepSequence ScreenShot(engine::ObjectHandle objectToTempHide, engine::ObjectHandle objectToShowOnScreenShot);
    void SaveImageForSharing(const platform::RgbImage& texture, const std::string& directoryName,
                             const std::string& pictureName);

    bool isExceptionHandlingSetup = false;
    std::shared_ptr<ShareRequest> nativeShare;
    platform::RgbImage textureToSave;
    std::tm currentDateTime{};
    std::string fileNameByDate;
    std::string imageFinalPath;
};
