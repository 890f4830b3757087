// The scale pages and what each sends, against the stand-in engine.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "configurator/gui/dialogs/copy_presets_dialog.h"
#include "configurator/gui/dialogs/plu_search_dialog.h"
#include "configurator/gui/dialogs/preset_key_dialog.h"
#include "configurator/gui/dialogs/preset_picture.h"
#include "configurator/gui/pages/scale/prop_scale_information.h"
#include "configurator/gui/pages/scale/prop_scale_news_trailer.h"
#include "configurator/gui/pages/scale/prop_scale_preset.h"
#include "configurator/gui/pages/scale/prop_scale_receipt_footer.h"
#include "configurator/gui/pages/scale/prop_scale_receipt_header.h"
#include "tests/support/qt_print.h"
#include "tests/support/text_lines.h"
#include "tests/support/vexo_pages_fixture.h"

namespace configurator {
namespace {

using testing_support::crLf;
using testing_support::testScale;
using Lines = std::vector<std::string>;

// Drives the scale pages through their widgets and checks the shop data in data_, the messages
// shown and the input files handed to the engine. The constructor logs in and gives scale 14 three
// preset keys and four PLUs, two of them with a key; scale 11 holds two of the same PLUs and is
// the source for copying. A test whose click opens a dialog sets fillDialog_ first, and the value
// it returns tells the page whether the dialog was accepted. Engine runs count from 1, so sent(1)
// is the input of the first send.
class ScalePagesTest : public testing_support::VexoPagesFixture {
 protected:
  ScalePagesTest() {
    logIn(UserLevel::Standard);
    CScale small = testScale(14, {1}, "Small", {"10.0.0.14", "1"});
    small.presetKeys = 3;
    data_.addScale(small);
    // BANANAS has key 2 and APPLES key 1, so PLU order and key order differ and the list's sorting
    // can be seen. Key 3 stays free, and PEARS and PLUMS have no key.
    data_.addPluPreset({14, 1001, "BANANAS", 2, "BANANA"});
    data_.addPluPreset({14, 1002, "APPLES", 1, ""});
    data_.addPluPreset({14, 1003, "PEARS", std::nullopt, ""});
    data_.addPluPreset({14, 1004, "PLUMS", std::nullopt, ""});
    // These keys differ from those scale 14 gives the same PLUs, and 1002 and 1003 are absent
    // here, so the copy test can tell a copied key from one that was kept.
    data_.addPluPreset({11, 1001, "BANANAS", 3, "B"});
    data_.addPluPreset({11, 1004, "PLUMS", 1, ""});
  }

  std::string sent(int run) const { return folder_.read("input-" + std::to_string(run) + ".txt"); }
};

// A send first deletes each key the scale has, used or not, and then writes the PLUs that hold
// one. With three keys and two keyed PLUs that is five records. Keys are padded to three figures,
// and a missing key text, shown as "-" in the list, goes out as an empty field.
TEST_F(ScalePagesTest, PresetsListTheKeyedPlusAndSendEveryKey) {
  CPropScalePreset page(context_, nullptr);
  page.setNumber(14);
  QTableWidget* list = page.list();
  ASSERT_EQ(list->rowCount(), 2);  // in the scale's PLU order
  EXPECT_EQ(list->item(0, 0)->text(), "002");
  EXPECT_EQ(list->item(0, 1)->text(), "1001");
  EXPECT_EQ(list->item(0, 3)->text(), "BANANA");
  EXPECT_EQ(list->item(1, 3)->text(), "-");  // no key text
  page.sendButton()->click();
  EXPECT_EQ(sent(1),
            crLf({R"("D","PRESET","14","001")", R"("D","PRESET","14","002")",
                  R"("D","PRESET","14","003")", R"("W","PRESET","14","1001","002","BANANA")",
                  R"("W","PRESET","14","1002","001","")"}));

  // 36 keys: 36 deletes first.
  CScale big = *data_.scale(14);
  // The page reads the number of keys at the send, as setNumber() is not called again. The presets
  // outlive the removal of the scale: 36 deletes and the 2 writes make 38 lines, and index 35 is
  // the last delete.
  big.presetKeys = 36;
  data_.removeScale(14);
  data_.addScale(big);
  page.sendButton()->click();
  Lines lines = testing_support::splitLines(sent(2), "\r\n");
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[35], R"("D","PRESET","14","036")");
  EXPECT_EQ(messages_, QStringList{});
}

// Runs the add, edit and delete dialogs in turn on the same data, so each step builds on the keys
// the one before left. Afterwards key 3 belongs to PEARS, key 2 to PLUMS and key 1 to nobody.
TEST_F(ScalePagesTest, KeysAreAddedChangedAndCleared) {
  CPropScalePreset page(context_, nullptr);
  page.setNumber(14);
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<PresetKeyDialog&>(shown);
    EXPECT_EQ(dialog.windowTitle(), vexoString(129));
    EXPECT_EQ(dialog.keyBox()->count(), 1);  // key 3 is the only free one
    EXPECT_EQ(dialog.pluBox()->count(), 2);  // PEARS and PLUMS have no key
    dialog.keyBox()->setCurrentIndex(0);
    // Choosing a PLU fills the key text with its name, so the text must be typed after the choice
    // or it would be overwritten.
    dialog.pluBox()->setCurrentIndex(dialog.pluBox()->findText("1003 - PEARS"));
    EXPECT_EQ(dialog.textEdit()->text(), "PEARS");
    dialog.textEdit()->setText("PEAR");
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  };
  page.addButton()->click();
  EXPECT_EQ(data_.pluPreset(14, 1003)->key, 3);
  EXPECT_EQ(data_.pluPreset(14, 1003)->keyText, "PEAR");
  EXPECT_EQ(page.list()->rowCount(), 3);

