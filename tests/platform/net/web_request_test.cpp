// Downloads against a server on the loopback address: what comes back whole,
// what is refused (other schemes, too many redirects, oversized, slow or
// refused), that no request is made from a text that is no address, and
// that frames keep coming while a request is out.
#include "platform/net/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/http_server.h"
#include "common/world.h"
#include "platform/core/debug.h"
#include "platform/services/application.h"

namespace {

using platform::WebRequest;
using platform::WebRequestLimits;
using testing_support::HttpReply;
using testing_support::HttpServer;
using testing_support::LogContains;

class WebRequestTest : public testing_support::World {
 protected:
  // Frames run, a little real time apart, until the request is done; how
  // many ran. Gives up after ten seconds of real time.
  int FramesUntilDone(const WebRequest& request) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frames = 0;
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) {
      Step();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(request.isDone()) << request.url();
    return frames;
  }

  HttpServer server;
};

HttpReply Body(std::string body, bool announceLength = true) {
  HttpReply r;
  r.body = std::move(body);
  r.announceLength = announceLength;
  return r;
}

TEST_F(WebRequestTest, AWholeReplyArrivesWhileFramesGoOn) {
  server.Serve("/a.bin", Body(std::string(300000, 'x')));
  server.Redirect("/moved", "/a.bin");
  for (const char* path : {"/a.bin", "/moved"}) {
    const auto request = WebRequest::Get(server.Url(path));
    ASSERT_TRUE(request);
    FramesUntilDone(*request);
    EXPECT_TRUE(request->succeeded()) << path << ": " << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->data().size(), 300000u) << path;
  }
}

// Each of these ends as an error with nothing in hand, and says so in the log.
TEST_F(WebRequestTest, RepliesThatAreRefused) {
  const std::size_t over = (std::size_t{8} << 20) + 1;
  server.Serve("/big-announced", Body(std::string(over, 'x')));
  server.Serve("/big-unannounced", Body(std::string(over, 'x'), false));
  server.Redirect("/to-file", "file:///etc/passwd");
  server.Redirect("/to-ftp", "ftp://127.0.0.1/x");
  for (int i = 0; i < 6; ++i)
    server.Redirect("/hop" + std::to_string(i), "/hop" + std::to_string(i + 1));
  server.Serve("/hop6", Body("arrived"));
  struct Case {
    std::string url;
    std::string error;
  };
  const Case cases[] = {
      {server.Url("/missing"), "answered 404"},
      {server.Url("/big-announced"), "over 8388608 bytes"},
      {server.Url("/big-unannounced"), "over 8388608 bytes"},
      {server.Url("/to-file"), "Unsupported protocol"},
      {server.Url("/to-ftp"), "Unsupported protocol"},
      {server.Url("/hop0"), "redirects"},  // six hops, one more than is followed
      {HttpServer::RefusingUrl(), "connect"},
  };
  for (const Case& c : cases) {
    platform::Debug::Clear();
    const auto request = WebRequest::Get(c.url);
    ASSERT_TRUE(request) << c.url;
    FramesUntilDone(*request);
    EXPECT_FALSE(request->succeeded()) << c.url;
    EXPECT_NE(request->error().find(c.error), std::string::npos)
        << c.url << ": " << request->error();
    EXPECT_TRUE(request->data().empty()) << c.url;
    EXPECT_TRUE(LogContains("failed: ")) << c.url;
  }
  // Five hops are followed.
  const auto fiveHops = WebRequest::Get(server.Url("/hop1"));
  FramesUntilDone(*fiveHops);
  EXPECT_TRUE(fiveHops->succeeded()) << fiveHops->error();
}

TEST_F(WebRequestTest, ASlowReplyIsGivenUpAfterTheTimeOutWhileFramesGoOn) {
  HttpReply slow = Body("late");
  slow.delaySeconds = 3.0;
  server.Serve("/slow", slow);
  WebRequestLimits limits;
  limits.timeoutSeconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  const auto request = WebRequest::Get(server.Url("/slow"), limits);
  ASSERT_TRUE(request);
  const int frames = FramesUntilDone(*request);
  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  // A main loop that waited for the network would have run one frame.
  EXPECT_GT(frames, 20);
}

TEST_F(WebRequestTest, DroppingARequestInFlightCancelsIt) {
  HttpReply slow = Body("late");
  slow.delaySeconds = 0.5;
  server.Serve("/slow", slow);
  WebRequest::Get(server.Url("/slow")).reset();
  // The thread carries on with the next one.
  server.Serve("/a", Body("a"));
  const auto next = WebRequest::Get(server.Url("/a"));
  FramesUntilDone(*next);
  EXPECT_TRUE(next->succeeded()) << next->error();
}

TEST_F(WebRequestTest, AHeadlessRunReachesOnlyThisMachine) {
  ASSERT_TRUE(platform::Application::isHeadless());
  const auto request = WebRequest::Get("https://example.com/");
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->isDone());  // on the frame it was made, every run
  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->error().find("loopback"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, NoRequestIsMadeFromATextThatIsNoWebAddress) {
  const std::string longOne = "http://exa mple.com/" + std::string(5000, 'a');
  for (const std::string& text :
       {std::string(), std::string("not an address"), std::string("example.com/a.png"),
        std::string("file:///etc/passwd"), std::string("javascript:alert(1)"),
        std::string("ftp://example.com/a.png"), std::string("http://"),
        std::string("https://exa\nmple.com/"), longOne}) {
    platform::Debug::Clear();
    EXPECT_FALSE(WebRequest::Get(text)) << text;
    EXPECT_TRUE(LogContains("no request can be made from")) << text;
  }
  // The log quotes a long text short, with its length.
  EXPECT_TRUE(LogContains("...' (5020 bytes)"));
  EXPECT_EQ(server.requestsServed(), 0);
}

}  // namespace
