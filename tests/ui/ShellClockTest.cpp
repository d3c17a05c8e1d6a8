// The network clock: the date for the once-a-day reward, from the device or from the time service.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <ctime>

#include "tests/ui/ShellFixture.h"

namespace vorlan::testing {
namespace {

using ShellClockTest = ShellTest;

struct Date {
    int year, month, day;
};

// The stored date is what the game data holds beforehand, the network date is what the clock
// reports. newDay is both the answer checktime() must give and the choice of which date must be
// stored afterwards.
struct NewDayCase {
    const char* name;
    Date stored, network;
    bool newDay;
};

class ShellNewDayTest : public ShellTest, public ::testing::WithParamInterface<NewDayCase> {};

// Gives the calendar date in the machine's own time zone. The result keeps the C library's
// offsets, years since 1900 and months from 0, so the tests add 1900 and 1 before comparing.
std::tm localDate(long long seconds) {
    std::tm out{};
    const auto t = static_cast<std::time_t>(seconds);
    localtime_r(&t, &out);
    return out;
}

// The Unix seconds of noon, local time, on a date.
long long noon(Date d) {
    std::tm t{};
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    // Noon lies half a day from either midnight, so an hour's shift for summer time cannot move
    // the result to a neighbouring date.
    t.tm_hour = 12;
    // A negative value lets mktime work out whether summer time holds on that date; 0 would
    // declare standard time.
    t.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&t));
}

TEST_P(ShellNewDayTest, ComparesWholeDates) {
    const NewDayCase& c = GetParam();
    GameData* data = GameData::getIns();
    data->year = c.stored.year;
    data->month = c.stored.month;
    data->day = c.stored.day;
    main->timetodate(noon(c.network));
    EXPECT_EQ(main->checktime(), c.newDay);
    // A refused date must leave the stored one alone. If an earlier date overwrote it, a clock
    // turned back and then forward again would earn a second reward.
    const Date after = c.newDay ? c.network : c.stored;
    EXPECT_EQ(data->year, after.year);
    EXPECT_EQ(data->month, after.month);
    EXPECT_EQ(data->day, after.day);
    // The same day never passes twice.
    EXPECT_FALSE(main->checktime());
}

