#pragma once
// korvanta-calc's plain output read back: each NAME=VALUE line as a map entry.
#include <map>
#include <sstream>
#include <string>

inline std::map<std::string, std::string> Assignments(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos)
      values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}
