// Runs a fuzz target's entry point once on every file of the folders (and files) given, as
// the fuzzer would: the seed corpus and every crash input found so far replay as tests.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path given(argv[i]);
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::recursive_directory_iterator(given))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else if (fs::is_regular_file(given)) {
            inputs.push_back(given);
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        // Like the fuzzer, hand over a buffer of exactly the input's size.
        std::vector<uint8_t> exact(bytes.begin(), bytes.end());
        auto* data = exact.empty() ? nullptr : exact.data();
        std::unique_ptr<uint8_t[]> heap(new uint8_t[exact.size()]);
        std::copy(exact.begin(), exact.end(), heap.get());
        LLVMFuzzerTestOneInput(data ? heap.get() : nullptr, exact.size());
        std::printf("replayed %s (%zu bytes)\n", input.c_str(), exact.size());
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no inputs\n");
        return 2;
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