  // Key 2 now holds PLUMS instead of BANANAS.
  page.list()->selectRow(0);
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<PresetKeyDialog&>(shown);
    EXPECT_EQ(dialog.key(), 2);
    EXPECT_EQ(dialog.plu(), 1001);
    EXPECT_EQ(dialog.textEdit()->text(), "BANANA");
    // BANANAS must lose key 2 when PLUMS takes it, since a key holds one PLU. The text follows the
    // new PLU: "BANANA" becomes "PLUMS".
    dialog.pluBox()->setCurrentIndex(dialog.pluBox()->findText("1004 - PLUMS"));
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  };
  page.editButton()->click();
  EXPECT_FALSE(data_.pluPreset(14, 1001)->key.has_value());
  EXPECT_EQ(data_.pluPreset(14, 1004)->key, 2);
  EXPECT_EQ(data_.pluPreset(14, 1004)->keyText, "PLUMS");

  // Deleting goes by the key, so the PLU box is disabled. The lambda returns true without
  // accept(): the page itself clears the key, from the dialog's choice. Key 1 was that of APPLES,
  // 1002.
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<PresetKeyDialog&>(shown);
    EXPECT_FALSE(dialog.pluBox()->isEnabled());
    dialog.chooseKey(1);
    return true;
  };
  page.deleteButton()->click();
  EXPECT_FALSE(data_.pluPreset(14, 1002)->key.has_value());
  EXPECT_EQ(messages_, QStringList{});
}

TEST_F(ScalePagesTest, TheKeyDialogSaysWhatIsMissingAndFillsKeysOneAfterAnother) {
  // With both keys cleared, keys 1 to 3 are free and all four PLUs are on offer, which leaves room
  // to fill one key after another.
  data_.clearPresetKey(14, 1001);
  data_.clearPresetKey(14, 1002);
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Add, 14, context_);
  dialog.accept();
  EXPECT_EQ(messages_, QStringList{vexoString(132)});
  dialog.chooseKey(1);
  // The box takes free text, so a PLU the scale does not hold can be typed. accept() has to refuse
  // it with a message and leave the dialog open.
  dialog.pluBox()->setEditText("2000 - NOTHING");
  dialog.textEdit()->setText("X");
  dialog.accept();
  EXPECT_EQ(messages_, (QStringList{vexoString(132), vexoString(131)}));
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  // Store and next: key 1 gets BANANAS at once, key 2 comes next.
  dialog.pluBox()->setCurrentIndex(dialog.pluBox()->findText("1001 - BANANAS"));
  // The next button stores without closing the dialog. The PLU just used leaves the box, hence the
  // -1, and the text is emptied so that it cannot go to key 2 by mistake.
  dialog.nextButton()->click();
  EXPECT_EQ(data_.pluPreset(14, 1001)->key, 1);
  EXPECT_EQ(data_.pluPreset(14, 1001)->keyText, "BANANAS");
  EXPECT_EQ(dialog.key(), 2);
  // The next key's PLU comes next.
  EXPECT_TRUE(dialog.focusWidget() == dialog.pluBox() ||
              dialog.focusWidget() == dialog.pluBox()->lineEdit());
  EXPECT_EQ(dialog.pluBox()->findText("1001 - BANANAS"), -1);
  EXPECT_TRUE(dialog.textEdit()->text().isEmpty());

  // The search finds a PLU without a key by its exact name.
  PluSearchDialog search(14, context_);
  // A part of a name is not enough here: "APPLE" gives a message, "APPLES" finds 1002.
  search.nameBox()->setEditText("APPLE");
  search.accept();
  EXPECT_EQ(messages_.back(), vexoString(144));
  search.nameBox()->setEditText("APPLES");
  search.accept();
  ASSERT_TRUE(search.found().has_value());
  EXPECT_EQ(search.found()->plu, 1002);
}

