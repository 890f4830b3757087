/*
 * Lets the user edit 36 numbers for each scale type and writes them to the engine's settings file.
 * The boxes are filled on the first show, one type at a time, and shownType_ records whose values
 * they hold. Choosing another type or asking isValid first checks and saves the shown values; if
 * that fails, the old type stays chosen and the page counts as invalid.
 */
#include "configurator/gui/pages/store/prop_store_font_size.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/profile_file.h"
#include "configurator/gui/base/vexo_strings.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

struct ValueGroup {
  const char* title;
  const char* valueName;
  std::size_t count;
};

// The order fixes the flat index into edits_ and so into the stored values: 0-11, 12-17, 18-29 and
// 30-35. The counts must add up to FontSizeSettings::kCount, as the constructor fills edits_
// without a bounds check.
constexpr std::array<ValueGroup, 4> kValueGroups = {{
    {QT_TRANSLATE_NOOP("CPropStoreFontSize", "Ingredient font sizes"),
     QT_TRANSLATE_NOOP("CPropStoreFontSize", "Ingredient font size %1"), 12},
    {QT_TRANSLATE_NOOP("CPropStoreFontSize", "PLU font sizes"),
     QT_TRANSLATE_NOOP("CPropStoreFontSize", "PLU font size %1"), 6},
    {QT_TRANSLATE_NOOP("CPropStoreFontSize", "Ingredient line widths"),
     QT_TRANSLATE_NOOP("CPropStoreFontSize", "Ingredient line width %1"), 12},
    {QT_TRANSLATE_NOOP("CPropStoreFontSize", "PLU line widths"),
     QT_TRANSLATE_NOOP("CPropStoreFontSize", "PLU line width %1"), 6},
}};

bool sameText(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

CPropStoreFontSize::CPropStoreFontSize(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent), types_(new QComboBox(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* typeRow = new QFormLayout;
  typeRow->addRow(tr("Scale &type:"), types_);
  layout->addLayout(typeRow);
  auto* groups = new QGridLayout;
  std::size_t index = 0;
  for (std::size_t g = 0; g < kValueGroups.size(); ++g) {
    const ValueGroup& group = kValueGroups[g];
    auto* box = new QGroupBox(tr(group.title), this);
    auto* grid = new QGridLayout;
    for (std::size_t n = 0; n < group.count; ++n, ++index) {
      auto* edit = new QLineEdit(box);
      // Figures only; a value of more than two figures is typed and refused.
      edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), edit));
      edit->setMaximumWidth(48);
      edit->setAccessibleName(tr(group.valueName).arg(n + 1));
      auto* label = new QLabel(QString::number(n + 1), box);
      label->setBuddy(edit);
      // Six rows to a column pair, label then edit: n = 7 gives row 1, label column 2, edit column
      // 3.
      int row = static_cast<int>(n % 6);
      int column = static_cast<int>(n / 6) * 2;
      grid->addWidget(label, row, column);
      grid->addWidget(edit, row, column + 1);
      edits_[index] = edit;
    }
    box->setLayout(grid);
    groups->addWidget(box, 0, static_cast<int>(g));
  }
  layout->addLayout(groups);
  layout->addStretch();
  connect(types_, &QComboBox::currentIndexChanged, this, &CPropStoreFontSize::typeChosen);
}

void CPropStoreFontSize::showEvent(QShowEvent* event) {
  VexoPage::showEvent(event);
  // Filled when first shown, as a page of the old sheets was: a missing
  // settings file is reported when the page is looked at, not whenever
  // the store is chosen.
  if (!filled_) fillTypes();
}

