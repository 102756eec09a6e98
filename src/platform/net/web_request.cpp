#include "platform/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/debug.h"
#include "platform/core/quote.h"
#include "platform/net/web_address.h"
#include "platform/services/application.h"

namespace platform {

struct WebRequest::Transfer {
  std::string url;
  WebRequestLimits limits;
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  // Written by the network thread before `done`, read by the main loop after.
  long code = 0;
  std::string error;
  std::vector<std::uint8_t> body;
  bool tooLarge = false;
  char detail[CURL_ERROR_SIZE] = {};
};

namespace {

using Transfer = WebRequest::Transfer;

// The reply is counted as it arrives: the announced length is only a claim,
// and a server may send more than it said (or say nothing).
std::size_t Keep(char* bytes, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->cancelled) return 0;
  if (n > t->limits.maxBytes - t->body.size()) {
    t->tooLarge = true;
    return 0;  // anything but n ends the transfer
  }
  t->body.insert(t->body.end(), bytes, bytes + n);
  return n;
}

// Every transfer of the program, on one thread of its own. The main loop
// hands transfers over and never waits here; the thread sleeps in curl's
// poll until a socket, a time-out or a wake-up needs it.
class Network {
 public:
  static Network& Instance() {
    static Network network;
    return network;
  }

  void Submit(std::shared_ptr<Transfer> t) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(t));
    }
    Wake();
  }

  void Wake() {
    if (multi_) curl_multi_wakeup(multi_);
  }

  ~Network() {
    stop_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    for (auto& [easy, t] : running_) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    if (multi_) curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

 private:
  Network() {
    // Once, on the main loop, before any other thread touches curl.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (multi_) thread_ = std::thread([this] { Run(); });
  }

  void Run() {
    while (!stop_) {
      std::vector<std::shared_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex_);
        fresh.swap(incoming_);
      }
      for (auto& t : fresh) Begin(std::move(t));
      int active = 0;
      curl_multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
        if (msg->msg == CURLMSG_DONE) End(msg->easy_handle, msg->data.result);
      DropCancelled();
      curl_multi_poll(multi_, nullptr, 0, running_.empty() ? 1000 : 100, nullptr);
    }
  }

  void Begin(std::shared_ptr<Transfer> t) {
    if (t->cancelled) return;
    CURL* easy = curl_easy_init();
    if (!easy) return Fail(*t, "no memory for the transfer");
    const long ms = std::max(1L, static_cast<long>(t->limits.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(t->limits.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->detail);
    const std::string agent = "Kraylo/" + Application::version();
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());  // curl keeps a copy
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      return Fail(*t, "the transfer could not be started");
    }
    running_.emplace(easy, std::move(t));
  }

  void End(CURL* easy, CURLcode result) {
    const auto it = running_.find(easy);
    if (it == running_.end()) return;
    Transfer& t = *it->second;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.code);
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      t.error = "the reply is over " + std::to_string(t.limits.maxBytes) + " bytes";
    else if (result != CURLE_OK)
      t.error = std::string(curl_easy_strerror(result)) + (t.detail[0] ? ": " : "") + t.detail;
    else if (t.code >= 400)
      t.error = "the server answered " + std::to_string(t.code);
    if (!t.error.empty()) t.body.clear();
    t.done = true;
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    running_.erase(it);
  }

  void DropCancelled() {
    for (auto it = running_.begin(); it != running_.end();) {
      if (!it->second->cancelled) {
        ++it;
        continue;
      }
      curl_multi_remove_handle(multi_, it->first);
      curl_easy_cleanup(it->first);
      it = running_.erase(it);
    }
  }

  static void Fail(Transfer& t, std::string why) {
    t.error = std::move(why);
    t.done = true;
  }

  std::mutex mutex_;
  std::vector<std::shared_ptr<Transfer>> incoming_;
  std::atomic<bool> stop_{false};
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::shared_ptr<Transfer>> running_;  // the network thread's own
  std::thread thread_;
};

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string_view address,
                                            const WebRequestLimits& limits) {
  std::string problem;
  std::optional<WebAddress> checked = CheckWebAddress(address, problem);
  if (!checked) {
    Debug::LogWarning("WebRequest: no request can be made from " + Quote(address) + ": " + problem);
    return nullptr;
  }
  auto t = std::make_shared<Transfer>();
  t->url = std::move(checked->url);
  t->limits = limits;
  // A headless run repeats exactly, so it never waits on the world's
  // network: only this machine answers it (the tests' own servers), and any
  // other address fails at once, on the same frame every run.
  if (Application::isHeadless() && !IsLoopbackHost(checked->host)) {
    t->error = "a headless run reaches only the loopback address";
    t->done = true;
  } else {
    Network::Instance().Submit(t);
  }
  return std::make_shared<WebRequest>(std::move(t));
}

WebRequest::WebRequest(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}

WebRequest::~WebRequest() {
  if (transfer_->done) return;
  transfer_->cancelled = true;
  Network::Instance().Wake();
}

const std::string& WebRequest::url() const {
  return transfer_->url;
}

bool WebRequest::isDone() const {
  if (!transfer_->done) return false;
  // The log belongs to the main loop, so a failure is told here, once.
  if (!reported_ && !transfer_->error.empty())
    Debug::LogWarning("WebRequest: " + Quote(transfer_->url) + " failed: " + transfer_->error);
  reported_ = true;
  return true;
}

bool WebRequest::succeeded() const {
  return isDone() && transfer_->error.empty();
}

const std::string& WebRequest::error() const {
  static const std::string notYet = "not done yet";
  return isDone() ? transfer_->error : notYet;
}

long WebRequest::responseCode() const {
  return isDone() ? transfer_->code : 0;
}

const std::vector<std::uint8_t>& WebRequest::data() const {
  static const std::vector<std::uint8_t> none;
  return isDone() ? transfer_->body : none;
}

WaitBase WaitForRequest(std::shared_ptr<const WebRequest> request) {
  return WaitUntil([request = std::move(request)] { return !request || request->isDone(); });
}

}  // namespace platform
