#include "session/press_words.h"

#include <cctype>
#include <cstddef>

#include "run/whole_number.h"

namespace morvena {

std::string RunNumbersText(const TFieldTexts& texts) {
  std::string text;
  for (int i = 0; i < kFieldCount; ++i) {
    if (i > 0) text += ", ";
    text += std::string(FieldName(static_cast<TField>(i))) + " = " +
            std::to_string(ReadWholeNumber(texts[static_cast<std::size_t>(i)], 0));
  }
  return text;
}

std::string AsSentence(std::string_view text) {
  std::string sentence(text);
  if (!sentence.empty() && std::islower(static_cast<unsigned char>(sentence.front())) != 0) {
    sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
  }
  if (sentence.empty() || std::string_view(".!?").find(sentence.back()) == std::string_view::npos) sentence += '.';
  return sentence;
}

std::string WithoutFullStop(std::string_view message) {
  while (!message.empty() && message.back() == '.') message.remove_suffix(1);
  return std::string(message);
}

std::string LastCompletedRunHeading(const TFieldTexts& completed) {
  return "The last completed run, with " + RunNumbersText(completed) + ":";
}

std::string FailedRunHeading(std::string_view message) {
  return "The last run did not complete (" + WithoutFullStop(message) + "), so there is nothing to analyse.";
}

std::string SavedRunAfterFaultNote(const TFieldTexts& completed) {
  return "The last press faulted, so this file will hold the last completed run instead: " +
         RunNumbersText(completed) + ".";
}

std::string MotionAfterFaultNote(std::string_view message, const TFieldTexts* completed) {
  std::string note = "The last press failed (" + WithoutFullStop(message) + ")";
  if (completed == nullptr) return note + ", and no run has completed yet.";
  return note + ": this is still the last completed run, with " + RunNumbersText(*completed) + ".";
}

std::string FailedSaveMessage(std::string_view writerMessage) { return AsSentence(writerMessage); }

std::string PictureNotCopiedMessage() {
  return "The browser does not let this page copy the picture here: save it instead, and insert the file "
         "where you need it.";
}

std::string LinkNotCopiedMessage() {
  return "The browser does not let this page copy the link here, so it is selected below: copy it with Ctrl+C "
         "(\u2318C on a Mac; on a touch screen, touch and hold it).";
}

std::string LinkValuesRefusedMessage(std::string_view problem) {
  return "The link's start values cannot be used: " + std::string(problem) + ".";
}

}  // namespace morvena
