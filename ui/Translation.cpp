#include "Translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace korvanta {

namespace {

// Each id of the catalogue as its text in the language of the moment; anything else (Qt's own
// texts) it leaves to Qt.
class TCatalogueTranslator final : public QTranslator {
public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char*, const char* sourceText, const char*, int) const override {
    if (sourceText == nullptr)
      return {};
    const std::optional<TTextId> id = TextIdNamed(sourceText);
    return id ? QString::fromStdString(Text(*id)) : QString();
  }
};

} // namespace

void InstallTextCatalogue() {
  static bool installed = false;
  if (!installed)
    installed =
        QCoreApplication::installTranslator(new TCatalogueTranslator(QCoreApplication::instance()));
}

void UseLanguage(TLanguage language) {
  SetTextLanguage(language);
  InstallTextCatalogue();
}

} // namespace korvanta
