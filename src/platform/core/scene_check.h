#pragma once
// A reference the scene must provide (a window, a template, the car root) is
// a programmer's promise, not data. When it is broken, a debug build stops at
// once with the message, so the scene is mended before it ships; a release
// build logs the message and the caller fails safe (it returns, doing
// nothing). Bad data is never checked this way: a damaged save is an
// expected result that its reader handles.
//
//   KRAYLO_REQUIRE(error, "Massive: no error window");     // returns
//   KRAYLO_REQUIRE_OR(body, "no car body", false);         // returns false
//   KRAYLO_EXPECT(keeper, "no car keeper");                // carries on
#include <string_view>

namespace platform {

class SceneCheck {
 public:
  // Logs the broken promise; in a debug build, unless tolerated, aborts.
  static void Broken(std::string_view message, const char* file, int line);

  // Whether a broken promise stops the program: true in debug builds.
  static bool Strict();

  // For tests of the fail-safe path: while one lives, broken promises are
  // only logged and counted, also in debug builds.
  class Tolerate {
   public:
    Tolerate();
    ~Tolerate();
    Tolerate(const Tolerate&) = delete;
    Tolerate& operator=(const Tolerate&) = delete;
    // Broken promises seen while this one lived.
    int count() const;

   private:
    int before_;
  };
};

}  // namespace platform

#define KRAYLO_REQUIRE(cond, message)                                \
  do {                                                               \
    if (!(cond)) {                                                   \
      ::platform::SceneCheck::Broken((message), __FILE__, __LINE__); \
      return;                                                        \
    }                                                                \
  } while (false)

#define KRAYLO_EXPECT(cond, message)                                            \
  do {                                                                          \
    if (!(cond)) ::platform::SceneCheck::Broken((message), __FILE__, __LINE__); \
  } while (false)

#define KRAYLO_REQUIRE_OR(cond, message, result)                     \
  do {                                                               \
    if (!(cond)) {                                                   \
      ::platform::SceneCheck::Broken((message), __FILE__, __LINE__); \
      return result;                                                 \
    }                                                                \
  } while (false)
