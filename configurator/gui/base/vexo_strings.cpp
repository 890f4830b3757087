/*
 * Gives a message number its text in the language loaded at the moment. Numbers and English texts
 * sit in one constant table ordered by number, and a check at compile time holds that order
 * because the lookup halves the table instead of walking it. The text found then goes through Qt's
 * translation under the context "VexoGui", the same one the entries are marked with, so the
 * translation tools and the lookup agree. Nothing is cached or changed between calls. A number
 * without an entry raises no error, so a mistyped number in a dialog shows up only as a missing
 * text.
 */
#include "configurator/gui/base/vexo_strings.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace configurator {

namespace {

// One entry of the table. It is a plain aggregate of an int and a pointer so that the whole table
// can be constexpr and the static_assert below can read it; a QString member would rule that out.
// Two entries may hold the same text under different numbers, as 163 and 165 do: each number is
// looked up on its own, so dropping one of them as a duplicate would leave its callers with an
// empty text.
struct NumberedText {
  // Callers write this number as a literal: ChangePasswordDialog shows 121 for a wrong current
  // password, ClerkDialog 214 for a missing entry. The compiler does not tie such a literal to its
  // text, so whoever renumbers an entry has to change the callers too. Numbers need not be
  // consecutive: between 108 and 256 there is no entry for 110, 114, 199, 203, 216 and 217. A new
  // entry goes to its place by number, not simply to the end.
  int number;
  // Points to a string literal, which lives as long as the program, so nobody owns or frees it.
  // The English text is also the key by which Qt finds the translation: once its wording changes,
  // a translation made for the old wording is no longer found until the translation file follows.
  // Entries with equal texts share one translation, because the lookup passes no disambiguation;
  // 123 and 147, both "Name", therefore cannot be translated differently as they stand.
  const char* text;
};

// Sorted by number. QT_TRANSLATE_NOOP marks each text for the translation
// tools; vexoString translates it when it is looked up.
constexpr NumberedText kTexts[] = {
    {108, QT_TRANSLATE_NOOP("VexoGui", "The department could not be found.")},
    {109, QT_TRANSLATE_NOOP("VexoGui", "This number is in use already.")},
    {111, QT_TRANSLATE_NOOP("VexoGui", "The departments (afd.cfg) could not be read.")},
    {112, QT_TRANSLATE_NOOP("VexoGui", "The scales (config.cfg) could not be read.")},
    {113,
     QT_TRANSLATE_NOOP("VexoGui", "The PLUs and preset keys (plupresets.dat) could not be read.")},
    {115, QT_TRANSLATE_NOOP("VexoGui", "(serial)")},
    {116,
     QT_TRANSLATE_NOOP("VexoGui", "Scale type %1 with %2 preset keys has no known connection.")},
    {117, QT_TRANSLATE_NOOP(
              "VexoGui", "The sub-drivers (subdrivs.cfg) or their scale types could not be read.")},
    {118, QT_TRANSLATE_NOOP("VexoGui", "The receipt texts (headfoot.dat) could not be read.")},
    {119, QT_TRANSLATE_NOOP("VexoGui", "The password could not be saved in the settings file.")},
    {120, QT_TRANSLATE_NOOP("VexoGui", "The new password is empty, or its two entries differ.")},
    {121, QT_TRANSLATE_NOOP("VexoGui", "The current password is not correct.")},
    {122, QT_TRANSLATE_NOOP("VexoGui", "Scale")},
    {123, QT_TRANSLATE_NOOP("VexoGui", "Name")},
    {124, QT_TRANSLATE_NOOP("VexoGui", "Keys")},
    {125, QT_TRANSLATE_NOOP("VexoGui", "(not set)")},
    {126, QT_TRANSLATE_NOOP("VexoGui", "This item cannot be shown.")},
    {127, QT_TRANSLATE_NOOP("VexoGui", "The password is not correct.")},
    {128, QT_TRANSLATE_NOOP("VexoGui", "Clear a preset key")},
    {129, QT_TRANSLATE_NOOP("VexoGui", "Add a preset key")},
    {130, QT_TRANSLATE_NOOP("VexoGui", "Change a preset key")},
    {131, QT_TRANSLATE_NOOP("VexoGui", "Choose a PLU from the list.")},
    {132, QT_TRANSLATE_NOOP("VexoGui", "Fill in the key number, the PLU and the key text.")},
    {133, QT_TRANSLATE_NOOP("VexoGui", "Add a scale")},
    {134, QT_TRANSLATE_NOOP("VexoGui", "Change a scale")},
    {135, QT_TRANSLATE_NOOP("VexoGui", "Delete a scale")},
    {136, QT_TRANSLATE_NOOP("VexoGui",
                            "Fill in the name, the type, the role, the number of preset "
                            "keys, the preset map and the slave number.")},
    {137, QT_TRANSLATE_NOOP("VexoGui", "Choose the port and all four serial settings.")},
    {138, QT_TRANSLATE_NOOP("VexoGui", "Fill in the network address and choose the protocol.")},
    {139, QT_TRANSLATE_NOOP("VexoGui", "Add a department")},
    {140, QT_TRANSLATE_NOOP("VexoGui", "Delete a department")},
    {141, QT_TRANSLATE_NOOP("VexoGui", "Change a department")},
    {142, QT_TRANSLATE_NOOP("VexoGui", "This file could not be written:")},
    {143, QT_TRANSLATE_NOOP("VexoGui", "No PLU has exactly this name.")},
    {144, QT_TRANSLATE_NOOP("VexoGui", "Choose a name from the list.")},
    {145,
     QT_TRANSLATE_NOOP("VexoGui", "The picture of this scale's keyboard could not be opened.")},
    {146, QT_TRANSLATE_NOOP("VexoGui", "Role")},
    {147, QT_TRANSLATE_NOOP("VexoGui", "Name")},
    {148, QT_TRANSLATE_NOOP("VexoGui", "Type")},
    {149, QT_TRANSLATE_NOOP("VexoGui", "Address")},
    {150, QT_TRANSLATE_NOOP("VexoGui", "Keys")},
    {151, QT_TRANSLATE_NOOP("VexoGui", "The PLUs of the scales could not be read.")},
    {152, QT_TRANSLATE_NOOP("VexoGui", "Key")},
    {153, QT_TRANSLATE_NOOP("VexoGui", "PLU")},
    {154, QT_TRANSLATE_NOOP("VexoGui", "PLU name")},
    {155, QT_TRANSLATE_NOOP("VexoGui", "Key text")},
    {156, QT_TRANSLATE_NOOP("VexoGui", "The footer may hold at most 20 characters.")},
    {157, QT_TRANSLATE_NOOP("VexoGui", "The footer was not stored.")},
    {158, QT_TRANSLATE_NOOP("VexoGui", "A header line may hold at most 40 characters.")},
    {159, QT_TRANSLATE_NOOP("VexoGui", "The header was not stored.")},
    {160, QT_TRANSLATE_NOOP("VexoGui", "No.")},
    {161, QT_TRANSLATE_NOOP("VexoGui", "Department")},
    {162, QT_TRANSLATE_NOOP("VexoGui", "The data could not be saved, so nothing was sent.")},
    // What the engine's result says, by its status code.
    {163, QT_TRANSLATE_NOOP("VexoGui", "The store's configuration holds an error.")},
    {164, QT_TRANSLATE_NOOP("VexoGui", "A scale is not in the store's configuration.")},
    {165, QT_TRANSLATE_NOOP("VexoGui", "The store's configuration holds an error.")},
    {166, QT_TRANSLATE_NOOP("VexoGui", "A scale's connection settings do not fit its sub-driver.")},
    {167, QT_TRANSLATE_NOOP("VexoGui", "A command names neither a department nor a scale.")},
    {168, QT_TRANSLATE_NOOP("VexoGui", "A command's kind of data is not known.")},
    {169, QT_TRANSLATE_NOOP("VexoGui", "A command is not known.")},
    {170, QT_TRANSLATE_NOOP("VexoGui", "A definition file could not be read.")},
    {171, QT_TRANSLATE_NOOP("VexoGui", "A definition file holds an error.")},
    {172, QT_TRANSLATE_NOOP("VexoGui", "A definition file could not be read.")},
    {173, QT_TRANSLATE_NOOP("VexoGui", "A definition file holds an error.")},
    {174, QT_TRANSLATE_NOOP("VexoGui", "A command does not have the fields it should.")},
    {175, QT_TRANSLATE_NOOP("VexoGui", "A definition's macro failed.")},
    {176,
     QT_TRANSLATE_NOOP("VexoGui", "An answer of a scale names neither a department nor a scale.")},
    {177, QT_TRANSLATE_NOOP("VexoGui", "A scale answered with an unknown kind of data.")},
    {178, QT_TRANSLATE_NOOP("VexoGui", "A scale gave an answer that is not known.")},
    {179, QT_TRANSLATE_NOOP("VexoGui", "A definition file for the answers could not be read.")},
    {180, QT_TRANSLATE_NOOP("VexoGui", "A definition file for the answers holds an error.")},
    {181, QT_TRANSLATE_NOOP("VexoGui", "A definition file for the answers could not be read.")},
    {182, QT_TRANSLATE_NOOP("VexoGui", "A definition file for the answers holds an error.")},
    {183, QT_TRANSLATE_NOOP("VexoGui", "A scale's answer does not have the fields it should.")},
    {184, QT_TRANSLATE_NOOP("VexoGui", "A definition's macro failed on a scale's answer.")},
    {185, QT_TRANSLATE_NOOP("VexoGui", "A sub-driver program could not be started.")},
    {186, QT_TRANSLATE_NOOP("VexoGui", "A scale's sub-driver is not installed.")},
    {187, QT_TRANSLATE_NOOP("VexoGui", "A scale lacks a connection setting.")},
    {188, QT_TRANSLATE_NOOP("VexoGui", "A conversion program before the sub-driver failed.")},
    {189, QT_TRANSLATE_NOOP("VexoGui", "A conversion program after the sub-driver failed.")},
    {190, QT_TRANSLATE_NOOP("VexoGui", "Sent.")},
    {191, QT_TRANSLATE_NOOP("VexoGui", "The scale's memory is full.")},
    {192, QT_TRANSLATE_NOOP("VexoGui", "The scale could not be reached.")},
    {193, QT_TRANSLATE_NOOP("VexoGui", "The scale refused data or answered something unexpected.")},
    {194, QT_TRANSLATE_NOOP("VexoGui", "The settings file VexoGui.ini is missing.")},
    {195, QT_TRANSLATE_NOOP("VexoGui", "The engine (kelvra) could not be started.")},
    {196, QT_TRANSLATE_NOOP("VexoGui", "Sub-driver")},
    {197, QT_TRANSLATE_NOOP("VexoGui", "Another scale has this address already.")},
    {198, QT_TRANSLATE_NOOP("VexoGui", "This scale has slave scales: delete them first.")},
    {200, QT_TRANSLATE_NOOP("VexoGui",
                            "Another configuration program or the engine is running. "
                            "Try again when it has ended.")},
    {201, QT_TRANSLATE_NOOP("VexoGui", "The store information could not be saved.")},
    {202, QT_TRANSLATE_NOOP("VexoGui", "The data could not be saved. Close all the same?")},
    {204, QT_TRANSLATE_NOOP("VexoGui", "The engine gave a result that is not known.")},
    {205, QT_TRANSLATE_NOOP("VexoGui", "No parity")},
    {206, QT_TRANSLATE_NOOP("VexoGui", "Even parity")},
    {207, QT_TRANSLATE_NOOP("VexoGui", "Odd parity")},
    {208, QT_TRANSLATE_NOOP("VexoGui", "No.")},
    {209, QT_TRANSLATE_NOOP("VexoGui", "Clerk")},
    {210, QT_TRANSLATE_NOOP("VexoGui", "The clerks (clerk.dat) could not be read.")},
    {211, QT_TRANSLATE_NOOP("VexoGui", "Add a clerk")},
    {212, QT_TRANSLATE_NOOP("VexoGui", "Change a clerk")},
    {213, QT_TRANSLATE_NOOP("VexoGui", "Delete a clerk")},
    {214, QT_TRANSLATE_NOOP("VexoGui", "Fill in the clerk's number and name.")},
    {215, QT_TRANSLATE_NOOP("VexoGui", "Choose a clerk number from the list.")},
    {218, QT_TRANSLATE_NOOP("VexoGui", "The news trailer (Newstrailer.dat) could not be read.")},
    {219,
     QT_TRANSLATE_NOOP("VexoGui", "This page holds data that is not valid. Close all the same?")},
    {220, QT_TRANSLATE_NOOP("VexoGui",
                            "The engine settings file could not be found: the font sizes of "
                            "scale type %1 can be neither shown nor kept.")},
    {221, QT_TRANSLATE_NOOP("VexoGui", "Enter a value from %1 to %2.")},
    {222, QT_TRANSLATE_NOOP("VexoGui", "Scales of this type cannot be given connection settings.")},
    {223, QT_TRANSLATE_NOOP("VexoGui", "One department a scale")},
    {224, QT_TRANSLATE_NOOP("VexoGui", "Several departments a scale")},
    {225, QT_TRANSLATE_NOOP("VexoGui", "A new scale")},
    {226, QT_TRANSLATE_NOOP("VexoGui", "A scale of another department")},
    {227, QT_TRANSLATE_NOOP("VexoGui", "The engine settings file could not be found.")},
    {228, QT_TRANSLATE_NOOP("VexoGui", "Every scale will keep only its first department. Go on?")},
    {229, QT_TRANSLATE_NOOP("VexoGui", "This scale belongs to more than one department.")},
    {230, QT_TRANSLATE_NOOP("VexoGui", "Another scale has this name already.")},
    {231, QT_TRANSLATE_NOOP("VexoGui", "Every scale number from 1 to 99 is taken.")},
    {232, QT_TRANSLATE_NOOP("VexoGui",
                            "These files could be read only up to the line named; there the "
                            "program found a line it cannot read (often line ends written by "
                            "another system's editor). VexoGui shows what it read and leaves "
                            "each file as it is:\n%1")},
    {233, QT_TRANSLATE_NOOP("VexoGui",
                            "You changed data kept in %1, which could be read only up to line %2. "
                            "Saving it writes what VexoGui read with your changes, and drops line "
                            "%2 and every line after it. Save %1 all the same?")},
    {234, QT_TRANSLATE_NOOP("VexoGui",
                            "Another program changed %1 while VexoGui was open, in records you "
                            "changed too. Save your version of those records? With No they keep "
                            "the other program's; your other changes are saved either way.")},
    {235, QT_TRANSLATE_NOOP("VexoGui", "%1: line %2")},
    {236, QT_TRANSLATE_NOOP("VexoGui",
                            "The last send was cancelled and the engine is still ending its "
                            "step. Its result is shown when it has ended; send again after "
                            "that.")},
    {237, QT_TRANSLATE_NOOP("VexoGui", "Another scale uses this port already.")},
    {238, QT_TRANSLATE_NOOP("VexoGui",
                            "The second entry of the new password differs from the first: type "
                            "the new password again in \"New password again\".")},
    {239, QT_TRANSLATE_NOOP("VexoGui", "The password was changed.")},
    {240, QT_TRANSLATE_NOOP("VexoGui",
                            "This scale knows no PLUs yet. A scale knows the PLUs the back office "
                            "has sent to it; once it has, they can be put on its keys here.")},
    {241, QT_TRANSLATE_NOOP("VexoGui", "No PLU without a key: the back office has sent none")},
    {242, QT_TRANSLATE_NOOP("VexoGui",
                            "Another program emptied %1 while VexoGui was open, and so removed "
                            "records you changed. Save your version of those records? %1 then "
                            "holds only them and the records you added: the other records VexoGui "
                            "read from it stay gone. With No, %1 stays as the other program left "
                            "it, but for the records you added.")},
    {243, QT_TRANSLATE_NOOP("VexoGui",
                            "Another program removed %1 while VexoGui was open, and with it "
                            "records you changed. Save your version of those records? VexoGui "
                            "then makes %1 anew with only them and the records you added: the "
                            "other records VexoGui read from it stay gone. With No, %1 stays "
                            "removed unless you added records, which are saved either way.")},
    {244, QT_TRANSLATE_NOOP("VexoGui",
                            "%1 was changed again while the last question about it was open. "
                            "This question is about the file as it is now.")},
    {245, QT_TRANSLATE_NOOP("VexoGui", "Last send: none")},
    {246, QT_TRANSLATE_NOOP("VexoGui", "Last send: %1, %2")},
    {247, QT_TRANSLATE_NOOP("VexoGui", "Last send: %1, %2 (1 line not taken)")},
    {248, QT_TRANSLATE_NOOP("VexoGui", "Last send: %1, %2 (%3 lines not taken)")},
    {249, QT_TRANSLATE_NOOP("VexoGui",
                            "Last send: not known, the delivery journal (journal.txt) cannot be "
                            "read.")},
    {250, QT_TRANSLATE_NOOP("VexoGui", "Not delivered: %1")},
    {251, QT_TRANSLATE_NOOP("VexoGui", "%1 (%2)")},
    {252, QT_TRANSLATE_NOOP("VexoGui", "unreachable")},
    {253, QT_TRANSLATE_NOOP("VexoGui", "stopped")},
    {254, QT_TRANSLATE_NOOP("VexoGui", "refused")},
    {255, QT_TRANSLATE_NOOP("VexoGui", "not sent")},
    {256, QT_TRANSLATE_NOOP("VexoGui", "delivered")},
};

// Stops the build when an entry is out of place; without it a misplaced entry could be missed at
// run time, and its text would come out empty. Neighbours are compared, and the check fails as
// soon as a number is smaller than the one before it: an entry 199 put after 200 does not compile.
// Equal numbers pass, so a number used twice is not reported here; the lookup then gives the first
// of the two. Evaluating std::is_sorted at compile time needs C++20.
static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const NumberedText& a, const NumberedText& b) {
                               // The order must be the one the lookup uses, ascending by number.
                               // It has to stay a strict "less than", since the standard
                               // algorithms require that an entry never comes before its equal.
                               return a.number < b.number;
                             }),
              "the texts are looked up by binary search");

}  // namespace

