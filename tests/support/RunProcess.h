#pragma once
// Runs a program to its end and keeps what it wrote to stdout and stderr apart (POSIX only).
#include <string>
#include <vector>

struct ProcessResult {
  int exitStatus = -1; // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);
