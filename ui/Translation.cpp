#include "Translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <string_view>

namespace korvanta {

namespace {

// Each id of the catalogue in Korvanta's forms (their context is the form's class,
// "korvanta::TFmMain") as its text in the language of the moment; Qt's own texts it leaves to Qt.
class TCatalogueTranslator final : public QTranslator {
public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    if (context == nullptr || sourceText == nullptr ||
        !std::string_view(context).starts_with("korvanta::"))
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
