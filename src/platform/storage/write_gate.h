#pragma once
// Every write that reaches the player's disk passes this gate: each commit of
// the key-value store and each step of writing, renaming or deleting a file
// in the data folder. It stands open in the game. Tests close it after any
// one write to play a process killed right there: every later write is
// dropped unseen (and reported done, as a dead game never learns otherwise),
// and what the disk holds is what the next start finds.
namespace platform {

class WriteGate {
 public:
  // The write about to happen may go ahead; counts it.
  static bool Pass();
  // Lets `writes` more writes through, then none. A negative count opens it.
  static void StopAfter(int writes);
  // True once a write has been dropped.
  static bool Stopped();
  // Writes that went through since the program started.
  static int Passed();
};

}  // namespace platform
