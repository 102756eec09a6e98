#pragma once
// A small HTTP server on the loopback address, on a port of the system's
// choosing, serving fixed replies from a thread of its own, one connection
// at a time. Enough for downloads to meet the replies the web can give:
// pictures, pages, errors, redirects, slow and oversized replies.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

struct HttpReply {
  int status = 200;
  std::string contentType = "application/octet-stream";
  std::string body;
  // More header lines, "Name: value".
  std::vector<std::string> headers;
  // Without Content-Length the reply ends when the connection closes, so
  // the client cannot tell its size beforehand.
  bool announceLength = true;
  // Seconds the server waits before it answers.
  double delaySeconds = 0.0;
};

class HttpServer {
 public:
  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // What a GET of `path` ("/a.png") gets; anything else is a 404.
  void Serve(const std::string& path, HttpReply reply);
  // A redirect from `path` to `location`.
  void Redirect(const std::string& path, const std::string& location);
  std::string Url(std::string_view path) const;
  int requestsServed() const { return served_; }

  // An address on a loopback port nothing listens on.
  static std::string RefusingUrl();

 private:
  void Run();
  void Answer(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::mutex mutex_;
  std::condition_variable stopped_;
  std::map<std::string, HttpReply> replies_;
  std::thread thread_;
};

}  // namespace testing_support
