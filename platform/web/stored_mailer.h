#pragma once
#include "engine/main_thread_queue.h"
#include "platform/mailer.h"

namespace platform::web {

// A page cannot speak to a mail server: each report is kept in the browser's storage (the
// last kKept of them, the oldest dropped) and written to the console as one line.
class StoredMailer : public Mailer {
public:
    static constexpr int kKept = 20;
    explicit StoredMailer(engine::MainThreadQueue& queue = engine::MainThreadQueue::Main()) : queue_(queue) {}
    // `done` hears true once the report is kept, false when the storage refused it.
    void Send(Mail mail, std::function<void(bool sent)> done) override;

private:
    engine::MainThreadQueue& queue_;
};

}  // namespace platform::web
