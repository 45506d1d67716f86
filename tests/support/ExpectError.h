#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kovatest {
// Expects statement to throw an Error whose what() is exactly what: messages are part of the
// interface, so they are compared in full.
template <class Error, class Statement>
void expectError(Statement statement, const std::string& what) {
    try {
        statement();
        ADD_FAILURE() << "no exception, expected: " << what;
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), what);
    }
}
}  // namespace kovatest
