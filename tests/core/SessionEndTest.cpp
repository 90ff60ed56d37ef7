// The close at the session's end: once, whatever the handler does, and quietly.
#include "SessionEnd.h"

#include "Exception.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace korvanta;

namespace {

struct TSessionEndCase {
  const char* name;
  bool closedBefore;
  const char* raises; // nullptr: the handler saves
  int calls;          // of the handler
  std::optional<std::string> reported;
};

void PrintTo(const TSessionEndCase& row, std::ostream* out) { *out << row.name; }

class SessionEndTest : public ::testing::TestWithParam<TSessionEndCase> {};

TEST_P(SessionEndTest, ClosesOnceAndReportsAFailure) {
  const TSessionEndCase& row = GetParam();
  bool closed = row.closedBefore;
  int calls = 0;
  const auto formClose = [&] {
    ++calls;
    if (row.raises != nullptr)
      throw EConvertError(row.raises);
  };
  EXPECT_EQ(CloseAtSessionEnd(closed, formClose), row.reported);
  EXPECT_TRUE(closed);
  // A second session end (WM_QUERYENDSESSION's answer followed by WM_ENDSESSION, a second
  // SIGTERM) finds the window closed.
  EXPECT_EQ(CloseAtSessionEnd(closed, formClose), std::nullopt);
  EXPECT_EQ(calls, row.calls);
}

INSTANTIATE_TEST_SUITE_P(
    SessionEnd, SessionEndTest,
    ::testing::Values(TSessionEndCase{"openWindowSaves", false, nullptr, 1, std::nullopt},
                      TSessionEndCase{"failedSaveIsReportedAndTheWindowCountsAsClosed", false,
                                      "'abc' is not a valid integer value", 1,
                                      "'abc' is not a valid integer value"},
                      TSessionEndCase{"closedWindowIsNotSavedAgain", true, nullptr, 0,
                                      std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(SessionEnd, AForeignExceptionIsCaughtToo) {
  bool closed = false;
  EXPECT_EQ(CloseAtSessionEnd(closed, [] { throw 42; }), std::string());
}

} // namespace