void CPropStoreFontSize::fillTypes() {
  filled_ = true;
  std::vector<std::string> names;
  // Types whose names differ only in case share one entry, spelt as the first one found.
  for (const CScaleType& type : context().data.scaleTypes()) {
    bool known = false;
    for (const std::string& name : names) known = known || sameText(name, type.name);
    if (!known) names.push_back(type.name);
  }
  // The first item added becomes current and would call typeChosen, loading the values, and
  // reporting a missing file, twice.
  QSignalBlocker quiet(types_);
  for (const std::string& name : names) types_->addItem(QString::fromStdString(name));
  if (types_->count() > 0) {
    types_->setCurrentIndex(0);
    shownType_ = 0;
    loadType();
  }
}

std::string CPropStoreFontSize::settingsPath() const {
  std::string name =
      common::ProfileFile::readText(context().settingsPath(), "files", "VexoIniFile", "", 259);
  return name.empty() ? std::string() : context().programDirectory + name;
}

void CPropStoreFontSize::loadType() {
  std::string path = settingsPath();
  common::ProfileFile settings;
  // The message does not end the load: read then works on empty settings, so the boxes still get
  // values.
  if (path.empty() || !platform::fileExists(path) || !settings.load(path)) {
    context().prompts.showMessage(vexoString(220).arg(types_->currentText()), false);
  }
  FontSizeSettings::Values values =
      FontSizeSettings::read(settings, types_->currentText().toStdString());
  for (std::size_t i = 0; i < edits_.size(); ++i) edits_[i]->setText(QString::number(values[i]));
}

std::optional<FontSizeSettings::Values> CPropStoreFontSize::shownValues() const {
  FontSizeSettings::Values values{};
  std::optional<std::size_t> notNumber;
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    bool number = false;
    // toInt gives 0 for an empty box, which is within 0 to 99, so the failure has to be kept apart
    // from the range check.
    values[i] = edits_[i]->text().toInt(&number);
    if (!number && !notNumber) notNumber = i;
  }
  std::optional<std::size_t> outOfRange = FontSizeSettings::firstOutOfRange(values);
  // The earlier box is named: with no number in box 3 and a value out of range in box 7, min picks
  // 3. A check that found nothing counts as 36, past the last box.
  if (notNumber || outOfRange) {
    // Which of the 36 boxes: the scale type and the box's name, and the
    // focus in it.
    QLineEdit* wrong =
        edits_[std::min(notNumber.value_or(edits_.size()), outOfRange.value_or(edits_.size()))];
    // shownType_ and not the current text, because during a change of type the box already shows
    // the new one.
    context().prompts.showMessage(
        types_->itemText(shownType_) + ", " + wrong->accessibleName() + ": " +
            vexoString(221).arg(FontSizeSettings::kLowest).arg(FontSizeSettings::kHighest),
        false);
    wrong->setFocus();
    wrong->selectAll();
    return std::nullopt;
  }
  return values;
}

bool CPropStoreFontSize::saveShown() {
  // Still -1 until a type has been loaded, so a page never shown, or one without types, has
  // nothing to save.
  if (shownType_ < 0) return true;
  std::optional<FontSizeSettings::Values> values = shownValues();
  if (!values) return false;
  QString type = types_->itemText(shownType_);
  std::string path = settingsPath();
  if (path.empty() || !platform::fileExists(path)) {
    context().prompts.showMessage(vexoString(220).arg(type), false);
    return false;
  }
  if (!FontSizeSettings::write(path, type.toStdString(), *values)) {
    context().prompts.showMessage(vexoString(142) + " " + QString::fromStdString(path), false);
    return false;
  }
  return true;
}

void CPropStoreFontSize::typeChosen(int index) {
  if (!saveShown()) {
    // Without the blocker, going back to the old type would call typeChosen again and repeat the
    // failed save and its message.
    QSignalBlocker quiet(types_);
    types_->setCurrentIndex(shownType_);
    return;
  }
  // Moved on only after the save, which writes under the name of the type at shownType_.
  shownType_ = index;
  loadType();
}

// Not a mere check: a valid page is written to the settings file on each call.
bool CPropStoreFontSize::isValid() { return saveShown(); }

}  // namespace configurator
