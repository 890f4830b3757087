/*
 * Edits the store record held in the shared data and writes it to the settings file when the page
 * is destroyed. Each finished edit copies all the texts and the departments choice into the record
 * through storeTexts, and reload goes the other way. Going back to one department a scale is
 * confirmed first, since it changes the scales' departments. The destructor stores once more
 * before writing, so the file gets what the boxes last showed.
 */
#include "configurator/gui/pages/store/prop_store_information.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/profile_file.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/change_password_dialog.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

// The texts of the store record as the edits show them, in edit order.
std::array<std::string*, 6> textsOf(CStoreInfo& store) {
  // The pointers lead into the caller's record, so they are good only as long as it lives. The
  // order must match the labels and edits_, where index 0 is the store name.
  return {&store.storeName,     &store.address,   &store.city,
          &store.contactPerson, &store.telephone, &store.zipCode};
}

}  // namespace

CPropStoreInformation::CPropStoreInformation(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      combi_(new QComboBox(this)),
      password_(new QPushButton(tr("Change pass&word..."), this)),
      settings_(new QPushButton(tr("&Engine settings..."), this)) {
  const std::array<QString, 6> labels = {tr("Store &name:"), tr("&Address:"),
                                         tr("&City:"),       tr("Contact &person:"),
                                         tr("&Telephone:"),  tr("&Zip code:")};
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    edits_[i] = new QLineEdit(this);
    // The texts are kept to what the settings file gives back.
    edits_[i]->setMaxLength(79);
    form->addRow(labels[i], edits_[i]);
    connect(edits_[i], &QLineEdit::editingFinished, this, &CPropStoreInformation::storeTexts);
  }
  combi_->addItem(vexoString(223));
  combi_->addItem(vexoString(224));
  form->addRow(tr("&Departments:"), combi_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(password_);
  buttons->addWidget(settings_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addStretch();
  // Connected after the items are added: the first addItem makes index 0 current and would
  // otherwise put combiChosen's question while the page is being built.
  connect(combi_, &QComboBox::currentIndexChanged, this, &CPropStoreInformation::combiChosen);
  connect(password_, &QPushButton::clicked, this, &CPropStoreInformation::changePassword);
  connect(settings_, &QPushButton::clicked, this, &CPropStoreInformation::openEngineSettings);
  // Top to bottom: the texts, the departments box, then its buttons (the
  // box and buttons were made before the texts).
  QWidget* previous = edits_.back();
  for (QWidget* next : std::initializer_list<QWidget*>{combi_, password_, settings_}) {
    setTabOrder(previous, next);
    previous = next;
  }
  // Without elevation the fields can be read but not changed, and the two buttons are hidden.
  bool elevated = context.elevated();
  for (QLineEdit* edit : edits_) edit->setEnabled(elevated);
  combi_->setEnabled(elevated);
  password_->setVisible(elevated);
  settings_->setVisible(elevated);
  // Named with its class because a virtual call in a constructor does not reach a derived class
  // anyway.
  CPropStoreInformation::reload();
}

CPropStoreInformation::~CPropStoreInformation() {
  // The edits lose their focus as they go: that must not call back.
  for (QLineEdit* edit : edits_) edit->disconnect(this);
  // Must come before writeStoreKeys, which reads the shared record and not the edits.
  storeTexts();
  if (!writeStoreKeys()) context().prompts.showMessage(vexoString(201), false);
}

void CPropStoreInformation::reload() {
  CStoreInfo store = context().data.store();
  std::array<std::string*, 6> texts = textsOf(store);
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    edits_[i]->setText(QString::fromStdString(*texts[i]));
  }
  // Setting the index to 0 from here would otherwise ask the user to confirm a choice nobody made.
  QSignalBlocker quiet(combi_);
  combi_->setCurrentIndex(store.combi == 1 ? 1 : 0);
  shownName_ = edits_[0]->text();
}

void CPropStoreInformation::storeTexts() {
  // Starts from a copy of the current record, so fields without an edit here, such as
  // departmentSize, keep their values.
  CStoreInfo store = context().data.store();
  std::array<std::string*, 6> texts = textsOf(store);
  for (std::size_t i = 0; i < edits_.size(); ++i) *texts[i] = edits_[i]->text().toStdString();
  store.combi = combi_->currentIndex();
  context().data.setStore(store);
  if (edits_[0]->text() != shownName_) {
    // The tree's root shows the store's name.
    shownName_ = edits_[0]->text();
    context().storeChanged();
  }
}

void CPropStoreInformation::combiChosen(int index) {
  if (index == 0) {
    // Only the change to index 0 asks. On a refusal the box goes back to 1 with signals blocked,
    // and storeTexts then stores combi as 1 again.
    if (context().prompts.askKeeping(vexoString(228))) {
      context().data.reduceToOwnDepartments();
      context().storeChanged();
    } else {
      QSignalBlocker quiet(combi_);
      combi_->setCurrentIndex(1);
    }
  }
  storeTexts();
}

void CPropStoreInformation::changePassword() {
  ChangePasswordDialog dialog(context().users, this);
  context().prompts.runDialog(dialog);
}

void CPropStoreInformation::openEngineSettings() {
  std::string name =
      common::ProfileFile::readText(context().settingsPath(), "files", "VexoIniFile", "", 259);
  // Joined without a separator, so programDirectory has to end in one.
  std::string path = context().programDirectory + name;
  // The empty name is tested by itself because path would then be the program directory, not a
  // file.
  if (name.empty() || !platform::fileExists(path)) {
    context().prompts.showMessage(vexoString(227), false);
    return;
  }
  context().prompts.openFile(path);
}

bool CPropStoreInformation::writeStoreKeys() const {
  // Read anew: the password may have been changed in the file meanwhile.
  common::ProfileFile settings;
  // A file that cannot be loaded is not saved over: the destructor reports the failure and the
  // file stays as it is.
  if (!settings.load(context().settingsPath())) return false;
  const CStoreInfo& store = context().data.store();
  // Only these seven keys are set on the loaded file, so the other sections and keys go back with
  // it.
  settings.setValue("store", "storename", store.storeName);
  settings.setValue("store", "address", store.address);
  settings.setValue("store", "city", store.city);
  settings.setValue("store", "contactperson", store.contactPerson);
  settings.setValue("store", "telephone", store.telephone);
  settings.setValue("store", "zipcode", store.zipCode);
  settings.setValue("store", "combi", std::to_string(store.combi));
  return settings.save(context().settingsPath());
}

}  // namespace configurator
