#include "model/x87_control.h"

namespace morvena {

#if defined(__x86_64__) || defined(__i386__)
unsigned X87ControlWord() {
  unsigned short word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetX87ControlWord(unsigned word) {
  const auto value = static_cast<unsigned short>(word);
  // No arithmetic that reads memory moves across the new word.
  __asm__ volatile("fldcw %0" : : "m"(value) : "memory");
}
#else
unsigned X87ControlWord() { return kModelX87ControlWord; }
void SetX87ControlWord(unsigned) {}
#endif

}  // namespace morvena