// These pairs tell a whole-date comparison from one made field by field. EarlierMonthLaterDay has
// the larger day, 16 against 15, but month 2 against 3, so it is no new day. NextYear has a
// smaller month and day, yet its later year decides. FirstEver starts from zeros, which any real
// date must beat.
INSTANTIATE_TEST_SUITE_P(
    Dates, ShellNewDayTest,
    ::testing::Values(NewDayCase{"NextYear", {2016, 12, 31}, {2017, 1, 1}, true},
                      NewDayCase{"SameDay", {2017, 3, 5}, {2017, 3, 5}, false},
                      NewDayCase{"EarlierMonth", {2017, 3, 15}, {2017, 2, 10}, false},
                      NewDayCase{"EarlierMonthLaterDay", {2017, 3, 15}, {2017, 2, 16}, false},
                      NewDayCase{"EarlierYearLaterMonth", {2017, 3, 15}, {2016, 12, 1}, false},
                      NewDayCase{"NextDay", {2017, 3, 15}, {2017, 3, 16}, true},
                      NewDayCase{"FirstEver", {0, 0, 0}, {2017, 3, 16}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellClockTest, WithoutATimeHostTheDeviceClockGivesTheDailyReward) {
    start();
    ASSERT_TRUE(main->dateknown());
    const std::tm today = localDate(static_cast<long long>(std::time(nullptr)));
    EXPECT_EQ(main->year(), today.tm_year + 1900);
    EXPECT_EQ(main->month(), today.tm_mon + 1);
    EXPECT_EQ(main->day(), today.tm_mday);
    // With no host set, start() must settle the date from the device without leaving a request
    // waiting.
    EXPECT_EQ(platform.pendingHttp(), 0);
    EXPECT_TRUE(main->checktime());
    EXPECT_FALSE(main->checktime());
}

struct AnswerCase {
    const char* name;
    const char* body;
    // Each body arrives as an answered request with status 200, so the content alone decides
    // between the two clocks.
    bool fromService;  // false: the device clock
};

class ShellTimeAnswerTest : public ShellTest, public ::testing::WithParamInterface<AnswerCase> {};

// The Stime bodies and the loopback answer spell out this same number, so they must change
// together with it.
constexpr long long kServiceSeconds = 1489579200;  // 2017-03-15, around noon in most zones

TEST_P(ShellTimeAnswerTest, UsesStimeOrTheDeviceClock) {
    const AnswerCase& c = GetParam();
    MainScene::setTimeService("time.example", "0123456789abcdef0123456789abcdef");
    std::vector<HttpRequest> asked;
    // Must be set before start(), which sends the request and has its answer by the time it
    // returns. The lambda holds the local list by reference, so it is usable only while this test
    // body runs.
    platform.answer = [&](const HttpRequest& request) {
        asked.push_back(request);
        HttpResponse r;
        r.outcome = HttpOutcome::Answered;
        r.status = 200;
        r.body = c.body;
        return r;
    };
    start();
    // Exactly one request is expected, and stopping here otherwise keeps asked[0] below from
    // indexing an empty list.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].url, "http://time.example/3023/time/time");
    EXPECT_EQ(asked[0].headers, std::vector<std::string>{"apikey:0123456789abcdef0123456789abcdef"});
    ASSERT_TRUE(main->dateknown());
    const std::tm expected =
        localDate(c.fromService ? kServiceSeconds : static_cast<long long>(std::time(nullptr)));
    EXPECT_EQ(main->year(), expected.tm_year + 1900);
    EXPECT_EQ(main->month(), expected.tm_mon + 1);
    EXPECT_EQ(main->day(), expected.tm_mday);
}

// Only a JSON object with a numeric, non-zero stime in range counts. The half second of
// StimeFraction stays on the same date, a quoted number is not accepted, and 1e300 does not fit a
// 64-bit integer, so it must fall back too.
INSTANTIATE_TEST_SUITE_P(Answers, ShellTimeAnswerTest,
                         ::testing::Values(AnswerCase{"Stime", R"({"stime": 1489579200, "other": 1})", true},
                                           AnswerCase{"StimeFraction", R"({"stime": 1489579200.5})", true},
                                           AnswerCase{"StimeZero", R"({"stime": 0})", false},
                                           AnswerCase{"NoStime", R"({"time": 1489579200})", false},
                                           AnswerCase{"StimeText", R"({"stime": "1489579200"})", false},
                                           AnswerCase{"StimeObject", R"({"stime": {"s": 1}})", false},
                                           AnswerCase{"NotAnObject", "[1489579200]", false},
                                           AnswerCase{"NotJson", "<html>busy</html>", false},
                                           AnswerCase{"Huge", R"({"stime": 1e300})", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An answered request with a useless body falls back to the device clock, but here no answer is
// supplied, and the date must stay unknown. checktime() must then be false, so no reward is given
// without a date.
TEST_F(ShellClockTest, AServiceThatFailsLeavesTheDateUnknown) {
    MainScene::setTimeService("time.example", "k");
    start();
    player.frames(2);
    EXPECT_FALSE(main->dateknown());
    EXPECT_FALSE(main->checktime());
}

// A time service on loopback that answers one request and remembers what it was asked.
class LoopbackTimeService {
  public:
    explicit LoopbackTimeService(std::string body) : body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // On Linux this limit covers accept as well, so the thread ends after five seconds if no
        // client comes, and the join in the destructor does not hang.
        timeval limit{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        // Started last, once the socket listens and port_ is known. A client may connect before
        // the thread reaches accept, because the connection waits in the backlog.
        server_ = std::thread([this] { serveOne(); });
    }
    ~LoopbackTimeService() {
        // The thread may still be using fd_, so it is joined before the socket closes; destroying
        // a joinable std::thread would also end the program.
        server_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    // The server thread fills this before it sends its answer, so read it only after the client
    // has received that answer.
    const std::string& request() const { return request_; }

  private:
    void serveOne() {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        timeval limit{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char buffer[2048];
        // TCP may deliver the head in pieces, so reading goes on until the blank line that ends
        // it. A GET has no body to wait for.
        while (request_.find("\r\n\r\n") == std::string::npos) {
            const auto n = ::recv(client, buffer, sizeof buffer, 0);
            // Zero means the client closed, a negative value an error or the five-second limit;
            // what arrived so far is kept for the test's messages.
            if (n <= 0) break;
            request_.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                   std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
        ::send(client, answer.data(), answer.size(), 0);
        ::close(client);
    }
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread server_;
};

// A plain HTTP/1.1 GET of the request over a socket, as the desktop host would send it.
HttpResponse getOverSocket(const HttpRequest& request) {
    // Every early return hands back this response untouched; the outcome becomes Answered only
    // after a 200 status line and a complete head.
    HttpResponse out;
    const std::string prefix = "http://";
    if (request.url.rfind(prefix, 0) != 0) return out;
    const std::string rest = request.url.substr(prefix.size());
    // Splits "host:port/path" at the first slash, which stays with the path. The URL must contain
    // a path and an explicit port, and the host must be a numeric IPv4 address, since no name is
    // looked up.
    const auto slash = rest.find('/');
    const std::string hostPort = rest.substr(0, slash);
    const std::string path = rest.substr(slash);
    const auto colon = hostPort.find(':');
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(std::stoi(hostPort.substr(colon + 1))));
    ::inet_pton(AF_INET, hostPort.substr(0, colon).c_str(), &addr.sin_addr);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return out;
    }
    std::string text = "GET " + path + " HTTP/1.1\r\nHost: " + hostPort + "\r\n";
    for (const auto& header : request.headers) text += header + "\r\n";
    text += "Connection: close\r\n\r\n";
    ::send(fd, text.data(), text.size(), 0);
    std::string answer;
    char buffer[2048];
    // Reads until the server closes the connection, which both sides announce with "Connection:
    // close", so Content-Length need not be parsed.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    const auto body = answer.find("\r\n\r\n");
    if (answer.rfind("HTTP/1.1 200", 0) != 0 || body == std::string::npos) return out;
    out.outcome = HttpOutcome::Answered;
    out.status = 200;
    // Skips the four characters of the blank line's "\r\n\r\n".
    out.body = answer.substr(body + 4);
    return out;
}

TEST_F(ShellClockTest, TriedAgainstATimeServiceOnLoopback) {
    LoopbackTimeService service(R"({"stime": 1489579200})");
    MainScene::setTimeService("127.0.0.1:" + std::to_string(service.port()),
                              "00112233445566778899aabbccddeeff");
    // The call blocks inside start() until the answer is in, which is why the service runs on its
    // own thread.
    platform.answer = getOverSocket;
    start();
    ASSERT_TRUE(main->dateknown());
    const std::tm expected = localDate(kServiceSeconds);
    EXPECT_EQ(main->year(), expected.tm_year + 1900);
    EXPECT_EQ(main->month(), expected.tm_mon + 1);
    EXPECT_EQ(main->day(), expected.tm_mday);
    EXPECT_EQ(service.request().rfind("GET /3023/time/time HTTP/1.1\r\n", 0), 0u) << service.request();
    // The line breaks on both sides make this match a whole header line, not part of a longer one.
    EXPECT_NE(service.request().find("\r\napikey:00112233445566778899aabbccddeeff\r\n"), std::string::npos)
        << service.request();
}

}  // namespace
}  // namespace vorlan::testing
