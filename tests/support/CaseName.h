#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Names each instance of a parameterised test after its case's `name` (letters, digits and '_'):
//     INSTANTIATE_TEST_SUITE_P(Store, DamageTest, ::testing::Values(...), testsupport::CaseName());
// A case struct also gets a PrintTo beside it that prints the name, so gtest's own output reads it
// too instead of dumping the struct's bytes.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace testsupport