// Keys typed into the PLU box stay as typed; OK with the focus there takes
// the first PLU the text begins, and its name.
TEST_F(ScalePagesTest, OkWithTypedTextInThePluBoxTakesThePluItBegins) {
  // Four PLUs begin with "100", but 1001 and 1002 already have keys and are not offered. The first
  // match is therefore 1003.
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Add, 14, context_);
  dialog.show();
  // The window must be exposed before the box can take the focus, and the case under test depends
  // on the focus being there when accept() is called.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.pluBox()->lineEdit()->setFocus();
  QTest::keyClicks(dialog.pluBox()->lineEdit(), "100");
  EXPECT_EQ(dialog.pluBox()->currentText(), "100");
  dialog.accept();
  EXPECT_EQ(messages_, QStringList{});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.plu(), 1003);
  EXPECT_EQ(dialog.textEdit()->text(), "PEARS");
}

// The search goes on with what was typed into the PLU box; Enter in it
// finds the PLU at once.
TEST_F(ScalePagesTest, TheSearchTakesWhatWasTypedAndEnterFinds) {
  // The search box starts with the "PE" carried over, and the keys typed there complete it to
  // "PEARS". The name must match exactly, so the Enter finds PLU 1003 only if the carried text was
  // kept.
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Add, 14, context_);
  dialog.pluBox()->setEditText("PE");
  fillDialog_ = [](QDialog& shown) {
    auto& search = dynamic_cast<PluSearchDialog&>(shown);
    EXPECT_EQ(search.nameBox()->currentText(), "PE");
    search.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&search));
    search.nameBox()->lineEdit()->setFocus();
    QTest::keyClicks(search.nameBox()->lineEdit(), "ARS");
    QTest::keyClick(search.nameBox()->lineEdit(), Qt::Key_Return);
    return search.result() == QDialog::Accepted;
  };
  dialog.searchButton()->click();
  EXPECT_EQ(dialog.plu(), 1003);
  EXPECT_EQ(dialog.textEdit()->text(), "PEARS");
}

// A scale knows the PLUs the back office sent to it; without any, the page
// says so, and the key dialog's PLU box too.
TEST_F(ScalePagesTest, AScaleWithoutPlusSaysWhy) {
  // Scale 15 is added without any presets. The note is checked with isHidden(), because the page
  // is not shown and isVisible() would be false either way. Going back to scale 14 must hide the
  // note again.
  data_.addScale(testScale(15, {1}, "New", {"10.0.0.15", "1"}));
  CPropScalePreset page(context_, nullptr);
  page.setNumber(15);
  EXPECT_FALSE(page.noPlusNote()->isHidden());
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Add, 15, context_);
  EXPECT_EQ(dialog.pluBox()->count(), 0);
  EXPECT_EQ(dialog.pluBox()->lineEdit()->placeholderText(), vexoString(241));
  page.setNumber(14);
  EXPECT_TRUE(page.noPlusNote()->isHidden());
}

