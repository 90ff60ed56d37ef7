#pragma once
// Names each row of a parameterised GoogleTest table after its case's name (a member `name` or
// `Name`), so that a failing row says which one it is:
//   INSTANTIATE_TEST_SUITE_P(Suite, Test, ::testing::ValuesIn(Cases), RowName());
#include <string>

namespace korvanta {

struct RowName {
  template <class Info> std::string operator()(const Info& info) const {
    if constexpr (requires { info.param.Name; })
      return std::string(info.param.Name);
    else
      return std::string(info.param.name);
  }
};

} // namespace korvanta
