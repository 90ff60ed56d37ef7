/*
 * Stands in for the dialog's window, so that a test can play the user and read what would be on
 * screen. Setters store their last value in public fields and the getters read those same fields,
 * so a test writes Boxes, Unit, Tool, Files or Folder before the presenter asks for them. Requests
 * that leave no state behind go into Calls in the order they came. PaintRed and ShowReason also
 * check their caller: repeating the value already held fails the running test.
 */
#pragma once
// The post dialog's view as the core tests see it: it holds the controls' state and logs what the
// presenter asks of it.
#include "PostPresenter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvanta {

inline const char* BoxName(TPostBox box) {
  switch (box) {
  case TPostBox::PostSize: return "Size";
  case TPostBox::PostSizeType: return "Unit";
  case TPostBox::PostName: return "Name";
  case TPostBox::Redundancy: return "Redundancy";
  }
  // Reached only by a value outside the four above; with no default label, a compiler can warn
  // when an enumerator is added but not named here.
  return "?";
}

// No setter calls back, so after changing a field a test has to tell the presenter itself.
class TRecordingPostView final : public TPostView {
public:
  std::map<TPostBox, std::string> Boxes;
  // -1 until set, which keeps "never set" apart from the first item, index 0.
  int Unit = -1;
  std::vector<std::string> UnitList;
  int Min = -1, Max = -1;
  std::vector<std::string> ToolList;
  int Tool = -1;
  std::map<TPostResult, std::string> Results;
  std::string Hint;
  bool HintRed = false;
  std::map<TPostCommand, std::string> Commands;
  std::map<TPostBox, bool> Red;
  std::map<TPostBox, std::string> Reasons;
  std::vector<std::string> Files;                              // the files the user picks
  std::optional<std::string> Folder;                           // the folder the user picks
  std::vector<std::string> Calls;                              // copies, picks, stops, close
  std::vector<std::pair<int, std::vector<std::string>>> Walks; // started, with their numbers
  std::string PickLine;
  bool StopShown = false;
  std::string ToolLabel, CopyTip;
  // Differs from an empty caption, so a test can tell "cleared" from "never shown".
  std::string AdviceCaption = "(none yet)";
  int AdviceShows = 0;

  std::string BoxText(TPostBox box) override { return Boxes[box]; }
  void SetBoxText(TPostBox box, const std::string& text) override { Boxes[box] = text; }
  // The box is ignored: a list for a second box would overwrite UnitList. The views are copied
  // into strings, as their text need not outlive the call.
  void SetBoxList(TPostBox, std::span<const std::string_view> items) override {
    UnitList.assign(items.begin(), items.end());
  }
  int PostSizeTypeIndex() override { return Unit; }
  void SetPostSizeTypeIndex(int index) override { Unit = index; }
  void SetUpDownRange(int min, int max) override {
    Min = min;
    Max = max;
  }
  void SetToolList(std::span<const std::string_view> items) override {
    ToolList.assign(items.begin(), items.end());
  }
  int ToolIndex() override { return Tool; }
  void SetToolIndex(int index) override { Tool = index; }
  void PaintRed(TPostBox box, bool red) override {
    // Red[box] starts as false, so a first call with false fails as well: only changes may be
    // painted. The value is stored even after a failure.
    EXPECT_NE(Red[box], red) << "painted twice";
    Red[box] = red;
  }
  void ShowReason(TPostBox box, const std::string& reason) override {
    // A box starts with an empty reason, so clearing one that was never given fails too.
    EXPECT_NE(Reasons[box], reason) << "told twice";
    Reasons[box] = reason;
  }
  void ShowResult(TPostResult field, const std::string& text) override { Results[field] = text; }
  void ShowPar2Hint(const std::string& hint, bool red) override {
    Hint = hint;
    HintRed = red;
  }
  void ShowCommand(TPostCommand command, const std::string& text) override {
    Commands[command] = text;
  }
  void ShowRecoveryToolLabel(const std::string& label, const std::string& copyTip) override {
    ToolLabel = label;
    CopyTip = copyTip;
  }
  void ShowAdvice(const std::string& caption) override {
    AdviceCaption = caption;
    ++AdviceShows;
  }
  void SetClipboardText(const std::string& text) override { Calls.push_back("Copy " + text); }
  std::vector<std::string> ChooseFiles() override {
    Calls.push_back("Choose files");
    return Files;
  }
  std::optional<std::string> ChooseFolder() override {
    Calls.push_back("Choose folder");
    return Folder;
  }
  // Only noted, no thread starts. Walks is apart from Calls, so the order of a start and a "Stop
  // walk" can't be read back.
  void StartWalk(int walk, const std::vector<std::string>& paths) override {
    Walks.emplace_back(walk, paths);
  }
  void StopWalk() override { Calls.push_back("Stop walk"); }
  void ShowPickLine(const std::string& text) override { PickLine = text; }
  void ShowStop(bool shown) override { StopShown = shown; }
  void Close() override { Calls.push_back("Close"); }

  // In the order of TPostBox's values, not of painting. A box painted red and then cleared stays
  // in the map as false, hence the test of isRed.
  std::vector<std::string> RedBoxes() {
    std::vector<std::string> red;
    for (const auto& [box, isRed] : Red)
      if (isRed)
        red.push_back(BoxName(box));
    return red;
  }
};

} // namespace korvanta