// Text typed for a line is kept when another line is chosen before Store.
TEST_F(ScalePagesTest, ChoosingAnotherNewsLineStoresTheTextTyped) {
  CPropScaleNewsTrailer page(context_, nullptr);
  page.setNumber(14);
  page.textEdit()->setText("FRESH BREAD");
  page.lineBox()->setCurrentIndex(1);
  EXPECT_EQ(page.textEdit()->text(), "");
  page.textEdit()->setText("CHEESE");
  page.lineBox()->setCurrentIndex(0);
  EXPECT_EQ(page.textEdit()->text(), "FRESH BREAD");
  std::vector<CNewsLine> lines = data_.newsLines(14);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "FRESH BREAD");
  EXPECT_EQ(lines[1].text, "CHEESE");
}

// Copying replaces the keys of scale 14 as a whole. PLU 1001 goes from key 2 to 3 and 1004 gets
// key 1. PLU 1002 had key 1 and must lose it, or two PLUs would share that key.
TEST_F(ScalePagesTest, CopiedKeysLeavePlusTheOtherScaleLacksWithoutKeys) {
  CPropScalePreset page(context_, nullptr);
  page.setNumber(14);
  fillDialog_ = [](QDialog& shown) {
    auto& dialog = dynamic_cast<CopyPresetsDialog&>(shown);
    EXPECT_EQ(dialog.list()->rowCount(), 2);  // 11 and 12 serve department 1
    dialog.list()->selectRow(0);
    // Row 0 must be scale 11. With another scale chosen this returns false, the copy does not go
    // ahead and the checks below fail.
    return dialog.chosen() == 11;
  };
  page.copyButton()->click();
  EXPECT_EQ(data_.pluPreset(14, 1001)->key, 3);
  EXPECT_EQ(data_.pluPreset(14, 1001)->keyText, "B");
  EXPECT_FALSE(data_.pluPreset(14, 1002)->key.has_value());  // 11 lacks 1002
  EXPECT_FALSE(data_.pluPreset(14, 1003)->key.has_value());
  EXPECT_EQ(data_.pluPreset(14, 1004)->key, 1);
}

// Without a picture file the button gives a message and opens no window. With one, the window
// takes exactly the size of the picture, 30 by 20.
TEST_F(ScalePagesTest, TheKeyboardPictureIsAPlainBitmap) {
  CPropScalePreset page(context_, nullptr);
  page.setNumber(14);
  page.pictureButton()->click();
  EXPECT_EQ(messages_, QStringList{vexoString(145)});
  EXPECT_EQ(page.pictureWindow(), nullptr);

  QImage keyboard(30, 20, QImage::Format_RGB888);
  keyboard.fill(Qt::darkGreen);
  // QImage::save() does not create directories, so this one has to exist first.
  std::filesystem::create_directories(folder_.file("presets"));
  ASSERT_TRUE(keyboard.save(QString::fromStdString(folder_.file("presets/SKAP_3_A.bmp")), "BMP"));
  page.pictureButton()->click();
  ASSERT_NE(page.pictureWindow(), nullptr);
  EXPECT_EQ(page.pictureWindow()->picture().size(), QSize(30, 20));
  EXPECT_EQ(page.pictureWindow()->size(), QSize(30, 20));

  // Another information header than the 40-byte one is refused.
  std::string bytes = folder_.read("presets/SKAP_3_A.bmp");
  // The file header of a bitmap takes 14 bytes, and the size of the information header follows it,
  // low byte first. Byte 14 therefore turns the 40 into 108. The second file ends after its two
  // signature letters, so it has no header to read.
  bytes[14] = 108;
  folder_.write("presets/SKAP_3_A.bmp", bytes);
  EXPECT_TRUE(readPresetPicture(folder_.file("presets/SKAP_3_A.bmp")).isNull());
  folder_.write("presets/SKAP_3_A.bmp", "BM");
  EXPECT_TRUE(readPresetPicture(folder_.file("presets/SKAP_3_A.bmp")).isNull());
}

