#pragma once
// The x87 unit's control word, which the native backend's arithmetic runs
// under. Linux starts every program with it; Windows programs may start
// with 53-bit precision (the system's default for a new thread, and what
// some runtimes set), which would round every intermediate result to a
// double's 53 bits and change the last bits of the runs without a word. So
// the model sets it itself, on the thread that runs it: Simulate, which
// every program's runs go through, sets it first and leaves it set, so the
// run's picture, text and analysis that follow on that thread compute under
// it too. No front end has to remember it.

namespace morvena {

// Every exception masked (the model checks its faults itself, operation by
// operation), 64-bit precision, round to nearest.
inline constexpr unsigned kModelX87ControlWord = 0x037F;

// The calling thread's control word; kModelX87ControlWord where the
// processor has no x87 unit (the software backend needs none).
unsigned X87ControlWord();

// Sets the calling thread's control word; nothing where there is no x87 unit.
void SetX87ControlWord(unsigned word);

// Sets the control word the model needs (Simulate does).
inline void UseModelX87ControlWord() { SetX87ControlWord(kModelX87ControlWord); }

// The model's control word for as long as it lives, and the thread's own
// back afterwards: for runs on a thread the program did not start (an
// interpreter's), whose word it must leave as it found it.
class TModelX87Scope {
 public:
  TModelX87Scope() : saved_(X87ControlWord()) { UseModelX87ControlWord(); }
  ~TModelX87Scope() { SetX87ControlWord(saved_); }
  TModelX87Scope(const TModelX87Scope&) = delete;
  TModelX87Scope& operator=(const TModelX87Scope&) = delete;

 private:
  unsigned saved_;
};

}  // namespace morvena
