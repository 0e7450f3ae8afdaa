/*
 * Passes the fuzzer's raw bytes, uncopied, to Exercise as one table text.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TableFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tablesfuzz::Exercise(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
