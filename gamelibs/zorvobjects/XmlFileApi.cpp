// Exported calls that read and write whole XML documents, plain or packed;
// the file driver does the packing.
#include "ApiSupport.h"
#include "Variant.h"
#include "zorvobjects.h"

#include <cstdlib>
#include <memory>
#include <new>

using namespace zorvstore;

extern "C" {

// The variant is reset right after the null check, so it stays empty on any later failure. The
// file is read into a buffer from room, one byte longer than asked; the variant then takes the
// buffer over, ended by a NUL.
int32_t Zorv_DecodeXMLFile(const char* path, ZorvVariant* text) try {
    constexpr const char* function = "Zorv_DecodeXMLFile";
    beginCall();
    if (!text)
        return fail(function, kBadArgument, "no variant for the document");
    resetVariant(*text);
    // Frees the buffer on every failure or exception until release hands it over.
    std::unique_ptr<char, decltype(&std::free)> memory(nullptr, &std::free);
    const auto room = [&memory](std::size_t size) {
        // One more for the NUL the variant's text ends in.
        memory.reset(static_cast<char*>(std::malloc(size + 1)));
        if (!memory)
            throw std::bad_alloc();
        return memory.get();
    };
    if (!path || !*path)
        return fail(function, kBadArgument, "no path given");
    std::string_view content;
    std::string error;
    if (!zorvcore::readFile(path, room, content, error))
        return fail(kReadFailed, error);
    // Relies on content lying in the buffer room gave, with the size that was asked for.
    memory.get()[content.size()] = '\0';
    // release hands the buffer to the variant, which owns it from here on.
    adoptText(*text, memory.release(), content.size());
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

int32_t Zorv_EncodeXMLFile(const char* path, const ZorvVariant* text, int32_t fileType) try {
    constexpr const char* function = "Zorv_EncodeXMLFile";
    beginCall();
    if (!path || !*path)
        return fail(function, kBadArgument, "no path given");
    const std::string target(path);
    // 1 writes the text plain and 2 packed; no other value is accepted.
    if (fileType != 1 && fileType != 2)
        return fail(function, kBadArgument,
                    "file type " + std::to_string(fileType) + " for " + zorvcore::quoted(target) +
                        " (1 writes plain, 2 packed)");
    // length counts bytes and is used as given, not up to a NUL; a null text is allowed only when
    // length is 0, and then an empty document is written.
    if (!text || text->type != ZORV_VT_TEXT || text->length < 0 ||
        (text->length > 0 && !text->text))
        return fail(function, kBadArgument,
                    "no document text to write to " + zorvcore::quoted(target));
    std::string error;
    const std::string_view document(text->text ? text->text : "",
                                    static_cast<std::size_t>(text->length));
    if (!zorvcore::writeFile(target, document, fileType, error))
        return fail(kWriteFailed, error);
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

} // extern "C"
