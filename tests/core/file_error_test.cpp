/*
 * Checks FileErrorText, which gives the program's message, a newline, the path and the system's
 * text for the errno; an errno of 0 adds no reason.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/exception.h"
#include "core/file_error.h"

namespace {

TEST(FileErrorText, TheProgramsTextThenThePathAndTheSystemsReason)
{
    EXPECT_EQ(FileErrorText("Job file could not be saved!", "/data/orders/a.odr", ENOSPC),
              "Job file could not be saved!\n/data/orders/a.odr: No space left on device");
    EXPECT_EQ(FileErrorText("Stock file could not be written!", "/data/bfm", 0),
              "Stock file could not be written!\n/data/bfm");

    // A path too long for the error record is cut at its start; the reason stays whole.
    const std::string path = "/" + std::string(400, 'f') + "/end.odr";
    // The path is 1 + 400 + 8 = 409 characters, so the text is cut to 255 by replacing the path's
    // start with "...". CException then keeps that text whole.
    const std::string text = FileErrorText("Job file could not be saved!", path, EACCES);
    const CException error("x", 1, text.c_str());
    EXPECT_EQ(std::string(error.message), text);
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.rfind("Job file could not be saved!\n...ffff", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 27), "/end.odr: Permission denied");
}

} // namespace
