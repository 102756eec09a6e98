#pragma once
// Class-level shared values live as static members of their class. Each class
// that has some registers one reset function here; ProgramStart() runs them
// all, which is what a fresh start of the program means. The app calls it once;
// tests call it to begin from a fresh program run.
#include <functional>
#include <string>

namespace platform {

class SharedState {
 public:
  // Returns true so it can initialise a namespace-scope constant:
  //   const bool kReg = SharedState::Register("Massive", &Massive::ResetShared);
  static bool Register(std::string owner, std::function<void()> reset);
  static void ProgramStart();
  static std::size_t Count();
};

}  // namespace platform
