/*
 * Runs CurlMailer against a local SMTP test server and checks three sides of each mail: what the
 * server received, what the log says and which results the caller got. Send only queues a mail;
 * its result callback runs when the test drains the MainThreadQueue, so the tests drain until
 * Results holds what they wait for and then inspect the server. The queue, the server and Results
 * are declared before the mailer because its callbacks and transfers use them until it is
 * destroyed. The last tests cover reading the mail password from a file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "platform/net/curl_mailer.h"
#include "tests/support/log_capture.h"
#include "tests/support/smtp_test_server.h"

namespace {

using namespace std::chrono_literals;
using cake_test::DrainUntil;
using cake_test::LogCapture;
using cake_test::SmtpMessage;
using cake_test::SmtpTestServer;
using engine::LogLevel;
using platform::CurlMailer;
using platform::Mail;
using Clock = std::chrono::steady_clock;

// Real I/O, so real-time deadlines; the queue stands in for the frame loop.
constexpr auto kMailWait = 20s;

// Whether a secret shows anywhere in the log, the stack texts too.
bool Mentions(const LogCapture& log, const std::string& secret) {
    for (const auto& line : log.Lines()) {
        if (line.text.find(secret) != std::string::npos) return true;
        if (line.stack.find(secret) != std::string::npos) return true;
    }
    return false;
}

// Waits on a condition outside the mailer's queue, such as the server's state. DrainUntil needs a
// queue, so it gets an empty local one; callbacks waiting in the test's own queue stay
// undelivered.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kMailWait) {
    engine::MainThreadQueue unused;
    return DrainUntil(unused, done, limit);
}

// Options under which a mail goes through: the login comes from the server's own settings and
// extraCaFile lets its certificate verify. The failure tests start from these and spoil one thing.
// The host must stay a name the trusted certificate covers, or the good cases fail as well.
CurlMailer::Options OptionsFor(const SmtpTestServer& server) {
    CurlMailer::Options options;
    options.host = "localhost";
    options.port = server.Port();
    options.account = server.Settings().user;
    options.password = server.Settings().password;
    options.extraCaFile = server.CaFile();
    options.connectTimeout = 5s;
    options.totalTimeout = 20s;
    return options;
}

// The results the frame loop saw, in the order it saw them.
struct Results {
    std::vector<std::pair<int, bool>> seen;
    // The callback keeps a pointer to this object, so a Results must stay where it is until no
    // callback can run any more. The index tells mails apart, which makes a swapped or repeated
    // result visible in seen.
    std::function<void(bool)> For(int index) {
        return [this, index](bool sent) { seen.emplace_back(index, sent); };
    }
};

// One mail with what must arrive. An empty wireBody means the raw body is not compared, because
// its encoded form is not fixed here; the decoded text is then checked against body plus CRLF.
struct DeliveryCase {
    const char* name;
    std::string subject;
    std::string body;
    std::string wireBody;        // as it reaches the server, SMTP's own final CRLF included
    std::string readerSubject;   // what a mail reader shows
    const char* transferEncoding;
};

std::vector<DeliveryCase> DeliveryCases() {
    // 1200 + 7 + 900 = 2107 bytes without a line break, over the 998 that one line may hold. The
    // two-byte characters in the middle show that encoding does not damage non-ASCII text.
    const std::string longLine = std::string(1200, 'x') + " s\xC3\xBC\xC3\x9F " + std::string(900, 'y');
    // There is no space in it, so the header offers no natural place to fold, yet the reader must
    // see all 90 characters in one piece.
    const std::string longSubject(90, 's');
    // CRLF, a lone CR and a lone LF each count as one break and become CRLF: "a\r\nb\rc\n\nd"
    // arrives as a, b, c, an empty line and d. A body that already ends in a break gets no second
    // one. A line holding just a dot would end the message in SMTP unless the sender doubles it,
    // so the dot cases prove that nothing is cut off or left doubled.
    return {
        {"no final line feed", "Cake crash report", "function not set\nboom", "function not set\r\nboom\r\n",
         "Cake crash report", "8bit"},
        {"final line feed kept single", "Cake crash report", "one line\n", "one line\r\n", "Cake crash report",
         "8bit"},
        {"lines starting with a dot", "Cake crash report", ".\n..\n.hidden\nend.", ".\r\n..\r\n.hidden\r\nend.\r\n",
         "Cake crash report", "8bit"},
        {"mixed line breaks", "Cake crash report", "a\r\nb\rc\n\nd", "a\r\nb\r\nc\r\n\r\nd\r\n",
         "Cake crash report", "8bit"},
        {"utf-8 text and subject", "Kuchen \xF0\x9F\x8D\xB0 Bericht", "s\xC3\xBC\xC3\x9F \xE2\x80\x93 \xF0\x9F\x8D\xB0",
         "s\xC3\xBC\xC3\x9F \xE2\x80\x93 \xF0\x9F\x8D\xB0\r\n", "Kuchen \xF0\x9F\x8D\xB0 Bericht", "8bit"},
        {"line break in the subject starts no header", "Cake\r\nBcc: thief@example.com", "body",
         "body\r\n", "Cake Bcc: thief@example.com", "8bit"},
        {"long subject", longSubject, "body", "body\r\n", longSubject, "8bit"},
        // Too long for one SMTP line: goes quoted-printable, and a reader gets it back whole.
        {"line longer than SMTP allows", "Cake crash report", longLine, "", "Cake crash report",
         "quoted-printable"},
    };
}

TEST(CurlMailer, DeliversEachMailWholeAndInOrder) {
    SmtpTestServer server;
    engine::MainThreadQueue queue;
    LogCapture log;
    const auto cases = DeliveryCases();
    Results results;
    {
        // The inner scope destroys the mailer before the server's messages and the log are read,
        // so the checks below also cover whatever its shutdown logs.
        CurlMailer mailer(OptionsFor(server), queue);
        for (size_t i = 0; i < cases.size(); ++i) {
            mailer.Send(Mail{cases[i].subject, cases[i].body}, results.For(static_cast<int>(i)));
        }
        ASSERT_TRUE(DrainUntil(queue, [&] { return results.seen.size() == cases.size(); }, kMailWait));
    }
    // Result i at position i shows that the callbacks came in sending order, not just that there
    // were enough of them.
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(results.seen[i], std::make_pair(static_cast<int>(i), true));
    }

    const std::string account = server.Settings().user;
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), cases.size());
    std::set<std::string> ids;
    for (size_t i = 0; i < cases.size(); ++i) {
        const DeliveryCase& c = cases[i];
        // Pairing by position also requires the server to have received the mails in the order
        // they were sent.
        const SmtpMessage& m = messages[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.subject, c.readerSubject);
        if (!c.wireBody.empty()) {
            EXPECT_EQ(m.body, c.wireBody);
        }
        // A reader sees the text with CRLF breaks and SMTP's final one.
        std::string expectedText = c.wireBody.empty() ? c.body + "\r\n" : c.wireBody;
        // For the quoted-printable case this is the real check of the body: the decoded text must
        // be the 2107 bytes plus CRLF, with no trace of the breaks the encoding put in.
        EXPECT_EQ(m.decodedBody, expectedText);

        // The report is mailed from the account to itself, so the sender, the only recipient and
        // the login are one address.
        EXPECT_EQ(m.mailFrom, account);
        EXPECT_EQ(m.rcptTo, std::vector<std::string>{account});
        EXPECT_EQ(m.login, account);
        EXPECT_TRUE(m.tls);
        EXPECT_EQ(m.Header("From"), account);
        EXPECT_EQ(m.Header("To"), account);
        EXPECT_EQ(m.Header("MIME-Version"), "1.0");
        EXPECT_EQ(m.Header("Content-Type"), "text/plain; charset=utf-8");
        EXPECT_EQ(m.Header("Content-Transfer-Encoding"), c.transferEncoding);
        // The date must be in UTC with English day and month names, so a changed locale or time
        // zone on the machine may not show through.
        EXPECT_TRUE(std::regex_match(
            m.Header("Date"),
            std::regex(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d\d:\d\d:\d\d \+0000)")))
            << m.Header("Date");
        EXPECT_TRUE(std::regex_match(m.Header("Message-ID"), std::regex(R"(<[0-9a-f.]+@cake\.test>)")))
            << m.Header("Message-ID");
        ids.insert(m.Header("Message-ID"));
        // A second copy of a header is as wrong as a missing one, so the count must be exactly
        // one.
        for (const char* name : {"Date", "From", "To", "Subject", "Message-ID", "MIME-Version", "Content-Type",
                                 "Content-Transfer-Encoding"}) {
            EXPECT_EQ(m.HeaderCount(name), 1u) << name;
        }
        // Matters for the subject that contains a line break followed by "Bcc:"; that text has to
        // stay inside the Subject header.
        EXPECT_EQ(m.HeaderCount("Bcc"), 0u);
        EXPECT_EQ(m.raw.find(server.Settings().password), std::string::npos);
        // Every line fits SMTP's limit, whatever the body held.
        for (size_t start = 0, end; (end = m.raw.find("\r\n", start)) != std::string::npos; start = end + 2) {
            EXPECT_LE(end - start, 998u);
        }
    }
    EXPECT_EQ(ids.size(), cases.size()) << "every mail has its own Message-ID";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_FALSE(Mentions(log, server.Settings().password));
}

// One way for a delivery to fail. The certificate and starttls fields shape the server, while
// wrongPassword and noServer change the mailer's options.
struct FailureCase {
    const char* name;
    SmtpTestServer::Certificate certificate;
    bool starttls;
    bool wrongPassword;
    bool noServer;
    const char* reason;    // part of the logged line
    bool credentialsSent;  // whether the server may see a login attempt at all
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class CurlMailerFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CurlMailerFailure, IsOneErrorLineAndNothingAccepted) {
    const FailureCase& c = GetParam();
    SmtpTestServer::Options serverOptions;
    serverOptions.certificate = c.certificate;
    serverOptions.starttls = c.starttls;
    SmtpTestServer server(serverOptions);
    engine::MainThreadQueue queue;
    LogCapture log;

    auto options = OptionsFor(server);
    // The server keeps its own password, so two different ones are in play and the log is searched
    // for both further down.
    if (c.wrongPassword) options.password = "Butter-Milk-9913";
    // The test server keeps running but the mailer is pointed at another port, so the checks on
    // messages and login attempts still have an object to ask.
    if (c.noServer) options.port = cake_test::UnusedLoopbackPort();
    Results results;
    {
        CurlMailer mailer(options, queue);
        mailer.Send(Mail{"Cake crash report", "function not set\nboom"}, results.For(0));
        ASSERT_TRUE(DrainUntil(queue, [&] { return !results.seen.empty(); }, kMailWait));
        // Nothing more comes, however long the frame loop keeps draining.
        queue.Drain();
    }
    // Drained once more after the mailer is gone: a second callback queued late or during
    // destruction would add an entry to seen and fail the next line.
    queue.Drain();
    EXPECT_EQ(results.seen, (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_TRUE(server.Messages().empty());

    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this text.
    EXPECT_EQ(errors[0].rfind("crash report not sent: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_TRUE(log.Texts(LogLevel::Exception).empty());
    EXPECT_FALSE(Mentions(log, options.password));
    EXPECT_FALSE(Mentions(log, server.Settings().password));

    const auto attempts = server.AuthAttempts();
    if (!c.credentialsSent) {
        EXPECT_TRUE(attempts.empty()) << "credentials went to a server that was not verified";
    }
    // Only a case with credentialsSent gets here with entries. It permits a login attempt without
    // demanding one, but none may be marked as accepted.
    for (const auto& attempt : attempts) EXPECT_EQ(attempt.find(" ok"), std::string::npos) << attempt;
}

using Cert = SmtpTestServer::Certificate;
// The names become part of the test names, so they may hold only letters, digits and underscores.
// "onnect" leaves out the first letter to match the word with either a capital or a small c.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurlMailerFailure,
    testing::Values(FailureCase{"UntrustedCertificate", Cert::UntrustedCa, true, false, false, "certificate", false},
                    FailureCase{"CertificateForAnotherHost", Cert::WrongHost, true, false, false, "certificate", false},
                    FailureCase{"NoStartTls", Cert::Trusted, false, false, false, "STARTTLS", false},
                    FailureCase{"WrongPassword", Cert::Trusted, true, true, false, "refused the login", true},
                    FailureCase{"NoServer", Cert::Trusted, true, false, true, "onnect", false}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A missing password is found before any login, but it is reported like other failures: one error
// line and a false result through the queue.
TEST(CurlMailer, WithoutPasswordSendsNothing) {
    SmtpTestServer server;
    engine::MainThreadQueue queue;
    LogCapture log;
    auto options = OptionsFor(server);
    options.password.clear();
    Results results;
    {
        CurlMailer mailer(options, queue);
        mailer.Send(Mail{"Cake crash report", "boom"}, results.For(0));
        EXPECT_TRUE(results.seen.empty()) << "the result comes on the frame loop, not inside Send";
        ASSERT_TRUE(DrainUntil(queue, [&] { return !results.seen.empty(); }, kMailWait));
    }
    EXPECT_EQ(results.seen, (std::vector<std::pair<int, bool>>{{0, false}}));
    // Comparing the whole list checks the exact wording and that there is no second error line.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"crash report not sent: no mail password configured"});
    EXPECT_TRUE(server.AuthAttempts().empty());
    EXPECT_TRUE(server.Messages().empty());
}

TEST(CurlMailer, SlowServerDoesNotHoldUpTheCaller) {
    SmtpTestServer::Options serverOptions;
    serverOptions.slowMs = 1500;
    SmtpTestServer server(serverOptions);
    engine::MainThreadQueue queue;
    Results results;
    // Declared last and therefore destroyed first, while the queue, the results and the server
    // still exist.
    CurlMailer mailer(OptionsFor(server), queue);

    const auto before = Clock::now();
    mailer.Send(Mail{"Cake crash report", "first"}, results.For(0));
    mailer.Send(Mail{"Cake crash report", "second"}, results.For(1));
    const auto took = Clock::now() - before;
    // 200 ms is far below the server's 1500 ms delay, so a Send that waited for even one slow
    // answer would go over it.
    EXPECT_LT(took, 200ms);
    EXPECT_TRUE(server.Messages().empty()) << "Send waited for the server";
    // Drains once without waiting: the first mail is still held up by the server, so no result may
    // be there yet.
    queue.Drain();
    EXPECT_TRUE(results.seen.empty());

    ASSERT_TRUE(DrainUntil(queue, [&] { return results.seen.size() == 2; }, kMailWait));
    EXPECT_EQ(results.seen, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}}));
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].body, "first\r\n");
    EXPECT_EQ(messages[1].body, "second\r\n");
}

TEST(CurlMailer, DestructionAbortsTheTransferInProgressAndDropsTheRest) {
    SmtpTestServer::Options serverOptions;
    // 30 s is longer than the mailer's total timeout of 20 s, so the first transfer cannot finish
    // by itself while the test looks on.
    serverOptions.slowMs = 30000;
    SmtpTestServer server(serverOptions);
    engine::MainThreadQueue queue;
    Results results;
    auto mailer = std::make_unique<CurlMailer>(OptionsFor(server), queue);
    mailer->Send(Mail{"Cake crash report", "first"}, results.For(0));
    mailer->Send(Mail{"Cake crash report", "second"}, results.For(1));
    // Logged in: the first mail is on its way and the server sits on it.
    ASSERT_TRUE(WaitFor([&] { return !server.AuthAttempts().empty(); }));

    const auto before = Clock::now();
    mailer.reset();
    // 3 s is well under both the server's delay and the 20 s timeout, so only a transfer that is
    // broken off can meet it.
    EXPECT_LT(Clock::now() - before, 3s);
    // Callbacks of aborted and dropped mails must not run, not even from entries left in the
    // queue.
    queue.Drain();
    EXPECT_TRUE(results.seen.empty());
    EXPECT_EQ(server.AuthAttempts().size(), 1u) << "the second mail was not started";
}

class PasswordFile : public testing::Test {
protected:
    std::string Write(const std::string& text) {
        auto path = dir_ / "mail-password";
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    cake_test::TempDir temp_{"cake-password"};
    // Members are initialised in the order they are declared, so temp_ has to stay above this
    // line.
    const std::filesystem::path& dir_ = temp_.Path();
};

TEST_F(PasswordFile, KeepsTheWholeTextLessTrailingLineBreaks) {
    struct Case {
        std::string content;
        std::string password;
    };
    // Only line breaks at the end are removed. In the last case the leading, the double and the
    // trailing spaces all belong to the password.
    for (const Case& c : std::vector<Case>{{"Sugar-Flour-4821\n", "Sugar-Flour-4821"},
                                           {"Sugar-Flour-4821\r\n", "Sugar-Flour-4821"},
                                           {"Sugar-Flour-4821", "Sugar-Flour-4821"},
                                           {" spaced  pass \n\n", " spaced  pass "}}) {
        SCOPED_TRACE(c.content);
        LogCapture log;
        EXPECT_EQ(CurlMailer::ReadPasswordFile(Write(c.content)), c.password);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(PasswordFile, MissingOrEmptyGivesNothingAndOneErrorLine) {
    // The second case is a file with just a line feed: nothing is left once the break is stripped,
    // so it counts as empty.
    for (const std::optional<std::string>& content : {std::optional<std::string>{}, std::optional<std::string>{"\n"}}) {
        SCOPED_TRACE(content ? "empty file" : "missing file");
        std::string path = content ? Write(*content) : (dir_ / "absent").string();
        LogCapture log;
        EXPECT_EQ(CurlMailer::ReadPasswordFile(path), std::nullopt);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        // Together with the line above this rules out extra lines at other levels.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

}  // namespace
