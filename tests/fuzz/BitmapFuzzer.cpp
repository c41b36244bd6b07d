// libFuzzer entry for the bitmap decoder.
#include "BitmapFuzzCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto problem = bitmap_fuzz::checkBitmapInput({data, size})) {
        std::fprintf(stderr, "bitmap fuzzer: %s\n", problem->c_str());
        // Aborting after printing is what makes libFuzzer report a failure and keep the input;
        // returning 0 lets the run go on.
        std::abort();
    }
    return 0;
}