// The limit is kLongestStored, 40. One line over it refuses all three: the valid first line is not
// stored either, and no engine run starts.
TEST_F(ScalePagesTest, AHeaderLineOf41CharactersIsNeitherStoredNorSent) {
  CPropScaleReceiptHeader page(context_, nullptr);
  page.setNumber(14);
  page.line(0)->setText("FRESH MARKET");
  page.line(1)->setText(QString(41, 'x'));
  page.sendButton()->click();
  // One failure, one message.
  EXPECT_EQ(messages_, QStringList{vexoString(158) + "\n" + vexoString(159)});
  EXPECT_FALSE(data_.receiptText(14).has_value());
  EXPECT_EQ(runs(), 0);

  // The refusal's message would otherwise still be in the list that is expected to be empty at the
  // end. Exactly 40 characters pass, and the untouched third line is sent as an empty field.
  messages_.clear();
  page.line(1)->setText(QString(40, 'x'));
  page.sendButton()->click();
  EXPECT_EQ(data_.receiptText(14)->header[0], "FRESH MARKET");
  EXPECT_EQ(sent(1), crLf({"\"W\",\"HEADER\",\"14\",\"FRESH MARKET\",\"" + std::string(40, 'x') +
                           "\",\"\""}));
  EXPECT_EQ(messages_, QStringList{});
}

// Unlike the header, a footer that is too long does not stop the send. It is left out of the shop
// data, yet the record carries all 25 characters, so the text sent comes from the page and not
// from the store.
TEST_F(ScalePagesTest, AFooterOf25CharactersIsNotStoredButSentAsItStands) {
  CPropScaleReceiptFooter page(context_, nullptr);
  page.setNumber(14);
  page.line()->setText(QString(25, 'y'));
  page.sendButton()->click();
  EXPECT_EQ(messages_, (QStringList{vexoString(156), vexoString(157)}));
  EXPECT_FALSE(data_.receiptText(14).has_value());
  EXPECT_EQ(sent(1), crLf({"\"W\",\"FOOTER\",\"14\",\"" + std::string(25, 'y') + "\""}));

  page.line()->setText("THANK YOU");
  page.storeButton()->click();
  EXPECT_EQ(data_.receiptText(14)->footer, "THANK YOU");
  // When the store cannot be saved, the send stops before the engine starts. The number of runs
  // stays at the 1 from the first send.
  saveAllWorks_ = false;
  page.sendButton()->click();
  EXPECT_EQ(messages_.back(), vexoString(162));
  EXPECT_EQ(runs(), 1);
}

TEST_F(ScalePagesTest, AClearedNewsLineGoesAndIsNotSent) {
  for (int line : {1, 3, 5}) data_.addNewsLine({14, line, "NEWS " + std::to_string(line)});
  CPropScaleNewsTrailer page(context_, nullptr);
  page.setNumber(14);
  EXPECT_EQ(page.lineBox()->count(), 20);
  EXPECT_EQ(page.textEdit()->text(), "NEWS 1");
  page.lineBox()->setCurrentIndex(2);
  EXPECT_EQ(page.textEdit()->text(), "NEWS 3");
  page.textEdit()->clear();
  // clear() does not emit this signal; it stands for the user leaving the field. "LAST" below gets
  // no such signal and is stored by the send itself.
  emit page.textEdit()->editingFinished();
  page.lineBox()->setCurrentIndex(19);
  page.textEdit()->setText("LAST");
  page.sendButton()->click();
  std::vector<CNewsLine> kept = data_.newsLines(14);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[1].line, 5);
  EXPECT_EQ(kept[2].text, "LAST");
  EXPECT_EQ(sent(1), crLf({R"("D","SCROLLTEXT","14")", R"("W","SCROLLTEXT","14","1","NEWS 1")",
                           R"("W","SCROLLTEXT","14","5","NEWS 5")",
                           R"("W","SCROLLTEXT","14","20","LAST")"}));
  EXPECT_EQ(messages_, QStringList{});
}

// Tab goes from the texts, top to bottom, to Store and then Send.
TEST_F(ScalePagesTest, TheTextPagesTabFromTheirTextsToTheirButtons) {
  // Qt's focus chain follows the order in which widgets are made, so this fails when a page calls
  // layOut() before it has made its fields.
  CPropScaleReceiptHeader header(context_, nullptr);
  CPropScaleReceiptFooter footer(context_, nullptr);
  CPropScaleNewsTrailer news(context_, nullptr);
  const std::vector<std::pair<ScaleTextPage*, std::vector<QWidget*>>> pages = {
      {&header, {header.line(0), header.line(1), header.line(2)}},
      {&footer, {footer.line()}},
      {&news, {news.lineBox(), news.textEdit()}}};
  for (const auto& [page, texts] : pages) {
    std::vector<QWidget*> expected = texts;
    expected.push_back(page->storeButton());
    expected.push_back(page->sendButton());
    // Checks neighbouring pairs: the header's three lines and two buttons give four. Adding to i,
    // instead of taking 1 from the unsigned size, cannot wrap below zero.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
      EXPECT_EQ(expected[i]->nextInFocusChain(), expected[i + 1]) << i;
    }
  }
}

