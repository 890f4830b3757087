/*
 * Builds the tabbed sheet for one kind of tree item. pagesOf gives the titles in tab order, the
 * constructor turns the permitted ones into pages, and setNumber later passes the chosen record's
 * number to them all. Which pages exist is settled at construction, so a change of user rights
 * needs a new sheet.
 */
#include "configurator/vexo_sheet.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace configurator {

namespace {

struct PageName {
  // Kept as the untranslated literal; the lookup happens when the sheet is built, under the same
  // context name as in the marking macros.
  const char* title;
  bool elevatedOnly;
};

std::vector<PageName> pagesOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Store:
      return {{QT_TRANSLATE_NOOP("CVexoPropSheet", "Store information"), false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store configuration"), true},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store date and time"), false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store clerks"), false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Store font size"), true}};
    case ItemKind::Department:
      return {{QT_TRANSLATE_NOOP("CVexoPropSheet", "Department information"), false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Department configuration"), true}};
    case ItemKind::Scale:
      return {{QT_TRANSLATE_NOOP("CVexoPropSheet", "Scale information"), false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Scale presets"), false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Receipt header"), false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "Receipt footer"), false},
              {QT_TRANSLATE_NOOP("CVexoPropSheet", "News trailer"), false}};
  }
  return {};
}

}  // namespace

VexoPage::VexoPage(const QString& title, QWidget* parent) : QWidget(parent) {
  setAccessibleName(title);
  // The pages' own controls come with their pages; until then a page says
  // what it is for.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(title, this));
  layout->addStretch();
}

CVexoPropSheet::CVexoPropSheet(ItemKind kind, bool elevated, QWidget* parent)
    : QTabWidget(parent), kind_(kind) {
  setAccessibleName(caption());
  for (const PageName& name : pagesOf(kind)) {
    // For the store, a standard user gets three of the five tabs: information, date and time, and
    // clerks.
    if (name.elevatedOnly && !elevated) continue;
    QString title = QCoreApplication::translate("CVexoPropSheet", name.title);
    auto* page = new VexoPage(title, this);
    // The pointers here own nothing; the pages are deleted by Qt through their parent.
    pages_.push_back(page);
    addTab(page, title);
  }
}

void CVexoPropSheet::setNumber(int number) {
  for (VexoPage* page : pages_) page->setNumber(number);
}

bool CVexoPropSheet::activePageValid() const {
  auto* page = qobject_cast<const VexoPage*>(currentWidget());
  // A sheet without a current page counts as valid, so it never blocks leaving. Pages on other
  // tabs are not asked.
  return page == nullptr || page->holdsValidData();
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

}  // namespace configurator
