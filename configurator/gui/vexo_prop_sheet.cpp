/*
 * Builds the tabs for one kind of tree item from a fixed table and keeps the user on a tab whose
 * page reports itself as not valid. The constructor takes the rows of pagesOf, drops those the
 * user may not see, has makePage create the rest and keeps them both as tabs and in pages_.
 * Numbers and store changes then go to that whole list, whichever tab is in front. The tab guard
 * relies on shown_, which changes only once the page being left has agreed.
 */
#include "configurator/gui/vexo_prop_sheet.h"

#include <QCoreApplication>

#include "configurator/gui/pages/department/prop_department_configuration.h"
#include "configurator/gui/pages/department/prop_department_information.h"
#include "configurator/gui/pages/scale/prop_scale_information.h"
#include "configurator/gui/pages/scale/prop_scale_news_trailer.h"
#include "configurator/gui/pages/scale/prop_scale_preset.h"
#include "configurator/gui/pages/scale/prop_scale_receipt_footer.h"
#include "configurator/gui/pages/scale/prop_scale_receipt_header.h"
#include "configurator/gui/pages/store/prop_store_clerks.h"
#include "configurator/gui/pages/store/prop_store_configuration.h"
#include "configurator/gui/pages/store/prop_store_date_time.h"
#include "configurator/gui/pages/store/prop_store_font_size.h"
#include "configurator/gui/pages/store/prop_store_information.h"

namespace configurator {

namespace {

enum class PageClass {
  StoreInformation,
  StoreConfiguration,
  StoreDateTime,
  StoreClerks,
  StoreFontSize,
  DepartmentInformation,
  DepartmentConfiguration,
  ScaleInformation,
  ScalePresets,
  ReceiptHeader,
  ReceiptFooter,
  NewsTrailer
};

struct PageName {
  // Untranslated text; the constructor translates it for the tab.
  const char* title;
  PageClass pageClass;
  bool elevatedOnly;
};

// The row order is the tab order. Rows marked true are skipped for a user who is not elevated, so
// the tab index of a page can depend on the user.
std::vector<PageName> pagesOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Store:
      // QT_TRANSLATE_NOOP only marks the text for the translation tools and yields it unchanged;
      // its context must match the one given to translate in the constructor.
      return {
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store information"), PageClass::StoreInformation,
           false},
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store configuration"),
           PageClass::StoreConfiguration, true},
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store date and time"), PageClass::StoreDateTime,
           false},
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store clerks"), PageClass::StoreClerks, false},
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store font size"), PageClass::StoreFontSize, true}};
    case ItemKind::Department:
      return {{QT_TRANSLATE_NOOP("CVexoPropSheet", "Department information"),
               PageClass::DepartmentInformation, false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Department configuration"),
               PageClass::DepartmentConfiguration, true}};
    case ItemKind::Scale:
      return {
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Scale information"), PageClass::ScaleInformation,
           false},
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Scale presets"), PageClass::ScalePresets, false},
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Receipt header"), PageClass::ReceiptHeader, false},
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "Receipt footer"), PageClass::ReceiptFooter, false},
          {QT_TRANSLATE_NOOP("CVexoPropSheet", "News trailer"), PageClass::NewsTrailer, false}};
  }
  return {};
}

// The parent owns the new page. A new enumerator needs a case here, because the constructor uses
// the result at once.
VexoPage* makePage(PageClass pageClass, VexoContext& context, QWidget* parent) {
  switch (pageClass) {
    case PageClass::StoreInformation:
      return new CPropStoreInformation(context, parent);
    case PageClass::StoreConfiguration:
      return new CPropStoreConfiguration(context, parent);
    case PageClass::StoreDateTime:
      return new CPropStoreDateTime(context, parent);
    case PageClass::StoreClerks:
      return new CPropStoreClerks(context, parent);
    case PageClass::StoreFontSize:
      return new CPropStoreFontSize(context, parent);
    case PageClass::DepartmentInformation:
      return new CPropDepartmentInformation(context, parent);
    case PageClass::DepartmentConfiguration:
      return new CPropDepartmentConfiguration(context, parent);
    case PageClass::ScaleInformation:
      return new CPropScaleInformation(context, parent);
    case PageClass::ScalePresets:
      return new CPropScalePreset(context, parent);
    case PageClass::ReceiptHeader:
      return new CPropScaleReceiptHeader(context, parent);
    case PageClass::ReceiptFooter:
      return new CPropScaleReceiptFooter(context, parent);
    case PageClass::NewsTrailer:
      return new CPropScaleNewsTrailer(context, parent);
  }
  return nullptr;
}

}  // namespace

CVexoPropSheet::CVexoPropSheet(ItemKind kind, VexoContext& context, QWidget* parent)
    : QTabWidget(parent), kind_(kind) {
  setAccessibleName(caption());
  for (const PageName& name : pagesOf(kind)) {
    if (name.elevatedOnly && !context.elevated()) continue;
    QString title = QCoreApplication::translate("CVexoPropSheet", name.title);
    VexoPage* page = makePage(name.pageClass, context, this);
    // The method page() searches by this name, so callers must pass the translated title.
    page->setAccessibleName(title);
    pages_.push_back(page);
    addTab(page, title);
  }
  // Connected after the tabs are added, because adding the first one already emits currentChanged
  // and would ask a page whether it is valid before it has a number.
  connect(this, &QTabWidget::currentChanged, this, &CVexoPropSheet::tabChosen);
}

void CVexoPropSheet::setNumber(int number) {
  for (VexoPage* page : pages_) page->setNumber(number);
}

// A sheet without tabs counts as valid, as there is no page to hold the user.
bool CVexoPropSheet::activePageValid() {
  auto* page = qobject_cast<VexoPage*>(currentWidget());
  return page == nullptr || page->isValid();
}

void CVexoPropSheet::storeChanged() {
  for (VexoPage* page : pages_) page->storeChanged();
}

// Qt emits currentChanged after the switch, so shown_ still names the page being left. If page 4
// is not valid and tab 0 is clicked, index is 0, the sheet returns to 4 and shown_ stays 4.
void CVexoPropSheet::tabChosen(int index) {
  if (goingBack_) return;
  auto* left = qobject_cast<VexoPage*>(widget(shown_));
  if (left != nullptr && !left->isValid()) {
    // Going back calls this slot again; without the flag the page would be asked a second time.
    goingBack_ = true;
    setCurrentIndex(shown_);
    goingBack_ = false;
    return;
  }
  shown_ = index;
}

QString CVexoPropSheet::caption() const {
  switch (kind_) {
    case ItemKind::Store:
      return tr("Store");
    case ItemKind::Department:
      return tr("Department");
    case ItemKind::Scale:
      return tr("Scale");
  }
  return {};
}

VexoPage* CVexoPropSheet::page(const QString& title) const {
  for (VexoPage* candidate : pages_) {
    if (candidate->accessibleName() == title) return candidate;
  }
  return nullptr;
}

}  // namespace configurator