// The last send of each scale by the store's delivery journal, read again
// when the page is shown: another page or the back office may have sent.
TEST_F(ScalePagesTest, TheScaleInformationShowsTheLastSendByTheJournal) {
  // No run is in the journal yet, so the page reports no send.
  CPropScaleInformation page(context_, nullptr);
  page.setNumber(14);
  EXPECT_EQ(page.lastSend()->text(), QString("Last send: none"));

  // Scale 14 occurs in both runs, and the later one must win. Scale 12 is in run 1 alone, so older
  // runs have to be searched too, and scale 13 is in neither.
  const std::string journal = crLf({
      R"("run","1","2026-12-17 18:02:09","in.txt","2")",
      R"("scale","1","12","net","3","2","refused")",
      R"("line","1","12","refused","2","EP5","x","y")",
      R"("scale","1","14","net","2","2","delivered")",
      R"("run","2","2026-12-18 08:24:51","bo.txt","2")",
      R"("scale","2","11","net","1","1","delivered")",
      R"("scale","2","14","net","2","0","unreachable")",
      R"("line","2","14","unreachable","1","no answer","a","a")",
      R"("line","2","14","unreachable","2","no answer","b","b")",
  });
  folder_.write("journal.txt", journal);
  // The lines not taken are the difference of the two counts in the scale record: 2 and 0 give 2,
  // 3 and 2 give 1. With no difference the bracket is left out. The time is cut to the minute, so
  // 08:24:51 shows as 08:24.
  const std::vector<std::pair<int, QString>> cases = {
      {14, "Last send: unreachable, 2026-12-18 08:24 (2 lines not taken)"},
      {12, "Last send: refused, 2026-12-17 18:02 (1 line not taken)"},
      {11, "Last send: delivered, 2026-12-18 08:24"},
      {13, "Last send: none"},
  };
  for (const auto& [scale, text] : cases) {
    page.setNumber(scale);
    EXPECT_EQ(page.lastSend()->text(), text) << scale;
  }

  page.setNumber(14);
  // Showing and hiding the page once makes the next show() a return to it. The number is not set
  // again, so the new text can come only from reading the journal at that show.
  page.show();
  page.hide();
  folder_.write("journal.txt", journal + crLf({R"("run","3","2026-12-18 09:10:00","in.txt","0")",
                                               R"("scale","3","14","net","2","2","delivered")"}));
  page.show();
  EXPECT_EQ(page.lastSend()->text(), QString("Last send: delivered, 2026-12-18 09:10"));

  // A journal not read to its end tells nothing, and the page says so.
  folder_.write("journal.txt", journal + R"("run","3")");
  // The added run record is cut short. The earlier runs are whole, but the page must not report
  // one of them, as a later send may be missing from what was read.
  page.setNumber(14);
  EXPECT_EQ(page.lastSend()->text(), vexoString(249));
}

// A slave shows its master's name and address, here those of scale 11. A scale that is itself a
// master shows "-" in that place.
TEST_F(ScalePagesTest, TheScaleInformationNamesItsMaster) {
  CScale slave = testScale(15, {1}, "Slave", {"10.0.0.15", "1"});
  slave.master = 11;
  slave.slaveNumber = 15;
  data_.addScale(slave);
  CPropScaleInformation page(context_, nullptr);
  page.setNumber(15);
  EXPECT_EQ(page.field(0)->text(), "SKAP");
  EXPECT_EQ(page.field(1)->text(), "Slave");
  EXPECT_EQ(page.field(2)->text(), "Fruit 1 - 10.0.0.11");
  EXPECT_EQ(page.field(3)->text(), "84");
  page.setNumber(11);
  EXPECT_EQ(page.field(1)->text(), "Master");
  EXPECT_EQ(page.field(2)->text(), "-");
}

}  // namespace
}  // namespace configurator
