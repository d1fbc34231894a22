// A document's calls one after another, each with what it must leave: the
// modified flag, and the reason of a failure in LastError ("" for a call
// that was made, which also clears the reason a call before it left).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace testsupport {

struct DocumentCall {
    const char* what;
    // True when the call was made.
    std::function<bool()> call;
    bool modified;
    const char* reason;
};

template <class Document>
void ExpectCalls(const Document& document, const std::vector<DocumentCall>& calls) {
    for (const DocumentCall& step : calls) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.call(), *step.reason == '\0');
        EXPECT_EQ(document.Modified(), step.modified);
        EXPECT_EQ(document.LastError(), step.reason);
    }
}

} // namespace testsupport
