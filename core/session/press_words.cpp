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

std::string RunWithoutPictureHeading(const TFieldTexts& computed, std::string_view message,
                                     std::string_view reason) {
  return "The last run, with " + RunNumbersText(computed) + ", was computed, but its picture could not be drawn (" +
         WithoutFullStop(message) + "): " + std::string(reason) + ".";
}

std::string FailedRunHeading(std::string_view message) {
  return "The last run did not complete (" + WithoutFullStop(message) + "), so there is nothing to analyse.";
}

std::string SaveDataTitleOf(const TFieldTexts& saved, bool pictureFaulted, bool modelFailedSince) {
  const std::string numbers = " (" + RunNumbersText(saved) + ")";
  if (!modelFailedSince) return "Save data of the last run, whose picture could not be drawn" + numbers;
  if (pictureFaulted) return "Save data of the last computed run, not of the press that faulted" + numbers;
  return "Save data of the last completed run, not of the press that faulted" + numbers;
}

std::string SavedRunAfterFaultNote(const TFieldTexts& saved, bool pictureFaulted) {
  if (pictureFaulted) {
    return "The last press faulted, so this file will hold the last computed run instead, whose picture could not "
           "be drawn: " +
           RunNumbersText(saved) + ".";
  }
  return "The last press faulted, so this file will hold the last completed run instead: " + RunNumbersText(saved) +
         ".";
}

std::string SavedRunWithoutPictureNote(const TFieldTexts& saved, std::string_view message, std::string_view reason) {
  return "The picture of this run could not be drawn (" + WithoutFullStop(message) + "): " + std::string(reason) +
         ". The file holds its samples all the same: " + RunNumbersText(saved) + ".";
}

std::string MotionAfterFaultNote(std::string_view message, const TFieldTexts* completed) {
  std::string note = "The last press failed (" + WithoutFullStop(message) + ")";
  if (completed == nullptr) return note + ", and no run has completed yet.";
  return note + ": this is still the last completed run, with " + RunNumbersText(*completed) + ".";
}

std::string SaveDataOffReason() {
  return "There is no data to save yet: the model has completed no run. Press Rataj first.";
}

std::string NoModesToStartInReason(const TFieldTexts& typed) {
  const TRunParams p = ReadRunParams(typed);
  const std::string start = "There are no modes to start in: ";
  if (!(p.l > 0.0)) {
    return start + "the length l is " + std::to_string(ReadWholeNumber(typed[static_cast<std::size_t>(TField::l)], 0)) +
           " cm, and the pendulums need one above 0.";
  }
  if (p.m1 == 0.0) return start + "the mass m1 is 0 g.";
  if (p.m2 == 0.0) return start + "the mass m2 is 0 g.";
  if (p.m2 == -p.m1) return start + "the masses have opposite signs (m2 = -m1), so the motion is no sum of modes.";
  return start + "k, m1, m2 and l give no two mode shapes.";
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
