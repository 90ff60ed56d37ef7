#include "Translation.h"

#include "Texts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

// Resources of a static library are registered by hand, from the global namespace.
static void InitTranslations() { Q_INIT_RESOURCE(Translations); }

namespace korvanta {

namespace {

QPointer<QTranslator> Installed;

} // namespace

void UseLanguage(TLanguage language) {
  SetTextLanguage(language);
  delete Installed; // removes itself from the application
  if (language != TLanguage::English)
    return;
  InitTranslations();
  Installed = new QTranslator(QCoreApplication::instance());
  if (Installed->load(QStringLiteral(":/translations/korvanta_en.qm")))
    QCoreApplication::installTranslator(Installed);
}

} // namespace korvanta
