#pragma once
// The sentences a window says about the presses in its body, where a user
// reads them whatever window manager there is (a title bar may be cut or
// missing): which run a window or a file holds, and that the last press
// failed. Plain text, whole sentences starting with a capital and ending in a
// full stop; no toolkit, so every front end says the same.

#include <string>
#include <string_view>

#include "run/run_params_reader.h"

namespace morvena {

// The nine numbers a press was run with, read as the run reads them:
// "k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 100".
std::string RunNumbersText(const TFieldTexts& texts);

// `text` as a sentence: its first letter a capital (ASCII letters only, so a
// name in a file message stays as it is) and a full stop at its end unless it
// ends in one of ".!?".
std::string AsSentence(std::string_view text);

// The message of a failed press as the error box shows it, with its full
// stop taken away, for use inside another sentence.
std::string WithoutFullStop(std::string_view message);

// The analysis window's heading over the figures of the last completed run.
std::string LastCompletedRunHeading(const TFieldTexts& completed);

// The analysis window's heading over the figures of the last run, computed
// by the model but not drawn: `message` is the fault box's text, `reason`
// why the picture faulted (fault_cause.h: PictureFaultReason).
std::string RunWithoutPictureHeading(const TFieldTexts& computed, std::string_view message,
                                     std::string_view reason);

// The analysis window's body after a press that failed with `message`.
std::string FailedRunHeading(std::string_view message);

// The save dialog's title for data of a run whose picture faulted
// (`pictureFaulted`), or of an older run than the fields after a press the
// model faulted in (`modelFailedSince`), named by its numbers.
std::string SaveDataTitleOf(const TFieldTexts& saved, bool pictureFaulted, bool modelFailedSince);

// The save dialog's body for data saved after a press that failed: the file
// holds the last run the model completed, named by its numbers, and where
// that run's picture faulted (`pictureFaulted`) it says so.
std::string SavedRunAfterFaultNote(const TFieldTexts& saved, bool pictureFaulted = false);

// The save dialog's body for the data of the last press, whose picture
// faulted with `message` for `reason`: the file holds its samples all the same.
std::string SavedRunWithoutPictureNote(const TFieldTexts& saved, std::string_view message, std::string_view reason);

// The motion window's body after a press that failed with `message`: that
// it still plays the run completed before (`completed`), or that there is
// none.
std::string MotionAfterFaultNote(std::string_view message, const TFieldTexts* completed);

// Why a greyed item of the surface's menu is greyed: "Save data…" before the
// model has completed a run, and "Start in mode 1/2" where the typed fields
// give no modes (run/mode_start.h: HasModesToStartIn), with the cause.
std::string SaveDataOffReason();
std::string NoModesToStartInReason(const TFieldTexts& typed);

// The error box after a save that failed, from the file writer's message
// (which starts in lower case, to follow a program's name on a command line).
std::string FailedSaveMessage(std::string_view writerMessage);

// Where a browser does not let the page put the picture or a link on the
// clipboard (a page over plain HTTP from another computer, a frame not
// allowed to, a user who said no): what the save box offered instead and the
// box with the link selected say. The browser's own reason, a developer's
// message, is never shown.
std::string PictureNotCopiedMessage();
std::string LinkNotCopiedMessage();

// The error box for a link whose start values cannot be used, with what is
// wrong with them ("x2: '2.5' is not a whole number").
std::string LinkValuesRefusedMessage(std::string_view problem);

}  // namespace morvena
