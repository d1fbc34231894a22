// Last errors of the three libraries. Each code keeps the text it was last
// set with, so a code translated after a later success still reads well.
#include "zorvcore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>

namespace zorvcore {
namespace {

// The code is read and cleared without the lock: every call clears it.
struct ErrorState {
    std::atomic<int32_t> code = 0;
    // One text per code, replaced when the code is set again and never erased, so older codes
    // still translate.
    std::map<int32_t, std::string> texts;
};

struct Errors {
    std::mutex mutex;
    // Indexed by the Library value, one slot for each of its three members.
    std::array<ErrorState, 3> libraries;
};

Errors& errors() {
    // Never deleted, so calls made while other static objects are destroyed still find it.
    static Errors* instance = new Errors;
    return *instance;
}

ErrorState& stateOf(Errors& e, Library library) {
    return e.libraries[static_cast<int>(library)];
}

} // namespace

void clearError(Library library) {
    stateOf(errors(), library).code = 0;
}

void setError(Library library, int32_t code, std::string text) {
    Errors& e = errors();
    std::lock_guard lock(e.mutex);
    ErrorState& state = stateOf(e, library);
    state.code = code;
    // Setting code 0 stores no text; translating 0 gives the empty text.
    if (code != 0)
        state.texts[code] = std::move(text);
}

std::string quoted(std::string_view name) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(name.size() + 2);
    text += '"';
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass unchanged, so UTF-8 names stay readable.
        if (byte >= 0x20 && byte != 0x7f) {
            text += c;
            continue;
        }
        // A control byte becomes two lowercase hex digits: a line break shows as \x0a.
        text += "\\x";
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xf];
    }
    text += '"';
    return text;
}

int32_t failFromException(Library library, const char* function) noexcept {
    try {
        std::string reason;
        try {
            // Rethrowing only learns the type of the exception in flight, so this must be called
            // inside a catch block.
            throw;
        } catch (const std::bad_alloc&) {
            reason = "out of memory";
        } catch (const std::exception& error) {
            reason = error.what();
        } catch (...) {
            reason = "an unexpected failure";
        }
        setError(library, kCaughtExceptionCode, std::string(function) + ": " + reason + ".");
    } catch (...) {
        // No memory for the text: the code alone still tells the caller.
        stateOf(errors(), library).code = kCaughtExceptionCode;
    }
    return 0;
}

int32_t lastError(Library library) {
    return stateOf(errors(), library).code;
}

int32_t translateError(Library library, int32_t code, char* buffer, int32_t size, int32_t* needed) {
    std::string text;
    if (code != 0) {
        Errors& e = errors();
        std::lock_guard lock(e.mutex);
        const ErrorState& state = stateOf(e, library);
        auto it = state.texts.find(code);
        // A code never set for this library gives "Unknown error N.".
        text = it != state.texts.end() ? it->second : "Unknown error " + std::to_string(code) + ".";
    }
    const auto length = static_cast<int32_t>(
        std::min<std::size_t>(text.size(), std::numeric_limits<int32_t>::max()));
    if (needed)
        *needed = length;
    // At most size bytes are copied, and a NUL is added only if room is left: for a 10-byte text,
    // size 10 gets no NUL and size 11 does. The result and needed count text bytes without the
    // NUL.
    if (buffer && size > 0) {
        const int32_t copied = std::min(length, size);
        std::memcpy(buffer, text.data(), static_cast<std::size_t>(copied));
        if (copied < size)
            buffer[copied] = '\0';
    }
    return length;
}

} // namespace zorvcore
