#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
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

// Qt's own texts (its file chooser's title and buttons, its standard buttons) in the language of
// the windows: Qt's translations as the system has them (Debian's qt6-translations-l10n). Without
// them Qt speaks its own English.
void UseQtTexts(TLanguage language) {
  static QTranslator* installed = nullptr;
  if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  auto translator = std::make_unique<QTranslator>();
  const std::string_view code = LanguageCode(language);
  if (translator->load(QStringLiteral("qtbase_") +
                           QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator.get()))
    installed = translator.release();
}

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
  UseQtTexts(language);
}

} // namespace korvanta
