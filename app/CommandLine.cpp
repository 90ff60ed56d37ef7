#include "CommandLine.h"

#include <QCommandLineParser>

namespace korvanta {

TCommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // As QApplication reads its own: -platform is the option "platform", not -p -l -a ...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("name"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(platform);
  // Qt's other options that take a value, so that a value is never read as an option of ours
  // (-qwindowtitle --help names a window).
  for (const char* name :
       {"platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
        "qwindowtitle", "session", "display", "name", "style", "stylesheet"})
    parser.addOption(
        QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  // An unknown option fails the parse but not the options read around it.
  parser.parse(arguments);
  return {parser.isSet(help), parser.isSet(version), parser.value(platform)};
}

QStringList ArgumentList(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

} // namespace korvanta
