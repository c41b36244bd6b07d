// libFuzzer entry for the stored layout reader.
#include "LayoutFuzzCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto problem = layout_fuzz::checkLayoutInput({data, size})) {
        std::fprintf(stderr, "layout fuzzer: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
