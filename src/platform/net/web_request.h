#pragma once
// A download in the background of the main loop. Get() hands the address to
// the network thread and returns at once; the main loop only ever asks
// isDone(), frame by frame (a routine waits with WaitForRequest), and reads
// the reply once it is done. Dropping the last hold on a request cancels it.
//
//   auto request = WebRequest::Get(address);
//   if (!request) ...;                      // no request can be made from the text
//   co_await WaitForRequest(request);
//   if (request->succeeded()) Use(request->data());
//
// Only http and https are fetched, redirects too; the reply is cut off past
// maxBytes whatever length it announces, and the whole exchange is given up
// after timeoutSeconds. A headless run fetches from this machine's loopback
// address only; any other address fails at once, so scripted runs repeat.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/routine.h"

namespace platform {

struct WebRequestLimits {
  double timeoutSeconds = 5.0;
  std::size_t maxBytes = std::size_t{8} << 20;
  int maxRedirects = 5;
};

class WebRequest {
 public:
  // What the network thread fills in; read on the main loop only once done.
  struct Transfer;

  // Starts downloading `address`. None, with a log line saying why, when the
  // text is no http or https address.
  static std::shared_ptr<WebRequest> Get(std::string_view address,
                                         const WebRequestLimits& limits = {});

  explicit WebRequest(std::shared_ptr<Transfer> transfer);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // The address as it was sent.
  const std::string& url() const;
  bool isDone() const;
  // Once done: true when the reply came whole with a status below 400.
  bool succeeded() const;
  // Once done: why it failed (empty on success).
  const std::string& error() const;
  long responseCode() const;
  const std::vector<std::uint8_t>& data() const;

 private:
  std::shared_ptr<Transfer> transfer_;
  mutable bool reported_ = false;
};

// Waits, frame by frame, until the request is done. A request that is none
// is done already.
WaitBase WaitForRequest(std::shared_ptr<const WebRequest> request);

}  // namespace platform
