#pragma once
#include <functional>
#include <string>

namespace platform {

struct Mail {
    std::string subject;
    std::string body;  // plain text
};

// Sends mail from the configured account to itself. Sending happens off the frame loop,
// in the order the mails were given. `done` (may be empty) is called on the frame loop with
// true after a good send; a failed send is logged at error level and reports false.
class Mailer {
public:
    virtual ~Mailer() = default;
    virtual void Send(Mail mail, std::function<void(bool sent)> done) = 0;
};

}  // namespace platform