// Texts with places to fill come back with %1, %2 and so on still in them; the caller puts the
// values in, for instance with QString::arg. One value may stand in several places: 233 names the
// file twice as %1 and the line twice as %2, and QString::arg replaces every place of the lowest
// number left, so two values are enough. Which entry fits is also the caller's choice: 247 has the
// wording for one line not taken, while 248 expects the count as %3.
QString vexoString(int number) {
  // Finds the first entry whose number is not below the wanted one, in about eight comparisons for
  // the 143 entries. For 200 it passes over everything up to 198 and stops at 200; for 199 it
  // stops at that same entry, so stopping somewhere does not yet mean that the number was found.
  // The comparison takes the entry first and the wanted number second, as std::lower_bound calls
  // it; the types differ, so the two cannot be swapped.
  auto at =
      std::lower_bound(std::begin(kTexts), std::end(kTexts), number,
                       [](const NumberedText& text, int wanted) { return text.number < wanted; });
  // The test for the end has to come first, since there is no entry to read there: 257 is above
  // the last number, 256, and ends up one past the table. A number in a gap or below the first
  // entry fails the second test instead: 199 stops at 200 and 100 stops at 108, and neither is
  // equal. In each case the result is a null QString, for which isEmpty() is true.
  if (at == std::end(kTexts) || at->number != number) return {};
  // Translating here, and not when the table is built, matters because the table is a compile-time
  // constant, while a translator can be installed only once the program runs. Each call asks
  // again, so a language loaded later counts from the next call on; a text already handed to a
  // widget, such as the column titles of CopyPresetsDialog, stays as it was until it is fetched
  // anew. Where no translation matches, Qt returns the source text, so the English wording
  // appears. The context must be spelled as in the entries, or no translation would be found.
  return QCoreApplication::translate("VexoGui", at->text);
}

}  // namespace configurator
