#pragma once

#include "configurator/data/engine_input_file.h"
#include "configurator/data/store_records.h"
#include "configurator/gui/pages/vexo_page.h"

class QFormLayout;
class QPushButton;

namespace configurator {

/// A page of texts the scale prints or shows (receipt header and footer,
/// news lines): the texts typed above Store, which keeps them in the shop
/// data, and Send, which keeps them, saves the store and sends them to
/// the scale.
class ScaleTextPage : public VexoPage {
  Q_OBJECT

 public:
  QPushButton* storeButton() const { return store_; }
  QPushButton* sendButton() const { return send_; }

 public slots:
  void send();

 protected:
  ScaleTextPage(VexoContext& context, QWidget* parent);

  /// Lays out the page: `form` with the texts, then Store and Send. A page
  /// calls it once its own fields are made, so the focus moves from the
  /// texts to the buttons.
  void layOut(QFormLayout* form);
  /// Keeps the typed texts in the shop data before a send; false, having
  /// said why, stops the send.
  virtual bool keepForSend() = 0;
  /// Writes the scale's records of the texts.
  virtual void writeRecords(CEngineInputFile& input) = 0;

  /// The scale's receipt texts (empty ones while it has none).
  CReceiptText receiptText() const;
  void keepReceiptText(const CReceiptText& text);

 private:
  QPushButton* store_ = nullptr;
  QPushButton* send_ = nullptr;
};

}  // namespace configurator
