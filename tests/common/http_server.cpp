/*
 * A loopback HTTP server for tests, run by one thread. Serve() and Redirect() fill a map of
 * replies under the mutex; Run() polls the listening socket, accepts one client at a time and
 * hands it to Answer(), which reads the request path, copies the matching reply and sends it.
 * Replies may be changed while the thread runs, and the destructor stops the thread, cutting short
 * a reply that is still being delayed.
 */
#include "common/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {
namespace {

int Listen(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("HttpServer: no socket");
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname() then reads back into the same
  // address.
  at.sin_port = 0;
  socklen_t length = sizeof at;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("HttpServer: cannot listen on the loopback address");
  }
  port = ntohs(at.sin_port);
  return fd;
}

bool SendAll(int fd, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    // send() may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed
    // connection into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;  // the client gave up, as it may
    at += static_cast<std::size_t>(n);
  }
  return true;
}

// The path of the request line "GET /path HTTP/1.1", once the head is in.
std::string ReadPath(int fd) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return "";
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return "";
    head.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t from = head.find(' ');
  const std::size_t to = head.find(' ', from + 1);
  if (from == std::string::npos || to == std::string::npos) return "";
  // For "GET /a.png HTTP/1.1" the spaces are at 3 and 10, so the six characters from 4 on are
  // taken: /a.png.
  return head.substr(from + 1, to - from - 1);
}

}  // namespace

HttpServer::HttpServer() {
  listener_ = Listen(port_);
  thread_ = std::thread([this] { Run(); });
}

HttpServer::~HttpServer() {
  {
    // stop_ is atomic, yet set under the mutex: otherwise the notification could fall between
    // Answer() testing it and going to sleep, and the delay would run its full length.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  // Joined before the listener is closed, as Run() polls that socket until it ends.
  thread_.join();
  ::close(listener_);
}

void HttpServer::Serve(const std::string& path, HttpReply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

void HttpServer::Redirect(const std::string& path, const std::string& location) {
  HttpReply reply;
  reply.status = 302;
  reply.headers.push_back("Location: " + location);
  Serve(path, std::move(reply));
}

std::string HttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string HttpServer::RefusingUrl() {
  int port = 0;
  ::close(Listen(port));  // the port was free a moment ago and nobody listens now
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}

void HttpServer::Run() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // Waits 50 ms at most, so stop_ is looked at even when no client comes.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    ::close(client);
  }
}

void HttpServer::Answer(int client) {
  const std::string path = ReadPath(client);
  HttpReply reply;
  {
    std::unique_lock lock(mutex_);
    const auto it = replies_.find(path);
    if (it != replies_.end()) {
      reply = it->second;
    } else {
      reply.status = 404;
      reply.contentType = "text/plain";
      reply.body = "not here";
    }
    // wait_for() lets go of the mutex while it sleeps, so Serve() is not held up, and returns true
    // only when stop_ is set; the client is then dropped unanswered.
    if (reply.delaySeconds > 0.0 &&
        stopped_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                          [this] { return stop_.load(); }))
      return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\n";
  head += "Content-Type: " + reply.contentType + "\r\n";
  if (reply.announceLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  for (const std::string& h : reply.headers) head += h + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (SendAll(client, head)) SendAll(client, reply.body);
  ++served_;
}

}  // namespace testing_support
